// The shop server's account requests: login and logout, the cart handed between session and
// user, the time-out, administrators, unique names, the account save with its hash, and
// names and ids that can match nobody.
#include "ShopDb.h"

#include "core/tests/ZweiterArbeitsplatz.h"
#include "things/shop/ShopSecrets.h"

#include <algorithm>
#include <functional>
#include <regex>
#include <set>

namespace
{
// Exercises CThingWKUser together with CThingWK against a test database. Most tests register a
// user with customer(), log in or load him by session id, and then read the rows with plain SQL,
// so the stored state is checked apart from the object. A login replaces the session id, so later
// steps must use GetSID() or the id that session() remembers for a label. Time-outs run on the
// record clock that clockAt() and advance() move. The later tests put another connection's change
// between a request's read and its write, and each of their cases starts from an emptied user
// table.
class ShopUser : public ShopDbTest
{
  protected:
    // This desk's statements that wait for a user row another desk holds: its writes and its
    // locking reads.
    static constexpr const char* kUserWrite =
        "INFO LIKE '%thingwkuser%' AND (INFO LIKE 'UPDATE%' OR INFO LIKE '%FOR UPDATE')";
};

TEST_F(ShopUser, AWrongPasswordReturnsFalseAndChangesNoRow)
{
    // With an empty label customer() clears the SID again, so the account belongs to no session
    // before the logins below.
    customer("meier", "richtig-1", "");
    const std::string before = rows("thingwkuser") + rows("thingwk");
    // A missing last character, a trailing blank and capitals are all near misses: the password
    // has to match exactly, whatever the name lookup may tolerate.
    const std::string wrong[] = {"falsch", "", "richtig-", "richtig-1 ", "RICHTIG-1"};
    for (const std::string& password : wrong)
    {
        CThingWKUser u;
        EXPECT_FALSE(u.Login(session("sessLOGN"), "meier", password)) << password;
        EXPECT_EQ(u.ID, 0u);
        EXPECT_EQ(u.Name, "");
    }
    EXPECT_EQ(rows("thingwkuser") + rows("thingwk"), before);
    CThingWKUser u;
    EXPECT_TRUE(u.Login(session("sessLOGN"), "meier", "richtig-1"));
    EXPECT_TRUE(u.IsLoggedIn());
    // The stored id is the one the login issued and left in the object, not the one passed in.
    EXPECT_EQ(value("SELECT SID FROM thingwkuser WHERE Name='meier'"), u.GetSID());
}

TEST_F(ShopUser, EachLoginIssuesANewRandomSessionIdAndTheClientsLeadsNowhere)
{
    const unsigned axe = article("Axt", 5.0, 100);
    const unsigned victim = customer("opfer", "richtig-1", "");
    // An attacker plants a session id of his own with a cart in the victim's browser.
    const std::string planted = session("sessPLNT");
    fill("sessPLNT", {{axe, 1}});
    std::set<std::string> issued;
    // The client keeps sending the same planted id. The first login takes the cart along, so the
    // second and third start from an id that no longer leads to one, and they still have to issue
    // fresh ids.
    for (int login = 0; login < 3; ++login)
    {
        CThingWKUser u;
        ASSERT_TRUE(u.Login(planted, "opfer", "richtig-1"));
        const std::string sid = u.GetSID();
        EXPECT_TRUE(IsShopSessionID(sid)) << sid;
        EXPECT_TRUE(std::regex_match(sid, std::regex("[0-9A-F]{32}"))) << sid;
        EXPECT_NE(sid, planted);
        EXPECT_TRUE(issued.insert(sid).second) << sid;
        CThingWKUser found;
        EXPECT_EQ(found.FindBySID(sid), int(victim));
    }
    CThingWKUser attacker;
    EXPECT_EQ(attacker.FindBySID(planted), 0);
    CThingWK cart;
    // The cart was filled under the planted id. Finding none there shows that the login moved it
    // to the new id instead of leaving it reachable under both.
    EXPECT_EQ(cart.FindBySID(planted), 0);
    EXPECT_EQ(count("thingwkuser WHERE SID='" + planted + "'"), 0);
}

TEST_F(ShopUser, HostileNamesAndIdsLogNobodyInAndMatchNothing)
{
    customer("meier", "richtig-1", "");
    const std::string before = rows("thingwkuser");
    // Quotes and wildcards must count as plain text, and a control character must not be dropped,
    // or "meier" followed by a zero byte would match the real account. The explicit length 6 keeps
    // that byte in the string.
    const std::string hostile[] = {"' OR 1=1 -- ",
                                   "meier' -- ",
                                   "%",
                                   "me%",
                                   std::string(10000, 'x'),
                                   std::string("meier\0", 6),
                                   "' OR Name LIKE '%",
                                   "meier\n",
                                   "mei\ter",
                                   "meier\x7f"};
    for (const std::string& text : hostile)
    {
        // The first call pairs the odd name with the right password, so a lookup that matched the
        // account by mistake would log in here.
        CThingWKUser u;
        EXPECT_FALSE(u.Login(session("sessHOST"), text, "richtig-1"));
        EXPECT_FALSE(u.Login(session("sessHOST"), text, "' OR 1=1 -- "));
        EXPECT_EQ(u.FindByName(text), 0);
        EXPECT_EQ(u.FindByEmail(text), 0);
        EXPECT_EQ(u.FindByPayPalPayerID(text), 0);
        EXPECT_EQ(u.FindBySID(text), 0);
        // The right login from a session id that can be no session.
        EXPECT_FALSE(u.Login(text, "meier", "richtig-1"));
    }
    EXPECT_EQ(rows("thingwkuser"), before);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(ShopUser, LookupsByNameEmailPayerAndSession)
{
    const unsigned id = customer("meier", "richtig-1", "sessLOOK");
    // customer() sets name and mail but no payer id, so it is written directly.
    exec("UPDATE thingwkuser SET PayPal_PAYERID='PAYER123' WHERE ID=" + std::to_string(id));
    CThingWKUser u;
    EXPECT_EQ(u.FindByName("meier"), int(id));
    EXPECT_EQ(u.FindByEmail("meier@example.org"), int(id));
    EXPECT_EQ(u.FindByPayPalPayerID("PAYER123"), int(id));
    EXPECT_EQ(u.FindBySID(session("sessLOOK")), int(id));
    // The object still holds the user from the lookup before. An unsuccessful search has to clear
    // it, or a caller who ignores the result would go on working with the earlier user.
    EXPECT_EQ(u.FindByName(""), 0);
    EXPECT_EQ(u.ID, 0u);
}

TEST_F(ShopUser, ASessionCartWithLinesBecomesTheUsersLastCart)
{
    const unsigned axe = article("Axt", 5.0, 100);
    const unsigned id = customer("meier", "richtig-1", "");
    fill("sessCART", {{axe, 2}});
    // The cart's ID is fetched before the login because afterwards the cart carries the new
    // session id and is not found under the old one.
    const std::string cart = value("SELECT ID FROM thingwk WHERE SID='" + session("sessCART") + "'");
    CThingWKUser u;
    ASSERT_TRUE(u.Login(session("sessCART"), "meier", "richtig-1"));
    EXPECT_EQ(value("SELECT IDLastWK FROM thingwkuser WHERE ID=" + std::to_string(id)), cart);
    EXPECT_EQ(value("SELECT SID FROM thingwk WHERE ID=" + cart), u.GetSID());
}

TEST_F(ShopUser, TheLastCartFollowsTheUserIntoANewSession)
{
    const unsigned axe = article("Axt", 5.0, 100);
    const unsigned id = customer("meier", "richtig-1", "");
    fill("sessOLD1", {{axe, 3}});
    CThingWKUser first;
    ASSERT_TRUE(first.Login(session("sessOLD1"), "meier", "richtig-1"));
    // The first login has made the cart the user's last one. Logging out ends that session's login
    // but leaves the link, which the next login picks up.
    first.Logout();
    // An empty cart of the new session gives way to the last one.
    CThingWK empty;
    // The new session gets a cart row without lines. A cart with lines would itself become the
    // user's last cart, as the test before this one shows.
    empty.OpenForSession(session("sessNEW1"));
    CThingWKUser again;
    ASSERT_TRUE(again.Login(session("sessNEW1"), "meier", "richtig-1"));
    const std::string last = value("SELECT IDLastWK FROM thingwkuser WHERE ID=" + std::to_string(id));
    EXPECT_EQ(value("SELECT SID FROM thingwk WHERE ID=" + last), again.GetSID());
    // The empty cart has to give up its session id, otherwise the new session would have two
    // carts.
    EXPECT_EQ(value("SELECT SID FROM thingwk WHERE ID=" + std::to_string(empty.ID)), "");
    CThingWK cart;
    EXPECT_EQ(cart.GetQuantity(again.GetSID(), int(axe)), 3);
}

TEST_F(ShopUser, IdleLoginsLapseAfterTheTimeOutAndKeepTheirSession)
{
    clockAt(1'800'000'000);
    const unsigned id = customer("meier", "richtig-1", "sessIDLE");
    const std::string where = " FROM thingwkuser WHERE ID=" + std::to_string(id);
    CThingWKUser sweeper;
    // Exactly 1800 seconds of rest still count as active. The login lapses one second later, at
    // 1801, so the limit itself belongs to the allowed time.
    advance(1800);
    sweeper.LogoutIdleUsers();
    EXPECT_EQ(value("SELECT LogedIn" + where), "1");
    CThingWKUser live;
    live.FindBySID(session("sessIDLE"));
    EXPECT_TRUE(live.HasLiveLogin());
    advance(1);
    // The object was not loaded again since the check before. HasLiveLogin() goes by the clock at
    // the moment of the call, so it turns false ahead of the sweep that clears the column.
    EXPECT_FALSE(live.HasLiveLogin());
    sweeper.LogoutIdleUsers();
    EXPECT_EQ(value("SELECT LogedIn" + where), "0");
    EXPECT_EQ(value("SELECT SID" + where), session("sessIDLE"));
    // A request keeps a login alive.
    CThingWKUser back;
    ASSERT_TRUE(back.Login(session("sessIDLE"), "meier", "richtig-1"));
    // The label sessIDLE still maps to the id from before this login, because just customer()
    // updates that map.
    EXPECT_NE(back.GetSID(), session("sessIDLE"));
    // By the sweep 2000 seconds have passed since the login, more than the limit, but 1000 since
    // UpdateActivity(). The user stays logged in because the time-out counts from the latest
    // activity.
    advance(1000);
    back.UpdateActivity();
    advance(1000);
    sweeper.LogoutIdleUsers();
    EXPECT_EQ(value("SELECT LogedIn" + where), "1");
}

TEST_F(ShopUser, LogoutClearsTheObjectAndKeepsTheSession)
{
    const unsigned id = customer("meier", "richtig-1", "sessOUT2");
    CThingWKUser u;
    ASSERT_NE(u.FindBySID(session("sessOUT2")), 0);
    u.Logout();
    EXPECT_EQ(u.ID, 0u);
    EXPECT_EQ(value("SELECT CONCAT(LogedIn, SID) FROM thingwkuser WHERE ID=" + std::to_string(id)),
              "0" + session("sessOUT2"));
    const std::string before = rows("thingwkuser");
    // The first logout left the object with ID 0. A second logout and an activity on such an
    // object must not write to any row.
    u.Logout();
    u.UpdateActivity();
    EXPECT_EQ(rows("thingwkuser"), before);
}

TEST_F(ShopUser, AnAdministratorIsOneOnlyWhileLoggedIn)
{
    const unsigned id = customer("chef", "richtig-1", "sessADMN");
    customer("kunde", "richtig-2", "sessKUND");
    // A row in thingadmin whose IDParent is the user's ID is what makes him an administrator.
    exec("INSERT INTO thingadmin (IDParent) VALUES (" + std::to_string(id) + ")");
    CThingWKUser admin;
    ASSERT_NE(admin.FindBySID(session("sessADMN")), 0);
    EXPECT_TRUE(admin.IsAdmin());
    CThingWKUser other;
    ASSERT_NE(other.FindBySID(session("sessKUND")), 0);
    EXPECT_FALSE(other.IsAdmin());
    exec("UPDATE thingwkuser SET LogedIn=0 WHERE ID=" + std::to_string(id));
    // The user is loaded again so that the object reflects the column just cleared. The thingadmin
    // row still exists, so it is the missing login that ends the rights.
    admin.FindBySID(session("sessADMN"));
    EXPECT_FALSE(admin.IsAdmin());
}

TEST_F(ShopUser, AnAdministratorIdleBeyondTheTimeOutIsNoAdministrator)
{
    clockAt(1'800'000'000);
    const unsigned id = customer("chef", "richtig-1", "sessADMN");
    exec("INSERT INTO thingadmin (IDParent) VALUES (" + std::to_string(id) + ")");
    CThingWKUser admin;
    ASSERT_NE(admin.FindBySID(session("sessADMN")), 0);
    // A rest of exactly kIdleSeconds is still within the limit, as it is for the sweep.
    advance(CThingWKUser::kIdleSeconds);
    EXPECT_TRUE(admin.IsAdmin());
    // No sweep ran: the row still says logged in, the time says otherwise.
    advance(3 * 3600);
    // IsLoggedIn() goes by the stored flag and stays true until a sweep clears it. IsAdmin() also
    // looks at the time, so rights do not depend on when the last sweep ran.
    ASSERT_TRUE(admin.IsLoggedIn());
    EXPECT_FALSE(admin.IsAdmin());
}

TEST_F(ShopUser, UniqueNamesTakeTheFirstFreeNumberWithinTheColumn)
{
    customer("Meier1", "pw-1", "");
    customer("Meier2", "pw-2", "");
    CThingWKUser u;
    std::string name = "Meier";
    // Meier1 and Meier2 are taken, so the number becomes 3. The base name is never returned bare:
    // Kunde is free and still becomes Kunde1.
    u.MakeUniqueName(name);
    EXPECT_EQ(name, "Meier3");
    name = "Kunde";
    u.MakeUniqueName(name);
    EXPECT_EQ(name, "Kunde1");
    // A base of the column's full width gives way to the number, by whole characters.
    const std::string base = "Ä" + std::string(29, 'b');
    // Takes the name made of the base without its last character and a 1. The base has 30
    // characters but more bytes in UTF-8, as its first letter needs two. The result must therefore
    // drop one b, not cut by bytes, and use 2 because 1 is taken.
    customer(base.substr(0, base.size() - 1) + "1", "pw-3", "");
    name = base;
    u.MakeUniqueName(name);
    EXPECT_EQ(name, "Ä" + std::string(28, 'b') + "2");
    name = "O'Neil %";
    u.MakeUniqueName(name);
    EXPECT_EQ(name, "O'Neil %1");
}

TEST_F(ShopUser, SaveAccountStoresOnlyAHashAndHandsANewPasswordBackOnce)
{
    // The server's own statement log shows what reached the database.
    exec("SET GLOBAL log_output='TABLE'");
    // With the log going to a table, the statements of this connection can be searched by SQL
    // below.
    exec("SET GLOBAL general_log=1");
    CThingWKUser u;
    u.Name = "neu";
    u.Email = "neu@example.org";
    // No PlainPassword was set, so the save makes one up and hands it back in NewPassword. The
    // second account brings its own and gets nothing back.
    const int id = u.SaveAccount(session("sessSAVE"), 0, 0);
    ASSERT_NE(id, 0);
    const std::string made = u.NewPassword;
    CThingWKUser chosen;
    chosen.Name = "gewaehlt";
    chosen.Email = "g@example.org";
    chosen.PlainPassword = "Mein-Kennwort-42";
    ASSERT_NE(chosen.SaveAccount(session("sessSAV2"), 0, 0), 0);
    // Logging has to end before the checks: the query that searches the log contains both
    // passwords, and it would find itself if it were logged.
    exec("SET GLOBAL general_log=0");
    EXPECT_TRUE(std::regex_match(made, std::regex("[0-9A-F]{32}"))) << made;
    EXPECT_EQ(chosen.NewPassword, "");
    EXPECT_EQ(chosen.PlainPassword, "");
    const std::string stored = value("SELECT Password FROM thingwkuser WHERE ID=" + std::to_string(id));
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u) << stored;
    const std::string table = rows("thingwkuser");
    EXPECT_EQ(table.find(made), std::string::npos);
    EXPECT_EQ(table.find("Mein-Kennwort-42"), std::string::npos);
    const std::string thread = std::to_string(mysql_thread_id(connection()));
    EXPECT_EQ(value("SELECT COUNT(*) FROM mysql.general_log WHERE thread_id=" + thread +
                    " AND (argument LIKE '%" + made + "%' OR argument LIKE '%Mein-Kennwort-42%')"),
              "0");
    // Proves that the log did record this connection's insert. Without it the zero hits above
    // could just mean that nothing was logged.
    EXPECT_NE(value("SELECT COUNT(*) FROM mysql.general_log WHERE thread_id=" + thread +
                    " AND argument LIKE 'INSERT%thingwkuser%'"),
              "0");
    EXPECT_NE(value("SELECT RegDate FROM thingwkuser WHERE ID=" + std::to_string(id)), "0000-00-00");

    CThingWKUser login;
    EXPECT_TRUE(login.Login(session("sessSAVE"), "neu", made));
    CThingWKUser login2;
    EXPECT_TRUE(login2.Login(session("sessSAV2"), "gewaehlt", "Mein-Kennwort-42"));

    // Saving again keeps the password and the registration time, and makes none.
    const std::string reg =
        value("SELECT CONCAT(RegDate, RegTime, Password) FROM thingwkuser WHERE ID=" + std::to_string(id));
    login.Email = "anders@example.org";
    // No PlainPassword is set here, so the stored hash has to stay as it is. The same id comes
    // back because the existing row is updated, and 5 and 6 arrive in the two address columns.
    EXPECT_EQ(login.SaveAccount(session("sessSAVE"), 5, 6), id);
    EXPECT_EQ(login.NewPassword, "");
    EXPECT_EQ(
        value("SELECT CONCAT(RegDate, RegTime, Password) FROM thingwkuser WHERE ID=" + std::to_string(id)),
        reg);
    EXPECT_EQ(value("SELECT CONCAT(IDAdr, '/', IDAdrL, '/', Email) FROM thingwkuser WHERE ID=" +
                    std::to_string(id)),
              "5/6/anders@example.org");
}

TEST_F(ShopUser, RegisterChecksInOrderAndSavesThroughTheAccount)
{
    customer("vergeben", "pw-1", "");
    struct Case
    {
        std::string name;
        const char* password;
        const char* repeat;
        const char* email;
        int status;
    };
    // A case that breaks several rules shows which check comes first. An empty password with the
    // repeat "a" gives 3 and an empty repeat gives 7, though both also differ from their
    // counterpart, which alone would give 8. The name with the zero byte gives 2 and not 10, so it
    // is not cut down to the taken name "vergeben".
    const Case cases[] = {
        {"", "a", "a", "e@x.de", 2},
        // Names with control characters would be shown as another name.
        {std::string("vergeben\0x", 10), "a", "a", "e@x.de", 2},
        {"neu\r\n", "a", "a", "e@x.de", 2},
        {"\x1b[31mneu", "a", "a", "e@x.de", 2},
        {"vergeben", "a", "a", "e@x.de", 10},
        {"neu", "", "a", "e@x.de", 3},
        {"neu", "a", "", "e@x.de", 7},
        {"neu", "a", "b", "e@x.de", 8},
        {"neu", "a", "a", "", 4},
        {"neu", "geheim", "geheim", "e@x.de", 11},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.status));
        const int before = count("thingwkuser");
        CThingWKUser u;
        u.Name = c.name;
        u.PlainPassword = c.password;
        u.PasswordRepeat = c.repeat;
        u.Email = c.email;
        // Register() takes no arguments, so the session id has to be in the object beforehand,
        // unlike with SaveAccount().
        u.SID = session("sessREGI");
        const int id = u.Register();
        EXPECT_EQ(u.RegisterStatus, c.status);
        // The entered values stay for the form to show again.
        EXPECT_EQ(u.Name, c.name);
        EXPECT_EQ(u.Email, c.email);
        // Status 11 is the one that creates an account. With the others the table must not grow
        // and the returned id must be 0.
        EXPECT_EQ(count("thingwkuser"), before + (c.status == 11 ? 1 : 0));
        EXPECT_EQ(id != 0, c.status == 11);
    }
    CThingWKUser login;
    EXPECT_TRUE(login.Login(session("sessREGI"), "neu", "geheim"));
}
TEST_F(ShopUser, InAServerProcessARefusedWriteIsOneLogLineAndAnAnswer)
{
    // Without a window layer the plain handler writes each message as one line.
    const MessageBoxHandler recording = SetMessageBoxHandler(nullptr);
    testing::internal::CaptureStderr();
    CThingWKUser u;
    u.Name = "neu";
    // 51 characters are more than the Email column accepts, which makes the save fail in the
    // record layer and not in a check of the shop's form.
    u.Email = std::string(51, 'e');
    const int id = u.SaveAccount(session("sessLOG1"), 0, 0);
    const std::string log = testing::internal::GetCapturedStderr();
    // The recording handler goes back in before the expectations, so later messages land in boxes
    // again even if one of them fails.
    SetMessageBoxHandler(recording);
    EXPECT_EQ(id, 0);
    // A password was needed for this new account, but a failed save must not hand one out, since
    // it would belong to nobody.
    EXPECT_EQ(u.NewPassword, "");
    EXPECT_EQ(count("thingwkuser"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("Email"), std::string::npos) << log;
}
TEST_F(ShopUser, AnOlderTableIsWidenedForTheHashAndTheLongerSessionIds)
{
    // The columns as they were before hashes and the program's own session ids.
    exec("ALTER TABLE thingwkuser MODIFY COLUMN Password VARCHAR(30) NOT NULL, MODIFY COLUMN SID VARCHAR(8) "
         "NOT NULL");
    exec("ALTER TABLE thingwk MODIFY COLUMN SID VARCHAR(8) NOT NULL");
    // Exists(1) is the call that brings the narrowed columns back to their present width. The same
    // call runs in SetUp(), where the tables are first made ready.
    ASSERT_EQ(CThingWKUser().Exists(1), 1);
    ASSERT_EQ(CThingWK().Exists(1), 1);
    EXPECT_EQ(columnType("thingwkuser", "Password"), "varchar(128)");
    EXPECT_EQ(columnType("thingwkuser", "SID"), "varchar(32)");
    EXPECT_EQ(columnType("thingwk", "SID"), "varchar(32)");
    customer("meier", "richtig-1", "");
    CThingWKUser u;
    EXPECT_TRUE(u.Login(session("sessWIDE"), "meier", "richtig-1"));
    // A session id cut to the former 8 characters would differ from the one in the object, so
    // equality shows that it was stored whole.
    EXPECT_EQ(value("SELECT SID FROM thingwkuser WHERE ID=" + std::to_string(u.ID)), u.GetSID());
}

TEST_F(ShopUser, AnAccountWithAClearPasswordOfOldLogsInOnceWithItAndKeepsOnlyTheHash)
{
    // Accounts written before the hashes, each with its password in the clear.
    exec("INSERT INTO thingwkuser (Name, Password, Email) VALUES ('alt', 'klar-Text1', 'alt@example.org'), "
         "('leer', '', 'leer@example.org')");
    const std::string id = value("SELECT ID FROM thingwkuser WHERE Name='alt'");
    const std::string wrong[] = {"", "klar-text1", "klar-Text1 ", "klar-Text"};
    for (const std::string& password : wrong)
    {
        CThingWKUser u;
        EXPECT_FALSE(u.Login(session("sessALT1"), "alt", password)) << password;
    }
    // Failed attempts must not convert the account. The clear text is replaced after a successful
    // login, as the next block shows.
    EXPECT_EQ(value("SELECT Password FROM thingwkuser WHERE ID=" + id), "klar-Text1");
    // An account without a stored password cannot be entered with an empty one, although the two
    // texts are equal.
    CThingWKUser none;
    EXPECT_FALSE(none.Login(session("sessALT1"), "leer", ""));

    CThingWKUser first;
    ASSERT_TRUE(first.Login(session("sessALT1"), "alt", "klar-Text1"));
    const std::string stored = value("SELECT Password FROM thingwkuser WHERE ID=" + id);
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u) << stored;
    EXPECT_EQ(rows("thingwkuser").find("klar-Text1"), std::string::npos);
    first.Logout();
    CThingWKUser again;
    // The second login is checked against the hash that the first one stored, so the user's
    // password goes on working after the change.
    EXPECT_TRUE(again.Login(session("sessALT2"), "alt", "klar-Text1"));
    EXPECT_FALSE(CThingWKUser().Login(session("sessALT2"), "alt", stored)) << "the hash is no password";
}
// Another desk stores into the account while a login runs, between the login's read of the user
// and its write: the login writes only its own columns over the user as read. The other desk's
// work stays; an account it deleted, or saved with a new password, logs nobody in, nothing is
// written and the session keeps its cart.
TEST_F(ShopUser, ALoginKeepsAnotherDesksWorkOnTheAccount)
{
    const std::string neu = HashShopPassword("neu-2");
    ASSERT_FALSE(neu.empty());
    struct Case
    {
        const char* name;
        std::string set; // the other desk's SET list; empty: it deletes the user
        bool angemeldet;
        const char* konto; // Email/IDAdr/LogedIn afterwards, "" when the user is gone
        // Tells whose password is stored afterwards. A new password alone does not stop the login,
        // whereas one that comes with a new SID does, because SID is a column the login writes
        // itself and it no longer holds what was read.
        bool neuesPasswort;
    } const cases[] = {
        {"address and mail", "Email='neu@example.org', IDAdr=77", true, "neu@example.org/77/1", false},
        {"password", "Password='" + neu + "'", true, "meier@example.org/0/1", true},
        {"account saved in another session with a new password",
         "Password='" + neu + "', SID='" + session("sessSAVE") + "'", false, "meier@example.org/0/0", true},
        {"deleted", "", false, "", false},
    };
    const unsigned axe = article("Axt", 5.0, 100);
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // The user is registered anew for each case under the same name, so the former row has to
        // go first.
        exec("DELETE FROM thingwkuser");
        const unsigned id = customer("meier", "richtig-1", "");
        const std::string label = "sessDSK" + std::to_string(n++);
        fill(label, {{axe, 1}});
        const std::string where = " FROM thingwkuser WHERE ID=" + std::to_string(id);
        kvtest::AenderungDazwischen dazwischen(
            databaseName(), connection(),
            {c.set.empty() ? "DELETE" + where
                           : "UPDATE thingwkuser SET " + c.set + " WHERE ID=" + std::to_string(id)},
            kUserWrite);
        ASSERT_TRUE(dazwischen.Bereit()) << dazwischen.Fehler();

        CThingWKUser u;
        const bool angemeldet = u.Login(session(label), "meier", "richtig-1");
        // Confirms that the login really ran into the other desk's change. Otherwise the outcome
        // would say nothing about overlapping writes.
        EXPECT_TRUE(dazwischen.Abwarten()) << "the login's write was to follow the other desk's";
        EXPECT_EQ(angemeldet, c.angemeldet);
        EXPECT_EQ(value("SELECT IFNULL(MAX(CONCAT_WS('/', Email, IDAdr, LogedIn)), '')" + where), c.konto);
        // An empty expectation means that the user was deleted, so there is no stored password to
        // check.
        if (*c.konto)
        {
            EXPECT_EQ(CheckShopPassword(value("SELECT Password" + where), "neu-2"), c.neuesPasswort);
        }
        CThingWK cart;
        if (c.angemeldet)
        {
            EXPECT_EQ(value("SELECT SID" + where), u.GetSID());
            // A successful login takes the cart to the issued id. In the refused cases it must
            // still be found under the id the session came with.
            EXPECT_EQ(cart.GetQuantity(u.GetSID(), int(axe)), 1);
        }
        else
        {
            EXPECT_EQ(u.ID, 0u);
            EXPECT_EQ(cart.GetQuantity(session(label), int(axe)), 1) << "the session keeps its cart";
        }
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    }
}

// A logout or a request's activity writes only its own columns over the user as the request read
// it: another desk's work on the account stays, another request's activity does not stop the
// logout, and a user deleted meanwhile is not written again. Nobody is told.
TEST_F(ShopUser, LogoutAndActivityKeepAnotherDesksWorkOnTheAccount)
{
    clockAt(1'800'000'000);
    // The other desk's changes are functions on its own copy of the user. Their ASSERT ends just
    // the function itself, not the test around it.
    const std::function<void(CThingWKUser&)> mail = [](CThingWKUser& u) {
        u.Email = "neu@example.org";
        ASSERT_EQ(u.UpdateChanged(), 1);
    };
    // Between this request's read and its write, each a minute apart.
    const std::function<void(CThingWKUser&)> activity = [this](CThingWKUser& u) {
        advance(60);
        // The activity is stamped 60 seconds after the read and this request writes another 60
        // seconds later. The three times differ, so a clash over the activity columns would show
        // if they were compared.
        u.LastActivity.Now();
        advance(60);
        ASSERT_EQ(u.UpdateChanged(), 1);
    };
    const std::function<void(CThingWKUser&)> deleted = [](CThingWKUser& u) { ASSERT_EQ(u.QuickDelete(), 1); };
    struct Case
    {
        const char* name;
        bool logout; // else the request's activity
        std::function<void(CThingWKUser&)> andererPlatz;
        const char* danach; // Email/LogedIn, "" when the user is gone
    } const cases[] = {
        {"logout, mail changed", true, mail, "neu@example.org/0"},
        {"logout, another request's activity", true, activity, "meier@example.org/0"},
        {"logout, deleted", true, deleted, ""},
        {"activity, mail changed", false, mail, "neu@example.org/1"},
        {"activity, deleted", false, deleted, ""},
    };
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        boxes.clear();
        exec("DELETE FROM thingwkuser");
        const std::string label = "sessOUT" + std::to_string(n++);
        const unsigned id = customer("meier", "richtig-1", label);
        CThingWKUser u;
        ASSERT_NE(u.FindBySID(session(label)), 0);
        CThingWKUser dort;
        // Both sides have read the same state before either writes, which is what makes this
        // request's copy outdated. The writes then follow one another, so no waiting on a row lock
        // is involved here, unlike in the login test.
        ASSERT_TRUE(zweiter.Lesen(dort, id));
        c.andererPlatz(dort);

        if (c.logout)
            u.Logout();
        else
            u.UpdateActivity();
        EXPECT_EQ(value("SELECT IFNULL(MAX(CONCAT_WS('/', Email, LogedIn)), '') FROM thingwkuser WHERE ID=" +
                        std::to_string(id)),
                  c.danach);
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    }
}

// An account save writes only its own columns over the user as it read him: another desk's work
// in the other columns stays, another request's activity does not stop the save, and an account
// deleted or changed in the same columns meanwhile is refused, not overwritten. Nobody is told.
TEST_F(ShopUser, SaveAccountKeepsAnotherDesksWorkOnTheAccount)
{
    clockAt(1'800'000'000);
    const std::string neu = HashShopPassword("neu-2");
    ASSERT_FALSE(neu.empty());
    // Another request's activity a minute after the read; the save comes a minute later still.
    CThingWKUser anfrage;
    advance(60);
    anfrage.LastActivity.Now();
    // Literal() yields the value as it is written in an SQL statement, quotes included, so it can
    // be put into the other desk's SET list unchanged.
    const std::string aktivDatum = anfrage.Literal(*anfrage.GetFeld("LastActivityDate"));
    const std::string aktivZeit = anfrage.Literal(*anfrage.GetFeld("LastActivityTime"));
    advance(60);
    CThingWKUser speichern;
    speichern.LastActivity.Now();
    // The time expected from the save, 120 seconds after the start. It is prepared here and
    // compared after the cases that go through.
    const std::string gespeichertZeit = speichern.Literal(*speichern.GetFeld("LastActivityTime"));
    struct Case
    {
        const char* name;
        std::string set; // the other desk's SET list; empty: it deletes the user
        // Depends on which columns the other desk touched. The payer id is not among those the
        // save writes, so both changes stand. An address or password is, so the save is refused
        // and the other desk's value remains, as with IDAdr 77 against the 5 of this request.
        bool gespeichert;
        const char* konto;    // Email/IDAdr/IDAdrL/PayPal_PAYERID afterwards, "" when the user is gone
        const char* passwort; // the password stored afterwards
    } const cases[] = {
        {"payer id", "PayPal_PAYERID='PAYER123'", true, "mein@example.org/5/6/PAYER123", "mein-3"},
        {"another request's activity",
         "LastActivityDate=" + aktivDatum + ", LastActivityTime=" + aktivZeit + ", PayPal_PAYERID='PAYER123'",
         true, "mein@example.org/5/6/PAYER123", "mein-3"},
        {"address", "IDAdr=77", false, "meier@example.org/77/0/", "richtig-1"},
        {"password", "Password='" + neu + "'", false, "meier@example.org/0/0/", "neu-2"},
        {"deleted", "", false, "", ""},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        boxes.clear();
        exec("DELETE FROM thingwkuser");
        // The loop moves the clock 120 seconds per case, so it is set back to the start. Otherwise
        // the times prepared above would not match from the second case on.
        clockAt(1'800'000'000);
        const std::string label = "sessACC" + std::to_string(n++);
        const unsigned id = customer("meier", "richtig-1", label);
        const std::string where = " FROM thingwkuser WHERE ID=" + std::to_string(id);
        CThingWKUser u;
        // The user is loaded before the other desk's change is set up, so the save works from the
        // older state.
        ASSERT_EQ(u.FindBySID(session(label)), int(id));
        kvtest::AenderungDazwischen dazwischen(
            databaseName(), connection(),
            {c.set.empty() ? "DELETE" + where
                           : "UPDATE thingwkuser SET " + c.set + " WHERE ID=" + std::to_string(id)},
            kUserWrite);
        ASSERT_TRUE(dazwischen.Bereit()) << dazwischen.Fehler();

        advance(120);
        u.Email = "mein@example.org";
        u.PlainPassword = "mein-3";
        const int saved = u.SaveAccount(session(label), 5, 6);
        EXPECT_TRUE(dazwischen.Abwarten()) << "the save's write was to follow the other desk's";
        EXPECT_EQ(saved, c.gespeichert ? int(id) : 0);
        // The password came from the caller, so none is made up, whether the save succeeds or not.
        EXPECT_EQ(u.NewPassword, "");
        EXPECT_EQ(
            value("SELECT IFNULL(MAX(CONCAT_WS('/', Email, IDAdr, IDAdrL, PayPal_PAYERID)), '')" + where),
            c.konto);
        if (*c.konto)
        {
            EXPECT_TRUE(CheckShopPassword(value("SELECT Password" + where), c.passwort));
            EXPECT_EQ(value("SELECT SID" + where), session(label)) << "the session stays the user's";
        }
        if (c.gespeichert)
        {
            // The stored time is the save's own and not the other request's, which lies 60 seconds
            // earlier. The quotes are added because the prepared literal carries them.
            EXPECT_EQ("'" + value("SELECT LastActivityTime" + where) + "'", gespeichertZeit);
        }
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    }
}

// The time-out's sweep looks at each user under the row's lock: a request of the user that stores
// its activity while the sweep looks keeps the login alive and its activity.
TEST_F(ShopUser, AUserActiveWhileTheSweepLooksStaysLoggedIn)
{
    clockAt(1'800'000'000);
    const unsigned id = customer("meier", "richtig-1", "sessSWEP");
    // One second past the limit, so by the state stored so far the sweep would have to log this
    // user out.
    advance(CThingWKUser::kIdleSeconds + 1);
    // This object is never saved. It serves to write the present time in the form the columns
    // expect.
    CThingWKUser jetzt;
    jetzt.LastActivity.Now();
    const std::string datum = jetzt.Literal(*jetzt.GetFeld("LastActivityDate"));
    const std::string zeit = jetzt.Literal(*jetzt.GetFeld("LastActivityTime"));
    const std::string where = " FROM thingwkuser WHERE ID=" + std::to_string(id);
    kvtest::AenderungDazwischen anfrage(databaseName(), connection(),
                                        {"UPDATE thingwkuser SET LastActivityDate=" + datum +
                                         ", LastActivityTime=" + zeit + " WHERE ID=" + std::to_string(id)},
                                        kUserWrite);
    ASSERT_TRUE(anfrage.Bereit()) << anfrage.Fehler();
    CThingWKUser().LogoutIdleUsers();
    // The sweep has to have waited for the request's row. A sweep that decided on what it read
    // before the wait would still see the old activity and clear LogedIn.
    EXPECT_TRUE(anfrage.Abwarten()) << "the sweep was to wait for the request";
    EXPECT_EQ(value("SELECT LogedIn" + where), "1");
    CThingWKUser live;
    ASSERT_NE(live.FindBySID(session("sessSWEP")), 0);
    // The flag alone could be left over from the login. A live login also needs the new activity
    // time, so this shows that the sweep did not write the old one back.
    EXPECT_TRUE(live.HasLiveLogin());
}
} // namespace
