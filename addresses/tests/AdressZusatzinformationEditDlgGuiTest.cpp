// The additional-information window as the address view keeps it: made once beside its owner,
// bound to the shown address record, hidden and shown again; only "OK" writes the text.
#include "addresses/AdressZusatzinformationEditDlg.h"
#include "addresses/resource.h"
#include "platform/afx/Script.h"
#include "shell/tests/ControlGrowth.h"
#include "shell/tests/PersonenDb.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using kvafx::TestScript;

namespace
{
// Keeps one window alive beside a hidden owner and checks what its buttons do to the attached
// record and to the database. SetUp stores an address and loads it into m_adresse; open() binds a
// record to the window and shows it. The buttons only hide the window, so a test can open it
// repeatedly. Record and table are checked separately, because OK may change the one without the
// other.
class AdressZusatzinformationTest : public PersonenDbTest
{
  protected:
    void SetUp() override
    {
        PersonenDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CAdresse a;
        a.FirmenName = "Info GmbH";
        a.Zusatzinformation = "alt";
        m_id = int(a.QuickInsert(false));
        ASSERT_TRUE(m_adresse.Seek(m_id));
        ASSERT_TRUE(m_owner.CreateForRun(false));
        m_dlg = std::make_unique<CAdressZusatzinformationEditDlg>(&m_owner);
    }
    void TearDown() override
    {
        // The window was created with a pointer to the owner, so it has to go first; the database
        // is taken down last.
        m_dlg.reset();
        m_owner.DestroyWindow();
        PersonenDbTest::TearDown();
    }
    void open(CAdresse& adresse)
    {
        // Attached before showing, so the window comes up with the text of this record. The window
        // works on the caller's object itself, which must stay alive while it is open.
        m_dlg->AttachRecord(&adresse);
        m_dlg->ShowWindow(SW_SHOW);
        ASSERT_TRUE(kvtest::waitFor([&] { return m_dlg->IsWindowVisible() != 0; }));
    }
    bool shown() { return m_dlg->IsWindowVisible() != 0; }
    std::string stored()
    {
        // Reads the table directly, so a text changed only in memory does not show up here.
        return value("SELECT Zusatzinformation FROM adressen WHERE ID=" + std::to_string(m_id));
    }

    int m_id = 0;
    CAdresse m_adresse;
    // Serves merely as a parent window; the template is borrowed and none of its controls are
    // used.
    CDialog m_owner{IDD_ADRESSVERBINDUNG, nullptr};
    std::unique_ptr<CAdressZusatzinformationEditDlg> m_dlg;
};
} // namespace

TEST_F(AdressZusatzinformationTest, OKWritesTheTextOfAStoredAddressAtOnce)
{
    EXPECT_FALSE(shown()) << "made hidden";
    // The second text goes through the same window after it was hidden, and brings quote,
    // backslash, percent and a four-byte character.
    const char* texts[] = {"Zeile 1\nZeile 2", "O'Brien \\ 100% \xF0\x9F\x8F\xA0"};
    for (const char* text : texts)
    {
        open(m_adresse);
        TestScript::Type(*m_dlg, IDC_ZUSATZINFORMATION_TEXT, text);
        TestScript::Click(*m_dlg, IDOK);
        EXPECT_FALSE(shown());
        EXPECT_EQ(stored(), text);
        EXPECT_EQ(m_adresse.Zusatzinformation, text);
    }
}

TEST_F(AdressZusatzinformationTest, OKOnAnAddressWithoutIDChangesOnlyTheRecord)
{
    // Never inserted, so there is no row that OK could update.
    CAdresse neu;
    neu.FirmenName = "Noch nicht gespeichert";
    const std::string before = rowsOf("adressen");
    open(neu);
    TestScript::Type(*m_dlg, IDC_ZUSATZINFORMATION_TEXT, "nur im Speicher");
    TestScript::Click(*m_dlg, IDOK);
    EXPECT_EQ(neu.Zusatzinformation, "nur im Speicher");
    EXPECT_EQ(rowsOf("adressen"), before);
}

TEST_F(AdressZusatzinformationTest, CancelAndEscapeLeaveDatabaseAndRecordAlone)
{
    const std::string before = rowsOf("adressen");
    for (bool escape : {false, true})
    {
        open(m_adresse);
        // In the second round this also shows that the text discarded by Cancel does not come
        // back.
        EXPECT_EQ(TestScript::Text(*m_dlg, IDC_ZUSATZINFORMATION_TEXT), CString("alt"));
        TestScript::Type(*m_dlg, IDC_ZUSATZINFORMATION_TEXT, "verworfen");
        if (escape)
            TestScript::PressKey(*m_dlg, VK_ESCAPE);
        else
            TestScript::Click(*m_dlg, IDCANCEL);
        EXPECT_FALSE(shown()) << escape;
        EXPECT_EQ(m_adresse.Zusatzinformation, "alt") << escape;
        EXPECT_EQ(rowsOf("adressen"), before) << escape;
    }
}

TEST_F(AdressZusatzinformationTest, GrowingTheWindowStretchesTheTextAndMovesTheButtons)
{
    open(m_adresse);
    // Positions are measured next, so the first layout has to be finished.
    ASSERT_TRUE(kvtest::waitForPainted(m_dlg->GetWx()));
    // With 100 more in width and 50 in height the text keeps its corner and takes up all the
    // growth, while both buttons shift by that amount and keep their size.
    expectControlsFollowGrowth(*m_dlg, 100, 50,
                               {
                                   {IDC_ZUSATZINFORMATION_TEXT, 0, 0, 100, 50},
                                   {IDOK, 100, 50, 0, 0},
                                   {IDCANCEL, 100, 50, 0, 0},
                               });
}
