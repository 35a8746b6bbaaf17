#pragma once
// CIMEditDlg: the unit editor of property administration, a modeless pane without caption
// that the unit list creates once and shows on a unit. It edits the unit with its building
// and project; each changed value is stored when its field is left, and the list hears of
// it 100 ms later so it can reload and select the unit again.

#include "controls/XButton.h"
#include "controls/XComboBox.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "core/Global.h"
#include "propadmin/IMEinheit.h"
#include "propadmin/IMTabellen.h"
#include "shell/BkDialog.h"

#include <string>

class CIMListDlg;

class CIMEditDlg : public CBkDialog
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

    // Shows the unit (0: a new one) after storing what is pending for the previous one.
    void Load(int idEinheit);
    // The list's entry: the unit, on its own building (0) or on the building given.
    void OpenEinheit(int idEinheit, int idObjekt);
    void ShowData();
    void Save();
    bool IsChanged() const { return m_bGeaendert != 0; }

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

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id);

    void FillComboBox(CXComboBox& box, const std::string& sql);
    void FillComboBoxes();
    void ClearAnteile();
    void OnPreisKillFocus(UINT id);
    void OnKillfocusObjekt();
    void OnSelchangeObjekt();
    void OnObjektNeu();
    void OnSchliessen();

    int m_bGeaendert = 0;
    // Set while the editor fills its own controls.
    int m_nFuellen = 0;
    int m_bAdresseGemeldet = 0;
    int m_nGemeldeteEinheit = 0;
    CWnd* m_pNotifyWnd = nullptr;
    CIMListDlg* m_pListDlg = nullptr;

    DECLARE_MESSAGE_MAP()
};
