#pragma once
// CIMEditDlg: the unit editor of property administration, a modeless pane without caption
// that the unit list creates once and shows on a unit. It edits the unit with its building
// and project; each changed value is stored when its field is left, and the list hears of
// it 100 ms later so it can reload and select the unit again.

#include "addresses/AdresseDlg.h"
#include "controls/XButton.h"
#include "controls/XComboBox.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "lists/MyList.h"
#include "propadmin/records/IMMiete.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMTabellen.h"
#include "shell/BkDialog.h"

#include <string>
#include <vector>

class CIMListDlg;

class CIMEditDlg : public CBkDialog, public CAdresseDlgListener
{
  public:
    enum
    {
        TIMER_GEMELDET = 23212
    };

    explicit CIMEditDlg(CWnd* parent);
    ~CIMEditDlg() override;

    void SetListDlg(CIMListDlg* list) { m_pListDlg = list; }
    void SetNotifyWnd(CWnd* wnd) { m_pNotifyWnd = wnd; }

    // Shows the unit (0: a new one) after storing what is pending for the previous one; when
    // that store fails the editor stays on the previous unit with its input and returns false.
    bool Load(int idEinheit);
    // The list's entry: the unit, on its own building (0) or on the building given.
    void OpenEinheit(int idEinheit, int idObjekt);
    void ShowData();
    // Stores pending input; false when a write failed, which leaves it pending.
    bool Save();
    bool IsChanged() const { return m_bGeaendert != 0; }
    // The unit's own rents (not its garages'), newest first, and its reservations.
    void LoadMieten();
    void LoadReservierungen();
    // The eleven parties of the unit, one row per role, assigned or not.
    void LoadAdressen();
    void AddAdresse(int idAdr, const std::string& adressart, int idPerson);
    // The address card hands back the address (and person) chosen for a role.
    void OnAdresseChanged(int idAdr, int idPerson, const CString& rolle) override;
    void AdresseUebernehmen(int idAdr, int idPerson, const std::string& adressart);
    // The letterhead link and check box need an owner of the building.
    void UpdateBriefpapier();

    void OnKillFocusHandler() override;
    void OnChangeHandler() override;

    CIMProjekt m_Projekt;
    CIMObjekt m_Objekt;
    CIMEinheit m_Einheit;
    CUserVal m_UserVal;

    CXEdit m_EKN1, m_EKN2, m_VKN1, m_VKN2;
    CXWnd m_EInitialen, m_EJahr, m_VInitialen, m_VJahr;
    CXComboBox m_ProjektBox, m_ObjektBox, m_Zimmer, m_Gebaeude, m_Stockwerk, m_Balkon, m_Energieausweis,
        m_KautionArt;
    CXEdit m_Strasse, m_Plz, m_Ort, m_EinheitEdit, m_GaragenText, m_Sondernutzung;
    CXButton m_Gewerbe;
    CXEdit m_WEGRueckstand, m_WEGRuecklage, m_Grundsteuer, m_GrundsteuerFolge, m_Instandhaltung, m_Wohngeld,
        m_VerwaltungSE, m_VerwaltungGE, m_NKVorauszahlung, m_Wohnflaeche, m_WohnflaecheMV, m_Kaution,
        m_MietRueckstand, m_MietKuerzung;
    // The price block: sale price, garages, the seven shares (amount, percentage, per m²) and
    // the purchase side.
    CXEdit m_Verkaufspreis, m_VkGaragen, m_VkObjekt;
    CXEdit m_Anteil[7][3];
    CXEdit m_EkGaragen, m_EkObjekt, m_EkSumme, m_EkNebenkostenPrz, m_EkNebenkosten, m_EkProvisionPrz,
        m_EkProvision, m_EkGesamt;
    CXLink m_Neu, m_Schliessen;
    CIMMiete m_Miete;
    CIMReservierung m_Reservierung;
    CMyList m_Mieten, m_Reservierungen;
    CXLink m_MieteHinzufuegen, m_MieteBearbeiten, m_MieteLoeschen, m_ResHinzufuegen, m_ResBearbeiten,
        m_ResLoeschen, m_BriefpapierLink, m_Protokollierung, m_Ankaufsmeldung, m_Verkaufsmeldung, m_GarageLink,
        m_GrundbuchLink;
    CXButton m_BriefpapierCheck;
    CIMAdressZeile m_AdrTabelle;
    CMyList m_Adressen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id);

    void FillComboBox(CXComboBox& box, const std::vector<std::string>& texte);
    void FillComboBoxes();
    void ClearAnteile();
    void OnPreisKillFocus(UINT id);
    void OnKillfocusObjekt();
    void OnSelchangeObjekt();
    void OnObjektNeu();
    void OnSchliessen();
    void UpdateListButtons();
    void OnItemchangedListen(NMHDR* hdr, LRESULT* result);
    void OnMieteLoeschen();
    void OnResLoeschen();
    void OnMieteHinzufuegen();
    void OnMieteBearbeiten();
    void OnDblclkMieten(NMHDR* hdr, LRESULT* result);
    void OnResHinzufuegen();
    void OnResBearbeiten();
    void OnDblclkReservierungen(NMHDR* hdr, LRESULT* result);
    // Brings the rent or reservation pane to the front on the row (0: a new one).
    void openMiete(int idMiete);
    void openReservierung(int idReservierung);
    void OnGarage();
    void OnGrundbuch();
    void OnBriefpapier();
    void OnBriefpapierCheck();
    void OnProtokollierung();
    // Stores what is pending, then writes the notice.
    void OnAnkaufsmeldung();
    void OnVerkaufsmeldung();
    void OnClickAdressen(NMHDR* hdr, LRESULT* result);
    void OnItemchangedAdressen(NMHDR* hdr, LRESULT* result);
    // Opens the address card on the party row.
    void zeigeAdresse(int row);

    // Tells that the unit is gone and shows nothing.
    void einheitGeloescht();
    // A new unit with neither building nor number.
    bool ohneObjektUndNummer();
    // Pending input of such a unit is never stored: the user drops it (true) or stays to
    // complete it (false, the editor keeps the unit and shows the building field).
    bool unvollstaendigeVerwerfen();

    // New rows (unit, building) whose insert may have reached the server unanswered.
    propadmin::NeuerSatz m_EinheitNeu, m_ObjektNeu;
    int m_bGeaendert = 0;
    // Set while the editor fills its own controls.
    int m_nFuellen = 0;
    int m_bAdresseGemeldet = 0;
    int m_nGemeldeteEinheit = 0;
    CWnd* m_pNotifyWnd = nullptr;
    CIMListDlg* m_pListDlg = nullptr;

    DECLARE_MESSAGE_MAP()
};
