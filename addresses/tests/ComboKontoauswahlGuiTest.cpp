// The account combo of a bank connection on a real drop-down list over a fresh database.
#include "platform/afx/Script.h"
#include "family/kvdata/windows/ElementRights.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/KvButtonRightsRes.h"
#include "family/kvdata/windows/User.h"
#include "addresses/ComboKontoauswahl.h"
#include "family/kvimmoass/windows/tests/ComboFrame.h"
#include "family/kvimmoass/records/tests/FibuDb.h"
#include "addrtestres.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>

#include <memory>

namespace
{
// Tests an account combo in two settings over a handful of stored accounts. The first fixture puts
// it in a bare frame and checks which accounts it lists and when a choice turns the OK button into
// a save button. The second attaches it to a control of a real dialog, because a right is stored
// per control and dialog, and checks there the enabling, the rights editor and the message to the
// dialog. The current user and the stored level have to be in place before the refresh that
// applies them to the combo.
constexpr UINT kComboId = 1642;

class ComboKontoauswahl : public FibuDbTest
{
  protected:
    void SetUp() override
    {
        FibuDbTest::SetUp();
        // A skip or a fatal failure in the base set-up merely returns from that method, so it has
        // to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CKonto().Exists(1), 1);
        // 10002 goes in before 10001, so the ascending list expected below cannot come from the
        // insertion order. Account 1200 carries address 0 and must not turn up when the combo is
        // filled for address 0.
        exec("INSERT INTO konto (Konto,Bezeichnung,IDAdr) VALUES ('10002','Meier Forderung',7),"
             "('10001','Meier Miete',7),('10003','Schulz',8),('1200','Bank',0)");
        m_frame.Open(m_combo, kComboId, "Bankverbindung im Test");
    }
    void TearDown() override
    {
        // The frame is closed while the combo member still exists and before the base class ends
        // its part.
        m_frame.Close();
        FibuDbTest::TearDown();
    }
    CString entries() const { return m_frame.Entries(); }
    void choose(int index) { m_frame.Choose(index); }
    CString okText() { return m_frame.OkText(); }
    bool cancelEnabled() { return m_frame.CancelEnabled(); }
    ComboFrame m_frame;
    CComboKontoauswahl m_combo;
};
} // namespace

TEST_F(ComboKontoauswahl, ListsTheAccountsOfTheAddressOnly)
{
    struct Case
    {
        int idAdr;
        const char* items;
    } cases[] = {{7, "10001 Meier Miete|10002 Meier Forderung"}, {8, "10003 Schulz"}, {0, ""}, {99, ""}};
    // One combo serves all cases, so each Fill also has to drop the entries before it: after
    // address 8, address 0 must leave nothing of "10003 Schulz".
    for (const Case& c : cases)
    {
        m_combo.Fill(c.idAdr);
        EXPECT_EQ(entries(), CString(c.items)) << c.idAdr;
    }
}

TEST_F(ComboKontoauswahl, OnlyARealChangeMarksTheDialogEdited)
{
    m_combo.Fill(7);
    m_combo.SelectKonto("10002");
    EXPECT_EQ(m_combo.GetWindowText(), CString("10002 Meier Forderung"));

    // The list is sorted, so index 1 is 10002, which SelectKonto has just set. The choice is
    // reported but changes nothing.
    choose(1);
    EXPECT_EQ(okText(), CString("OK")) << "the remembered account again";
    EXPECT_FALSE(cancelEnabled());

    // Index 0 is 10001, a different account, and now the buttons change.
    choose(0);
    EXPECT_EQ(m_combo.GetKontoNummer(), CString("10001"));
    EXPECT_EQ(okText(), CString("S&peichern"));
    EXPECT_TRUE(cancelEnabled());
}

namespace
{
using kvafx::TestScript;

// The bank-details dialog's part: it stores the chosen account when the combo reports a change.
class CKontoDialog : public CDialog
{
  public:
    CKontoDialog() : CDialog(IDD_KONTOAUSWAHLTEST) {}
    // Counts the runs of the dialog's handler, so that a lost as well as a doubled notification
    // shows.
    int m_nGemeldet = 0;

  protected:
    void OnKontoChanged() { ++m_nGemeldet; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKontoDialog, CDialog)
ON_CBN_SELCHANGE(IDC_KONTOAUSWAHL, OnKontoChanged)
END_MESSAGE_MAP()

// The combo in a dialog of its own, as the bank-details dialog holds it.
class ComboKontoauswahlRechte : public FibuDbTest
{
  protected:
    void SetUp() override
    {
        FibuDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The cache is reached through a static call and is not tied to this fixture, so it is
        // emptied before and after each test.
        CElementRights::ClearCache();
        ASSERT_EQ(CKonto().Exists(1), 1);
        ASSERT_EQ(CElementRights().Exists(1), 1);
        ASSERT_EQ(CUser().Exists(1), 1);
        exec("INSERT INTO konto (Konto,Bezeichnung,IDAdr) VALUES ('10001','Meier Miete',7)");
        // The two users lie on either side of level 5 used below: 3 does not reach it, 10 does.
        for (auto [name, rights] : {std::pair{"lehrling", 3u}, std::pair{"chefin", 10u}})
        {
            CUser user;
            user.Name = name;
            user.Rights = rights;
            ASSERT_NE(user.QuickInsert(), 0u);
        }
    }
    void TearDown() override
    {
        // The dialog goes while the database is still there; the user and the cache are global and
        // must not reach the next test.
        close();
        CKvApp::SetUser("");
        CElementRights::ClearCache();
        FibuDbTest::TearDown();
    }
    void open()
    {
        // Closing first lets a test call open() in a loop. The dialog must then be created before
        // the combo, which takes over a control of its template.
        close();
        m_dialog = std::make_unique<CKontoDialog>();
        ASSERT_TRUE(m_dialog->CreateForRun(false));
        m_combo = std::make_unique<CComboKontoauswahl>();
        ASSERT_TRUE(m_combo->SubclassDlgItem(IDC_KONTOAUSWAHL, m_dialog.get()));
        m_combo->Fill(7);
        m_combo->SelectKonto("10001");
    }
    void close()
    {
        // The combo lets go of its window before either of them is destroyed. With nothing open
        // the steps do nothing and the wait ends at once.
        if (m_combo)
            m_combo->Detach();
        m_combo.reset();
        // Taken before the dialog object goes; afterwards the pointer is merely compared and not
        // used to reach the window.
        wxWindow* dialog = m_dialog ? m_dialog->GetWx() : nullptr;
        if (m_dialog)
            m_dialog->DestroyWindow();
        m_dialog.reset();
        // The toolkit deletes the dialog when idle; it goes before the next one comes.
        kvtest::waitFor([&] { return !wxTheApp->IsScheduledForDestruction(dialog); });
    }
    // The toolkit's periodic state refresh, which the combo takes to look at its rights.
    void refresh() { m_dialog->GetWx()->UpdateWindowUI(wxUPDATE_UI_RECURSE); }

    std::unique_ptr<CKontoDialog> m_dialog;
    // Declared after m_dialog and so destroyed before it, as the combo is attached to a control of
    // that dialog.
    std::unique_ptr<CComboKontoauswahl> m_combo;
};
} // namespace

TEST_F(ComboKontoauswahlRechte, EnabledOnlyWhenItWasAndTheUserReachesTheLevelStoredForThisDialog)
{
    struct Case
    {
        const char* name;
        const char* user;
        UINT level;  // 0: no row
        UINT dialog; // the dialog the row is stored for
        bool disabledByDialog;
        bool enabled;
    };
    const Case cases[] = {
        {"no stored right", "lehrling", 0, IDD_KONTOAUSWAHLTEST, false, true},
        {"a right of another dialog", "lehrling", 5, 4999, false, true},
        {"below the level", "lehrling", 5, IDD_KONTOAUSWAHLTEST, false, false},
        {"at the level", "chefin", 5, IDD_KONTOAUSWAHLTEST, false, true},
        {"the dialog's own lock", "chefin", 0, IDD_KONTOAUSWAHLTEST, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM elementrights");
        // The rows were deleted by plain SQL, past the rights class, so its cache could still hold
        // the level of the previous case.
        CElementRights::ClearCache();
        if (c.level)
        {
            ASSERT_TRUE(CElementRights().SetRights(IDC_KONTOAUSWAHL, c.dialog, 1, c.level));
        }
        ASSERT_TRUE(CKvApp::SetUser(c.user));
        open();
        if (c.disabledByDialog)
            m_combo->EnableWindow(FALSE);
        // The second refresh meets the state the first one left, perhaps the combo's own lock, and
        // must come to the same result.
        refresh();
        refresh();
        EXPECT_EQ(m_combo->IsWindowEnabled() != 0, c.enabled);
    }
}

TEST_F(ComboKontoauswahlRechte, RightsLockLiftsForAUserWhoReachesTheLevelButNotTheDialogsLock)
{
    ASSERT_TRUE(CElementRights().SetRights(IDC_KONTOAUSWAHL, IDD_KONTOAUSWAHLTEST, 1, 5));
    ASSERT_TRUE(CKvApp::SetUser("lehrling"));
    open();
    refresh();
    EXPECT_FALSE(m_combo->IsWindowEnabled());
    // The dialog stays open: the next refresh alone has to notice the new user, whose 10 reaches
    // the stored 5.
    ASSERT_TRUE(CKvApp::SetUser("chefin"));
    refresh();
    EXPECT_TRUE(m_combo->IsWindowEnabled()) << "what the rights took comes back";
    // This lock comes from outside the rights, so a sufficient level must not lift it.
    m_combo->EnableWindow(FALSE);
    refresh();
    EXPECT_FALSE(m_combo->IsWindowEnabled()) << "what the dialog took stays taken";
}

TEST_F(ComboKontoauswahlRechte, RightDoubleClickOpensTheRightsEditorForTheHighestRightsOnly)
{
    ASSERT_TRUE(CKvApp::SetUser("lehrling"));
    open();
    // The event goes straight to the window's handler, without a real mouse, and serves for both
    // users.
    wxMouseEvent click(wxEVT_RIGHT_DCLICK);
    click.SetEventObject(m_combo->GetWx());
    m_combo->GetWx()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(CElementRights().GetRights(IDC_KONTOAUSWAHL, IDD_KONTOAUSWAHLTEST, 1), 0u)
        << "no editor for a user below the highest rights";

    ASSERT_TRUE(CKvApp::SetUser("chefin"));
    // The steps are registered before the click, because the editor runs and ends inside
    // ProcessEvent.
    TestScript::OnDialog(IDD_KV_BUTTON_RIGHTS, [](CDialog& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_KV_RIGHTS_TITLE), CString("Auswahlbox: 10001 Meier Miete"));
        TestScript::Type(d, IDC_KV_RIGHTS_LEVEL, "7");
        TestScript::Click(d, IDOK);
    });
    m_combo->GetWx()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(CElementRights().GetRights(IDC_KONTOAUSWAHL, IDD_KONTOAUSWAHLTEST, 1), 7u)
        << "stored for this control in this dialog";
    // Level 7 was stored through the editor while the dialog was open; 3 lies below it, so the
    // next refresh locks the combo.
    ASSERT_TRUE(CKvApp::SetUser("lehrling"));
    refresh();
    EXPECT_FALSE(m_combo->IsWindowEnabled());
}

TEST_F(ComboKontoauswahlRechte, TheDialogHearsOfTheChangeAndShowsItEdited)
{
    // The second account has to be stored before open(), which fills the list; sorted, it gets
    // index 1.
    exec("INSERT INTO konto (Konto,Bezeichnung,IDAdr) VALUES ('10002','Meier Forderung',7)");
    ASSERT_TRUE(CKvApp::SetUser("lehrling"));
    open();
    ASSERT_EQ(m_combo->GetCount(), 2);
    m_combo->SetCurSel(1);
    // SetCurSel sends no notification of its own, so the one a user's choice would cause is raised
    // by hand.
    CWnd::Notify(m_combo->GetWx(), WM_COMMAND, CBN_SELCHANGE);
    EXPECT_EQ(m_combo->GetKontoNummer(), CString("10002"));
    EXPECT_EQ(m_dialog->m_nGemeldet, 1) << "the dialog's own handler runs as well";
    EXPECT_EQ(m_dialog->GetDlgItem(IDOK)->GetWindowText(), CString("S&peichern"));
    EXPECT_TRUE(m_dialog->GetDlgItem(IDCANCEL)->IsWindowEnabled());
}
