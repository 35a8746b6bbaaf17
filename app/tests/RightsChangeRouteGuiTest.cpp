// An administrator at work whose level another desk lowers, or whom it deletes: his next command
// finds the administration grey or refused, so he cannot give himself his level back.
#include "shell/AdminDlgRes.h"
#include "shell/MainFrameRes.h"
#include "shell/ToolsRes.h"
#include "app/tests/KorvdeskAppFixture.h"

#include <string>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Runs the program with an administrator logged in, changes his row in the user table by SQL as
// another desk would, and checks how menu and open dialogs react. SetUp logs in and keeps the
// row's ID, grau reads the state of a menu item, and the tests lower or delete the row before they
// send a command or click. The handler for a dialog is set before the command that opens it, since
// it does its work while the dialog is open.
class RightsChangeRoute : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // asked for here before the login.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(startAsFirstAdministrator());
        ASSERT_NE(frame(), nullptr);
        m_chefin = value("SELECT ID FROM user WHERE Name='chefin'");
        // A second administrator, so lowering chefin leaves the highest level above hers.
        exec("INSERT INTO user (Name, Rights) VALUES ('boss', 10)");
    }
    bool grau(UINT id)
    {
        // Brings the menu up to date first, so the flag read next reflects the current rights.
        frame()->UpdateCommandUI();
        return (frame()->GetMenu()->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }
    std::string m_chefin;
};

const UINT kVerwaltung[] = {ID_SQL_BEFEHL, ID_BENUTZERVERWALTUNG};
} // namespace

TEST_F(RightsChangeRoute, LoweredOrDeletedOnAnotherDeskTheAdministrationTurnsGrey)
{
    struct Fall
    {
        const char* was;
        std::string aenderung;
    } faelle[] = {
        {"lowered to 0", "UPDATE user SET Rights=0 WHERE Name='chefin'"},
        {"deleted", "DELETE FROM user WHERE Name='chefin'"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.was);
        // Grey later on means something only if the item was enabled before the change.
        for (UINT id : kVerwaltung)
            ASSERT_FALSE(grau(id)) << id;
        exec(f.aenderung);
        for (UINT id : kVerwaltung)
        {
            KV_EXPECT_SOON(grau(id)) << id;
            // Sent anyway, as a key would: no dialog may come (the script fails on one).
            frame()->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        }
        // Gives a late dialog or message box time to appear before the list is checked.
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_TRUE(TestScript::MessageBoxTexts().empty());
        // Back as before, under the same id: the login of this desk counts again.
        exec("REPLACE INTO user (ID, Name, Rights) VALUES (" + m_chefin + ", 'chefin', 10)");
        // REPLACE serves both cases, as it puts a deleted row back and overwrites a lowered one.
        // The next round needs the items enabled again.
        for (UINT id : kVerwaltung)
            KV_EXPECT_SOON(!grau(id)) << id;
    }
}

TEST_F(RightsChangeRoute, TheOpenConsoleRefusesTheNextStatementOfALoweredAdministrator)
{
    bool offen = false;
    TestScript::OnDialog(IDD_SQLCOMMAND, [&](CDialog& d) {
        offen = true;
        exec("UPDATE user SET Rights=0 WHERE Name='chefin'");
        TestScript::Type(d, IDC_SQL_STATEMENT, "UPDATE user SET Rights=10 WHERE Name='chefin'");
        // The answer is set before the click that brings up the message box.
        TestScript::OnMessageBox(IDOK, "Ihre Rechte wurden inzwischen geändert: Sie dürfen keine SQL-Befehle mehr "
                                       "ausführen.");
        TestScript::Click(d, IDC_SQL_AUSFUEHREN);
        EXPECT_FALSE(d.GetDlgItem(IDC_SQL_AUSFUEHREN)->IsWindowEnabled());
        TestScript::Click(d, IDOK);
    });
    sendCommand(ID_SQL_BEFEHL);
    KV_EXPECT_SOON(offen);
    // The 0 comes from the handler's own update; 10 would mean that the typed statement had run.
    EXPECT_EQ(value("SELECT Rights FROM user WHERE Name='chefin'"), "0") << "he could not raise himself again";
}

TEST_F(RightsChangeRoute, TheOpenUserAdministrationRefusesTheNextChangeOfALoweredAdministrator)
{
    bool offen = false;
    TestScript::OnDialog(IDD_USEREDIT, [&](CDialog& d) {
        offen = true;
        EXPECT_TRUE(d.GetDlgItem(IDC_ADMIN_HINZUFUEGEN)->IsWindowEnabled());
        exec("UPDATE user SET Rights=0 WHERE Name='chefin'");
        TestScript::OnMessageBox(IDOK, "Ihre Rechte wurden inzwischen geändert: Sie dürfen die Benutzer nicht mehr "
                                       "bearbeiten.");
        TestScript::Click(d, IDC_ADMIN_HINZUFUEGEN);
        for (int id : {IDC_ADMIN_HINZUFUEGEN, IDC_ADMIN_NAME, IDC_ADMIN_RECHTE, IDC_ADMIN_LOESCHEN})
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        TestScript::Click(d, IDCANCEL);
    });
    sendCommand(ID_BENUTZERVERWALTUNG);
    // Needed because the count below would also be 2 if the dialog had never opened.
    KV_EXPECT_SOON(offen);
    // The two are chefin and the boss added in SetUp.
    EXPECT_EQ(value("SELECT COUNT(*) FROM user"), "2") << "nobody was added";
}
