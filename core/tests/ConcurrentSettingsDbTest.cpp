// Settings written by several desks at once, as every session does when it ends: each key keeps
// one row, holding one of the values written, and no desk sees an error.
#include "ConcurrentClients.h"
#include "CoreDb.h"
#include "core/Global.h"
#include "core/UserVal.h"

#include <gtest/gtest.h>

#include <set>

class ConcurrentSettings : public CoreDbTest
{
};

TEST_F(ConcurrentSettings, DesksSavingTheSameNewKeysLeaveOneRowPerKeyAndNoError)
{
    ASSERT_EQ(CGlobal(0).Exists(1), 1);
    ASSERT_EQ(CUserVal(0).Exists(1), 1);
    const unsigned seed = kvtest::runSeed();
    constexpr int kClients = 8;
    constexpr int kKeys = 12;
    const kvtest::ClientsResult result = kvtest::runClients(databaseName(), kClients, seed, [](kvtest::ClientContext& c) {
        for (int round = 0; round < 3 * kKeys; ++round)
        {
            const std::string key = "FENSTER Breite " + std::to_string(c.random(0, kKeys - 1));
            CGlobal(0).Set(key, 100 * (c.index + 1) + round);
            CUserVal(7).Set(key, std::string("Benutzer ") + std::to_string(c.index));
        }
    });
    EXPECT_TRUE(result.faults.empty()) << ::testing::PrintToString(result.faults);
    EXPECT_TRUE(result.boxes.empty()) << ::testing::PrintToString(result.boxes);
    for (const char* table : {"global", "userval"})
        EXPECT_EQ(value(std::string("SELECT COUNT(*) FROM (SELECT Wert FROM ") + table +
                        " GROUP BY Wert, IDOwner HAVING COUNT(*) > 1) d"),
                  "0")
            << table;
    EXPECT_EQ(value("SELECT COUNT(*) FROM global WHERE Zahl < 100 OR Zahl IS NULL"), "0")
        << "every row holds a value one desk wrote";
}
