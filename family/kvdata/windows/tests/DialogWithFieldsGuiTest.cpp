// A dialog whose fields are bound to a customer record, driven as a user would: a field writes
// the record when it is left, Cancel undoes every write in the database, OK keeps them; the
// money, date and abbreviation edits complete what is typed; the progress window advances and
// can be cancelled.
#include "core/tests/CoreDb.h"
#include "fieldtestres.h"
#include "platform/afx/Rights.h"
#include "platform/afx/Script.h"
#include "family/kvdata/records/Autokorrektur.h"
#include "family/kvdata/windows/DialogWithFields.h"
#include "family/kvdata/windows/ProgressionDlg.h"
#include "family/kvdata/windows/ProgressionDlgRes.h"
#include "family/kvdata/windows/XListStatics.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include <wx/window.h>

using kvafx::TestScript;

namespace
{
// The record under test. Each Add ties a column name to the address of a member of this very
// object, and the dialog's fields later find the member through that name.
class CKunde : public CTabelle
{
  public:
    std::string Name;
    CMoney Umsatz;
    CDatum Seit;
    int Aktiv = 0;
    std::string Ort;
    CKunde()
    {
        m_strTable = "kunde";
        m_Felder.Add("ID", &ID, 'i', 0);
        m_Felder.Add("Name", &Name, 'S', 50);
        m_Felder.Add("Umsatz", &Umsatz, 'm', 12, 2);
        m_Felder.Add("Seit", &Seit, 'D');
        m_Felder.Add("Aktiv", &Aktiv, 'i', 1);
        m_Felder.Add("Ort", &Ort, 'S', 50);
    }
};

// A dialog whose controls are tied up in two steps: DoDataExchange attaches the members to the
// control ids, then OnInitDialog assigns columns of m_kunde to some of them. The tests read and
// set the public members directly while the dialog is open.
class CKundeDlg : public CDialogWithFields
{
  public:
    CKundeDlg() : CDialogWithFields(IDD_FIELDTEST) {}

    CKunde m_kunde;
    CKunde m_liste; // the rows the agent combo lists
    CString m_strVermittler;
    CEditFeld m_name, m_umsatz, m_seit;
    CEditButton m_aktiv;
    CComboBoxFeld m_ort;
    // The money, date and text edits from here on are bound to no column, so typing in them writes
    // nothing to the customer record.
    CEditMoney m_money;
    CEditDatum m_tag;
    CEditAutokorrektur m_text, m_notiz;
    CComboBoxBasis m_vermittler;
    CXListStatics m_listeStatics;
    std::vector<LPARAM> m_clicked;

  protected:
    // Collects the ids in the order in which the posted messages arrive; the id comes in lParam,
    // and wParam is not used.
    LRESULT OnListeClicked(WPARAM, LPARAM id)
    {
        m_clicked.push_back(id);
        return 0;
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialogWithFields::DoDataExchange(dx);
        DDX_Control(dx, IDC_FT_NAME, m_name);
        DDX_Control(dx, IDC_FT_BETRAG, m_umsatz);
        DDX_Control(dx, IDC_FT_DATUM, m_seit);
        DDX_Control(dx, IDC_FT_AKTIV, m_aktiv);
        DDX_Control(dx, IDC_FT_ORT, m_ort);
        DDX_Control(dx, IDC_FT_MONEY, m_money);
        DDX_Control(dx, IDC_FT_TAG, m_tag);
        DDX_Control(dx, IDC_FT_TEXT, m_text);
        DDX_Control(dx, IDC_FT_NOTIZ, m_notiz);
        DDX_Control(dx, IDC_FT_VERMITTLER, m_vermittler);
        DDX_Control(dx, IDC_FT_LISTE, m_listeStatics);
    }
    BOOL OnInitDialog() override
    {
        // As in MFC, the base call runs DoDataExchange, so the control members are attached before
        // Assign, LoadData and Init use them.
        CDialogWithFields::OnInitDialog();
        AddTabelle(&m_kunde);
        AddTabelle(&m_liste); // registered, but neither loaded nor bound
        m_name.Assign(&m_kunde, "Name");
        m_umsatz.Assign(&m_kunde, "Umsatz", 1);
        m_seit.Assign(&m_kunde, "Seit");
        m_aktiv.Assign(&m_kunde, "Aktiv");
        m_ort.Assign(&m_kunde, "Ort");
        m_ort.LoadData();
        m_notiz.SetMultiLine(true);
        // Each row is listed as its name with the town in brackets, so the row Berg from Bonn
        // reads "Berg (Bonn)". The condition Aktiv=1 leaves out Alt, whose Aktiv is 0 at the
        // start. The chosen text is also written to m_strVermittler.
        m_vermittler.Init(&m_liste, "CONCAT(Name, ' (', Ort, ')')", &m_strVermittler, "Aktiv=1", "Name");
        m_vermittler.LoadData();
        UpdateElements();
        return TRUE;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKundeDlg, CDialogWithFields)
ON_MESSAGE(WM_XLISTSTATICS_CLICKED, OnListeClicked)
END_MESSAGE_MAP()

// Message boxes are recorded in `boxes` and answered with OK.
class DialogWithFieldsTest : public CoreDbTest
{
  protected:
    // Puts the same three customers and two abbreviations into the database for each test and
    // loads the first customer, all before a dialog is opened.
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the statements below would run with no database behind them.
        if (IsSkipped() || HasFatalFailure())
            return;
        CKunde k;
        // The plain INSERT needs the table, so the set-up stops here unless Exists(1) reports
        // success.
        ASSERT_EQ(k.Exists(1), 1);
        // The tests count on the ids following the order of insertion: 1 is Alt, 2 is Berg and 3
        // is Cramer. Alt alone starts with Aktiv 0.
        exec("INSERT INTO kunde (Name, Umsatz, Seit, Aktiv, Ort) VALUES ('Alt', 1000, '2020-03-15', 0, "
             "'Hamburg'),"
             " ('Berg', 0, '2021-01-01', 1, 'Bonn'), ('Cramer', 0, '2021-01-01', 1, 'Celle')");
        CAutokorrektur a;
        ASSERT_EQ(a.Exists(1), 1);
        // The entry of owner 0 is the one expected to expand; the entry of owner 5 is there to
        // show that another user's abbreviation stays as typed.
        exec("INSERT INTO autokorrektur (IDOwner, Code, Text) VALUES (0, 'mfg', 'Mit freundlichen Grüßen'),"
             " (5, 'agb', 'nicht für diesen Benutzer')");
        ASSERT_EQ(m_dlg.m_kunde.Seek(1), 1);
    }
    // Reads row 1 straight from the database, so a test sees what was really written and not what
    // the field or the record object holds.
    std::string stored(const char* column)
    {
        return value(std::string("SELECT ") + column + " FROM kunde WHERE ID=1");
    }
    // The action is registered before DoModal because DoModal returns only once the dialog has
    // closed. For the same reason the action itself has to end by closing the dialog, with a click
    // on OK or Cancel or with Return.
    INT_PTR run(std::function<void(CDialog&)> action)
    {
        TestScript::OnDialog(IDD_FIELDTEST, std::move(action));
        return m_dlg.DoModal();
    }

    CKundeDlg m_dlg;
};
} // namespace

TEST_F(DialogWithFieldsTest, LeavingAFieldWritesTheRecordAndCancelUndoesIt)
{
    struct Case
    {
        int id;
        const char* typed;
        const char* shown;
        const char* column;
        const char* stored;
    };
    // Each case gives one value in three forms: as typed, as shown after leaving the field and as
    // stored. The amount 2500,5 is shown as 2.500,50 and stored as 2500.50; the date 1.2.26 is
    // shown as 01.02.2026 and stored as 2026-02-01.
    const Case cases[] = {
        {IDC_FT_NAME, "Neu", "Neu", "Name", "Neu"},
        {IDC_FT_BETRAG, "2500,5", "2.500,50", "Umsatz", "2500.50"},
        {IDC_FT_DATUM, "1.2.26", "01.02.2026", "Seit", "2026-02-01"},
        {IDC_FT_ORT, "Köln", "Köln", "Ort", "Köln"},
    };
    const INT_PTR result = run([&](CDialog& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_FT_NAME), CString("Alt"));
        EXPECT_EQ(TestScript::Text(d, IDC_FT_BETRAG), CString("1.000,00"));
        EXPECT_EQ(TestScript::Text(d, IDC_FT_DATUM), CString("15.03.2020"));
        EXPECT_EQ(TestScript::Text(d, IDOK), CString("OK")) << "showing the record is no change";
        EXPECT_FALSE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled()) << "nothing to undo yet";

        TestScript::Type(d, IDC_FT_NAME, "Zwischen");
        EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern")) << "a change relabels at once";
        EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
        EXPECT_EQ(stored("Name"), "Alt") << "written only when the field is left";

        for (const Case& c : cases)
        {
            TestScript::Type(d, c.id, c.typed);
            // Moving the focus is what leaves the field and sets off the write. The money edit is
            // a neutral place to go, since it has no column of its own.
            TestScript::Focus(d, IDC_FT_MONEY);
            EXPECT_EQ(TestScript::Text(d, c.id), CString(c.shown)) << c.column;
            EXPECT_EQ(stored(c.column), c.stored) << c.column;
            // The dialog also knows m_liste, which has no row loaded; if leaving a field wrote
            // that record too, a fourth row would appear.
            EXPECT_EQ(value("SELECT COUNT(*) FROM kunde"), "3") << "an unloaded record stays unwritten";
        }
        TestScript::Click(d, IDC_FT_AKTIV);
        EXPECT_EQ(stored("Aktiv"), "1") << "a check box writes when clicked";
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Only column and stored are used here. Aktiv joins the list because the check box changed it
    // outside the cases above.
    const Case original[] = {
        {0, "", "", "Name", "Alt"},    {0, "", "", "Umsatz", "1000.00"}, {0, "", "", "Seit", "2020-03-15"},
        {0, "", "", "Ort", "Hamburg"}, {0, "", "", "Aktiv", "0"},
    };
    for (const Case& c : original)
        EXPECT_EQ(stored(c.column), c.stored) << c.column << " after Cancel";
    EXPECT_EQ(m_dlg.m_kunde.Name, "Alt") << "the record shows the database again";
    EXPECT_EQ(value("SELECT COUNT(*) FROM kunde"), "3");
}

TEST_F(DialogWithFieldsTest, OkKeepsTheChangesEvenWhenTheFieldWasNeverLeft)
{
    const INT_PTR result = run([&](CDialog& d) {
        TestScript::Type(d, IDC_FT_BETRAG, "99");
        TestScript::Focus(d, IDC_FT_NAME);
        // The amount was written when the focus moved here, but this name is still unsaved when
        // Return is pressed, so OK itself has to write the field that has the focus.
        TestScript::Type(d, IDC_FT_NAME, "Neu");
        TestScript::PressKey(d, VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(stored("Name"), "Neu");
    EXPECT_EQ(stored("Umsatz"), "99.00");
    EXPECT_FALSE(m_dlg.m_kunde.HasUndoData()) << "OK keeps: nothing left to undo";
}

TEST_F(DialogWithFieldsTest, ANewRecordIsInsertedAndCancelRemovesIt)
{
    // Gives up the row loaded by SetUp, so the first field that is left has to insert a row
    // instead of updating row 1.
    m_dlg.m_kunde.Blank();
    const INT_PTR result = run([&](CDialog& d) {
        TestScript::Type(d, IDC_FT_NAME, "Dorn");
        TestScript::Focus(d, IDC_FT_ORT);
        EXPECT_EQ(value("SELECT COUNT(*) FROM kunde WHERE Name='Dorn'"), "1");
        TestScript::Type(d, IDC_FT_ORT, "Bonn");
        TestScript::Focus(d, IDC_FT_NAME);
        // Three customers from SetUp and Dorn make four; five would mean that leaving the town had
        // inserted another row.
        EXPECT_EQ(value("SELECT COUNT(*) FROM kunde"), "4") << "the second field updates the new row";
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(value("SELECT COUNT(*) FROM kunde"), "3");
    // With its row removed, the record must not go on carrying the id of that row.
    EXPECT_EQ(m_dlg.m_kunde.ID, 0u);
}

TEST_F(DialogWithFieldsTest, AnImpossibleDateIsRefusedWithAMessage)
{
    run([&](CDialog& d) {
        TestScript::Type(d, IDC_FT_DATUM, "30.02.2026");
        TestScript::Focus(d, IDC_FT_NAME);
        // Comparing the whole list also proves that the message came exactly once.
        EXPECT_EQ(boxes, std::vector<std::string>{"Ungültiges Datum"});
        EXPECT_EQ(TestScript::Text(d, IDC_FT_DATUM), CString("30.02.2026")) << "left for the user to mend";
        EXPECT_EQ(stored("Seit"), "2020-03-15");
        TestScript::Click(d, IDCANCEL);
    });
}

TEST_F(DialogWithFieldsTest, MoneyAndDateEditsTakeOnlyTheirCharactersAndCompleteWhenLeft)
{
    CDatum today;
    today.Today();
    // The case "3.10." has no year and is completed with the current one, so its expected text can
    // only be built at run time.
    const std::string thisYear = std::to_string(today.year);
    struct Case
    {
        int id;
        const char* keys;
        const char* typed;
        CString shown;
    };
    // Here keys are the keys pressed, typed is what the edit lets through and shown is what stands
    // there after leaving. The money edit drops the letters from 12a34,5x and the date edit drops
    // the slashes from 7/8/99. An empty shown means that completion fails: 7899 is refused, stays
    // in the field and brings one message.
    const Case cases[] = {
        {IDC_FT_MONEY, "12a34,5x", "1234,5", "1.234,50"},
        {IDC_FT_MONEY, "-0,125", "-0,125", "-0,125"},
        {IDC_FT_TAG, "3.10.", "3.10.", CString(("03.10." + thisYear).c_str())},
        {IDC_FT_TAG, "7/8/99", "7899", ""},
    };
    run([&](CDialog& d) {
        for (const Case& c : cases)
        {
            // Two cases share each control, so the text of the previous one has to go before the
            // new keys are typed.
            TestScript::Type(d, c.id, "");
            TestScript::TypeKeys(d, c.id, c.keys);
            EXPECT_EQ(TestScript::Text(d, c.id), CString(c.typed)) << c.keys;
            // Emptied after typing, so the count below covers only what leaving the field brings
            // up.
            boxes.clear();
            TestScript::Focus(d, IDC_FT_NAME);
            EXPECT_EQ(boxes.size(), c.shown.IsEmpty() ? 1u : 0u)
                << c.keys << ": the message on an impossible date";
            EXPECT_EQ(TestScript::Text(d, c.id), c.shown.IsEmpty() ? CString(c.typed) : c.shown) << c.keys;
        }
        // The value is left over from the second case: the date cases after it did not touch the
        // money edit.
        EXPECT_DOUBLE_EQ(m_dlg.m_money.GetMoney(), -0.125);
        m_dlg.m_money.SetMoney(1234.5);
        EXPECT_EQ(TestScript::Text(d, IDC_FT_MONEY), CString("1.234,50"));
        // Passing false as the last argument makes a zero amount leave the edit empty.
        m_dlg.m_money.SetMoney(0, 2, false);
        EXPECT_EQ(TestScript::Text(d, IDC_FT_MONEY), CString(""));
        TestScript::Click(d, IDCANCEL);
    });
}

TEST_F(DialogWithFieldsTest, AbbreviationsOfTheUserExpandAndReturnMovesOn)
{
    run([&](CDialog& d) {
        // The full stop after mfg sets off the expansion and is kept behind the long text. The
        // blank after agb finds nothing to expand, because that entry belongs to owner 5.
        TestScript::TypeKeys(d, IDC_FT_TEXT, "Gruß mfg. agb ");
        EXPECT_EQ(TestScript::Text(d, IDC_FT_TEXT), CString("Gruß Mit freundlichen Grüßen. agb "))
            << "only the logged-in user's entries count";
        TestScript::TypeKeys(d, IDC_FT_TEXT, "\r");
        // The next line follows this pointer, so a missing focus has to end the action here.
        ASSERT_NE(CWnd::GetFocus(), nullptr);
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_FT_NOTIZ) << "Return moves to the next field";
        // OnInitDialog made this edit multi-line, so Return does two things here: it expands mfg
        // like any other end of a word and then stays in the text as a line break.
        TestScript::TypeKeys(d, IDC_FT_NOTIZ, "mfg\r");
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_FT_NOTIZ) << "a multi-line field keeps its Return";
        EXPECT_EQ(TestScript::Text(d, IDC_FT_NOTIZ), CString("Mit freundlichen Grüßen\n"));
        TestScript::Click(d, IDCANCEL);
    });
}

TEST_F(DialogWithFieldsTest, ComboOverATableListsItsRowsAndSelectsByText)
{
    run([&](CDialog& d) {
        CComboBoxBasis& c = m_dlg.m_vermittler;
        // Berg and Cramer; the test leaves early if the count is wrong, as the selections below
        // depend on these two rows.
        ASSERT_EQ(c.GetCount(), 2) << "only rows of the condition";
        struct Case
        {
            const char* text;
            BOOL found;
            unsigned id;
        };
        // Alt is in the table but not in the list. It comes last on purpose of the check: the
        // failed Select must bring the id down to 0 although Berg, id 2, was selected just before.
        const Case cases[] = {
            {"Cramer (Celle)", TRUE, 3}, {"Berg (Bonn)", TRUE, 2}, {"Alt (Hamburg)", FALSE, 0}};
        for (const Case& k : cases)
        {
            EXPECT_EQ(c.Select(k.text), k.found) << k.text;
            EXPECT_EQ(c.GetSelectedID(), k.id) << k.text;
        }
        // The calls above select from code; this goes the way of a user's input, which has to
        // reach the bound string as well.
        TestScript::Type(d, IDC_FT_VERMITTLER, "Cramer (Celle)");
        EXPECT_EQ(m_dlg.m_strVermittler, CString("Cramer (Celle)")) << "the target hears the choice";
        TestScript::Click(d, IDOK); // nothing changed: Cancel is still off
    });
}

TEST_F(DialogWithFieldsTest, ListOfTextsReportsTheClickedItemToItsOwner)
{
    run([&](CDialog& d) {
        CXListStatics& list = m_dlg.m_listeStatics;
        // The ids 7, 9 and 4 match neither the positions nor a sorted order, so mixing up index
        // and id would show in the result.
        for (auto [id, text] : {std::pair{7L, "Erster"}, std::pair{9L, "Zweiter"}, std::pair{4L, "Dritter"}})
            ASSERT_NE(list.Add(id, text), nullptr);
        ASSERT_EQ(list.GetCount(), 3);
        CRect first, second;
        list.GetItem(0)->GetWindowRect(&first);
        list.GetItem(1)->GetWindowRect(&second);
        EXPECT_GT(second.top, first.top) << "items stand below each other";
        // Positions 1 and 2 are the second and third item, so the ids 9 and 4 are expected, in the
        // order of the clicks.
        for (int index : {1, 2})
        {
            // The mouse event is made by hand and given to the item's own handler, so the test
            // needs no real pointer over the window.
            wxMouseEvent down(wxEVT_LEFT_DOWN);
            down.SetEventObject(list.GetItem(index)->GetWx());
            list.GetItem(index)->GetWx()->GetEventHandler()->ProcessEvent(down);
        }
        // The list posts its message instead of sending it, so the ids can arrive after
        // ProcessEvent has returned; reading them at once could be too early.
        kvtest::waitFor([&] { return m_dlg.m_clicked.size() >= 2; });
        EXPECT_EQ(m_dlg.m_clicked, (std::vector<LPARAM>{9, 4}));
        list.Clear();
        EXPECT_EQ(list.GetCount(), 0);
        TestScript::Click(d, IDOK); // nothing changed: Cancel is still off
    });
}

TEST_F(DialogWithFieldsTest, ElementRightsKeepAFieldShutForALowerUser)
{
    struct Case
    {
        const char* what;
        UINT user;
        bool enabled;
    } cases[] = {{"low rights", 1, false}, {"enough rights", 5, true}};
    const int gated[] = {IDC_FT_MONEY, IDC_FT_TAG, IDC_FT_VERMITTLER};
    for (const Case& c : cases)
    {
        kvafx::SetUserRightsSource([&c] { return c.user; });
        // The three gated controls ask for level 5 and all others for 0. A user of level 1 falls
        // short, while level 5 is just enough.
        kvafx::SetElementRightsSource([](UINT control, UINT) {
            return control == IDC_FT_MONEY || control == IDC_FT_TAG || control == IDC_FT_VERMITTLER ? 5u : 0u;
        });
        // A new dialog for each case, so that it is created with the rights sources set above.
        CKundeDlg dlg;
        TestScript::OnDialog(IDD_FIELDTEST, [&](CDialog& d) {
            for (int id : gated)
            {
                // Asking outright for the control to be enabled must not get past the rights
                // check.
                d.GetDlgItem(id)->EnableWindow(TRUE);
                EXPECT_EQ(bool(d.GetDlgItem(id)->IsWindowEnabled()), c.enabled)
                    << c.what << ", control " << id;
            }
            EXPECT_TRUE(d.GetDlgItem(IDC_FT_NAME)->IsWindowEnabled()) << c.what << ": a free field";
            TestScript::Click(d, IDOK);
        });
        dlg.DoModal();
    }
    // The sources stay set after the dialogs are gone, and the first one refers to the local
    // cases, so both have to be reset before the test returns.
    kvafx::SetUserRightsSource(nullptr);
    kvafx::SetElementRightsSource(nullptr);
}

TEST(ProgressionDlg, AdvancesAndCanBeCancelled)
{
    CProgressionDlg p;
    // The window exists as soon as the object is constructed, so the test drives it directly,
    // without a script or DoModal.
    ASSERT_NE(p.GetSafeHwnd(), nullptr);
    p.Show("Erzeuge Daten für Rufnummernidentifikation");
    p.Start(3, 0, 0);
    EXPECT_EQ(TestScript::Text(p, IDC_KV_PROGRESSION_TEXT),
              CString("Erzeuge Daten für Rufnummernidentifikation"));
    struct Case
    {
        int by;
        int pos;
    };
    // The range given to Start ends at 3: two steps of 1 reach 2, and a step of 5 from there stops
    // at 3 instead of 7, still returning true.
    const Case cases[] = {{1, 1}, {1, 2}, {5, 3}};
    for (const Case& c : cases)
    {
        EXPECT_TRUE(p.IncreasePos(c.by));
        EXPECT_EQ(p.GetPos(), c.pos);
    }
    TestScript::Click(p, IDCANCEL);
    EXPECT_TRUE(p.IsCancelled());
    EXPECT_FALSE(p.IncreasePos(1)) << "the work hears the cancellation";
    EXPECT_FALSE(p.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    p.Close();
    // Close takes the window away while the object itself lives on to the end of the test.
    EXPECT_EQ(p.GetSafeHwnd(), nullptr);
}
