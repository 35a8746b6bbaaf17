/*
 * Runs property sheets modally and checks their tabs, buttons, focus and the order in which pages
 * are applied, confirmed or cancelled. DoModal does not return until the sheet ends, so each test
 * first hands TestScript the steps for the open sheet, among them the click or key that ends it,
 * and then calls DoModal. The pages append their calls to the shared g_events, which is compared
 * with the expected sequence during the script or after the sheet has closed.
 */
#include "platform/afx/PropertySheet.h"
#include "platform/afx/Script.h"
#include "platform/afx/tests/ScriptFailuresFixture.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/notebook.h>

#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
std::vector<std::string> g_events;

// A page that saves only while the sheet's OK button has the focus and otherwise moves on.
class CTestPage : public CPropertyPage
{
  public:
    CTestPage(UINT id, const char* name) : CPropertyPage(id), m_name(name) {}

    // With the focus elsewhere it only passes the focus to the next control in tab order and
    // returns before anything is recorded or the base class is called.
    void OnOK() override
    {
        if (!GetSheet()->OkHasFocus())
        {
            if (CWnd* focus = CWnd::GetFocus())
                if (CWnd* next = focus->GetParent()->GetNextDlgTabItem(focus))
                    next->SetFocus();
            return;
        }
        g_events.push_back(m_name + " ok");
        CPropertyPage::OnOK();
    }
    // Logs first and then runs OnOK, so a click on OK leaves "apply" and "ok" in that order. Enter
    // in the first field leaves "apply" alone, and the false result keeps the sheet open.
    BOOL OnApply() override
    {
        g_events.push_back(m_name + " apply");
        OnOK();
        return GetSheet()->OkHasFocus();
    }
    void OnCancel() override
    {
        g_events.push_back(m_name + " cancel");
        CPropertyPage::OnCancel();
    }

  private:
    std::string m_name;
};

class CTestSheet : public CPropertySheet
{
  public:
    explicit CTestSheet(bool noApply) : CPropertySheet("Blätter", nullptr, 0)
    {
        if (noApply)
            m_psh.dwFlags |= PSH_NOAPPLYNOW;
        AddPage(&m_eins);
        AddPage(&m_zwei);
    }
    CTestPage m_eins{IDD_SEITE_EINS, "eins"};
    CTestPage m_zwei{IDD_SEITE_ZWEI, "zwei"};
};

static wxNotebook* tabs(CPropertySheet& sheet)
{
    return dynamic_cast<wxNotebook*>(sheet.GetTabControl()->GetWx());
}

class PropertySheet : public ScriptFailures
{
  protected:
    void SetUp() override
    {
        g_events.clear();
        ScriptFailures::SetUp();
    }
};
} // namespace

TEST_F(PropertySheet, PagesAreTabsInOrderAndApplyButtonFollowsTheFlag)
{
    for (bool noApply : {false, true})
    {
        CTestSheet sheet(noApply);
        TestScript::OnDialog<CTestSheet>([noApply](CTestSheet& s) {
            CString caption;
            s.GetWindowText(caption);
            EXPECT_EQ(caption, CString("Blätter"));
            wxNotebook* book = tabs(s);
            ASSERT_NE(book, nullptr);
            ASSERT_EQ(book->GetPageCount(), 2u);
            EXPECT_EQ(book->GetPageText(0), wxString("Erste"));
            EXPECT_EQ(book->GetPageText(1), wxString("Zweite"));
            EXPECT_EQ(book->GetPage(0), s.m_eins.GetWx());
            EXPECT_EQ(TestScript::Text(s, IDOK), CString("OK"));
            EXPECT_EQ(TestScript::Text(s, IDCANCEL), CString("Abbrechen"));
            // Both sides must agree: with the flag set there is no Apply button, without it there
            // is one.
            EXPECT_EQ(s.GetDlgItem(ID_APPLY_NOW) == nullptr, noApply);
            // The page's controls are inside the sheet's window and read by their page.
            TestScript::Type(s.m_eins, IDC_SEITE_A, "x");
            EXPECT_EQ(TestScript::Text(s.m_eins, IDC_SEITE_A), CString("x"));
            EXPECT_EQ(s.GetDlgItem(IDC_SEITE_A), nullptr) << "a page control is the page's, not the sheet's";
            TestScript::Click(s, IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    }
}

TEST_F(PropertySheet, OkAppliesShownPagesAndCancelCancelsThem)
{
    struct Case
    {
        const char* what;
        bool showSecond;
        int button;
        std::vector<std::string> events;
        int result;
    };
    // A page that was not shown gets no call, so with one tab seen only "eins" appears. With both
    // seen, the first page finishes apply and ok before the second begins.
    const Case cases[] = {
        {"OK, only the first page shown", false, IDOK, {"eins apply", "eins ok"}, IDOK},
        {"OK, both shown", true, IDOK, {"eins apply", "eins ok", "zwei apply", "zwei ok"}, IDOK},
        {"Cancel, only the first shown", false, IDCANCEL, {"eins cancel"}, IDCANCEL},
        {"Cancel, both shown", true, IDCANCEL, {"eins cancel", "zwei cancel"}, IDCANCEL},
    };
    for (const Case& c : cases)
    {
        g_events.clear();
        CTestSheet sheet(true);
        TestScript::OnDialog<CTestSheet>([&c](CTestSheet& s) {
            EXPECT_TRUE(s.m_eins.WasShown());
            EXPECT_FALSE(s.m_zwei.WasShown());
            if (c.showSecond)
            {
                // SetSelection sends the notebook's page change events, as a click on the tab
                // would, so the sheet learns of the new page; ChangeSelection would send none.
                tabs(s)->SetSelection(1);
                EXPECT_TRUE(s.m_zwei.WasShown()) << c.what;
                EXPECT_EQ(s.GetActivePage(), &s.m_zwei) << c.what;
            }
            TestScript::Click(s, c.button);
        });
        EXPECT_EQ(sheet.DoModal(), c.result) << c.what;
        EXPECT_EQ(g_events, c.events) << c.what;
    }
}

TEST_F(PropertySheet, EnterInAFieldMovesOnAndKeepsTheSheetOpen)
{
    CTestSheet sheet(true);
    TestScript::OnDialog<CTestSheet>([](CTestSheet& s) {
        TestScript::Focus(s.m_eins, IDC_SEITE_A);
        TestScript::PressKey(s, 0x0D);
        EXPECT_FALSE(s.IsEnded()) << "Enter in a field does not close the sheet";
        CWnd* focus = CWnd::GetFocus();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetDlgCtrlID(), IDC_SEITE_B) << "the focus moved on within the page";
        // Enter reached OnApply, but OnOK took its focus branch, so there is no "eins ok" yet. The
        // click on OK below gives the button the focus, and the same path then ends the sheet.
        EXPECT_TRUE(g_events == std::vector<std::string>{"eins apply"});
        TestScript::Click(s, IDOK);
        EXPECT_TRUE(s.IsEnded());
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
}

TEST_F(PropertySheet, EscapeCancels)
{
    CTestSheet sheet(true);
    TestScript::OnDialog<CTestSheet>([](CTestSheet& s) {
        TestScript::Focus(s.m_eins, IDC_SEITE_B);
        TestScript::PressKey(s, 0x1B);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The second page was not shown, so it has no cancel to report.
    EXPECT_EQ(g_events, std::vector<std::string>{"eins cancel"});
}
