/*
 * Tests the application object against a test database: whose rights count, which server the
 * command line and the stored settings name, and when the connection and login dialogs are asked.
 * Callbacks handed to SetKvAppDialogs stand in for those dialogs. The current user and the dialogs
 * outlast a single application object, so the fixture resets them after each test and gives each
 * test a new object and profile folder.
 */
#include "core/tests/CoreDb.h"
#include "family/kvdata/windows/ElementRights.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
// A db test with an application object on a profile folder of its own.
class KvAppDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        m_dir = kvtest::uniqueTempDir("kvapp");
        // Set before the application object is created, so that its profile lands in the temporary
        // folder and not in the configuration of whoever runs the test.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKvApp>();
        // Rights remembered from an earlier test would otherwise be applied to this test's
        // database.
        CElementRights::ClearCache();
    }
    void TearDown() override
    {
        // The shared user and dialogs are reset first; the application object then goes before the
        // folder it keeps its profile in.
        CKvApp::SetUser("");
        SetKvAppDialogs({});
        m_app.reset();
        std::filesystem::remove_all(m_dir);
        CoreDbTest::TearDown();
    }
    // Creates an account with the password "pw" and returns what QuickInsert gives, which the
    // tests compare with the current user's id.
    UINT addUser(const char* name, unsigned rights)
    {
        CUser u;
        EXPECT_EQ(u.Exists(1), 1);
        u.Name = name;
        u.SetPassword("pw");
        u.Rights = rights;
        return u.QuickInsert();
    }
    // Everything written under the profile folder, the password file left out.
    std::string profileText()
    {
        std::string all;
        for (auto& e : std::filesystem::recursive_directory_iterator(m_dir))
            if (e.is_regular_file() && e.path().extension() != ".kennwort")
            {
                std::ifstream in(e.path());
                std::stringstream s;
                s << in.rdbuf();
                all += s.str();
            }
        return all;
    }
    std::filesystem::path m_dir;
    std::unique_ptr<CKvApp> m_app;
};
} // namespace

TEST_F(KvAppDbTest, SetUserMakesRightsAndAgentCurrent)
{
    UINT chef = addUser("Hans Meier", 10);
    UINT mitarbeiter = addUser("eva", 3);
    CVermittler v;
    ASSERT_EQ(v.Exists(1), 1);
    UINT agent = v.Add("Hans", "Meier");

    // The agent is found through the name: the account "Hans Meier" matches the agent Hans Meier,
    // and eva has none, so 0. EVA finds the account eva, so case does not count. The last two
    // cases follow a successful one and show that a failed SetUser clears the earlier user, rights
    // and agent.
    struct Case
    {
        const char* name;
        BOOL ok;
        UINT id, rights, agent;
        BOOL maxRights;
    } cases[] = {
        {"Hans Meier", TRUE, chef, 10, agent, TRUE},
        {"eva", TRUE, mitarbeiter, 3, 0, FALSE},
        {"EVA", TRUE, mitarbeiter, 3, 0, FALSE},
        {"niemand", FALSE, 0, 0, 0, FALSE},
        {"", FALSE, 0, 0, 0, FALSE},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CKvApp::SetUser(c.name), c.ok) << c.name;
        EXPECT_EQ(CKvApp::GetCurrentUserID(), c.id) << c.name;
        EXPECT_EQ(CKvApp::GetUserRights(), c.rights) << c.name;
        EXPECT_EQ(CKvApp::GetCurrentVermittlerID(), c.agent) << c.name;
        EXPECT_EQ(CKvApp::CurrentUserHasMaxRights(), c.maxRights) << c.name;
    }
    CKvApp::SetUser("eva");
    EXPECT_EQ(CKvApp::GetCurrentUser(), CString("eva"));
    // Hans Meier drops from 10 to 1, which leaves eva's 3 as the highest level. She gains maximum
    // rights without a new SetUser, so the comparison has to use the table as it is now.
    exec("UPDATE user SET Rights=1 WHERE Name='Hans Meier'");
    EXPECT_TRUE(CKvApp::CurrentUserHasMaxRights()) << "the highest level present marks the administrators";
}

TEST_F(KvAppDbTest, NobodyLoggedInHasNoRightsEvenOnAnEmptyTable)
{
    // A table without rows has no highest level, and the 0 of a user who is not logged in must not
    // pass for it.
    CUser u;
    ASSERT_EQ(u.Exists(1), 1);
    CKvApp::SetUser("");
    EXPECT_FALSE(CKvApp::CurrentUserHasMaxRights());
    EXPECT_EQ(CKvApp::GetUserRights(), 0u);
}

TEST_F(KvAppDbTest, ElementRightsDecideWhoMayUseAControl)
{
    addUser("chef", 10);
    addUser("azubi", 2);
    CElementRights table;
    EXPECT_EQ(table.GetRights(231, 308), 0u) << "no table: every control is free";
    // The arguments are control, dialog, function and level. After the three calls control 231
    // asks for level 6 and control 178 for level 2, both in dialog 308.
    ASSERT_EQ(table.SetRights(231, 308, 1, 5), 1);
    ASSERT_EQ(table.SetRights(178, 308, 1, 2), 1);
    ASSERT_EQ(table.SetRights(231, 308, 1, 6), 1) << "a second level for the same control replaces the first";
    EXPECT_EQ(value("SELECT COUNT(*) FROM elementrights"), "2");

    // The level 2 of azubi meets the 2 of control 178 exactly but not the 6 of control 231. The
    // same control in dialog 309 has no row and is free. Without a user the level is 0, which is
    // enough only where no row exists, as for control 500.
    struct Case
    {
        const char* user;
        UINT control, dialog;
        bool may;
    } cases[] = {
        {"azubi", 231, 308, false}, {"azubi", 178, 308, true}, {"azubi", 231, 309, true},
        {"chef", 231, 308, true},   {"", 231, 308, false},     {"", 500, 308, true},
    };
    for (const Case& c : cases)
    {
        CKvApp::SetUser(c.user);
        EXPECT_EQ(CElementRights::UserMayUse(c.control, c.dialog), c.may)
            << c.user << " " << c.control << "/" << c.dialog;
    }
    EXPECT_EQ(CElementRights().GetRights(231, 308), 6u);
    EXPECT_EQ(CElementRights().GetRights(231, 308, 2), 0u) << "another function has its own rows";
}

TEST_F(KvAppDbTest, CommandLineNamesDatabaseAndServer)
{
    // An empty host or a port of 0 means that the line names none, and the check of the profile is
    // then skipped. Options may stand before or after the database name.
    struct Case
    {
        const char* line;
        const char* database;
        const char* host;
        UINT port;
    } cases[] = {
        {"", "", "", 0},
        {"kunden", "kunden", "", 0},
        {"kunden --host=db.intern --port=3307", "kunden", "db.intern", 3307},
        {"--port=3310 archiv", "archiv", "", 3310},
        {"kunden;DROP", "", "", 0}, // not a database name: ignored
    };
    for (const Case& c : cases)
    {
        // A new object for each line, so nothing parsed from the line before carries over.
        CKvApp app;
        app.ParseCommandline(CString(c.line));
        EXPECT_EQ(app.GetCommandlineDatabase(), CString(c.database)) << c.line;
        KvServerProfile p = app.GetServerProfile();
        if (*c.host)
        {
            EXPECT_EQ(p.host, CString(c.host)) << c.line;
        }
        if (c.port)
        {
            EXPECT_EQ(p.port, c.port) << c.line;
        }
        // Without a usable name on the command line, as with "kunden;DROP", the profile falls back
        // to korvane.
        EXPECT_EQ(p.database, CString(*c.database ? c.database : "korvane")) << c.line;
    }
}

TEST_F(KvAppDbTest, ServerPasswordLivesOnlyInAPrivateFile)
{
    KvServerProfile p;
    p.host = "db.intern";
    p.port = 3307;
    p.user = "buero";
    p.password = "S3hr-geheim";
    p.database = "kunden";
    ASSERT_TRUE(SaveServerProfile(*m_app, p));

    std::string file = ServerPasswordFile(*m_app, KvServerKind::Main);
    struct stat st
    {
    };
    ASSERT_EQ(stat(file.c_str(), &st), 0) << file;
    // The mask 0777 cuts off the file type; 0600 then means that only the file's owner may read
    // and write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(profileText().find("S3hr-geheim"), std::string::npos) << "the profile never holds the password";

    KvServerProfile back = LoadServerProfile(*m_app, KvServerKind::Main);
    EXPECT_EQ(back.host, CString("db.intern"));
    EXPECT_EQ(back.port, 3307u);
    EXPECT_EQ(back.user, CString("buero"));
    EXPECT_EQ(back.password, CString("S3hr-geheim"));
    EXPECT_EQ(back.database, CString("kunden"));
    EXPECT_EQ(LoadServerProfile(*m_app, KvServerKind::Foreign).password, CString(""))
        << "each server its own";

    // The file from the first save still exists here, so saving an empty password has to remove it
    // and not merely write nothing.
    p.password = "";
    ASSERT_TRUE(SaveServerProfile(*m_app, p));
    EXPECT_FALSE(std::filesystem::exists(file)) << "no password, no file";
}

TEST_F(KvAppDbTest, ConnectionFailureAsksTheDialogAndItsAnswerIsKept)
{
    // The saved settings point at a port where nothing listens.
    KvServerProfile bad;
    bad.host = "127.0.0.1";
    bad.port = 1;
    ASSERT_TRUE(SaveServerProfile(*m_app, bad));

    EXPECT_EQ(m_app->ConnectToDataServer(nullptr), nullptr) << "no dialog: no connection";

    CString seenError;
    int asked = 0;
    KvAppDialogs d;
    // Plays the connection dialog: it is offered the saved settings, replaces them with those of
    // the test server and returns an open connection. The profile is passed by reference, so the
    // corrected settings get back to the caller.
    d.connect = [&](CWnd*, KvServerProfile& profile, const CString& error) -> MYSQL* {
        ++asked;
        seenError = error;
        EXPECT_EQ(profile.host, CString("127.0.0.1"));
        profile.host = "";
        profile.port = 0;
        profile.socket = kvtest::testServerSocket();
        profile.user = kvtest::testServerUser();
        return ConnectWithProfile(profile, nullptr);
    };
    SetKvAppDialogs(d);
    MYSQL* c = m_app->ConnectToDataServer(nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c, m_app->m_pMySQL);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(seenError.IsEmpty()) << "the dialog learns why the saved settings failed";

    // The second server: silent without the dialog, its own settings with it.
    KvServerProfile foreign = bad;
    foreign.kind = KvServerKind::Foreign;
    ASSERT_TRUE(SaveServerProfile(*m_app, foreign));
    // The second argument decides whether the dialog may be asked. With 0 the call fails quietly
    // and asked stays at 1; with 1 the dialog runs and asked becomes 2.
    EXPECT_EQ(m_app->ConnectToForeignDataServer(nullptr, 0, 1), nullptr);
    EXPECT_EQ(asked, 1);
    MYSQL* second = m_app->ConnectToForeignDataServer(nullptr, 1, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(asked, 2);
    EXPECT_NE(second, c);
    EXPECT_TRUE(seenError.IsEmpty()) << "asked for by the caller, not after a failure";
    m_app->DisconnectFromForeignDataServer();
    EXPECT_EQ(m_app->m_pForeignMySQL, nullptr);
    EXPECT_EQ(m_app->m_pMySQL, c) << "the main connection stays";
}

TEST_F(KvAppDbTest, LoginMakesTheUserCurrentAndRemembersTheName)
{
    addUser("eva", 3);
    CString prefilled;
    KvAppDialogs d;
    // Plays the login dialog: it notes the name it is offered and answers with eva. A result of 1
    // means logged in, 0 means refused.
    d.login = [&](CWnd*, CString& name) {
        prefilled = name;
        name = "eva";
        return 1;
    };
    SetKvAppDialogs(d);

    EXPECT_EQ(m_app->LoginUser(nullptr), 1);
    EXPECT_EQ(prefilled, CString("")) << "nobody logged in before";
    EXPECT_EQ(CKvApp::GetCurrentUser(), CString("eva"));
    EXPECT_EQ(m_app->GetProfileString("Main", "LoginName", ""), CString("eva"));

    // This logs out the current user but leaves the stored LoginName alone, which is where the
    // next login gets its suggestion.
    CKvApp::SetUser("");
    EXPECT_EQ(m_app->LoginUser(nullptr), 1);
    EXPECT_EQ(prefilled, CString("eva")) << "the last login name is filled in";

    m_app->WriteProfileInt("Main", "Quick Login", 1);
    CKvApp::SetUser("");
    EXPECT_EQ(m_app->LoginUser(nullptr), 1) << "quick login still runs the dialog";
    EXPECT_EQ(prefilled, CString("eva"));

    d.login = [](CWnd*, CString&) { return 0; };
    SetKvAppDialogs(d);
    // Logged out beforehand, so that the id 0 below shows that a refused login makes nobody
    // current.
    CKvApp::SetUser("");
    EXPECT_EQ(m_app->LoginUser(nullptr), 0);
    EXPECT_EQ(CKvApp::GetCurrentUserID(), 0u);
}
