// The text pane as its opener uses it: shown by SetText, hidden by "Speichern" and
// "Abbrechen", the text handed to the receiver only on "Speichern", and the layout on resize.
#include "platform/afx/Script.h"
#include "platform/win/WinApp.h"
#include "propadmin/TextEditDlg.h"
#include "propadmin/TextEditDlgRes.h"
#include "shell/resource.h"
#include "shell/tests/ControlGrowth.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <wx/control.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// Drives the text pane through simulated input and checks what its opener gets back. Receiver
// keeps each delivered text in a list, so a test can see both the content and the number of
// deliveries. The fixture builds an application, an opener window and the pane on top of it, and
// takes them down in reverse. One pane is shown and hidden repeatedly within a test, so later
// steps depend on the title and the deliveries left by earlier ones.
class Receiver : public CTextEditReceiver
{
  public:
    void ReceiveText(std::string text) override { texts.push_back(std::move(text)); }
    std::vector<std::string> texts;
};

class TextEditDlgTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_dir = kvtest::uniqueTempDir("textedit");
        // Set before the application object is made, so configuration looked up through this
        // variable lands in the temporary directory.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CWinApp>("korvane desk");
        ASSERT_TRUE(m_opener.CreateForRun(false));
        m_dlg = std::make_unique<CTextEditDlg>(&m_opener);
    }
    void TearDown() override
    {
        // The pane holds a pointer to the opener, so it goes first. The directory is removed last,
        // once nothing that may use it is left.
        m_dlg.reset();
        m_opener.DestroyWindow();
        m_app.reset();
        std::filesystem::remove_all(m_dir);
    }
    bool shown() { return m_dlg->IsWindowVisible() != 0; }
    // Sends the message a button click would send to its parent, so the pane's command handling
    // runs without a mouse.
    void click(int id) { m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    std::filesystem::path m_dir;
    std::unique_ptr<CWinApp> m_app;
    // Constructed with the fixture, before the application exists; its window is made later, in
    // SetUp.
    CDialog m_opener{IDD_LISTDLG, nullptr};
    std::unique_ptr<CTextEditDlg> m_dlg;
};
} // namespace

TEST_F(TextEditDlgTest, SpeichernHandsTheTextToTheReceiverAndAbbrechenDoesNot)
{
    EXPECT_FALSE(shown()) << "made hidden";
    Receiver receiver;
    m_dlg->SetText("Zusatzinfo Protokollierung Verkauf", "erste Zeile", &receiver);
    EXPECT_TRUE(shown());
    EXPECT_EQ(TestScript::Text(*m_dlg, IDC_TEXTEDIT_TITEL), CString("Zusatzinfo Protokollierung Verkauf"));
    TestScript::Type(*m_dlg, IDC_TEXTEDIT_TEXT, "erste Zeile\nzweite Zeile");
    click(IDOK);
    EXPECT_FALSE(shown());
    // Comparing the whole list also proves that one click delivers exactly once, with the line
    // break kept as "\n".
    EXPECT_EQ(receiver.texts, std::vector<std::string>{"erste Zeile\nzweite Zeile"});

    m_dlg->SetText("", "noch ein Text", &receiver);
    EXPECT_TRUE(shown());
    EXPECT_EQ(TestScript::Text(*m_dlg, IDC_TEXTEDIT_TITEL), CString("Zusatzinfo Protokollierung Verkauf"))
        << "an empty title keeps the previous one";
    EXPECT_EQ(TestScript::Text(*m_dlg, IDC_TEXTEDIT_TEXT), CString("noch ein Text"));
    TestScript::Type(*m_dlg, IDC_TEXTEDIT_TEXT, "verworfen");
    // Moving the focus away makes the text field lose it after a change, which is the situation
    // the next check needs.
    TestScript::Focus(*m_dlg, IDC_TEXTEDIT_TITEL);
    EXPECT_EQ(static_cast<wxControl*>(m_dlg->GetDlgItem(IDOK)->GetWx())->GetLabelText(), "Speichern")
        << "leaving a changed field marks the link's key, it shows no \"&\"";
    click(IDCANCEL);
    EXPECT_FALSE(shown());
    TestScript::Focus(*m_dlg, IDC_TEXTEDIT_TEXT);
    m_dlg->SetText("Neu", "x", &receiver);
    TestScript::PressKey(*m_dlg, VK_ESCAPE);
    EXPECT_FALSE(shown()) << "Escape hides as Abbrechen does";
    // The count is still 1 from the first Speichern, after one Abbrechen and one Escape.
    EXPECT_EQ(receiver.texts.size(), 1u) << "Abbrechen and Escape never reach the receiver";

    m_dlg->SetText("Ohne Empfänger", "Text", nullptr);
    click(IDOK);
    EXPECT_FALSE(shown()) << "without a receiver Speichern only hides";
    EXPECT_EQ(receiver.texts.size(), 1u);
}

TEST_F(TextEditDlgTest, GrowingTheWindowStretchesTheTextAndMovesTheLinks)
{
    m_dlg->SetText("Titel", "Text", nullptr);
    // The controls are measured only after the window has been painted, so that the first layout
    // is finished.
    ASSERT_TRUE(kvtest::waitForPainted(m_dlg->GetWx()));
    // The window grows by 40 across and 30 down. Each row gives the expected change in x, y, width
    // and height: the text takes up the whole growth, both links shift by it, and the title stays
    // put.
    expectControlsFollowGrowth(*m_dlg, 40, 30,
                               {
                                   {IDC_TEXTEDIT_TEXT, 0, 0, 40, 30},
                                   {IDOK, 40, 30, 0, 0},
                                   {IDCANCEL, 40, 30, 0, 0},
                                   {IDC_TEXTEDIT_TITEL, 0, 0, 0, 0},
                               });
}
