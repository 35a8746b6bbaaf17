// Eight desks adding films at once: on a "Neue Kassette" (the number proposed when the dialog
// opens, stored later) or on a cassette that exists. Every new cassette gets a number of its own.
#include "core/tests/ConcurrentClients.h"
#include "core/tests/CoreDb.h"
#include "family/kvdata/records/Video.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr int kDesks = 8;
constexpr int kFilme = 12;
constexpr int kAlteKassetten = 5;

class VideoConcurrent : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int k = 1; k <= kAlteKassetten; ++k)
        {
            CVideo v;
            ASSERT_EQ(v.Exists(1), 1);
            v.IDKassette = k;
            v.Titel = "Alt " + std::to_string(k);
            v.MinutenGesamt = 240;
            ASSERT_NE(v.QuickInsert(), 0u);
        }
    }
};

void arbeitsplatz(kvtest::ClientContext& c)
{
    for (int n = 0; n < kFilme; ++n)
    {
        CVideo film;
        film.Titel = (c.random(0, 2) ? "N" : "A") + std::to_string(c.index) + "-" + std::to_string(n);
        if (film.Titel[0] == 'A')
        {
            // "Hinzufügen..." with a cassette typed in.
            film.IDKassette = c.random(1, kAlteKassetten);
            if (!film.Insert())
                c.fail(film.Titel + " not stored");
            continue;
        }
        // The dialog proposes a number when it opens; the desk stores the film a moment later.
        const int vorgeschlagen = film.NewKassette();
        for (int pause = c.random(0, 3); pause > 0; --pause)
            CVideo().NewKassette();
        if (!film.InsertAufNeueKassette())
        {
            c.fail(film.Titel + " not stored");
            continue;
        }
        if (film.IDKassette < vorgeschlagen)
            c.fail(film.Titel + " got cassette " + std::to_string(film.IDKassette) + " below the proposed " +
                   std::to_string(vorgeschlagen));
        CVideo gespeichert;
        if (!gespeichert.Seek(int(film.ID)) || gespeichert.IDKassette != film.IDKassette)
            c.fail(film.Titel + ": the record names another cassette than the row");
    }
}
} // namespace

TEST_F(VideoConcurrent, EveryNewCassetteGetsANumberOfItsOwn)
{
    const unsigned seed = kvtest::runSeed();
    const kvtest::ClientsResult result = kvtest::runClients(databaseName(), kDesks, seed, arbeitsplatz);
    EXPECT_TRUE(result.faults.empty()) << "seed " << seed << ::testing::PrintToString(result.faults);
    EXPECT_TRUE(result.boxes.empty()) << "seed " << seed << ::testing::PrintToString(result.boxes);
    // Each film on a new cassette is alone on it, and no new cassette took an old number.
    EXPECT_EQ(value("SELECT IFNULL(GROUP_CONCAT(IDKassette), '') FROM (SELECT IDKassette FROM video GROUP BY "
                    "IDKassette HAVING SUM(Titel LIKE 'N%') > 0 AND COUNT(*) > 1) d"),
              "")
        << "seed " << seed;
    EXPECT_EQ(value("SELECT COUNT(*) FROM video WHERE Titel LIKE 'N%' AND IDKassette <= " +
                    std::to_string(kAlteKassetten)),
              "0")
        << "seed " << seed;
    EXPECT_EQ(value("SELECT COUNT(*) FROM video"), std::to_string(kAlteKassetten + kDesks * kFilme))
        << "seed " << seed;
}
