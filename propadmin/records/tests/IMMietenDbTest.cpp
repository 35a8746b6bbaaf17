// Rents of units and garages at a key date.

#include "propadmin/records/tests/PropadminFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Tests build a unit with its rent rows, load it through laden and hand pruefe a table of figures.
// Rents are read from the database when a figure is computed, so a row inserted after loading
// still counts.
class IMMietenDbTest : public PropadminDbTest
{
  protected:
    CIMEinheit laden(int id)
    {
        CIMEinheit e;
        // gtest's ASSERT macros work only in functions returning void, so a failed load is
        // recorded here and the test goes on with whatever record Seek left.
        EXPECT_EQ(e.Seek(id), 1);
        return e;
    }
    // One figure to check: wert is run by pruefe on the loaded unit, erwartet is the expected
    // result and name is what a failure prints.
    struct Figur
    {
        const char* name;
        std::function<double(CIMEinheit&)> wert;
        double erwartet;
    };
    // The lambdas run inside this call, so they may capture the test's local dates by reference.
    // EXPECT lets the remaining figures run after a miss, and 1e-9 absorbs rounding of quotients
    // such as 500 / 80.
    void pruefe(CIMEinheit& e, std::initializer_list<Figur> figuren)
    {
        for (const Figur& f : figuren)
            EXPECT_NEAR(f.wert(e), f.erwartet, 1e-9) << f.name;
    }
};
} // namespace

// The row in force is the latest one starting on or before the key date, whatever its status. From
// 1 June that is the status-3 row with rent 0; on 31 May it is still the 500, and before 2009
// there is none, which gives a record with ID 0.
TEST_F(IMMietenDbTest, RowInForceAndActualRent)
{
    const int id = einheit("Wohnflaeche", "80");
    miete(id, 0, 20090101, 0, 500);
    const int leer = miete(id, 0, 20090601, 3, 0);
    miete(id + 1, 0, 20090101, 0, 999); // another unit
    CIMEinheit e = laden(id);
    const CDatum juli(20090715L), juni(20090601L), mai(20090531L);
    CIMMiete inKraft = e.GetMieteStichtag(juli);
    EXPECT_EQ(int(inKraft.ID), leer);
    EXPECT_EQ(inKraft.Status, 3);
    EXPECT_EQ(int(e.GetMieteStichtag(juni).ID), leer) << "a row starting on the key date is in force";
    // Two ways of reading meet here. Lookups by status pass over the vacancy and still find 500,
    // hence 500 / 80 = 6.25 per m2 in July. Lookups of the row in force meet the vacancy and give
    // 0.
    pruefe(e, {
                  {"actual rent in July", [&](CIMEinheit& x) { return x.GetIstMiete(juli).value; }, 0},
                  {"last status-0 row in July",
                   [&](CIMEinheit& x) { return x.GetMieteStatusStichtag(0, juli).Miete.value; }, 500},
                  {"actual rent the day before the vacancy",
                   [&](CIMEinheit& x) { return x.GetIstMiete(mai).value; }, 500},
                  {"rent per m2 by status", [&](CIMEinheit& x) { return x.GetIstMieteQm(false, juli).value; },
                   6.25},
                  {"rent per m2 of the row in force",
                   [&](CIMEinheit& x) { return x.GetMieteQm(false, juli).value; }, 0},
                  {"actual rent per m2 at the date",
                   [&](CIMEinheit& x) { return x.GetIstMieteQmStichtag(mai).value; }, 6.25},
                  {"total of status 0", [&](CIMEinheit& x) { return x.GetGesamtmiete(0, juli).value; }, 500},
                  {"total actual rent", [&](CIMEinheit& x) { return x.GetGesamtIstMiete(juli).value; }, 0},
              });
    EXPECT_EQ(e.GetMieteStichtag(CDatum(20081231L)).ID, 0u);
}

// A target rent is the latest status-1 row starting on or after the given date. January and 1
// September both give 650, not 600; one day later nothing is left, since the October row has
// status 0. Per m2 it is 650 / 100 = 6.5, on WohnflaecheMV rather than the 80.
TEST_F(IMMietenDbTest, LatestTargetRowWinsAndUnsetDateIsToday)
{
    const int id = einheit("Wohnflaeche, WohnflaecheMV", "80, 100");
    miete(id, 0, 20090301, 1, 600);
    miete(id, 0, 20090901, 1, 650);
    miete(id, 0, 20091001, 0, 700);
    CIMEinheit e = laden(id);
    pruefe(e, {
                  {"target from January",
                   [](CIMEinheit& x) { return x.GetSollMiete(CDatum(20090101L)).value; }, 650},
                  {"target from September",
                   [](CIMEinheit& x) { return x.GetSollMiete(CDatum(20090901L)).value; }, 650},
                  {"target after the last",
                   [](CIMEinheit& x) { return x.GetSollMiete(CDatum(20090902L)).value; }, 0},
                  {"target per m2 on the contract area",
                   [](CIMEinheit& x) { return x.GetSollMieteQm(CDatum(20090101L)).value; }, 6.5},
                  {"total target",
                   [](CIMEinheit& x) { return x.GetGesamtSollMiete(CDatum(20090101L)).value; }, 650},
              });

    // An unset CDatum stands for today, so these rows are placed relative to the day of the run.
    // Tomorrow's 400 must not count yet: the actual rent stays 300 and the year gives 12 * 300 =
    // 3600.
    const int heute = einheit("Wohnflaeche", "50");
    miete(heute, 0, tag(-10), 0, 300);
    miete(heute, 0, tag(1), 0, 400);
    miete(heute, 0, tag(5), 1, 450);
    CIMEinheit h = laden(heute);
    pruefe(h, {
                  {"actual rent today", [](CIMEinheit& x) { return x.GetIstMiete(CDatum()).value; }, 300},
                  {"target from today", [](CIMEinheit& x) { return x.GetSollMiete(CDatum()).value; }, 450},
                  {"yearly rent", [](CIMEinheit& x) { return x.GetJahresmiete().value; }, 3600},
              });
}

// VAT is 19 % on unit rent, garage rent and advance together: (1000 + 50 + 100) * 0.19 = 218.5,
// which makes 1368.5 gross. With Gewerbe 0 there is no VAT and gross is the plain 1150.
TEST_F(IMMietenDbTest, VatAndGrossRentOfCommercialAndOtherUnits)
{
    const CDatum juli(20090715L);
    for (int gewerbe : {1, 0})
    {
        const int id = einheit("Gewerbe, NKVorauszahlung, VkObjekt", num(gewerbe) + ", 100, 100000");
        miete(id, 0, 20090101, 0, 1000);
        const int g = garage(id, "TG", 0, 26000);
        miete(id, g, 20090101, 0, 50);
        CIMEinheit e = laden(id);
        const double ust = gewerbe ? 218.5 : 0;
        const double brutto = gewerbe ? 1368.5 : 1150;
        // Both passes run the same checks, so the trace tells in a failure message which kind of
        // unit was at work.
        SCOPED_TRACE(gewerbe ? "commercial" : "not commercial");
        pruefe(
            e,
            {
                {"VAT at the date", [&](CIMEinheit& x) { return x.GetUStStichtag(juli).value; }, ust},
                {"gross at the date", [&](CIMEinheit& x) { return x.GetBruttomieteStichtag(juli).value; },
                 brutto},
                {"VAT by status", [&](CIMEinheit& x) { return x.GetUSt(juli).value; }, ust},
                {"gross by status", [&](CIMEinheit& x) { return x.GetBruttomiete(juli).value; }, brutto},
                {"total actual rent", [&](CIMEinheit& x) { return x.GetGesamtIstMiete(juli).value; }, 1050},
            });
        // 1050 a month on 126,000 with garage is 10 % a year.
        EXPECT_NEAR(e.GetRendite().value, 10, 1e-9);
        // A zero amount prints as empty text, not as "0,00".
        EXPECT_STREQ(CMoney(e.GetUStStichtag(juli)).Str(), gewerbe ? "218,50" : "");
        EXPECT_STREQ(CMoney(e.GetBruttomieteStichtag(juli)).Str(), gewerbe ? "1.368,50" : "1.150,00");
    }

    // Without any rent the two gross figures part: the one at the key date drops to 0 although VAT
    // on the advance is 19, while the one by status still adds up 100 + 19.
    const int ohne = einheit("Gewerbe, NKVorauszahlung", "1, 100");
    CIMEinheit e = laden(ohne);
    pruefe(e,
           {
               {"gross without rent", [&](CIMEinheit& x) { return x.GetBruttomieteStichtag(juli).value; }, 0},
               {"VAT on the advance alone", [&](CIMEinheit& x) { return x.GetUStStichtag(juli).value; }, 19},
               {"status gross has no zero test", [&](CIMEinheit& x) { return x.GetBruttomiete(juli).value; },
                119},
           });
}

// In July the second garage's row in force is the 45 with status 1, so it adds nothing to the
// actual rent, which is 50. Rows in force give 50 + 45 = 95, last status-0 rows 50 + 40 = 90, and
// the target from July is the October 48.
TEST_F(IMMietenDbTest, GarageSumsByStatusAndRowInForce)
{
    const int id = einheit("Einheit", "'7'");
    const int g1 = garage(id, "TG 1");
    const int g2 = garage(id, "TG 2");
    // A garage with no rent row must add 0 to the sums and not disturb them.
    garage(id, "ohne Miete");
    miete(id, g1, 20090101, 0, 50);
    miete(id, g2, 20090101, 0, 40);
    miete(id, g2, 20090301, 1, 45); // g2's row in force from March is a target rent
    miete(id, g2, 20091001, 1, 48);
    const CDatum juli(20090715L);
    CIMEinheit e = laden(id);
    pruefe(e, {
                  {"actual rent of the garages",
                   [&](CIMEinheit& x) { return x.GetGaragenIstMiete(juli).value; }, 50},
                  {"rows in force", [&](CIMEinheit& x) { return x.GetGaragenMieteAm(juli).value; }, 95},
                  {"the same by its second name",
                   [&](CIMEinheit& x) { return x.GetGaragenMieteStichtag(juli).value; }, 95},
                  {"last status-0 rows", [&](CIMEinheit& x) { return x.GetGaragenMiete(0, juli).value; }, 90},
                  {"last status-1 rows", [&](CIMEinheit& x) { return x.GetGaragenMiete(1, juli).value; }, 45},
                  {"targets from July", [&](CIMEinheit& x) { return x.GetGaragenSollMiete(juli).value; }, 48},
                  {"unit's own rows: none", [&](CIMEinheit& x) { return x.GetIstMiete(juli).value; }, 0},
              });
    // The same lookups on the second garage alone give its share of the sums above.
    CIMGarage g;
    ASSERT_EQ(g.Seek(g2), 1);
    EXPECT_EQ(g.GetMieteStichtag(juli).Miete.value, 45);
    EXPECT_EQ(g.GetMieteStatusStichtag(0, juli).Miete.value, 40);
    EXPECT_EQ(g.GetSollMiete(juli).value, 48);
}

TEST_F(IMMietenDbTest, AreaChoicesAndAUnitWithoutRents)
{
    // fuerMiete prefers WohnflaecheMV and falls back to Wohnflaeche when it is 0; nebenPreis does
    // it the other way round. They differ just where both areas are set, as with 80 and 75.
    struct Case
    {
        double wohnflaeche, mv, fuerMiete, nebenPreis;
    } cases[] = {{80, 0, 80, 80}, {80, 75, 75, 80}, {0, 75, 75, 75}, {0, 0, 0, 0}};
    for (const Case& c : cases)
    {
        CIMEinheit e;
        e.Wohnflaeche = c.wohnflaeche;
        e.WohnflaecheMV = c.mv;
        EXPECT_EQ(e.GetWohnflaeche().value, c.fuerMiete) << c.wohnflaeche << "/" << c.mv;
        EXPECT_EQ(e.GetWohnflaecheOderMV().value, c.nebenPreis) << c.wohnflaeche << "/" << c.mv;
    }

    const int id = einheit("Wohnflaeche, WohnflaecheMV", "80, 75");
    CIMEinheit e = laden(id);
    CIMMiete leer = e.GetMieteStichtag(CDatum());
    EXPECT_EQ(leer.ID, 0u);
    EXPECT_EQ(leer.Status, 0);
    EXPECT_EQ(leer.Ab.Long(), 0);
    EXPECT_EQ(e.GetMieteStatusStichtag(1, CDatum()).ID, 0u);
    // The unit has areas but no rent rows yet, so the per-m2 figures here are 0 because the rent
    // is 0.
    for (double figur : {e.GetIstMiete(CDatum()).value, e.GetSollMiete(CDatum()).value,
                         e.GetGesamtIstMiete(CDatum()).value, e.GetGesamtSollMiete(CDatum()).value,
                         e.GetIstMieteQmStichtag(CDatum()).value, e.GetSollMieteQm(CDatum()).value,
                         e.GetUStStichtag(CDatum()).value, e.GetBruttomieteStichtag(CDatum()).value,
                         e.GetGaragenMiete(0, CDatum()).value, e.GetIstMieteQm(true, CDatum()).value})
        EXPECT_EQ(figur, 0);

    // The contract area counts for per-m2 figures only when asked for.
    miete(id, 0, 20090101, 0, 600);
    const CDatum juli(20090715L);
    // With true the area is the 75 of WohnflaecheMV, 600 / 75 = 8; with false it is 600 / 80 =
    // 7.5. GetIstMieteQmStichtag has no such switch and gives 8.
    EXPECT_NEAR(e.GetIstMieteQm(true, juli).value, 8, 1e-9);
    EXPECT_NEAR(e.GetIstMieteQm(false, juli).value, 7.5, 1e-9);
    EXPECT_NEAR(e.GetMieteQm(true, juli).value, 8, 1e-9);
    EXPECT_NEAR(e.GetIstMieteQmStichtag(juli).value, 8, 1e-9);
}
