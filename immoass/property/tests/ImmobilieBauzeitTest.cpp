// Building-period and commitment interest, rent guarantee and the small equity and tax helpers.
#include "immoass/property/Immobilie.h"

#include <gtest/gtest.h>

namespace
{
// Works out the interest a loan costs before the building is finished, under the values 0 to 4 of
// BauzeitzinsenArt, and compares single years and the whole period (year 0) with sums done by
// hand. The base record holds one loan and no instalments, so a test sets just the dates, mode and
// shares it needs. BauzeitZinsen also writes into the record: the result goes to
// BauzeitzinsenBerechnet, and mode 3 can change BauzeitzinsenProzent1. The cases therefore start
// from new records. The last two tests cover the rent guarantee and small helpers on the same
// base.
struct Zinsen : CImmobilie
{
    using CImmobilie::Mindesteigenkapital;

    // One loan of 120000, 6 % building-period interest: 600 a month at the full amount.
    Zinsen()
    {
        addDarlehen()->SetBrutto(120000);
        BauzeitzinsenProzent = 6;
        ZinsUndTilgung = 1;
        Kauf = 20200310;
        Fertigstellung = 20210620;
        Bezug = 20210620;
        BzFaelligkeitAbKauf = 0;
        // With all shares at 0 an instalment counts only after a test gives it a share.
        for (CMoney* a : {&BzAnteil1, &BzAnteil2, &BzAnteil3, &BzAnteil4, &BzAnteil5, &BzAnteil6, &BzAnteil7})
            *a = 0;
    }
};
} // namespace

// In the linear mode the months cost 1, 2, 3 and so on times 37.5. The purchase year holds steps 1
// to 10, which add up to 55, and the end year steps 11 to 16, which add up to 81. In the full mode
// each month costs 600, so 10 and 6 months give 6000 and 3600.
TEST(ImmobilieBauzeit, LinearAndFullInterestByYear)
{
    struct Case
    {
        const char* name;
        // 1 rises linearly, 2 charges the full loan from the start, 0 charges nothing.
        int art;
        // 0 means interest from the purchase, so no building-period interest is expected.
        int zut;
        long kauf;
        long ende;
        // 0 asks for the whole period.
        int jahr;
        double soll;
    };
    // 10.03.2020 to 20.06.2021: rounded months 3 and 7, n = 16; m = 600 / 16 = 37.5.
    const Case cases[] = {
        {"linear purchase year", 1, 1, 20200310, 20210620, 2020, 55 * 37.5},
        {"linear end year", 1, 1, 20200310, 20210620, 2021, 81 * 37.5},
        {"linear whole period", 1, 1, 20200310, 20210620, 0, 136 * 37.5},
        {"linear after the end", 1, 1, 20200310, 20210620, 2022, 0},
        {"full purchase year", 2, 1, 20200310, 20210620, 2020, 6000},
        {"full end year", 2, 1, 20200310, 20210620, 2021, 3600},
        {"full whole period", 2, 1, 20200310, 20210620, 0, 9600},
        {"full middle year", 2, 2, 20200310, 20220105, 2021, 7200},
        {"end on 5 January gives the end year nothing", 2, 2, 20200310, 20220105, 2022, 0},
        {"purchase after 15 December", 2, 1, 20201220, 20210620, 2020, 0},
        {"interest from the purchase", 1, 0, 20200310, 20210620, 0, 0},
        {"same rounded month", 1, 1, 20200310, 20200312, 0, 0},
        {"end before the purchase", 2, 1, 20200310, 20190310, 2020, 0},
        {"no way", 0, 1, 20200310, 20210620, 0, 0},
    };
    for (const Case& c : cases)
    {
        Zinsen z;
        z.BauzeitzinsenArt = c.art;
        z.ZinsUndTilgung = c.zut;
        z.Kauf = c.kauf;
        // Completion and move-in get the same date, so the expected sums do not depend on which of
        // them ends the period.
        z.Fertigstellung = c.ende;
        z.Bezug = c.ende;
        EXPECT_NEAR(z.BauzeitZinsen(c.jahr).value, c.soll, 1e-9) << c.name;
        EXPECT_NEAR(z.BauzeitzinsenBerechnet.value, c.soll, 1e-9) << c.name;
    }
}

// The shares belong to the purchase year and the two years after it. A year after the one of
// completion gets nothing, even when a share is entered for it: 20 % for 2022 gives 0 if
// completion is in 2021.
TEST(ImmobilieBauzeit, EnteredTotalSpreadOverThreeYears)
{
    struct Case
    {
        const char* name;
        long ende;
        int jahr;
        double soll;
    };
    // Total 10000: 50 % in the purchase year 2020, 30 % and 20 % after.
    const Case cases[] = {
        {"total", 20220601, 0, 10000},
        {"purchase year", 20220601, 2020, 5000},
        {"year after", 20220601, 2021, 3000},
        {"third year", 20220601, 2022, 2000},
        {"third year after the end", 20210601, 2022, 0},
        {"fourth year", 20240601, 2023, 0},
    };
    for (const Case& c : cases)
    {
        Zinsen z;
        z.BauzeitzinsenArt = 3;
        z.BauzeitzinsenBetrag = 10000;
        z.BauzeitzinsenProzent1 = 50;
        z.BauzeitzinsenProzent2 = 30;
        z.BauzeitzinsenProzent3 = 20;
        z.Fertigstellung = c.ende;
        EXPECT_DOUBLE_EQ(z.BauzeitZinsen(c.jahr).value, c.soll) << c.name;
    }
    Zinsen z;
    z.BauzeitzinsenArt = 3;
    z.BauzeitzinsenBetrag = 10000;
    z.BauzeitzinsenProzent1 = 40;
    z.Fertigstellung = 20201201;
    // Purchase and completion both fall in 2020, so that year takes the whole 10000 although 40 %
    // was entered. The call also corrects the share in the record to 100, which is why the next
    // check must follow it.
    EXPECT_DOUBLE_EQ(z.BauzeitZinsen(2020).value, 10000);
    EXPECT_DOUBLE_EQ(z.BauzeitzinsenProzent1.value, 100);
}

// Days are counted as date differences inside the year asked for: 1 July to 31 December is 183, 1
// January to 30 June is 180. The whole period gives 364, one more than both years together,
// because the step over New Year falls in neither.
TEST(ImmobilieBauzeit, ConstructionScheduleInterestByDays)
{
    // One instalment of 50 % due 01.07.2021, completion 30.06.2022: d = 120000 x 6 % / 360 = 20.
    struct Case
    {
        int jahr;
        int tage;
    };
    const Case cases[] = {{2021, 183}, {2022, 180}, {0, 364}, {2023, 0}, {2020, 0}};
    for (const Case& c : cases)
    {
        Zinsen z;
        z.BauzeitzinsenArt = 4;
        z.Kauf = 20210101;
        z.Fertigstellung = 20220630;
        z.BzFaelligkeit1 = 20210701;
        z.BzAnteil1 = 50;
        // Half of the 20 a day is charged, so 183 days cost 1830.
        EXPECT_NEAR(z.BauzeitZinsen(c.jahr).value, c.tage * 20.0 * 0.5, 1e-9) << "year " << c.jahr;
    }
    // Instalments before the purchase or without a date run from the purchase when asked to.
    Zinsen z;
    z.BauzeitzinsenArt = 4;
    z.Kauf = 20210101;
    z.Fertigstellung = 20211231;
    z.BzFaelligkeit1 = 20200101;
    z.BzAnteil1 = 10;
    z.BzFaelligkeit2 = CDatum();
    z.BzAnteil2 = 10;
    // Without the switch the early instalment runs from its own date, the undated one not at all.
    EXPECT_NEAR(z.BauzeitZinsen(0).value, 730 * 20.0 * 0.10, 1e-9);
    // With the switch on, both instalments start at the purchase on 01.01.2021. That makes 364
    // days at 20 x 20 % = 4 a day, against 730 days at 2 a day for the first one alone before.
    z.BzFaelligkeitAbKauf = 1;
    EXPECT_EQ(z.GetBzFaelligkeit(1), z.Kauf);
    EXPECT_EQ(z.GetBzFaelligkeit(2), z.Kauf);
    // There are seven instalments, and a number beyond them gives an empty date.
    EXPECT_EQ(z.GetBzFaelligkeit(8), CDatum());
    EXPECT_NEAR(z.BauzeitZinsen(0).value, 364 * 20.0 * 0.20, 1e-9);
    EXPECT_NE(z.CheckBzFaelligkeitAbKauf().find("01.01.2020 10,00%\n"), std::string::npos);
    z.BzFaelligkeit2 = 20210301;
    EXPECT_EQ(z.CheckBzFaelligkeitAbKauf(), "");
}

TEST(ImmobilieBauzeit, CommitmentInterest)
{
    struct Case
    {
        const char* name;
        int art;
        int zut;
        int jahr;
        double soll;
    };
    // 120000 at 3 % commitment rate: 300 a month; purchase 01.01.2024, completion 01.07.2024.
    const Case cases[] = {
        {"full throughout", 2, 1, 0, 1800},
        {"full in the year", 2, 1, 2024, 1800},
        {"other year", 2, 1, 2025, 0},
        // Falling by a sixth each month: 300 x (6 + 5 + 4 + 3 + 2 + 1) / 6.
        {"rising linearly", 1, 1, 0, 1050},
        {"from the purchase", 2, 0, 0, 0},
        {"spread by completion", 3, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        Zinsen z;
        z.Kauf = 20240101;
        z.Fertigstellung = 20240701;
        z.ZinsUndTilgung = c.zut;
        z.BauzeitzinsenArt = c.art;
        // The commitment rate belongs to the loan and not to the property, so it is set on the
        // loan that the constructor added.
        z.Darlehensliste[0]->SetBereitstProzent(3);
        EXPECT_NEAR(z.sumBereitstellungsZinsen(c.jahr).value, c.soll, 1e-9) << c.name;
    }
    // By the schedule: 364-day year, the disbursed half stops costing from its due date.
    Zinsen z;
    z.Kauf = 20240101;
    z.Fertigstellung = 20240111;
    z.ZinsUndTilgung = 1;
    z.BauzeitzinsenArt = 4;
    z.BzFaelligkeit1 = 20240106;
    z.BzAnteil1 = 50;
    // 3.64 % over a year of 364 days is exactly 0.0001 a day, which keeps the expected sum in
    // whole numbers.
    z.Darlehensliste[0]->SetBereitstProzent(3.64);
    // Daily 120000 x 0.0001 = 12 for 5 days, then 6 for 5 days.
    EXPECT_NEAR(z.sumBereitstellungsZinsen(0).value, 5 * 12 + 5 * 6, 1e-9);
}

TEST(ImmobilieEigenkapitalHelfer, RentGuarantee)
{
    Zinsen z;
    z.Wohnflaeche = 80;
    z.FlaecheSelbstgenutzt = 0;
    z.Bezug = 20240101;
    z.MietgarantieJahr = 2024;
    z.MietgarantieMwSt = 1;
    z.MietgarantieMonate = 1;
    // The fee is turned into months of rent, so without rent there is nothing to divide by. The
    // call returns 0 and must leave the months already entered.
    EXPECT_EQ(z.SetMietgarantiegebuehr("2.380,00").value, 0) << "no rent, nothing changes";
    EXPECT_EQ(z.MietgarantieMonate.value, 1);
    CMietJahr miete;
    miete.Jahr = 2024;
    miete.Objekt = 1000;
    z.Mieten.AddMietJahr(miete);
    // The text holds a gross amount in German notation. 2380 / 1.19 = 2000 net, which at 1000 rent
    // a month makes 2 months; Mietgarantiegebuehr turns these back into 2380.
    EXPECT_NEAR(z.SetMietgarantiegebuehr("2.380,00").value, 2000, 1e-9);
    EXPECT_DOUBLE_EQ(z.MietgarantieMonate.value, 2);
    EXPECT_NEAR(z.Mietgarantiegebuehr(0).value, 2380, 1e-9);
    EXPECT_NEAR(z.Mietgarantiegebuehr(2024).value, 2380, 1e-9);
    EXPECT_EQ(z.Mietgarantiegebuehr(2025).value, 0);
    // The owner now uses the whole 80 m2, so no rent is left to guarantee.
    z.FlaecheSelbstgenutzt = 80;
    EXPECT_EQ(z.Mietgarantiegebuehr(0).value, 0) << "self-user";
}

TEST(ImmobilieEigenkapitalHelfer, SmallHelpers)
{
    Zinsen z;
    z.Kauf = 20240301;
    z.KpNeubau = 119000;
    z.MwStOption = 1;
    // 119000 contains 19000 VAT at 19 %, refunded in the year of purchase and only with the
    // option.
    EXPECT_NEAR(z.MwStErstattung(2024).value, 19000, 1e-9);
    EXPECT_EQ(z.MwStErstattung(2025).value, 0);
    z.MwStOption = 0;
    EXPECT_EQ(z.MwStErstattung(2024).value, 0);
    z.MindesteigenkapitalProzent = 10;
    EXPECT_NEAR(z.Mindesteigenkapital().value, 11900, 1e-9);

    struct Jahre
    {
        double denkmal;
        int antrag;
        double selbst;
        int soll;
    };
    // Without listed costs there are no years. An application before 2004 gives 10 and one from
    // 2004 gives 12, as does an application year of 0; a self-user gets 10 even from 2004.
    const Jahre jahre[] = {
        {0, 2010, 0, 0}, {1000, 2003, 0, 10}, {1000, 2004, 0, 12}, {1000, 0, 0, 12}, {1000, 2004, 80, 10}};
    for (const Jahre& j : jahre)
    {
        z.Denkmal = j.denkmal;
        z.JahrBauantrag = j.antrag;
        z.Wohnflaeche = 80;
        z.FlaecheSelbstgenutzt = j.selbst;
        EXPECT_EQ(z.GetDenkmalschutzJahre(), j.soll) << j.antrag << " " << j.selbst;
    }
    // A purchase in December 2020 starts on 01.01.2021, while one in March 2021 starts on its own
    // date.
    z.Kauf = 20201215;
    EXPECT_EQ(z.GetSSPMonatlichBeginn(), CDatum(20210101));
    z.Kauf = 20210301;
    EXPECT_EQ(z.GetSSPMonatlichBeginn(), CDatum(20210301));

    // 0 means that no year was entered. With listed costs the year of completion is then taken,
    // otherwise the year of purchase; an entered year wins over both.
    z.AnlageVJahr = 0;
    z.Kauf = 20230501;
    z.Fertigstellung = 20250101;
    z.Denkmal = 1000;
    EXPECT_EQ(z.GetAnlageVJahr(), 2025);
    z.Denkmal = 0;
    EXPECT_EQ(z.GetAnlageVJahr(), 2023);
    z.AnlageVJahr = 2024;
    EXPECT_EQ(z.GetAnlageVJahr(), 2024);

    EXPECT_STREQ(z.GetVKTextN(), "Ohne vertraute Kosten");
    EXPECT_EQ(z.GetErwerberAnzahl(), 0);
}
