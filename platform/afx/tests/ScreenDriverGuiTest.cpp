// The test driver presses through the display: what a user cannot reach, a test cannot either.
#include "platform/afx/Dialog.h"
#include "platform/afx/Script.h"
#include "platform/afx/tests/ScriptFailuresFixture.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/event.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// Records which handlers ran, in order, so a test can tell a click that arrived from one that did
// not.
class CAbdeckungDlg : public CDialog
{
  public:
    CAbdeckungDlg() : CDialog(IDD_ABDECKUNG) {}
    std::vector<std::string> clicked;
    CString name;

  protected:
    void OnVerweis() { clicked.push_back("Suchen"); }
    void OnVerweisGruppe() { clicked.push_back("Hinzufügen"); }
    void OnVerdeckt() { clicked.push_back("Verdeckt"); }
    void OnOK() override
    {
        // The field is read before the base class ends the dialog. Cancel does not come through
        // here, so name stays empty then.
        GetDlgItemText(IDC_NAME, name);
        CDialog::OnOK();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAbdeckungDlg, CDialog)
ON_STN_CLICKED(IDC_VERWEIS, OnVerweis)
ON_STN_CLICKED(IDC_VERWEIS_GRUPPE, OnVerweisGruppe)
ON_BN_CLICKED(IDC_VERDECKT, OnVerdeckt)
END_MESSAGE_MAP()

// A form laid over the button "Verdeckt" holds a list box where the button lies: the button is
// in its window but out of the user's reach.
class CZugedecktDlg : public CAbdeckungDlg
{
  protected:
    BOOL OnInitDialog() override
    {
        CAbdeckungDlg::OnInitDialog();
        wxRect over = GetDlgItem(IDC_VERDECKT)->GetWx()->GetRect();
        // Four pixels more on each side cover the button completely. The panel and its list box
        // belong to their parent windows, which delete them, so the plain new needs no delete.
        over.Inflate(4);
        auto* form = new wxPanel(GetWx(), wxID_ANY, over.GetPosition(), over.GetSize());
        new wxListBox(form, IDC_DECKE, wxPoint(0, 0), over.GetSize());
        return TRUE;
    }
};

// Its OK button is hidden before the dialog is first shown, so the toolkit has never placed it.
class CSpaeterOkDlg : public CAbdeckungDlg
{
  protected:
    BOOL OnInitDialog() override
    {
        CAbdeckungDlg::OnInitDialog();
        GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
        return TRUE;
    }
};

using ScreenDriver = ScriptFailures;
} // namespace

TEST_F(ScreenDriver, LinksInsideFramesAndGroupBoxesTakeTheClick)
{
    CAbdeckungDlg dlg;
    TestScript::OnDialog(IDD_ABDECKUNG, [](CDialog& d) {
        TestScript::Click(d, IDC_VERWEIS);
        TestScript::Click(d, IDC_VERWEIS_GRUPPE);
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.clicked, (std::vector<std::string>{"Suchen", "Hinzufügen"}));
}

TEST_F(ScreenDriver, AControlUnderAnotherFailsWithBothNamesAndIsNotPressed)
{
    CZugedecktDlg dlg;
    TestScript::OnDialog(IDD_ABDECKUNG, [](CDialog& d) {
        // This click is refused and noted in failures, and the script goes on, so the Cancel below
        // still ends the dialog.
        TestScript::Click(d, IDC_VERDECKT);
        TestScript::Click(d, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(dlg.clicked.empty());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Verdeckt"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("ListBox"), std::string::npos) << failures[0];
    // The one failure was expected and has been checked, so it is taken out of the fixture's list.
    failures.clear();
}

TEST_F(ScreenDriver, TypesKeysThroughTheKeyboardAndEnterPressesTheDefault)
{
    CAbdeckungDlg dlg;
    TestScript::OnDialog(IDD_ABDECKUNG, [](CDialog& d) {
        TestScript::Type(d, IDC_NAME, "Jürgen Müller-Lüdenscheidt €");
        EXPECT_EQ(TestScript::Text(d, IDC_NAME), "Jürgen Müller-Lüdenscheidt €");
        TestScript::Type(d, IDC_NAME, "Anna");
        EXPECT_EQ(TestScript::Text(d, IDC_NAME), "Anna") << "typing replaces the whole text";
        // Added to "Anna", the first three keys give "Anna Bc", and the backspace takes the c away
        // again, which leaves "Anna B".
        TestScript::TypeKeys(d, IDC_NAME, " Bc\b");
        EXPECT_EQ(TestScript::Text(d, IDC_NAME), "Anna B") << "keys go where the caret stood";
        TestScript::PressKey(d, VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.name, "Anna B");
}

TEST_F(ScreenDriver, EscapeCancels)
{
    CAbdeckungDlg dlg;
    TestScript::OnDialog(IDD_ABDECKUNG, [](CDialog& d) {
        TestScript::Type(d, IDC_NAME, "x");
        TestScript::PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The typed "x" is dropped, because OnOK alone copies the field into name.
    EXPECT_EQ(dlg.name, "");
}

TEST_F(ScreenDriver, KeysAfterADialogThatAKeyOpenedGoBackToTheField)
{
    CAbdeckungDlg dlg;
    TestScript::OnDialog(IDD_ABDECKUNG, [](CDialog& d) {
        // "?" opens a dialog of its own, closed with a click beside the first one.
        d.GetDlgItem(IDC_NAME)->GetWx()->Bind(wxEVT_CHAR, [&d](wxKeyEvent& e) {
            // Skip passes a key on to the field. "?" is not skipped, so it opens the dialog and
            // never becomes text: "ab?cd" ends as "abcd".
            if (e.GetUnicodeKey() != '?')
                return e.Skip();
            // The inner script is registered before the inner DoModal, which blocks until that
            // dialog closes. All this happens during the outer Type call, with "cd" still to be
            // typed.
            TestScript::OnDialog(IDD_ABDECKUNG, [&d](CDialog& inner) {
                const wxRect outer = d.GetWx()->GetScreenRect();
                // Placed 40 pixels to the right of the outer dialog, so the click on the inner
                // Cancel falls outside the outer window and the remaining keys must still find
                // their way back to the field.
                inner.GetWx()->Move(outer.GetRight() + 40, outer.y);
                TestScript::Click(inner, IDCANCEL);
            });
            CDialog inner(IDD_ABDECKUNG);
            inner.DoModal();
        });
        TestScript::Type(d, IDC_NAME, "ab?cd");
        EXPECT_EQ(TestScript::Text(d, IDC_NAME), "abcd");
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(ScreenDriver, AControlJustShownIsPressedOnceTheToolkitHasPlacedIt)
{
    CSpaeterOkDlg dlg;
    TestScript::OnDialog(IDD_ABDECKUNG, [](CDialog& d) {
        // The toolkit's layout pass is held back for a moment, as on a busy machine.
        GdkWindow* top = gtk_widget_get_window(d.GetWx()->m_widget);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gdk_window_freeze_toplevel_updates_libgtk_only(top);
        // The timer is local to the script and must stay alive until it fires, which it can do
        // while Click waits below. Its handler undoes the freeze above after 300 ms; without it
        // the window's updates would stay held back.
        wxTimer thaw;
        thaw.Bind(wxEVT_TIMER, [top](wxTimerEvent&) { gdk_window_thaw_toplevel_updates_libgtk_only(top); });
        G_GNUC_END_IGNORE_DEPRECATIONS
        thaw.StartOnce(300);
        d.GetDlgItem(IDOK)->ShowWindow(SW_SHOW);
        TestScript::Click(d, IDOK);
        // If the press on OK came to nothing, Cancel ends the dialog, so the test fails on the
        // result instead of hanging in DoModal.
        if (!d.IsEnded())
            TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}
