// The value prompt driven end to end as a user would.
#include "platform/afx/Script.h"
#include "platform/win/WinApp.h"
#include "things/GetValDlg.h"
#include "things/GetValDlgRes.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>

using kvafx::TestScript;

namespace
{
// Runs the value prompt modally from scripts. The fixture gives each test an empty temporary
// directory as its configuration root and an application object of its own, so a window position
// kept by one dialog is there for the next one in the same test but not before. A script is
// registered with OnDialog first; DoModal then runs it against the open dialog.
class GetValDlgTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_dir = kvtest::uniqueTempDir("getval");
        // Set before the application object is built, so that settings looked up through this
        // variable already lead to the empty directory.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CWinApp>();
    }
    void TearDown() override
    {
        // The application goes before its directory, so it never runs with the directory already
        // removed.
        m_app.reset();
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_dir;
    std::unique_ptr<CWinApp> m_app;
};
} // namespace

TEST_F(GetValDlgTest, SpeichernReturnsTheTypedValueAndEnterOnlyMovesOn)
{
    CGetValDlg dlg;
    dlg.m_strTitle = "Neuer Katalog\r\nzweite Zeile";
    dlg.m_strQuestion = "Wie viele Exemplare?";
    dlg.m_strValue = "1";
    dlg.m_editValue.SetType(CVal::T_ULONG);
    TestScript::OnDialog(IDD_GETVAL, [](CDialog& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_GETVAL_FRAGE), "Wie viele Exemplare?");
        EXPECT_NE(TestScript::Text(d, IDC_GETVAL_TITEL).Find("zweite Zeile"), -1);
        CRect r;
        d.GetWindowRect(&r);
        EXPECT_NE(r.TopLeft(), CPoint(0, 0)) << "the first time where the window layer puts it, not over the main menu";
        TestScript::Focus(d, IDC_GETVAL_WERT);
        // The caret goes behind the "1" without selecting it, so typing appends: "2" and "5" are
        // taken, "x" is dropped.
        static_cast<CGetValDlg&>(d).m_editValue.SetSel(1, 1);
        TestScript::TypeKeys(d, IDC_GETVAL_WERT, "2x5");
        EXPECT_STREQ(TestScript::Text(d, IDC_GETVAL_WERT), "125") << "a number field takes digits only";
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_FALSE(static_cast<CGetValDlg&>(d).IsEnded()) << "Enter never closes the prompt";
        // SWP_NOSIZE makes the zero width and height count for nothing; only the position changes.
        d.SetWindowPos(nullptr, 120, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        TestScript::Click(d, IDC_GETVAL_SPEICHERN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_editValue.Val().GetULong(), 125u) << "the value outlives the window";

    // A new object, so the position can only come from something kept outside the first one.
    CGetValDlg again;
    TestScript::OnDialog(IDD_GETVAL, [](CDialog& d) {
        CRect r;
        d.GetWindowRect(&r);
        EXPECT_EQ(r.TopLeft(), CPoint(120, 80)) << "where the user left it";
        TestScript::Focus(d, IDC_GETVAL_WERT);
        TestScript::PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL) << "Escape closes even from the value field";

    CGetValDlg cancel;
    TestScript::OnDialog(IDD_GETVAL, [](CDialog& d) { TestScript::Click(d, IDC_GETVAL_ABBRECHEN); });
    EXPECT_EQ(cancel.DoModal(), IDCANCEL);
}
