/*
 * Runs the yearly rent rows of properties against a real database table: finding the latest row,
 * adding the next year, scaling rents to a new living area and removing rows whose property is
 * gone. The fixture's two helpers frame the tests, one storing a row and the other reading a
 * property's rows back as one string sorted by year. The last test takes stored rows into a rent
 * list and computes yearly amounts from it, so that loading and calculation are checked together.
 */
#include "FakeRentedProperty.h"
#include "PropertyFixture.h"
#include "core/Query.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/Miete.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>

using namespace proptest;

namespace
{
class MieteDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        // The zone is set before anything else runs, and tzset makes the C library take it over,
        // so that the current year is worked out in one known local time.
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CMietJahr().Exists(1), 1);
        ASSERT_EQ(CImmobilie().Exists(1), 1);
    }
    // ProGarage is a fixed 40, which makes it visible in the strings below whether an operation
    // carried it over or left it alone. The insert is checked with EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    unsigned zeile(unsigned immobilie, int jahr, double objekt, double index = 0, int garantie = 0)
    {
        CMietJahr m;
        m.IDImmobilie = immobilie;
        m.Jahr = jahr;
        m.Objekt = objekt;
        m.IndexProzent = index;
        m.ProGarage = 40;
        m.MietgarantieJahre = garantie;
        EXPECT_NE(m.Insert(), 0);
        return m.ID;
    }
    // Each row reads year:Objekt:ProGarage:IndexProzent:MietgarantieJahre, for example
    // "2020:500.00:40.00:0.00:0".
    std::string zeilen(unsigned immobilie)
    {
        return value("SELECT GROUP_CONCAT(CONCAT(Jahr, ':', Objekt, ':', ProGarage, ':', IndexProzent, ':', "
                     "MietgarantieJahre) ORDER BY Jahr) FROM mieten WHERE IDImmobilie=" +
                     std::to_string(immobilie));
    }
};

} // namespace

TEST_F(MieteDbTest, RowsOfAProperty)
{
    // The later year is stored first, so the latest row has to be found by its year and not by its
    // ID.
    zeile(1, 2022, 600, 2, 5);
    zeile(1, 2020, 500);
    zeile(2, 2030, 900);
    CMietJahr m;
    EXPECT_EQ(m.Vorhanden(1), 2u);
    EXPECT_EQ(m.Vorhanden(3), 0u);
    EXPECT_NE(m.GetLastJahr(1), 0u);
    EXPECT_EQ(m.Jahr, 2022);
    EXPECT_EQ(m.GetLastJahr(3), 0u);
    EXPECT_EQ(m.Objekt.value, 0);

    // The next year carries the latest row over.
    EXPECT_NE(m.AddJahr(1), 0u);
    // The failed lookup for property 3 had emptied the record, so the 600, 40, 2 and 5 in the 2023
    // row were read from the 2022 row again.
    EXPECT_EQ(zeilen(1), "2020:500.00:40.00:0.00:0,2022:600.00:40.00:2.00:5,2023:600.00:40.00:2.00:5");
    // A property without rows starts in the current year with the values at hand.
    CMietJahr neu;
    neu.Objekt = 300;
    const unsigned id = neu.AddJahr(3);
    EXPECT_EQ(neu.ID, id);
    EXPECT_EQ(zeilen(3), std::to_string(currentYear()) + ":300.00:0.00:0.00:0");
}

// The result is the later of two years: the one after the last row and the year of the occupancy
// date. Property 1 ends in 2022, so a date in 2021 gives 2023 and one in 2030 gives 2030. With
// neither rows nor a date the result is 0.
TEST_F(MieteDbTest, NextNewYearIsNotBeforeTheOccupancy)
{
    zeile(1, 2022, 600);
    FakeRentedProperty p;
    struct Case
    {
        unsigned immobilie;
        const char* bezug;
        int expected;
    } cases[] = {
        {1, "", 2023}, {1, "01.01.2021", 2023}, {1, "01.06.2030", 2030}, {2, "01.06.2024", 2024}, {2, "", 0}};
    CMietJahr m;
    for (const Case& c : cases)
    {
        p.id = c.immobilie;
        p.bezug = c.bezug;
        EXPECT_EQ(m.GetNextNewJahr(&p), c.expected) << c.immobilie << " " << c.bezug;
    }
}

TEST_F(MieteDbTest, FlatRentFollowsTheLivingArea)
{
    // The SQL text must not pick up a decimal comma from the user's locale.
    const std::string alt = std::setlocale(LC_NUMERIC, nullptr);
    // The previous name was copied into a string first, because a later setlocale call may
    // overwrite the text its pointer refers to.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    zeile(1, 2020, 500);
    zeile(1, 2021, 600);
    zeile(2, 2020, 500);
    CMietJahr m;
    // The rent is multiplied by new area over old area: 500 x 100 / 80 = 625 and 600 x 100 / 80 =
    // 750. The garage rent stays at 40.
    m.ChangeMieteByQm(1, 80, 100);
    EXPECT_EQ(zeilen(1), "2020:625.00:40.00:0.00:0,2021:750.00:40.00:0.00:0");
    // An old area of 0.05 or 0 is no usable divisor, and the rows stay as they are.
    m.ChangeMieteByQm(1, 0.05, 100);
    m.ChangeMieteByQm(1, 0, 100);
    EXPECT_EQ(zeilen(1), "2020:625.00:40.00:0.00:0,2021:750.00:40.00:0.00:0");
    // Fractions on both sides: 625 x 50.25 / 62.5 = 502.50. A decimal comma in the statement would
    // spoil these numbers.
    m.ChangeMieteByQm(1, 62.5, 50.25);
    EXPECT_EQ(zeilen(1), "2020:502.50:40.00:0.00:0,2021:603.00:40.00:0.00:0");
    EXPECT_EQ(zeilen(2), "2020:500.00:40.00:0.00:0");
    std::setlocale(LC_NUMERIC, alt.c_str());
    EXPECT_TRUE(boxes.empty());
}

// Property 2 has rent rows but no row in immobilien, so both its rows go and the one of property 1
// stays.
TEST_F(MieteDbTest, RowsOfDeletedPropertiesAreCleanedUp)
{
    exec("INSERT INTO immobilien (ID) VALUES (1)");
    zeile(1, 2020, 500);
    zeile(2, 2020, 500);
    zeile(2, 2021, 500);
    CMietJahr m;
    m.DeleteUnuseables();
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDImmobilie) FROM mieten"), "1");
}

TEST_F(MieteDbTest, ListFilledFromTheTableComputesAsStored)
{
    zeile(1, 2020, 500, 2);
    zeile(1, 2023, 700);
    CMiete miete;
    CMietJahr m;
    CQuery q(m);
    m.NewQuery("SELECT * FROM %s WHERE IDImmobilie=1 ORDER BY Jahr", m.GetFullTableName());
    // The same record is refilled for each row, so the list has to keep a copy of its own for each
    // year.
    while (q.GetRowData())
        miete.AddMietJahr(m);
    ASSERT_EQ(miete.GetJahre().size(), 2u);
    FakeRentedProperty p;
    // 500 a month with 2 % from 2020: 6000 x 1.02 x 1.02 = 6242.40 in 2022. From 2023 on the
    // second row counts, 12 x 700 = 8400.
    EXPECT_NEAR(miete.GetJahresMiete(2022, &p), 6242.40, 1e-6);
    EXPECT_NEAR(miete.GetJahresMiete(2024, &p), 8400, 1e-6);
    CMiete kopie;
    kopie = miete;
    // The assigned list must own its rows: emptying the source leaves the copy's 6000 x 1.02 =
    // 6120 for 2021 untouched.
    miete.DeleteAll();
    EXPECT_NEAR(kopie.GetJahresMiete(2021, &p), 6120, 1e-6);
    EXPECT_EQ(miete.GetJahresMiete(2021, &p), 0);
}
