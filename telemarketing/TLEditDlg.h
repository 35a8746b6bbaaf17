#pragma once
// CTLEditDlg: the customer card of the telemarketing module, right of the work list. It shows
// one prospect with the person, both addresses, the partner, income and tax data, the
// appointment, the sales talk and the contacts; every changed field is written back as soon as
// the user leaves it. Mode 0 is the appointment setter's card, mode 1 the agent's.

#include "controls/XButton.h"
#include "controls/XComboBox.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "family/kvdata/windows/User.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/EinkommenBasis.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/SteuerdatenBasis.h"
#include "shell/BkDialog.h"
#include "telemarketing/PotentiellerKunde.h"
#include "telemarketing/TLAnruf.h"
#include "telemarketing/TLGrid.h"
#include "telemarketing/TelemarketingListen.h"
#include "telemarketing/Terminleger.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CTLEditDlg;

// The contacts of the card: a remark typed into a row goes to the card, which stores it.
class CTLEditGrid : public CTLGrid
{
  public:
    explicit CTLEditGrid(CTLEditDlg& owner) : m_Owner(owner) {}
    void OnEndEditCell(int row, int column, CString text) override;

  private:
    CTLEditDlg& m_Owner;
};

class CTLEditDlg : public CBkDialog
{
  public:

    explicit CTLEditDlg(CWnd* parent);
    ~CTLEditDlg() override;

    void Load(int mode, int idPerson);
    void ShowData();
    // False when a write did not reach the server; the layer has told the user.
    bool SaveData();
    void RefreshKontakte();
    // The appointment box: change or delete the appointment in the calendar.
    void OnTermin();
    void OnKillFocusHandler() override { SaveData(); }
    void SetPartner(CWnd* workList) { m_pPartner = workList; }

    int GetMode() const { return m_nMode; }
    int GetOwnID() const { return m_nOwnID; }
    // The items of a combo box, in order.
    std::vector<std::string> ComboItems(int id);

    CPotentiellerKunde m_PK;
    CPerson m_Person;
    CPerson m_Partner;
    CAdresse m_AdressePrivat;
    CAdresse m_AdresseFirma;
    CEinkommenBasis m_Einkommen;
    CSteuerdatenBasis m_Steuerdaten;
    CTerminleger m_Terminleger;
    CUser m_User;
    CTLAnruf m_Anruf;
    CPAZ m_PAZ;

    CTLEditGrid m_Grid{*this};
    // A plain combo box: the agent's rating is written at every leave, changed or not, which
    // the firm's combo box reports only after a change.
    CComboBox m_cbErgebnis;

    // Stores a remark edited in the grid: row 1 makes a new contact, a row below changes that
    // contact when it is the user's own; anything else is shown as it was.
    void SaveBemerkung(int row, int column, const std::string& text);
    // The pick-one list of contact and follow-up kinds; true when the code changed.
    BOOL ChooseTyp(std::string& code, bool followUp);
    // A click in the grid: the kind of an own contact (agents, column 0) or its follow-up
    // with the calendar (column 2), which also keeps the user's reminder.
    void OnClickGrid(NMHDR* hdr, LRESULT* result);
    // The user's own appointment-setter (mode 0) or agent row (mode 1); 0 when there is none.
    int GetUserOwnID() const { return m_nUserOwnID; }

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    LRESULT OnLaden(WPARAM mode, LPARAM idPerson);
    void OnSetfocusKunde();
    void OnSetfocusPartner();
    void OnOrtGeschaeft() { onOrt(IDC_ORT_GESCHAEFT); }
    void OnOrtPrivat() { onOrt(IDC_ORT_PRIVAT); }
    void OnOrtAnderer() { onOrt(IDC_ORT_ANDERER); }
    void OnSize(UINT type, int cx, int cy);
    void OnWindowPosChanged(void* pos);
    void OnSetfocusErgebnis();
    void OnKillfocusErgebnis();
    void OnKI();
    void OnErledigt();
    void OnTelefon();
    void OnDurchwahl();
    void OnMobil();
    void OnPrivatTelefon();
    void OnPrivatMobil();
    void OnEmail();
    void OnPrivatEmail();

    DECLARE_MESSAGE_MAP()

  private:
    enum
    {
        IDC_ORT_GESCHAEFT = 1987,
        IDC_ORT_PRIVAT = 1988,
        IDC_ORT_ANDERER = 1989,
    };
    void onOrt(int id);
    void fillLists();
    void fillCombo(int id, TelemarketingAuswahl auswahl);
  public:
    CXEdit& Edit(int id) { return *m_Edits.at(id); }
    CXComboBox& Combo(int id) { return *m_Combos.at(id); }
    CXButton& Check(int id) { return *m_Checks.at(id); }
    CXWnd& Text(int id) { return *m_Texts.at(id); }

  private:
    std::string text(int id);
    void setText(int id, const std::string& text);
    int check(int id);
    void setCheck(int id, int on);
    void placeGrid(int top);
    void keepUnsaved(bool unsaved);
    // "Terminleger <name>" or "Vermittler <name>" of the card's own ID.
    std::string autor();
    void postToWorkList(unsigned idPK);
    // The result box's text: grey for the setter, who only reads it, black for the agent.
    void ergebnisFarbe(COLORREF farbe);
    // The contact of a grid row from the last refresh, read anew; row 1 and rows past them
    // leave it blank, as does a contact no longer there.
    void kontaktDerZeile(int row, CTLAnruf& kontakt);
    // The same as the grid shows it, read with the last refresh; false for row 1 and rows past them.
    bool kontaktWieGezeigt(int row, CTLAnruf& kontakt);
    // The user whose reminders the follow-ups of this card keep; 0 when there is none.
    unsigned reminderUser();
    void dial(const std::string& number);
    void mail(int editId);

    int m_nMode = 0;
    int m_nOwnID = 0;
    int m_nUserOwnID = 0;
    // The contact shown in each grid row from row 2 on, as read for it.
    std::vector<CTLAnruf> m_Kontakte;
    CWnd* m_pPartner = nullptr;
    // The firm's controls of the card by id, bound in DoDataExchange.
    std::map<int, std::unique_ptr<CXEdit>> m_Edits;
    std::map<int, std::unique_ptr<CXComboBox>> m_Combos;
    std::map<int, std::unique_ptr<CXButton>> m_Checks;
    std::map<int, std::unique_ptr<CXLink>> m_Links;
    std::map<int, std::unique_ptr<CXWnd>> m_Texts;
    bool m_bShowing = false;
    bool m_bUnsaved = false;
    bool m_bPartnerOpen = false;
    // When the couples dialog closed: the focus it gives back is no request to open it again.
    std::chrono::steady_clock::time_point m_PartnerClosed;
};
