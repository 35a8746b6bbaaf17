// The shop server's account requests: login and logout, the cart handed between session and
// user, the time-out, administrators, unique names, the account save with its hash, and
// names and ids that can match nobody.
#include "ShopDb.h"

#include <algorithm>
#include <regex>

namespace
{
class ShopUser : public ShopDbTest
{
};

TEST_F(ShopUser, AWrongPasswordReturnsFalseAndChangesNoRow)
{
    customer("meier", "richtig-1", "");
    const std::string before = rows("thingwkuser") + rows("thingwk");
    const std::string wrong[] = {"falsch", "", "richtig-", "richtig-1 ", "RICHTIG-1"};
    for (const std::string& password : wrong)
    {
        CThingWKUser u;
        EXPECT_FALSE(u.Login("sessLOGN", "meier", password)) << password;
        EXPECT_EQ(u.ID, 0u);
        EXPECT_EQ(u.Name, "");
    }
    EXPECT_EQ(rows("thingwkuser") + rows("thingwk"), before);
    CThingWKUser u;
    EXPECT_TRUE(u.Login("sessLOGN", "meier", "richtig-1"));
    EXPECT_TRUE(u.IsLoggedIn());
    EXPECT_EQ(value("SELECT SID FROM thingwkuser WHERE Name='meier'"), "sessLOGN");
}

TEST_F(ShopUser, HostileNamesAndIdsLogNobodyInAndMatchNothing)
{
    customer("meier", "richtig-1", "");
    const std::string before = rows("thingwkuser");
    const std::string hostile[] = {
        "' OR 1=1 -- ",     "meier' -- ", "%", "me%", std::string(10000, 'x'), std::string("meier\0", 6),
        "' OR Name LIKE '%"};
    for (const std::string& text : hostile)
    {
        CThingWKUser u;
        EXPECT_FALSE(u.Login("sessHOST", text, "richtig-1"));
        EXPECT_FALSE(u.Login("sessHOST", text, "' OR 1=1 -- "));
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
    exec("UPDATE thingwkuser SET PayPal_PAYERID='PAYER123' WHERE ID=" + std::to_string(id));
    CThingWKUser u;
    EXPECT_EQ(u.FindByName("meier"), int(id));
    EXPECT_EQ(u.FindByEmail("meier@example.org"), int(id));
    EXPECT_EQ(u.FindByPayPalPayerID("PAYER123"), int(id));
    EXPECT_EQ(u.FindBySID("sessLOOK"), int(id));
    EXPECT_EQ(u.FindByName(""), 0);
    EXPECT_EQ(u.ID, 0u);
}

TEST_F(ShopUser, ASessionCartWithLinesBecomesTheUsersLastCart)
{
    const unsigned axe = article("Axt", 5.0, 100);
    const unsigned id = customer("meier", "richtig-1", "");
    fill("sessCART", {{axe, 2}});
    const std::string cart = value("SELECT ID FROM thingwk WHERE SID='sessCART'");
    CThingWKUser u;
    ASSERT_TRUE(u.Login("sessCART", "meier", "richtig-1"));
    EXPECT_EQ(value("SELECT IDLastWK FROM thingwkuser WHERE ID=" + std::to_string(id)), cart);
    EXPECT_EQ(value("SELECT SID FROM thingwk WHERE ID=" + cart), "sessCART");
}

TEST_F(ShopUser, TheLastCartFollowsTheUserIntoANewSession)
{
    const unsigned axe = article("Axt", 5.0, 100);
    const unsigned id = customer("meier", "richtig-1", "");
    fill("sessOLD1", {{axe, 3}});
    CThingWKUser first;
    ASSERT_TRUE(first.Login("sessOLD1", "meier", "richtig-1"));
    first.Logout();
    // An empty cart of the new session gives way to the last one.
    CThingWK empty;
    empty.OpenForSession("sessNEW1");
    CThingWKUser again;
    ASSERT_TRUE(again.Login("sessNEW1", "meier", "richtig-1"));
    const std::string last = value("SELECT IDLastWK FROM thingwkuser WHERE ID=" + std::to_string(id));
    EXPECT_EQ(value("SELECT SID FROM thingwk WHERE ID=" + last), "sessNEW1");
    EXPECT_EQ(value("SELECT SID FROM thingwk WHERE ID=" + std::to_string(empty.ID)), "");
    CThingWK cart;
    EXPECT_EQ(cart.GetQuantity("sessNEW1", int(axe)), 3);
}

TEST_F(ShopUser, IdleLoginsLapseAfterTheTimeOutAndKeepTheirSession)
{
    clockAt(1'800'000'000);
    const unsigned id = customer("meier", "richtig-1", "sessIDLE");
    const std::string where = " FROM thingwkuser WHERE ID=" + std::to_string(id);
    CThingWKUser sweeper;
    advance(1800);
    sweeper.LogoutIdleUsers();
    EXPECT_EQ(value("SELECT LogedIn" + where), "1");
    CThingWKUser live;
    live.FindBySID("sessIDLE");
    EXPECT_TRUE(live.HasLiveLogin());
    advance(1);
    EXPECT_FALSE(live.HasLiveLogin());
    sweeper.LogoutIdleUsers();
    EXPECT_EQ(value("SELECT LogedIn" + where), "0");
    EXPECT_EQ(value("SELECT SID" + where), "sessIDLE");
    // A request keeps a login alive.
    CThingWKUser back;
    ASSERT_TRUE(back.Login("sessIDLE", "meier", "richtig-1"));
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
    ASSERT_NE(u.FindBySID("sessOUT2"), 0);
    u.Logout();
    EXPECT_EQ(u.ID, 0u);
    EXPECT_EQ(value("SELECT CONCAT(LogedIn, SID) FROM thingwkuser WHERE ID=" + std::to_string(id)),
              "0sessOUT2");
    const std::string before = rows("thingwkuser");
    u.Logout();
    u.UpdateActivity();
    EXPECT_EQ(rows("thingwkuser"), before);
}

TEST_F(ShopUser, AnAdministratorIsOneOnlyWhileLoggedIn)
{
    const unsigned id = customer("chef", "richtig-1", "sessADMN");
    customer("kunde", "richtig-2", "sessKUND");
    exec("INSERT INTO thingadmin (IDParent) VALUES (" + std::to_string(id) + ")");
    CThingWKUser admin;
    ASSERT_NE(admin.FindBySID("sessADMN"), 0);
    EXPECT_TRUE(admin.IsAdmin());
    CThingWKUser other;
    ASSERT_NE(other.FindBySID("sessKUND"), 0);
    EXPECT_FALSE(other.IsAdmin());
    exec("UPDATE thingwkuser SET LogedIn=0 WHERE ID=" + std::to_string(id));
    admin.FindBySID("sessADMN");
    EXPECT_FALSE(admin.IsAdmin());
}

TEST_F(ShopUser, UniqueNamesTakeTheFirstFreeNumberWithinTheColumn)
{
    customer("Meier1", "pw-1", "");
    customer("Meier2", "pw-2", "");
    CThingWKUser u;
    std::string name = "Meier";
    u.MakeUniqueName(name);
    EXPECT_EQ(name, "Meier3");
    name = "Kunde";
    u.MakeUniqueName(name);
    EXPECT_EQ(name, "Kunde1");
    // A base of the column's full width gives way to the number, by whole characters.
    const std::string base = "Ä" + std::string(29, 'b');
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
    exec("SET GLOBAL general_log=1");
    CThingWKUser u;
    u.Name = "neu";
    u.Email = "neu@example.org";
    const int id = u.SaveAccount("sessSAVE", 0, 0);
    ASSERT_NE(id, 0);
    const std::string made = u.NewPassword;
    CThingWKUser chosen;
    chosen.Name = "gewaehlt";
    chosen.Email = "g@example.org";
    chosen.PlainPassword = "Mein-Kennwort-42";
    ASSERT_NE(chosen.SaveAccount("sessSAV2", 0, 0), 0);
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
    EXPECT_NE(value("SELECT COUNT(*) FROM mysql.general_log WHERE thread_id=" + thread +
                    " AND argument LIKE 'INSERT%thingwkuser%'"),
              "0");
    EXPECT_NE(value("SELECT RegDate FROM thingwkuser WHERE ID=" + std::to_string(id)), "0000-00-00");

    CThingWKUser login;
    EXPECT_TRUE(login.Login("sessSAVE", "neu", made));
    CThingWKUser login2;
    EXPECT_TRUE(login2.Login("sessSAV2", "gewaehlt", "Mein-Kennwort-42"));

    // Saving again keeps the password and the registration time, and makes none.
    const std::string reg =
        value("SELECT CONCAT(RegDate, RegTime, Password) FROM thingwkuser WHERE ID=" + std::to_string(id));
    login.Email = "anders@example.org";
    EXPECT_EQ(login.SaveAccount("sessSAVE", 5, 6), id);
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
        const char* name;
        const char* password;
        const char* repeat;
        const char* email;
        int status;
    };
    const Case cases[] = {
        {"", "a", "a", "e@x.de", 2},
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
        u.SID = "sessREGI";
        const int id = u.Register();
        EXPECT_EQ(u.RegisterStatus, c.status);
        // The entered values stay for the form to show again.
        EXPECT_EQ(u.Name, c.name);
        EXPECT_EQ(u.Email, c.email);
        EXPECT_EQ(count("thingwkuser"), before + (c.status == 11 ? 1 : 0));
        EXPECT_EQ(id != 0, c.status == 11);
    }
    CThingWKUser login;
    EXPECT_TRUE(login.Login("sessREGI", "neu", "geheim"));
}
TEST_F(ShopUser, InAServerProcessARefusedWriteIsOneLogLineAndAnAnswer)
{
    // Without a window layer the plain handler writes each message as one line.
    const MessageBoxHandler recording = SetMessageBoxHandler(nullptr);
    testing::internal::CaptureStderr();
    CThingWKUser u;
    u.Name = "neu";
    u.Email = std::string(51, 'e');
    const int id = u.SaveAccount("sessLOG1", 0, 0);
    const std::string log = testing::internal::GetCapturedStderr();
    SetMessageBoxHandler(recording);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(u.NewPassword, "");
    EXPECT_EQ(count("thingwkuser"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("Email"), std::string::npos) << log;
}
TEST_F(ShopUser, AnOlderNarrowPasswordColumnIsWidenedForTheHash)
{
    exec("ALTER TABLE thingwkuser MODIFY COLUMN Password VARCHAR(30) NOT NULL");
    ASSERT_EQ(CThingWKUser().Exists(1), 1);
    EXPECT_EQ(columnType("thingwkuser", "Password"), "varchar(128)");
    customer("meier", "richtig-1", "");
    CThingWKUser u;
    EXPECT_TRUE(u.Login("sessWIDE", "meier", "richtig-1"));
}
} // namespace
