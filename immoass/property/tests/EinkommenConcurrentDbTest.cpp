// Desks of one office editing one year's income of a buyer at once, each in a field of its own:
// the year's store writes only what that desk changed, so no desk's field is put back by another's.
#include "core/Escape.h"
#include "core/tests/ConcurrentClients.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/Einkommen.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class EinkommenConcurrentDbTest : public CoreDbTest
{
};
} // namespace

TEST_F(EinkommenConcurrentDbTest, DesksStoringTheirOwnFieldsOfOneYearKeepEachOthersWork)
{
    constexpr int kDesks = 3;
    constexpr int kRunden = 15;
    constexpr unsigned kAdresse = 7;
    ASSERT_EQ(CEinkommen().Exists(1), 1);
    CEinkommen start;
    start.IDAdr = kAdresse;
    start.Jahr = 2025;
    start.Einkommen = 40000;
    ASSERT_NE(start.Insert(), 0);
    const unsigned seed = kvtest::runSeed();
    const kvtest::ClientsResult result = kvtest::runOwnColumnDesks<CEinkommen>(
        databaseName(), kDesks, seed, kRunden,
        [](CEinkommen& e) { return e.GetFirstEinkommen(kAdresse) != 0; },
        [](CEinkommen& e, int desk, int wert) {
            if (desk == 0)
                e.Einkommen = wert;
            else if (desk == 1)
                e.IndexProzent = wert / 100.0;
            else
                e.SteuerTabelle = wert % 3;
        },
        [](CEinkommen& e) { return e.Save(); });
    EXPECT_TRUE(result.faults.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.faults);
    EXPECT_TRUE(result.boxes.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.boxes);
    const int letzte = kRunden - 1;
    EXPECT_EQ(value("SELECT CONCAT_WS('|', Einkommen, IndexProzent, SteuerTabelle, Jahr) FROM einkommen"),
              std::to_string(kvtest::ownedValue(0, letzte)) + ".00|" +
                  Format("%.2f", kvtest::ownedValue(1, letzte) / 100.0) + "|" +
                  std::to_string(kvtest::ownedValue(2, letzte) % 3) + "|2025")
        << "seed " << seed;
}
