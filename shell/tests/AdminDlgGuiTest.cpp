// The user and agent administration driven as an administrator and as a user with lower
// rights would drive them, against a fresh database.
#include "ListClick.h"
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "shell/AdminDlgRes.h"
#include "shell/PersonWaehlenDlg.h"
#include "shell/UserEditDlg.h"
#include "shell/VermittlerEditDlg.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <wx/listctrl.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// Fixture for the tests below: a database with three users and three agents, a temporary
// configuration directory and a signed-on administrator. Each test gets its own set, so it may
// change rows without regard to the others.
class AdminDlg : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        // An ASSERT or a skip in the base class only leaves the base SetUp, so it has to be asked
        // for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        // The records in this file are created without naming a database, so the pointer has to be
        // set before the first of them is used.
        SetDatabasePointer(&m_db, nullptr);
        m_dir = kvtest::uniqueTempDir("admindlg");
        // Set before CKvApp is built, so that a lookup of the configuration directory from then on
        // leads to the temporary one and not to the home of whoever runs the tests.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKvApp>();
        // Each record class has to answer 1 before rows are written; otherwise the setup stops
        // here instead of failing later in a dialog.
        ASSERT_EQ(CUser().Exists(1), 1);
        ASSERT_EQ(CVermittler().Exists(1), 1);
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
        ASSERT_EQ(CPAZ().Exists(1), 1);
        struct
        {
            const char* name;
            // The tests rely on the spread: chefin holds 10, the highest level, and may change
            // everything, while bernd with 3 may only look and pick.
            unsigned rights;
        } users[] = {{"chefin", 10}, {"bernd", 3}, {"carl", 1}};
        for (const auto& u : users)
        {
            CUser user;
            user.Name = u.name;
            // The password follows from the name, for example "bernd-Pass1"; the test of equal
            // user names logs in with it later.
            user.SetPassword(std::string(u.name) + "-Pass1");
            user.Rights = u.rights;
            ASSERT_NE(user.QuickInsert(), 0u);
            // QuickInsert has filled in the ID by now. The tests select rows by it, because an ID
            // stays the same when a user is renamed.
            m_users[u.name] = user.ID;
        }
        // Agents are remembered by first name alone, so the first names here must differ from each
        // other.
        const char* agents[][2] = {{"Anna", "Alt"}, {"Bert", "Berg"}, {"Cora", "Cremer"}};
        for (const auto& a : agents)
            m_agents[a[0]] = CVermittler().Add(a[0], a[1]);
        // Signing on comes after the inserts, when the row of chefin exists. Tests start with the
        // highest rights unless they sign on someone else.
        ASSERT_TRUE(CKvApp::SetUser("chefin"));
    }
    // Takes things down in reverse: the user is signed off and the application destroyed while the
    // database pointer still stands, and the directory goes only when the application no longer
    // needs it.
    void TearDown() override
    {
        CKvApp::SetUser("");
        m_app.reset();
        SetDatabasePointer(nullptr, nullptr);
        std::filesystem::remove_all(m_dir);
        kvtest::DbTest::TearDown();
    }

    // Puts the whole table into one text, so a single comparison before and after a dialog finds
    // any changed, missing or extra row. Ordering by ID keeps the text independent of the order in
    // which rows come back, and CONCAT_WS leaves out a NULL column instead of turning the whole
    // row into NULL.
    std::string userTable()
    {
        return value(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', ID, Name, Password, Rights, IDPerson, IDAdr) ORDER BY ID "
            "SEPARATOR ';') FROM user");
    }
    // The same kind of snapshot for the agents. The ID is part of it, so a deleted agent who is
    // brought back must have the old ID again.
    std::string agentTable()
    {
        return value(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', ID, Vorname, Name, IDAdr) ORDER BY ID SEPARATOR ';') "
            "FROM vermittler");
    }
    // Gives the stored hash, not the password as typed. Two results can be compared to see whether
    // the hash was touched; a typed password needs kvpassword::Verify.
    std::string passwordOf(const char* name)
    {
        return value(std::string("SELECT Password FROM user WHERE Name='") + name + "'");
    }
    // An address with two persons; the ID of the address.
    unsigned addressWithTwoPersons()
    {
        CAdresse a;
        a.Suchbegriff = "Muster";
        a.Strasse = "Ring 1";
        a.Plz = "50667";
        a.Ort = "Köln";
        a.TelefonVorwahl = "0221";
        a.Telefon = "123";
        // The ID is needed at once, because the persons and their assignments below refer to it.
        const unsigned id = a.QuickInsert(false);
        for (const char* vorname : {"Hans", "Eva"})
        {
            CPerson p;
            p.Vorname = vorname;
            p.Name = "Muster";
            p.IDAdr = int(id);
            m_persons[vorname] = p.QuickInsert(false);
            // Persons belong to an address through their assignment.
            CPAZ().Add(p, int(id), "geschäftlich", true);
        }
        return id;
    }

    // The control must exist in the dialog, since the result of GetDlgItem is used without a
    // check.
    static bool enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    CDatenbank m_db;
    std::filesystem::path m_dir;
    // Held by pointer so that it can be built after the environment is set and destroyed before
    // the database pointer is cleared.
    std::unique_ptr<CKvApp> m_app;
    // IDs of the inserted rows: users by user name, agents and persons by first name. The operator
    // [] would add a 0 for a misspelt key.
    std::map<std::string, unsigned> m_users, m_agents, m_persons;
};
} // namespace

// Runs the same edits twice, left once with Cancel and once with OK. Cancel has to come first: it
// restores the rows, so the second round finds bernd and carl again under the IDs that SetUp
// stored.
TEST_F(AdminDlg, UserChangesAreKeptByOkAndUndoneByCancel)
{
    struct Case
    {
        const char* name;
        int button;
        INT_PTR result;
    } cases[] = {{"Abbrechen", IDCANCEL, IDCANCEL}, {"OK", IDOK, IDOK}};
    for (const Case& c : cases)
    {
        const std::string vorher = userTable();
        const std::string hashBernd = passwordOf("bernd");
        CUserEditDlg dlg(nullptr);
        // The script is only registered here and runs when DoModal opens the dialog. It captures
        // by reference, so everything it uses has to live until DoModal returns.
        TestScript::OnDialog(IDD_USEREDIT, [&](CDialog& d) {
            auto& u = static_cast<CUserEditDlg&>(d);
            EXPECT_FALSE(d.GetDlgItem(IDC_ADMIN_UEBERNEHMEN)->IsWindowVisible()) << c.name;
            TestScript::Click(d, IDC_ADMIN_HINZUFUEGEN);
            TestScript::Type(d, IDC_ADMIN_NAME, "dora");
            TestScript::Type(d, IDC_ADMIN_PASSWORT, "Dora-Pass1");
            TestScript::Type(d, IDC_ADMIN_RECHTE, "4");
            // Moving the focus away from an edited field is what stores the row, so the checks
            // that follow can read it from the database while the dialog is still open.
            TestScript::Focus(d, IDC_ADMIN_NAME);
            CUser dora;
            // GetUserID also loads the record it is called on; the next two checks read Rights and
            // Password from it.
            ASSERT_NE(dora.GetUserID("dora"), 0u) << c.name;
            EXPECT_EQ(dora.Rights, 4u) << c.name;
            EXPECT_TRUE(kvpassword::Verify(dora.Password, "Dora-Pass1")) << c.name;
            EXPECT_EQ(TestScript::Text(d, IDC_ADMIN_PASSWORT), CString("")) << "the hash is never shown";

            // Renaming: the password field stays empty, so the stored hash stays.
            u.m_Liste.SelectRowByID(m_users["bernd"]);
            EXPECT_EQ(TestScript::Text(d, IDC_ADMIN_NAME), CString("bernd")) << c.name;
            EXPECT_EQ(TestScript::Text(d, IDC_ADMIN_PASSWORT), CString("")) << c.name;
            TestScript::Type(d, IDC_ADMIN_NAME, "berta");
            TestScript::Focus(d, IDC_ADMIN_RECHTE);
            // Looking the hash up under the new name proves two things at once: the rename is
            // stored, and the password is unchanged.
            EXPECT_EQ(passwordOf("berta"), hashBernd) << c.name;

            // The renamed row and the next one go together: Cancel must bring back the row as it
            // was before the rename, not as it was deleted.
            u.m_Liste.SelectRowByID(m_users["bernd"]);
            // Adds the row below to the selection without dropping the first one. The names left
            // after the deletion show that it was carl.
            u.m_Liste.SetItemState(u.m_Liste.GetFirstSelectedItem() + 1, LVIS_SELECTED, LVIS_SELECTED);
            // The fields react to a changed selection with a delay, so the script waits until the
            // name field is disabled before it goes on to delete.
            ASSERT_TRUE(kvtest::waitFor([&] { return !enabled(d, IDC_ADMIN_NAME); })) << c.name;
            // The answer has to be lined up before the click, because the message box holds up the
            // click until it is closed.
            TestScript::OnMessageBox(IDYES, "wirklich gelöscht");
            TestScript::Click(d, IDC_ADMIN_LOESCHEN);
            // Of chefin, berta, carl and dora the two selected ones are gone. The deletion reaches
            // the table at once, so Cancel later has real rows to bring back.
            EXPECT_EQ(value("SELECT GROUP_CONCAT(Name ORDER BY Name) FROM user"), "chefin,dora") << c.name;
            EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern")) << c.name;
            TestScript::Click(d, c.button);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
        // After Cancel the IDs, hashes and rights must match too, not just the names, and dora
        // must be gone.
        if (c.button == IDCANCEL)
            EXPECT_EQ(userTable(), vorher) << "Cancel leaves the table as it was";
        else
            EXPECT_EQ(value("SELECT GROUP_CONCAT(Name ORDER BY Name) FROM user"), "chefin,dora");
    }
}

TEST_F(AdminDlg, TwoSelectedUsersDisableTheFieldsAndEmptyTheDisplays)
{
    const unsigned adresse = addressWithTwoPersons();
    // Gives chefin an address and a person before the dialog is created, so the displays have
    // something to show; without it, finding them empty later would prove nothing.
    exec("UPDATE user SET IDPerson=" + std::to_string(m_persons["Eva"]) +
         ", IDAdr=" + std::to_string(adresse) + " WHERE Name='chefin'");
    CUserEditDlg dlg(nullptr);
    TestScript::OnDialog(IDD_USEREDIT, [&](CDialog& d) {
        auto& u = static_cast<CUserEditDlg&>(d);
        for (int id :
             {IDC_ADMIN_NAME, IDC_ADMIN_PASSWORT, IDC_ADMIN_RECHTE, IDC_ADMIN_LOESCHEN, IDC_ADMIN_ZUORDNEN})
            EXPECT_FALSE(enabled(d, id)) << "nothing selected: " << id;
        u.m_Liste.SelectRowByID(m_users["chefin"]);
        EXPECT_NE(TestScript::Text(d, IDC_ADMIN_BRIEFKOPF).Find("Köln"), -1);
        EXPECT_NE(TestScript::Text(d, IDC_ADMIN_TELEFON).Find("0221"), -1);
        EXPECT_EQ(TestScript::Text(d, IDC_ADMIN_ADRESSE), CString("Bearbeiten..."));
        EXPECT_EQ(TestScript::Text(d, IDC_ADMIN_RECHTE), CString("10"));
        for (int id :
             {IDC_ADMIN_NAME, IDC_ADMIN_PASSWORT, IDC_ADMIN_RECHTE, IDC_ADMIN_LOESCHEN, IDC_ADMIN_ZUORDNEN})
            EXPECT_TRUE(enabled(d, id)) << "one selected: " << id;

        // Row 0 has to be a row other than that of chefin for this to make two selected rows; the
        // ASSERT on the count stops the script if it is not.
        u.m_Liste.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        // The result of the wait is not used: if the time runs out, the checks below fail and name
        // the control.
        kvtest::waitFor([&] { return !enabled(d, IDC_ADMIN_NAME); });
        ASSERT_EQ(u.m_Liste.GetSelectedCount(), 2u);
        for (int id :
             {IDC_ADMIN_NAME, IDC_ADMIN_PASSWORT, IDC_ADMIN_RECHTE, IDC_ADMIN_ZUORDNEN, IDC_ADMIN_ADRESSE})
            EXPECT_FALSE(enabled(d, id)) << "two selected: " << id;
        // Deleting is the one action here that still makes sense for several users, so its button
        // stays enabled while the fields for a single user do not.
        EXPECT_TRUE(enabled(d, IDC_ADMIN_LOESCHEN));
        for (int id : {IDC_ADMIN_BRIEFKOPF, IDC_ADMIN_TELEFON, IDC_ADMIN_BEMERKUNG})
            EXPECT_EQ(TestScript::Text(d, id), CString("")) << "two selected: " << id;
        // The caption falls back to the one for a user without an address, although chefin has
        // one.
        EXPECT_EQ(TestScript::Text(d, IDC_ADMIN_ADRESSE), CString("Hinzufügen..."));

        // Back to one row: the fields show the row that stays selected.
        u.m_Liste.SetItemState(0, 0, LVIS_SELECTED);
        // The text is refreshed with a delay as well. The comparison is repeated below because a
        // wait that runs out does not fail the test by itself.
        kvtest::waitFor([&] { return TestScript::Text(d, IDC_ADMIN_NAME) == CString("chefin"); });
        EXPECT_EQ(TestScript::Text(d, IDC_ADMIN_NAME), CString("chefin"));
        EXPECT_TRUE(enabled(d, IDC_ADMIN_NAME));
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(AdminDlg, DoubleClickKeepsTheChangesAndPicksTheUser)
{
    CUserEditDlg dlg(nullptr);
    TestScript::OnDialog(IDD_USEREDIT, [&](CDialog& d) {
        auto& u = static_cast<CUserEditDlg&>(d);
        TestScript::Click(d, IDC_ADMIN_HINZUFUEGEN);
        TestScript::Type(d, IDC_ADMIN_NAME, "erik");
        // Leaving the name field stores erik before another row is selected; the double click then
        // has a change to keep.
        TestScript::Focus(d, IDC_ADMIN_PASSWORT);
        u.m_Liste.SelectRowByID(m_users["bernd"]);
        // The double click closes the dialog as OK does, so the script needs no click on a button.
        doubleClickRow(d, IDC_ADMIN_LISTE, u.m_Liste.GetFirstSelectedItem());
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetSelectedID(), m_users["bernd"]);
    EXPECT_EQ(value("SELECT Password FROM user WHERE Name='erik'"), "") << "kept, without a password";
    // The three users from SetUp and erik.
    EXPECT_EQ(value("SELECT COUNT(*) FROM user"), "4");
}

TEST_F(AdminDlg, AddressIsAssignedThroughSearchAndPicker)
{
    const unsigned adresse = addressWithTwoPersons();
    CUserEditDlg dlg(nullptr);
    TestScript::OnDialog(IDD_USEREDIT, [&](CDialog& d) {
        auto& u = static_cast<CUserEditDlg&>(d);
        u.m_Liste.SelectRowByID(m_users["bernd"]);
        EXPECT_EQ(TestScript::Text(d, IDC_ADMIN_ADRESSE), CString("Hinzufügen..."));
        // A picker left with Cancel assigns nothing.
        struct Step
        {
            const char* name;
            bool pick;
            // The IDPerson expected in the table after the step. Cancel goes first, while bernd
            // still has no person, so "0" shows that nothing was written.
            std::string person;
        } steps[] = {{"Cancel", false, "0"}, {"Eva", true, std::to_string(m_persons["Eva"])}};
        for (const Step& s : steps)
        {
            // One click on the assign button opens the search and then the picker, so the scripts
            // for both are registered before it. They run inside that click, while the step they
            // refer to is still alive.
            TestScript::OnDialog(IDD_ADRESSESUCHEN, [&](CDialog& suche) {
                // "Must" is only the beginning of the stored search word "Muster", and it is
                // enough to list the address in row 0.
                TestScript::Type(suche, IDC_ADR_SUCHBEGRIFF, "Must");
                doubleClickRow(suche, IDC_ADR_LISTE, 0);
            });
            TestScript::OnDialog(IDD_PERSONWAEHLEN, [&](CDialog& waehlen) {
                if (s.pick)
                {
                    // The picker lists the persons by name: find Eva's row.
                    auto& liste = static_cast<CPersonWaehlenDlg&>(waehlen).m_Liste;
                    ASSERT_TRUE(liste.SelectRowByID(m_persons["Eva"]));
                    doubleClickRow(waehlen, IDC_ADR_PERSONEN, liste.GetFirstSelectedItem());
                }
                else
                    TestScript::Click(waehlen, IDCANCEL);
            });
            TestScript::Click(d, IDC_ADMIN_ZUORDNEN);
            EXPECT_EQ(value("SELECT IDPerson FROM user WHERE Name='bernd'"), s.person) << s.name;
        }
        // Checked after both steps: choosing a person stores the address along with it.
        EXPECT_EQ(value("SELECT IDAdr FROM user WHERE Name='bernd'"), std::to_string(adresse));
        EXPECT_NE(TestScript::Text(d, IDC_ADMIN_BRIEFKOPF).Find("Ring 1"), -1);
        EXPECT_EQ(TestScript::Text(d, IDC_ADMIN_ADRESSE), CString("Bearbeiten..."));

        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

// The agent counterpart of the user test, with the same order for the same reason: the Cancel
// round must leave Bert and Cora in place under their IDs for the OK round.
TEST_F(AdminDlg, AgentChangesAreKeptByOkAndUndoneByCancel)
{
    struct Case
    {
        const char* name;
        int button;
        INT_PTR result;
    } cases[] = {{"Abbrechen", IDCANCEL, IDCANCEL}, {"OK", IDOK, IDOK}};
    for (const Case& c : cases)
    {
        const std::string vorher = agentTable();
        CVermittlerEditDlg dlg(nullptr);
        TestScript::OnDialog(IDD_VERMITTLEREDIT, [&](CDialog& d) {
            auto& v = static_cast<CVermittlerEditDlg&>(d);
            EXPECT_FALSE(enabled(d, IDC_ADMIN_LOESCHEN)) << c.name;
            TestScript::Click(d, IDC_ADMIN_HINZUFUEGEN);
            TestScript::Type(d, IDC_ADMIN_VORNAME, "Dana");
            TestScript::Type(d, IDC_ADMIN_NAME, "Dorn");
            // Leaving the last name stores the new agent, which the lookup by both names then
            // finds.
            TestScript::Focus(d, IDC_ADMIN_VORNAME);
            EXPECT_NE(CVermittler().GetID("Dana", "Dorn"), 0u) << c.name;

            v.m_Liste.SelectRowByID(m_agents["Bert"]);
            EXPECT_EQ(TestScript::Text(d, IDC_ADMIN_NAME), CString("Berg")) << c.name;
            TestScript::Type(d, IDC_ADMIN_VORNAME, "Berti");
            TestScript::Focus(d, IDC_ADMIN_NAME);
            // GetVermittler joins first and last name with a blank, so this shows the new first
            // name next to the unchanged "Berg".
            EXPECT_EQ(CVermittler().GetVermittler(m_agents["Bert"]), "Berti Berg") << c.name;

            v.m_Liste.SelectRowByID(m_agents["Cora"]);
            EXPECT_TRUE(enabled(d, IDC_ADMIN_LOESCHEN)) << c.name;
            TestScript::OnMessageBox(IDYES, "wirklich gelöscht");
            TestScript::Click(d, IDC_ADMIN_LOESCHEN);
            // An empty text is the answer for an ID that is no longer in the table.
            EXPECT_EQ(CVermittler().GetVermittler(m_agents["Cora"]), "") << c.name;
            TestScript::Click(d, c.button);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
        // After OK the list is ordered by last name: Alt, Berg, Dorn. Cora Cremer is deleted, Bert
        // has become Berti and Dana is new.
        if (c.button == IDCANCEL)
            EXPECT_EQ(agentTable(), vorher) << "Cancel leaves the table as it was";
        else
            EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Vorname, ' ', Name) ORDER BY Name) FROM vermittler"),
                      "Anna Alt,Berti Berg,Dana Dorn");
    }
}

TEST_F(AdminDlg, UserBelowTheHighestRightsChangesNothing)
{
    // Signs on bernd, with rights 3, before the dialogs are created. The snapshots that follow are
    // what both tables must still look like at the end.
    ASSERT_TRUE(CKvApp::SetUser("bernd"));
    const std::string users = userTable();
    const std::string agents = agentTable();

    CUserEditDlg userDlg(nullptr);
    TestScript::OnDialog(IDD_USEREDIT, [&](CDialog& d) {
        auto& u = static_cast<CUserEditDlg&>(d);
        // Selects the user's own row, so the buttons are disabled for lack of rights and not for
        // lack of a selection.
        u.m_Liste.SelectRowByID(m_users["bernd"]);
        for (int id : {IDC_ADMIN_HINZUFUEGEN, IDC_ADMIN_LOESCHEN, IDC_ADMIN_ZUORDNEN, IDC_ADMIN_ADRESSE,
                       IDC_ADMIN_NAME, IDC_ADMIN_PASSWORT, IDC_ADMIN_RECHTE, IDC_ADMIN_SPIN})
            EXPECT_FALSE(enabled(d, id)) << id;
        // Even text that reaches a field is never written: a user cannot raise their own rights.
        // The fields are disabled, so no user can type there: the text is put in by code.
        TestScript::TypeInCode(d, IDC_ADMIN_RECHTE, "10");
        TestScript::TypeInCode(d, IDC_ADMIN_PASSWORT, "anders");
        // For an administrator this change of focus would store the row; here it must not.
        TestScript::Focus(d, IDC_ADMIN_NAME);
        // Picking a user stays possible.
        doubleClickRow(d, IDC_ADMIN_LISTE, u.m_Liste.GetFirstSelectedItem());
    });
    // The dialog ends with OK and reports the picked ID, and yet the table is the same as before,
    // including the rights and the hash of bernd.
    EXPECT_EQ(userDlg.DoModal(), IDOK);
    EXPECT_EQ(userDlg.GetSelectedID(), m_users["bernd"]);
    EXPECT_EQ(userTable(), users);

    CVermittlerEditDlg agentDlg(nullptr);
    TestScript::OnDialog(IDD_VERMITTLEREDIT, [&](CDialog& d) {
        auto& v = static_cast<CVermittlerEditDlg&>(d);
        v.m_Liste.SelectRowByID(m_agents["Anna"]);
        for (int id : {IDC_ADMIN_HINZUFUEGEN, IDC_ADMIN_LOESCHEN, IDC_ADMIN_ZUORDNEN, IDC_ADMIN_ADRESSE,
                       IDC_ADMIN_NAME, IDC_ADMIN_VORNAME})
            EXPECT_FALSE(enabled(d, id)) << id;
        TestScript::TypeInCode(d, IDC_ADMIN_NAME, "Neu"); // disabled: put in by code, as above
        TestScript::Focus(d, IDC_ADMIN_VORNAME);
        // OK is the harder case than Cancel, since it keeps changes: the text put into the name
        // must not reach the table this way either.
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(agentDlg.DoModal(), IDOK);
    EXPECT_EQ(agentTable(), agents);
}

// A rights level that is no number of 0 to 10 is refused with its message and stores nothing;
// a name cannot grow beyond its column.
TEST_F(AdminDlg, BadUserInputIsRefusedAndNothingStored)
{
    const std::string vorher = userTable();
    // One value for each way to be wrong: no number, above the range, below it, a fraction, a
    // number with a letter behind it, and nothing at all.
    const char* refused[] = {"abc", "11", "-1", "3.5", "4x", ""};
    CUserEditDlg dlg(nullptr);
    TestScript::OnDialog(IDD_USEREDIT, [&](CDialog& d) {
        auto& u = static_cast<CUserEditDlg&>(d);
        u.m_Liste.SelectRowByID(m_users["bernd"]);
        KV_ASSERT_EQ_SOON(TestScript::Text(d, IDC_ADMIN_NAME), CString("bernd"));
        for (const char* rechte : refused)
        {
            // The count is taken for each value, so that exactly one new message can be demanded
            // further down, however many came before.
            const size_t before = TestScript::MessageBoxTexts().size();
            TestScript::OnMessageBox(IDOK, "Bitte geben Sie eine Zahl von 0 bis 10 ein.");
            TestScript::Type(d, IDC_ADMIN_RECHTE, rechte);
            // Leaving the field says so and takes the keyboard back to it.
            TestScript::Click(d, IDC_ADMIN_NAME);
            // The focus returns only some time after the message is closed, hence the wait.
            EXPECT_TRUE(kvtest::waitFor([&] { return CWnd::GetFocus() == d.GetDlgItem(IDC_ADMIN_RECHTE); }))
                << '"' << rechte << '"';
            // Said once: the user goes on to the name all the same, and nothing is stored.
            TestScript::Type(d, IDC_ADMIN_NAME, "bruno");
            // Leaving the name would normally store the row. The bad level is still in its field,
            // so the row is held back, and without a second message.
            TestScript::Click(d, IDC_ADMIN_PASSWORT);
            ASSERT_EQ(TestScript::MessageBoxTexts().size(), before + 1) << '"' << rechte << '"';
            EXPECT_EQ(TestScript::MessageBoxTexts().back(), "Bitte geben Sie eine Zahl von 0 bis 10 ein.");
            EXPECT_EQ(userTable(), vorher) << '"' << rechte << "\": nothing is stored";
        }
        // A valid level stores the row again, with the name as typed.
        TestScript::Type(d, IDC_ADMIN_RECHTE, "10");
        TestScript::Click(d, IDC_ADMIN_PASSWORT);
        EXPECT_EQ(
            value("SELECT CONCAT(Name, '|', Rights) FROM user WHERE ID=" + std::to_string(m_users["bernd"])),
            "bruno|10");

        // The name field takes as many characters as the column holds, and says so.
        const std::string lang(60, 'n');
        // Emptied first, so that all 50 places are free for the 60 characters that follow.
        TestScript::Type(d, IDC_ADMIN_NAME, "");
        TestScript::OnMessageBox(IDOK, "In dieses Feld passen höchstens 50 Zeichen; der Rest wurde nicht übernommen.");
        // Sent as keystrokes, since the limit concerns what is typed. The first 50 characters stay
        // and the other 10 are dropped.
        TestScript::TypeKeys(d, IDC_ADMIN_NAME, lang.c_str());
        EXPECT_EQ(TestScript::Text(d, IDC_ADMIN_NAME), CString(std::string(50, 'n').c_str()));
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Cancel also takes back "bruno|10", which was already stored while the dialog was open.
    EXPECT_EQ(userTable(), vorher);
}

// Every control of the user administration gets at least the size the toolkit needs to draw
// it (the rights spin box both its arrows), and no two controls overlap.
TEST_F(AdminDlg, UserDialogControlsKeepTheirSizeAndDoNotOverlap)
{
    CUserEditDlg dlg(nullptr);
    TestScript::OnDialog(IDD_USEREDIT, [&](CDialog& d) {
        std::vector<wxWindow*> controls;
        // Only visible controls count: a hidden one, such as the apply button of this dialog,
        // takes up no room and may lie under another.
        for (wxWindow* w : d.GetWx()->GetChildren())
            if (w->IsShown())
                controls.push_back(w);
        for (wxWindow* w : controls)
        {
            // The minimum comes from the toolkit at run time, so the check follows the fonts and
            // theme in use instead of fixed numbers.
            const wxSize minimum = kvafx::MinimumSize(w);
            EXPECT_GE(w->GetSize().x, minimum.x) << kvafx::ControlId(w);
            EXPECT_GE(w->GetSize().y, minimum.y) << kvafx::ControlId(w);
        }
        // Starting j at i + 1 takes each pair once and never compares a control with itself.
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->GetRect().Intersects(controls[j]->GetRect()))
                    << kvafx::ControlId(controls[i]) << " and " << kvafx::ControlId(controls[j]);
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The database compares names without case, accents or trailing blanks: a name equal to another
// user's must not reach CUser::Add, which would load that user for the next save to overwrite.
TEST_F(AdminDlg, UserNameEqualToAnotherIsRefusedWhenAddedOrRenamed)
{
    // The two users whose names the cases collide with. Their passwords matter as well: the logins
    // at the end use them to show that neither row was overwritten.
    for (const char* name : {"Admin", "Müller"})
    {
        CUser user;
        user.Name = name;
        user.SetPassword(std::string(name) + "-Pass1");
        user.Rights = 10;
        ASSERT_NE(user.QuickInsert(), 0u);
    }
    struct Case
    {
        // The spellings differ from the stored names in case, in a trailing blank or in the
        // accent: "ADMIN " must count as "Admin" and "Muller" as "Müller".
        const char* typed;
        bool rename; // else a new user
    } cases[] = {{"Admin", false}, {"ADMIN ", false}, {"admin", false}, {"Muller", false},
                 {"ADMIN ", true}, {"admin", true},   {"Muller", true}, {"müller", true}};
    for (const Case& c : cases)
    {
        const std::string label = std::string(c.rename ? "rename to " : "add ") + c.typed;
        const std::string vorher = userTable();
        CUserEditDlg dlg(nullptr);
        TestScript::OnDialog(IDD_USEREDIT, [&](CDialog& d) {
            auto& u = static_cast<CUserEditDlg&>(d);
            if (c.rename)
                u.m_Liste.SelectRowByID(m_users["bernd"]);
            else
                TestScript::Click(d, IDC_ADMIN_HINZUFUEGEN);
            TestScript::OnMessageBox(IDOK, "Ein Benutzer mit diesem Namen ist bereits vorhanden.");
            TestScript::Type(d, IDC_ADMIN_NAME, c.typed);
            // Leaving the name field starts the check, so the message has to be lined up before
            // this point.
            TestScript::Focus(d, IDC_ADMIN_RECHTE);
            EXPECT_EQ(userTable(), vorher) << label;
            // After the refusal the field shows what it held before: the old name when renaming,
            // nothing for a new user.
            EXPECT_EQ(TestScript::Text(d, IDC_ADMIN_NAME), CString(c.rename ? "bernd" : "")) << label;
            // OK right after the refusal must not store the rejected name, nor leave an empty user
            // behind; the table is compared once more after the dialog.
            TestScript::Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK) << label;
        EXPECT_EQ(userTable(), vorher) << label;
        // The logins check the rows by use: had another user been saved over one of them, its name
        // and password would no longer fit together.
        EXPECT_NE(CUser().CheckLogin("Admin", "Admin-Pass1"), 0u) << label;
        EXPECT_NE(CUser().CheckLogin("Müller", "Müller-Pass1"), 0u) << label;
        EXPECT_NE(CUser().CheckLogin("bernd", "bernd-Pass1"), 0u) << label;
    }
}

TEST_F(AdminDlg, AgentNameEqualToAnotherIsRefusedWhenAddedOrRenamed)
{
    ASSERT_NE(CVermittler().Add("Jörg", "Müller"), 0u);
    // An agent counts as equal only by first and last name together, so each case gives both.
    // "Jorg Muller", for instance, must be taken for "Jörg Müller".
    struct Case
    {
        const char* vorname;
        const char* name;
        bool rename; // else a new agent
    } cases[] = {{"Anna", "Alt", false},
                 {"ANNA ", "alt", false},
                 {"Jorg", "Muller", false},
                 {"anna", "ALT ", true},
                 {"jörg", "MULLER", true}};
    for (const Case& c : cases)
    {
        const std::string label = std::string(c.rename ? "rename to " : "add ") + c.vorname + " " + c.name;
        const std::string vorher = agentTable();
        CVermittlerEditDlg dlg(nullptr);
        TestScript::OnDialog(IDD_VERMITTLEREDIT, [&](CDialog& d) {
            auto& v = static_cast<CVermittlerEditDlg&>(d);
            if (c.rename)
                v.m_Liste.SelectRowByID(m_agents["Bert"]);
            else
                TestScript::Click(d, IDC_ADMIN_HINZUFUEGEN);
            TestScript::OnMessageBox(IDOK, "Ein Vermittler mit diesem Namen ist bereits vorhanden.");
            // Both names change before the field is left, so the check sees them together.
            TestScript::Focus(d, IDC_ADMIN_VORNAME);
            // Set by code because typing into the second field would move the focus and start the
            // check with only one of the names changed.
            d.SetDlgItemText(IDC_ADMIN_VORNAME, c.vorname);
            d.SetDlgItemText(IDC_ADMIN_NAME, c.name);
            TestScript::Focus(d, IDC_ADMIN_NAME);
            EXPECT_EQ(agentTable(), vorher) << label;
            // As with the users, the refused text gives way to the old name, "Berg", or to an
            // empty field for a new agent.
            EXPECT_EQ(TestScript::Text(d, IDC_ADMIN_NAME), CString(c.rename ? "Berg" : "")) << label;
            TestScript::Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK) << label;
        EXPECT_EQ(agentTable(), vorher) << label;
    }
}
