// The script keeper driven as a user would: what it stores in the profile, that the password
// is stored only sealed, what it shows when the key is lost, and how it follows a resize.
#include "platform/afx/Script.h"
#include "family/kvdata/windows/Secret.h"
#include "platform/win/WinApp.h"
#include "shell/SqlScriptDlg.h"
#include "shell/ToolsRes.h"
#include "shell/tests/ControlGrowth.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

using kvafx::TestScript;

namespace
{
// The inputs that must all be empty when the profile is fresh.
constexpr int kFields[] = {IDC_SQLSCRIPT_HOST, IDC_SQLSCRIPT_USER, IDC_SQLSCRIPT_PASSWORD,
                           IDC_SQLSCRIPT_SCRIPT};

// Gives each test a profile of its own. XDG_CONFIG_HOME points to a new temporary folder before
// the CWinApp is made, so the tests neither read nor change the settings of the user who runs
// them.
class SqlScriptDlgTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_dir = kvtest::uniqueTempDir("sqlscript");
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CWinApp>("korvane desk");
        m_app->SetRegistryKey("Quillmark");
    }
    void TearDown() override
    {
        m_app.reset();
        std::filesystem::remove_all(m_dir);
    }
    // Opens the dialog, runs the action (which closes it) and returns the dialog's result.
    INT_PTR open(std::function<void(CSqlScriptDlg&)> action)
    {
        // The action has to be set before DoModal, because it runs within that call, which returns
        // only when the dialog has ended. The cast holds because the action is bound to
        // IDD_SQLSCRIPT. Each call makes a new dialog object, so what a second opening shows comes
        // from the profile and not from the first object.
        TestScript::OnDialog(IDD_SQLSCRIPT, [action](CDialog& d) { action(static_cast<CSqlScriptDlg&>(d)); });
        CSqlScriptDlg dlg;
        return dlg.DoModal();
    }
    static void fill(CDialog& d, const char* host, const char* user, const char* password, const char* script)
    {
        TestScript::Type(d, IDC_SQLSCRIPT_HOST, host);
        TestScript::Type(d, IDC_SQLSCRIPT_USER, user);
        TestScript::Type(d, IDC_SQLSCRIPT_PASSWORD, password);
        TestScript::Type(d, IDC_SQLSCRIPT_SCRIPT, script);
    }
    // The default (fehlt) tells a value that was not written from one stored as empty text.
    CString stored(const char* value) { return m_app->GetProfileString("SQL-Script", value, "(fehlt)"); }
    // Every file of the profile folder that holds the text.
    std::string filesHolding(const std::string& text)
    {
        // Stays empty if no file holds the text; otherwise it lists the paths, so a failed check
        // names the files. They are read as raw bytes, so the search finds the text only where it
        // stands unchanged.
        std::string found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir))
        {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (content.find(text) != std::string::npos)
                found += entry.path().string() + " ";
        }
        return found;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<CWinApp> m_app;
};
} // namespace

// The first opening stores through Ausführen, which keeps the dialog open, and then ends with
// Cancel, result 2; the cancel must not take the stored values back. The second opening must show
// all four values, the password readable again in its field, and ends through Speichern with
// result 1.
TEST_F(SqlScriptDlgTest, AusfuehrenStoresTheValuesWithTheSealedPasswordAndReopeningShowsThem)
{
    EXPECT_EQ(open([](CSqlScriptDlg& d) {
                  EXPECT_EQ(TestScript::Text(d, IDC_SQLSCRIPT_TITEL), CString("SQL-Script ausführen"));
                  for (int id : kFields)
                      EXPECT_EQ(TestScript::Text(d, id), CString("")) << id << ": a fresh profile";
                  // The masking is a style of the wx control, so the check goes past the dialog to
                  // the wxTextCtrl behind it. The cast gives null if the control is of another
                  // kind.
                  auto* password = dynamic_cast<wxTextCtrl*>(d.GetDlgItem(IDC_SQLSCRIPT_PASSWORD)->GetWx());
                  ASSERT_NE(password, nullptr);
                  EXPECT_TRUE(password->HasFlag(wxTE_PASSWORD)) << "the password is masked";
                  fill(d, "db.example.de", "verwalter", "Geheim!1", "SELECT 1;\nSELECT 2;");
                  // No other storing button is clicked in this opening, so the values checked
                  // afterwards come from Ausführen.
                  TestScript::Click(d, IDC_SQLSCRIPT_AUSFUEHREN);
                  EXPECT_FALSE(d.IsEnded()) << "Ausführen leaves the dialog open";
                  TestScript::Click(d, IDCANCEL);
              }),
              2);
    EXPECT_EQ(stored("Host"), CString("db.example.de"));
    EXPECT_EQ(stored("User"), CString("verwalter"));
    EXPECT_EQ(stored("Script"), CString("SELECT 1;\nSELECT 2;"));
    const std::string sealed = stored("Password").str();
    EXPECT_FALSE(sealed.empty());
    // Looks for just the first part of the password, so a value that is only partly sealed is
    // noticed too.
    EXPECT_EQ(sealed.find("Geheim"), std::string::npos);
    EXPECT_EQ(filesHolding("Geheim!1"), "") << "no file of the profile holds the password readable";

    EXPECT_EQ(open([](CSqlScriptDlg& d) {
                  EXPECT_EQ(TestScript::Text(d, IDC_SQLSCRIPT_HOST), CString("db.example.de"));
                  EXPECT_EQ(TestScript::Text(d, IDC_SQLSCRIPT_USER), CString("verwalter"));
                  EXPECT_EQ(TestScript::Text(d, IDC_SQLSCRIPT_PASSWORD), CString("Geheim!1"));
                  EXPECT_EQ(TestScript::Text(d, IDC_SQLSCRIPT_SCRIPT), CString("SELECT 1;\nSELECT 2;"));
                  // Only the user is typed anew. The host checked afterwards shows that Speichern
                  // keeps a field that was loaded and left alone.
                  TestScript::Type(d, IDC_SQLSCRIPT_USER, "admin");
                  TestScript::Click(d, IDC_SQLSCRIPT_SPEICHERN);
              }),
              1);
    EXPECT_EQ(stored("User"), CString("admin"));
    EXPECT_EQ(stored("Host"), CString("db.example.de"));
}

TEST_F(SqlScriptDlgTest, CancelAndEscapeStoreNothing)
{
    // A full set of values is saved first, so that the two ways of leaving the dialog have
    // something they could overwrite.
    open([](CSqlScriptDlg& d) {
        fill(d, "alt", "nutzer", "Alt!Kennwort", "SELECT 1;");
        TestScript::Click(d, IDC_SQLSCRIPT_SPEICHERN);
    });
    // The password is compared in its sealed form, just as it lies in the profile.
    const CString before[] = {stored("Host"), stored("User"), stored("Password"), stored("Script")};
    // 0 stands for a click on Cancel, any other value for the key to press; both must end the
    // dialog with 2. The texts typed differ from the saved ones in all four fields, so a single
    // field stored by mistake would show.
    for (int key : {0, int(VK_ESCAPE)})
    {
        EXPECT_EQ(open([key](CSqlScriptDlg& d) {
                      fill(d, "neu", "anderer", "Neu!Kennwort", "DROP TABLE x;");
                      if (key)
                          TestScript::PressKey(d, key);
                      else
                          TestScript::Click(d, IDCANCEL);
                  }),
                  2)
            << key;
        const CString after[] = {stored("Host"), stored("User"), stored("Password"), stored("Script")};
        for (size_t i = 0; i < std::size(before); ++i)
            EXPECT_EQ(after[i], before[i]) << key << ": value " << i;
    }
}

TEST_F(SqlScriptDlgTest, AnUnreadableKeyLeavesThePasswordEmptyAndAsksForIt)
{
    open([](CSqlScriptDlg& d) {
        fill(d, "server", "nutzer", "Geheim!1", "");
        TestScript::Click(d, IDC_SQLSCRIPT_SPEICHERN);
    });
    {
        // Replaces the key file with text that is no key, so the stored password can't be
        // unsealed. The inner block closes the stream, which puts the text on disk before the
        // dialog opens again.
        std::ofstream key(SecretKeyFile(), std::ios::binary | std::ios::trunc);
        key << "kaputt";
    }
    // Set before the dialog opens, since the message comes up during that call and needs an answer
    // for the dialog to go on.
    TestScript::OnMessageBox(IDOK, "Bitte geben Sie das Kennwort erneut ein.");
    open([](CSqlScriptDlg& d) {
        // Only the password hangs on the key: the host is stored readable and must still appear.
        EXPECT_EQ(TestScript::Text(d, IDC_SQLSCRIPT_PASSWORD), CString(""));
        EXPECT_EQ(TestScript::Text(d, IDC_SQLSCRIPT_HOST), CString("server"));
        TestScript::Click(d, IDCANCEL);
    });
}

TEST_F(SqlScriptDlgTest, ResizeMovesTheFieldsAndLinksAndStretchesTheScript)
{
    open([](CSqlScriptDlg& d) {
        d.ShowWindow(SW_SHOW);
        // The dialog grows by 40 across and 30 down. The four numbers after each ID are the
        // expected change of left, top, width and height: the three short fields move right by 40,
        // the script stays in place and takes up the whole growth, the buttons move by both
        // amounts, and the title stays as it is.
        expectControlsFollowGrowth(d, 40, 30,
                                   {
                                       {IDC_SQLSCRIPT_HOST, 40, 0, 0, 0},
                                       {IDC_SQLSCRIPT_USER, 40, 0, 0, 0},
                                       {IDC_SQLSCRIPT_PASSWORD, 40, 0, 0, 0},
                                       {IDC_SQLSCRIPT_SCRIPT, 0, 0, 40, 30},
                                       {IDC_SQLSCRIPT_AUSFUEHREN, 40, 30, 0, 0},
                                       {IDC_SQLSCRIPT_SPEICHERN, 40, 30, 0, 0},
                                       {IDCANCEL, 40, 30, 0, 0},
                                       {IDC_SQLSCRIPT_TITEL, 0, 0, 0, 0},
                                   });
        TestScript::Click(d, IDCANCEL);
    });
}
