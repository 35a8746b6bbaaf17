// Desks of one office editing one catalogue entry at once, each in fields of its own: an entry's
// store writes only what that desk changed, so no desk's fields are put back by another's.
#include "core/tests/ConcurrentClients.h"
#include "things/records/tests/ThingsDb.h"

#include <gtest/gtest.h>

#include <string>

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
