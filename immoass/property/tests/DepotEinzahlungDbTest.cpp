/*
 * Checks in a test database how a property's deposits are stored, summed per year, used to suggest
 * the next year, and brought back from an offer's copy. The fixture first makes sure that the
 * table is there, and zeile writes the rows. The tests then ask the record's own methods or
 * compare plain SQL results. Rows are told apart by property and by kind, monthly or one-off, so
 * several tests add rows of another property that must not influence the result.
 */
#include "core/tests/CoreDb.h"
#include "immoass/property/DepotEinzahlung.h"
#include "immoass/property/DepotEinzahlungAngebot.h"
#include "immoass/property/Immobilie.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
class DepotEinzahlungDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // An ASSERT or skip in the base SetUp leaves only that function, so the state has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A fatal failure in SetUp keeps the test body from running, so no test works without the
        // table.
        ASSERT_EQ(CDepotEinzahlung().Exists(1), 1);
    }
    // Writes one row through a fresh record, so no field is carried over from the row before. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    void zeile(unsigned immobilie, int art, int jahr, double betrag)
    {
        CDepotEinzahlung d;
        d.IDImmobilie = immobilie;
        d.MonatlichEinmalig = art;
        d.Jahr = jahr;
        d.Betrag = betrag;
        ASSERT_NE(d.Insert(), 0);
    }
};
} // namespace

TEST_F(DepotEinzahlungDbTest, TableHasTheColumnsInOrder)
{
    // Joining the columns by their position puts order, names and types into one comparison.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(COLUMN_NAME, ' ', COLUMN_TYPE) ORDER BY ORDINAL_POSITION) "
                    "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
                    databaseName() + "' AND TABLE_NAME='depoteinzahlungen'"),
              "ID int(11),IDImmobilie int(10),MonatlichEinmalig int(1),Jahr int(4),Betrag double(12,2)");
    CDepotEinzahlung leer;
    EXPECT_EQ(leer.ID, 0u);
    EXPECT_EQ(leer.IDImmobilie, 0u);
    EXPECT_EQ(leer.MonatlichEinmalig, 0);
    EXPECT_EQ(leer.Jahr, 0);
    EXPECT_EQ(leer.Betrag.value, 0.0);
}

// A monthly amount holds from its year until a later row replaces it and is returned for twelve
// months: 100 gives 1200 from 2020 to 2022, 150 gives 1800 from 2023 on. A one-off amount counts
// in its own year only, so 5000.5 appears in 2024 and is gone in 2025.
TEST_F(DepotEinzahlungDbTest, YearlyAmountsOfMonthlyAndOneOffDeposits)
{
    zeile(5, CDepotEinzahlung::kMonatlich, 2020, 100);
    zeile(5, CDepotEinzahlung::kMonatlich, 2023, 150);
    zeile(5, CDepotEinzahlung::kEinmalig, 2024, 5000.5);
    // Another property's rows never count.
    zeile(6, CDepotEinzahlung::kMonatlich, 2018, 999);
    // The years are chosen so that a mix-up would show: 2019 would give 999 * 12 = 11988 instead
    // of 0, and 2021 a one-off of 777.
    zeile(6, CDepotEinzahlung::kEinmalig, 2021, 777);

    struct Case
    {
        int jahr;
        double monatlichPa;
        double einmalig;
    } cases[] = {
        {2019, 0, 0},    {2020, 1200, 0},      {2021, 1200, 0}, {2022, 1200, 0},
        {2023, 1800, 0}, {2024, 1800, 5000.5}, {2025, 1800, 0}, {2040, 1800, 0},
    };
    CDepotEinzahlung d;
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(d.GetMonatlicheEinzahlungPa(c.jahr, 5).value, c.monatlichPa) << c.jahr;
        EXPECT_DOUBLE_EQ(d.GetEinmaligeEinzahlung(c.jahr, 5).value, c.einmalig) << c.jahr;
    }
    EXPECT_DOUBLE_EQ(d.GetMonatlicheEinzahlungPa(2024, 7).value, 0) << "a property without rows";
}

// The suggestion is the year after the kind's latest row, but at least the year of purchase. A
// last monthly row in 2025 gives 2026; one in 2020 would give 2021 and is raised to 2022.
TEST_F(DepotEinzahlungDbTest, NextYearFollowsTheKindsRowsButNeverPrecedesThePurchase)
{
    CImmobilie immobilie;
    immobilie.ID = 5;
    immobilie.Kauf = CDatum(20220315);
    struct Case
    {
        const char* name;
        // Kind 0 is monthly and 1 is one-off. Each kind is looked at alone, so the one-off row of
        // 2030 leaves the monthly suggestion at 2022.
        std::vector<std::pair<int, int>> rows; // kind, year
        int monatlich;
        int einmalig;
    } cases[] = {
        {"no rows", {}, 2022, 2022},
        {"monthly rows up to 2025", {{0, 2023}, {0, 2025}}, 2026, 2022},
        {"rows before the purchase", {{1, 2019}, {0, 2020}}, 2022, 2022},
        {"one-off row in 2030", {{1, 2030}}, 2022, 2031},
    };
    for (const Case& c : cases)
    {
        exec("DELETE FROM depoteinzahlungen");
        for (auto [art, jahr] : c.rows)
            zeile(5, art, jahr, 10);
        // Later than all years of property 5; if they counted, the suggestions would be 2041 and
        // 2042.
        zeile(6, 0, 2040, 10);
        zeile(6, 1, 2041, 10);
        CDepotEinzahlung d;
        EXPECT_EQ(d.GetNextJahr(CDepotEinzahlung::kMonatlich, &immobilie), c.monatlich) << c.name;
        EXPECT_EQ(d.GetNextJahr(CDepotEinzahlung::kEinmalig, &immobilie), c.einmalig) << c.name;
    }
}

// As loading an offer does it: the offer's copies become live rows of the property again.
TEST_F(DepotEinzahlungDbTest, OfferCopyRoundTripRestoresTheDeposits)
{
    ASSERT_EQ(CDepotEinzahlungAngebot().Exists(1), 1);
    zeile(5, CDepotEinzahlung::kMonatlich, 2020, 100);
    zeile(5, CDepotEinzahlung::kMonatlich, 2023, 150.75);
    zeile(5, CDepotEinzahlung::kEinmalig, 2024, 5000.5);
    // ID and property are left out, since both change when the rows are inserted again. Sorting by
    // ID keeps the order of insertion comparable.
    const std::string vorher = value("SELECT GROUP_CONCAT(CONCAT_WS('|', MonatlichEinmalig, Jahr, Betrag) "
                                     "ORDER BY ID) FROM depoteinzahlungen WHERE IDImmobilie=5");
    // The live rows are deleted right after the copy is made, so whatever comes back can only come
    // from the offer's table.
    CDepotEinzahlungAngebot().SaveDepotEinzahlung(4, 5, 5);
    exec("DELETE FROM depoteinzahlungen WHERE IDImmobilie=5");

    CDepotEinzahlungAngebot kopie;
    std::vector<CDepotEinzahlungAngebot> kopien;
    {
        // Each GetRowData refills the same record, so it is copied into the vector row by row. The
        // block ends the query's life before the inserts begin.
        CQuery q(kopie);
        kopie.NewQuery("SELECT * FROM %s WHERE IDAngebot=4 ORDER BY ID", kopie.GetFullTableName());
        while (q.GetRowData())
            kopien.push_back(kopie);
    }
    ASSERT_EQ(kopien.size(), 3u);
    for (const CDepotEinzahlungAngebot& k : kopien)
    {
        CDepotEinzahlung live;
        live = &k;
        // Must follow the assignment, which takes over the copy's fields. Property 9 has no rows
        // so far, so the comparison sees only the restored ones.
        live.IDImmobilie = 9;
        ASSERT_NE(live.Insert(), 0);
    }
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('|', MonatlichEinmalig, Jahr, Betrag) ORDER BY ID) FROM "
                    "depoteinzahlungen WHERE IDImmobilie=9"),
              vorher);
    CDepotEinzahlung d;
    // The row of 2023 applies: 150.75 * 12 = 1809.
    EXPECT_DOUBLE_EQ(d.GetMonatlicheEinzahlungPa(2024, 9).value, 1809);
    EXPECT_DOUBLE_EQ(d.GetEinmaligeEinzahlung(2024, 9).value, 5000.5);
}
