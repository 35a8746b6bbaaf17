#pragma once
// CIMListDlg: the unit list of property administration, a modeless, resizable pane on the
// module's form. It lists every unit of every building with its numbers, building, prices,
// roles and tenant, narrowed by filter boxes, check-box pairs, a key date and a search.

#include "addresses/AdresseDlg.h"
#include "controls/XButton.h"
#include "controls/XComboBox.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "core/Table.h"
#include "controls/XWnd.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "lists/MyList.h"
#include "propadmin/GrundbuchEditDlg.h"
#include "propadmin/IMCopyDlg.h"
#include "propadmin/IMGarageEditDlg.h"
#include "propadmin/IMEditDlg.h"
#include "propadmin/ListeIMEinheiten.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/records/IMListAbfrage.h"
#include "propadmin/IMListSelectDlg.h"
#include "propadmin/IMListVertriebeDlg.h"
#include "propadmin/records/IMMiete.h"
#include "propadmin/IMMieteDlg.h"
#include "propadmin/IMReservDlg.h"
#include "propadmin/IMNotarDlg.h"
#include "propadmin/records/IMTabellen.h"
#include "propadmin/IMVertriebDlg.h"
#include "shell/BkDialog.h"
#include "propadmin/TextEditDlg.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The search field: reports losing the focus even when its text did not change.
class CIMListSuchEdit : public CXEdit
{
  public:
    CIMListSuchEdit() { SetSendKillfocusAlways(true); }
    void CompleteInput(CString&) override {}
};

class CIMListDlg : public CBkDialog, public CAdresseDlgListener
{
  public:
    explicit CIMListDlg(CWnd* parent);
    ~CIMListDlg() override;

    void Reload();
    CString GetVertriebID(const std::string& suchbegriff);
    void AddPreselect(int idEinheit);

    // Writes the address (and for the buyers the person) into the field of the role word,
    // for the unit the role cell was opened on; a change that arrives after the current
    // unit has changed is ignored.
    void OnAdresseSelected(int idAdr, int idPerson, const std::string& rolle);
    void OnAdresseChanged(int idAdr, int idPerson, const CString& rolle) override;
    // The side panes are made when first asked for: the list opens without them.
    CAdresseDlg* GetAdresseDlg();
    CIMEditDlg* GetEditDlg();
    CGrundbuchEditDlg* GetGrundbuchDlg();
    CIMCopyDlg* GetCopyDlg();
    CIMGarageEditDlg* GetGarageDlg();
    CIMMieteDlg* GetMieteDlg();
    CIMReservDlg* GetReservDlg();
    CIMVertriebDlg* GetVertriebDlg();
    CIMListVertriebeDlg* GetListVertriebeDlg();
    CIMNotarDlg* GetNotarDlg();
    CTextEditDlg* GetTextEditDlg();
    CIMListSelectDlg* GetListSelectDlg();
    CIMListEditDlg* GetListEditDlg();
    // Brings the notary pane up on the unit.
    void ZeigeNotar(int idEinheit);
    // Replaces the units by the lines of the table; the message for the user.
    CString ImportCsv(CTable& table);

    // The address ID a filter box's entry stands for ("" for none).
    static std::string EntryID(CXComboBox& box);
    // A year box's text as a four-digit year, or 0 when it holds anything else.
    static int ParseYear(const std::string& text);

    CXWnd m_Titel;
    CXWnd m_Anzahl;
    CXWnd m_SuchenLabel;
    CIMListSuchEdit m_Suchen;
    CXComboBox m_Ankaufsjahr;
    CXComboBox m_Verkaufsjahr;
    CXButton m_Bestand;
    CXButton m_Verkauft;
    CXButton m_Vermietet;
    CXButton m_Unvermietet;
    CXEdit m_Stichtag;
    CXComboBox m_Reserviert;
    CXComboBox m_Eigentuemer;
    CXComboBox m_Bank;
    CXComboBox m_SE;
    CXComboBox m_WEG;
    CXComboBox m_Erwerber1;
    CXComboBox m_Erwerber2;
    CXComboBox m_Vertrieb;
    CListeIMEinheiten m_Liste;
    // Every link of the pane, by control id.
    std::vector<std::pair<int, std::unique_ptr<CXLink>>> m_Links;

    CSize m_sizeClient;
    std::string m_strSort = "O.Objekt";
    std::string m_strDirection;
    CUserVal m_UserVal;
    // The text of the last search.
    std::string m_strGesucht;
    std::string m_strEigentuemer, m_strBank, m_strSE, m_strGE, m_strErwerber1, m_strErwerber2;

    CIMGarage m_Garage;
    CIMProjekt m_Projekt;
    CIMObjekt m_Objekt;
    CIMEinheit m_Einheit;
    CIMEigentuemer m_Eigentuemer_;
    CIMListAbfrage m_Abfrage;

    // The panes made so far (see the getters); a pane not made yet is not shown either.
    std::unique_ptr<CAdresseDlg> m_pAdresseDlg;
    std::unique_ptr<CIMEditDlg> m_pEditDlg;
    std::unique_ptr<CIMCopyDlg> m_pCopyDlg;
    std::unique_ptr<CIMGarageEditDlg> m_pGarageDlg;
    std::unique_ptr<CGrundbuchEditDlg> m_pGrundbuchDlg;
    std::unique_ptr<CIMVertriebDlg> m_pVertriebDlg;
    std::unique_ptr<CIMMieteDlg> m_pMieteDlg;
    std::unique_ptr<CIMReservDlg> m_pReservDlg;
    std::unique_ptr<CIMListVertriebeDlg> m_pListVertriebeDlg;
    std::unique_ptr<CTextEditDlg> m_pTextDlg;
    std::unique_ptr<CIMNotarDlg> m_pNotarDlg;
    std::unique_ptr<CIMListSelectDlg> m_pListSelectDlg;
    std::unique_ptr<CIMListEditDlg> m_pListEditDlg;
    // The unit the open panes were last moved to by the selection.
    unsigned m_nGefolgt = 0;
    // The unit and role of the last role double-click.
    unsigned m_nRolleEinheit = 0;
    std::string m_strRolle;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void fillYearBox(CXComboBox& box, const char* column);
    void fillAddressBox(CXComboBox& box, IMListAdressRolle rolle);
    // The address boxes hold thousands of entries at a firm's size, and the toolkit takes them
    // one by one: each box is filled when the user first turns to it.
    struct AdressBox
    {
        int id;
        CXComboBox* box;
        IMListAdressRolle rolle;
        bool gefuellt;
    };
    std::vector<AdressBox> m_AdressBoxen;
    void OnAdressBoxErsteNutzung(UINT id);
    void fillVertriebBox();
    void fillBoxes();
    void enableYearLinks();
    // The filter text of the controls; false when a year box holds no valid year.
    // The boxes' selection; false when a year box holds no four-digit year.
    bool auswahl(IMListAuswahl& a);
    void storeChecks();
    void checkPair(CXButton& clicked, CXButton& other);

    void OnBestand();
    void OnVerkauft();
    void OnVermietet();
    void OnUnvermietet();
    void OnAnkaufsjahr();
    void OnVerkaufsjahr();
    void OnReserviert();
    void OnAdressBox(CXComboBox& box, std::string& value);
    void OnEigentuemer() { OnAdressBox(m_Eigentuemer, m_strEigentuemer); }
    void OnBank() { OnAdressBox(m_Bank, m_strBank); }
    void OnSE() { OnAdressBox(m_SE, m_strSE); }
    void OnWEG() { OnAdressBox(m_WEG, m_strGE); }
    void OnErwerber1() { OnAdressBox(m_Erwerber1, m_strErwerber1); }
    void OnErwerber2() { OnAdressBox(m_Erwerber2, m_strErwerber2); }
    void OnVertrieb();
    void OnKillfocusStichtag();
    void OnKillfocusSuchen();
    void OnAlleAnzeigen();
    void OnColumnclick(NMHDR* hdr, LRESULT* result);
    void OnSize(UINT type, int cx, int cy);
    void OnClose();
    LRESULT OnReloadMessage(WPARAM wParam, LPARAM lParam);
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    void OnLoeschen();
    void OnAlleMarkieren();
    void OnHinzufuegen();
    void OnBearbeiten();
    void OnGrundbuch();
    void OnKopieren();
    void OnGarage();
    void OnVertriebeEinheit();
    void OnVertriebe();
    void OnProtokollierung();
    void OnExport();
    void OnImport();
    // The reports of the year boxes and of the selection (IMListBerichte.cpp).
    void OnAkmListe();
    void OnVkmListe();
    void OnMietenListe();
    void OnPreisliste();
    void OnReservierungsliste();
    std::vector<int> markierteEinheiten();
    CDatum stichtagOderHeute();
    // Hands the key date and the selected units to the list editor, then shows the chooser.
    void OnListen();
    // The open panes follow the current unit.
    void followSelection();
    // The links that need a selection follow the number of selected rows.
    void enableLinks();
    CXLink* link(int id);

    DECLARE_MESSAGE_MAP()
};
