// Desks of one office editing one catalogue entry at once, each in fields of its own: an entry's
// store writes only what that desk changed, so no desk's fields are put back by another's.
#include "core/tests/ConcurrentClients.h"
#include "things/catalogue/tests/ThingsDb.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace
{
class ThingConcurrentDbTest : public ThingsDbTest
{
};
} // namespace

TEST_F(ThingConcurrentDbTest, DesksStoringTheirOwnFieldsOfOneEntryKeepEachOthersWork)
{
    constexpr int kDesks = 3;
    constexpr int kRunden = 15;
    const char* const spalten[kDesks] = {"Lager", "Regal", "Fach"};
    const unsigned id = entry("Stuhl");
    const unsigned seed = kvtest::runSeed();
    const kvtest::ClientsResult result = kvtest::runOwnColumnDesks<CThing>(
        databaseName(), kDesks, seed, kRunden, [id](CThing& t) { return t.Seek(int(id)) == 1; },
        [](CThing& t, int desk, int wert) {
            std::string& feld = desk == 0 ? t.Lager : desk == 1 ? t.Regal : t.Fach;
            feld = std::to_string(wert);
        },
        [](CThing& t) { return t.Save(); });
    EXPECT_TRUE(result.faults.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.faults);
    EXPECT_TRUE(result.boxes.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.boxes);
    for (int desk = 0; desk < kDesks; ++desk)
        EXPECT_EQ(value(std::string("SELECT ") + spalten[desk] + " FROM things WHERE ID=" + std::to_string(id)),
                  std::to_string(kvtest::ownedValue(desk, kRunden - 1)))
            << spalten[desk] << ", seed " << seed;
    EXPECT_EQ(wordsOf(id), "Stuhl") << "seed " << seed;
}

namespace
{
// The rows of a statement's first column on the connection; empty when it failed.
std::string firstOf(MYSQL* c, const std::string& sql)
{
    std::string text;
    if (mysql_query(c, sql.c_str()) == 0)
        if (MYSQL_RES* res = mysql_store_result(c))
        {
            if (MYSQL_ROW row = mysql_fetch_row(res))
                text = row[0] ? row[0] : "";
            mysql_free_result(res);
        }
    return text;
}
} // namespace

// Another desk holds the entry's index rows and then asks for the entry's row, which this desk's
// store has locked: the server ends this desk's store, the lighter unit, as a deadlock's victim.
// The store runs again from the entry as read and goes through; the user hears of nothing.
TEST_F(ThingConcurrentDbTest, AStoreEndedAsADeadlocksVictimRunsAgainWithItsWords)
{
    const unsigned id = entry("Stuhl");
    CThing t;
    ASSERT_EQ(t.Seek(int(id)), 1);
    MYSQL* andere = kvtest::connectTestServer(databaseName());
    ASSERT_NE(andere, nullptr);
    ASSERT_EQ(mysql_query(andere, "START TRANSACTION"), 0);
    // Rows of its own make the other desk's unit the heavier one, so the server picks this desk's.
    std::string viele = "INSERT INTO thingswords (IDThing, IDWord) VALUES (999999, 1)";
    for (int i = 2; i <= 300; ++i)
        viele += ",(999999," + std::to_string(i) + ")";
    ASSERT_EQ(mysql_query(andere, viele.c_str()), 0) << mysql_error(andere);
    ASSERT_EQ(firstOf(andere, "SELECT COUNT(*) FROM thingswords WHERE IDThing=" + std::to_string(id) +
                                  " FOR UPDATE"),
              "1");
    // This desk's delete of the index rows has begun: the entry's row is locked by then. (The
    // server's list of threads, not its transaction table, which it serves from a cache as long
    // as it is read more often than ten times a second.)
    const std::string wartet = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID<>CONNECTION_ID() AND "
                               "INFO LIKE 'DELETE FROM `" +
                               databaseName() + "`.`thingswords`%'";
    std::atomic<bool> zyklus{false};
    std::string fehler;
    std::thread andererPlatz([&] {
        // Once this desk deletes the index rows, the other desk asks for the entry's row.
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (firstOf(andere, wartet) != "1")
        {
            if (std::chrono::steady_clock::now() > bis)
            {
                fehler = "this desk never deleted the index rows; the server's threads: " +
                         firstOf(andere, "SELECT GROUP_CONCAT(CONCAT_WS(' ', ID, STATE, INFO) SEPARATOR '; ') FROM "
                                         "information_schema.PROCESSLIST WHERE DB='" +
                                             databaseName() + "'");
                mysql_query(andere, "ROLLBACK");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const std::string zeile = "SELECT ID FROM things WHERE ID=" + std::to_string(id) + " FOR UPDATE";
        zyklus = mysql_query(andere, zeile.c_str()) == 0;
        if (MYSQL_RES* res = mysql_store_result(andere))
            mysql_free_result(res);
        mysql_query(andere, "ROLLBACK");
    });
    t.Name = "Hocker";
    const int gespeichert = t.Save();
    andererPlatz.join();
    mysql_close(andere);
    ASSERT_TRUE(fehler.empty()) << fehler;
    EXPECT_TRUE(zyklus) << "the other desk was to get the row once this desk's store was ended";
    EXPECT_EQ(gespeichert, 1);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(value("SELECT Name FROM things WHERE ID=" + std::to_string(id)), "Hocker");
    EXPECT_EQ(wordsOf(id), "Hocker");
    EXPECT_EQ(t.Name, "Hocker");
    EXPECT_EQ(count("thingswords WHERE IDThing=999999"), 0);
}
