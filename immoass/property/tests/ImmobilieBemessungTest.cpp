// Price parts of the building parts and their depreciation bases, the special base for new
// rental housing and the ground-lease interest, against arithmetic written out by hand.
#include "immoass/property/Immobilie.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Opens the per-part members the proposal pages use as friends.
struct Teile : CImmobilie
{
    using CImmobilie::AltbauGrunderwerbsteuer;
    using CImmobilie::AltbauKaufpreis;
    using CImmobilie::AltbauKaufpreisNetto;
    using CImmobilie::AltbauMwSt;
    using CImmobilie::AussenanlagenGrunderwerbsteuer;
    using CImmobilie::AussenanlagenKaufpreisNetto;
    using CImmobilie::AussenanlagenMwSt;
    using CImmobilie::DenkmalGrunderwerbsteuer;
    using CImmobilie::DenkmalKaufpreis;
    using CImmobilie::ErhaltungsaufwandGrunderwerbsteuer;
    using CImmobilie::ErhaltungsaufwandKaufpreis;
    using CImmobilie::Grundstuecksfaktor;
    using CImmobilie::NeubauGrunderwerbsteuer;
    using CImmobilie::NeubauGrunderwerbsteuerGewerbe;
    using CImmobilie::NeubauKaufpreis;
    using CImmobilie::NeubauKaufpreisNetto;
    using CImmobilie::NeubauMwSt;
    using CImmobilie::SanierungGrunderwerbsteuer;
    using CImmobilie::SanierungKaufpreisNetto;
    using CImmobilie::SanierungMwSt;

    // A record with every input of these members cleared, the rate typed as 5 %.
    Teile()
    {
        Plz = "";
        GwStPrz = 5.0;
        Kauf = 20240301;
        Bezug = 20250101;
        Fertigstellung = 20250101;
        // With the fees at 0 a base is just the net price plus its share of transfer tax. Tests
        // that need fees set them.
        NotarProzent = 0;
        MaklerProzent = 0;
        KapitalbeschaffungProzent = 0;
        GrunderwerbsteuerAuf = 0;
        MwStOption = 0;
        // 9 gives the garages to no building part, since 0, 1 and 2 stand for the old building,
        // the new building and the listed share.
        AfAGarageStellplatz = 9;
        // The living area divides and multiplies the amounts per m2. With nothing used by the
        // owner the property counts as fully let.
        Wohnflaeche = 100;
        FlaecheSelbstgenutzt = 0;
    }
};

// Amounts come out of divisions such as 119000 / 1.19, so they are compared with a small
// tolerance.
constexpr double kEps = 1e-6;
} // namespace

// The same gross price goes into four parts, so one pair of expected values fits them all. With
// the option on, 119000 / 1.19 leaves 100000 net and 19000 VAT; with it off the full price is the
// net price and the VAT is 0.
TEST(ImmobilieBemessung, NetPriceAndVatFollowTheOption)
{
    struct Case
    {
        const char* name;
        int option;
        double netto;
        double mwst;
    };
    const Case cases[] = {
        {"without VAT option", 0, 119000.0, 0.0},
        {"VAT separated at 19 %", 1, 100000.0, 19000.0},
    };
    for (const Case& c : cases)
    {
        Teile t;
        t.MwStOption = c.option;
        t.KpAltbau = 119000;
        t.KpNeubau = 119000;
        t.KpAussenanlagen = 119000;
        t.Sanierung = 119000;
        t.AfAGarageStellplatz = 9;
        EXPECT_NEAR(t.AltbauKaufpreisNetto().value, c.netto, kEps) << c.name;
        EXPECT_NEAR(t.NeubauKaufpreisNetto().value, c.netto, kEps) << c.name;
        EXPECT_NEAR(t.AussenanlagenKaufpreisNetto().value, c.netto, kEps) << c.name;
        EXPECT_NEAR(t.SanierungKaufpreisNetto().value, c.netto, kEps) << c.name;
        EXPECT_NEAR(t.AltbauMwSt().value, c.mwst, kEps) << c.name;
        EXPECT_NEAR(t.NeubauMwSt().value, c.mwst, kEps) << c.name;
        EXPECT_NEAR(t.AussenanlagenMwSt().value, c.mwst, kEps) << c.name;
        EXPECT_NEAR(t.SanierungMwSt().value, c.mwst, kEps) << c.name;
    }
    // Before 2007 the VAT rate was 16 %.
    Teile alt;
    alt.MwStOption = 1;
    // The rate follows the purchase date, here in 2006: 116000 / 1.16 = 100000.
    alt.Kauf = 20060601;
    alt.KpAltbau = 116000;
    EXPECT_NEAR(alt.AltbauKaufpreisNetto().value, 100000.0, kEps);
}

// Only the values 2 and 3 pass transfer tax on to the parts. 2 reaches the outside works and the
// old, new and commercial buildings; 3 also reaches renovation, listed costs and maintenance. With
// 0, 1 and 4 no part gets any.
TEST(ImmobilieBemessung, TransferTaxReachesThePartsByWhatItIsLeviedOn)
{
    struct Case
    {
        int auf;
        bool objekt;
        bool sanierung;
    };
    const Case cases[] = {
        {0, false, false}, {1, false, false}, {2, true, false}, {3, true, true}, {4, false, false}};
    for (const Case& c : cases)
    {
        Teile t;
        t.GrunderwerbsteuerAuf = c.auf;
        // Each part has its own price, so a member that reads the wrong part gives a wrong sum. At
        // 5 % the old building gets 1000 and the new one 1500.
        t.KpAussenanlagen = 10000;
        t.KpAltbau = 20000;
        t.KpNeubau = 30000;
        t.KpNeubauGewerbe = 40000;
        t.Sanierung = 50000;
        t.Denkmal = 60000;
        t.KpErhaltungsaufwand = 70000;
        const double o = c.objekt ? 0.05 : 0;
        const double s = c.sanierung ? 0.05 : 0;
        const std::string n = "GrunderwerbsteuerAuf " + std::to_string(c.auf);
        EXPECT_NEAR(t.AussenanlagenGrunderwerbsteuer().value, 10000 * o, kEps) << n;
        EXPECT_NEAR(t.AltbauGrunderwerbsteuer().value, 20000 * o, kEps) << n;
        EXPECT_NEAR(t.NeubauGrunderwerbsteuer().value, 30000 * o, kEps) << n;
        EXPECT_NEAR(t.NeubauGrunderwerbsteuerGewerbe().value, 40000 * o, kEps) << n;
        EXPECT_NEAR(t.SanierungGrunderwerbsteuer().value, 50000 * s, kEps) << n;
        EXPECT_NEAR(t.DenkmalGrunderwerbsteuer().value, 60000 * s, kEps) << n;
        EXPECT_NEAR(t.ErhaltungsaufwandGrunderwerbsteuer().value, 70000 * s, kEps) << n;
        // Each base is net + tax + notary + broker; with no fees it is net and tax alone.
        EXPECT_NEAR(t.BemessungsgrundlageNeubauGewerbe().value, 40000 * (1 + o), kEps) << n;
        EXPECT_NEAR(t.BemessungsgrundlageErhaltungsaufwand().value, 70000 * (1 + s), kEps) << n;
        EXPECT_NEAR(t.BemessungsgrundlageSanierung().value, 50000 * (1 + s), kEps) << n;
    }
}

// One property with every part, VAT separated, fees and grants, computed by hand.
TEST(ImmobilieBemessung, BasesOfAFullPropertyMatchHandArithmetic)
{
    // The prices are gross amounts that divide evenly by 1.19: 119000 becomes 100000, 59500
    // becomes 50000 and 5950 becomes 5000. The expected values below start from these net prices.
    Teile t;
    t.MwStOption = 1; // 19 % in 2024
    t.GrunderwerbsteuerAuf = 3;
    t.GwStPrz = 3.5;
    t.NotarProzent = 2.0;
    // A quarter of the notary fee counts as cost of raising capital and stays out of the bases.
    // The other 75 % of 2 % enters them as 1.5 %.
    t.KapitalbeschaffungProzent = 25.0;
    t.MaklerProzent = 3.0;
    // Land is not depreciated itself, but its price sets the land factor that cuts the garages.
    t.KpGrund = 60000;
    t.KpAltbau = 119000;
    t.KpNeubau = 59500;
    t.KpNeubauGewerbe = 23800;
    t.KpAussenanlagen = 11900;
    t.Sanierung = 35700;
    t.Denkmal = 47600;
    t.KpErhaltungsaufwand = 5950;
    t.AnzahlGarage = 2;
    t.KpGarage = 15000;
    // 0 gives the two garages, 30000 together, to the old building.
    t.AfAGarageStellplatz = 0;
    t.FGMZuschuss = 9000; // split on old 119000, new 59500, listed 47600 (sum 226100)
    t.Denkmalzuschuss = 1;
    t.DenkmalzuschussProQm = 500; // 50000: 47600 listed, 2400 new build
    // This grant comes off the listed base alone.
    t.WDZuschuss = 1000;
    // Fee factor of every part: 1 + 3.5 % tax + 2 % x 75 % notary + 3 % broker.
    const double f = 1 + 0.035 + 0.015 + 0.03;

    // Land factor: 60000 / (60000 + 119000 + 59500 + 23800 + 11900 + 35700 + 47600 + 5950).
    const double faktor = 60000.0 / 363450.0;
    EXPECT_NEAR(t.Grundstuecksfaktor(), faktor, 1e-12);
    // The garages add just the part that is not land. The factor is about 0.165, so about 25047 of
    // the 30000 raises the price of the old building.
    const double altbauBrutto = 119000 + (1 - faktor) * 30000;
    EXPECT_NEAR(t.AltbauKaufpreis().value, altbauBrutto, kEps);
    // The shares of the grant are written in cents because the split is rounded: unrounded
    // 4736.842... would miss the tolerance of 1e-6. The three shares add up to 9000 again. The
    // split uses the bare price of 119000, without the garages.
    const double fgmAlt = 4736.84;  // 9000 x 119000 / 226100, rounded
    const double fgmNeu = 2368.42;  // 9000 x 59500 / 226100
    const double fgmDenk = 1894.74; // 9000 x 47600 / 226100
    struct Case
    {
        const char* name;
        // The call is stored and runs in the loop below, on the finished record.
        std::function<CMoney()> ist;
        double soll;
    };
    const Case cases[] = {
        {"Aussenanlagen", [&] { return t.BemessungsgrundlageAussenanlagen(); }, 10000 * f},
        {"Altbau", [&] { return t.BemessungsgrundlageAltbau(); }, altbauBrutto / 1.19 * f - 0 - fgmAlt},
        {"Neubau", [&] { return t.BemessungsgrundlageNeubau(); }, 50000 * f - 2400 - fgmNeu},
        {"NeubauGewerbe", [&] { return t.BemessungsgrundlageNeubauGewerbe(); }, 20000 * f},
        {"Sanierung", [&] { return t.BemessungsgrundlageSanierung(); }, 30000 * f},
        {"Denkmal", [&] { return t.BemessungsgrundlageDenkmal(); }, 40000 * f - 47600 - fgmDenk - 1000},
        {"Erhaltungsaufwand", [&] { return t.BemessungsgrundlageErhaltungsaufwand(); }, 5000 * f},
        // Notary on the object price with garages and renovation: 393450 x 2 % = 7869.00.
        {"Kapitalbeschaffungskosten", [&] { return t.Kapitalbeschaffungskosten(); }, 7869.00 * 0.25},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.ist().value, c.soll, 1e-6) << c.name;
}

// Garages and parking space come to 25000. Old and new building take them less the land share,
// 25000 x 5/6 = 20833.33. The listed share takes 25000 x 50000 / 300000 = 4166.67 instead, in
// proportion to its part of the total price.
TEST(ImmobilieBemessung, GaragesGoWithTheChosenPart)
{
    struct Case
    {
        const char* name;
        // 0 is the old building, 1 the new one, 2 the listed share; 3 gives the garages to no
        // part.
        int afaGarage;
        // Matters only for the listed share, which takes garages in a subsidy area and not
        // elsewhere.
        int foerdergebiet;
        double kpGrund;
        double altbau, neubau, denkmal;
    };
    // Parts: old 100000, new 100000, listed 50000; 2 garages at 10000 and a parking space at 5000.
    // With land 50000 the land factor is 50000 / 300000; S for the listed share is 300000.
    const double land = 50000.0 / 300000.0;
    const Case cases[] = {
        {"old building", 0, 0, 50000, 100000 + (1 - land) * 25000, 100000, 50000},
        {"new building", 1, 0, 50000, 100000, 100000 + (1 - land) * 25000, 50000},
        {"listed share in a subsidy area", 2, 1, 50000, 100000, 100000, 50000 + 25000 * 50000.0 / 300000.0},
        {"listed share without subsidy area", 2, 0, 50000, 100000, 100000, 50000},
        {"other value", 3, 1, 50000, 100000, 100000, 50000},
        {"no land: garages in full", 0, 0, 0, 125000, 100000, 50000},
    };
    for (const Case& c : cases)
    {
        Teile t;
        t.KpGrund = c.kpGrund;
        t.KpAltbau = 100000;
        t.KpNeubau = 100000;
        t.Denkmal = 50000;
        t.AnzahlGarage = 2;
        t.KpGarage = 10000;
        t.AnzahlStellplatz = 1;
        t.KpStellplatz = 5000;
        t.AfAGarageStellplatz = c.afaGarage;
        t.Foerdergebiet = c.foerdergebiet;
        EXPECT_NEAR(t.AltbauKaufpreis().value, c.altbau, kEps) << c.name;
        EXPECT_NEAR(t.NeubauKaufpreis().value, c.neubau, kEps) << c.name;
        EXPECT_NEAR(t.DenkmalKaufpreis().value, c.denkmal, kEps) << c.name;
    }
    // Land alone gives a land factor of 1: nothing of the garages is depreciable then.
    Teile nurGrund;
    // With nothing but land the factor is 80000 / 80000 = 1, and 1 - 1 leaves 0 of the garage
    // price for the old building.
    nurGrund.KpGrund = 80000;
    nurGrund.AnzahlGarage = 1;
    nurGrund.KpGarage = 10000;
    nurGrund.AfAGarageStellplatz = 0;
    EXPECT_DOUBLE_EQ(nurGrund.Grundstuecksfaktor(), 1.0);
    EXPECT_EQ(nurGrund.BemessungsgrundlageAltbau().value, 0.0);
}

// A base needs a price of its own part. Land, fee rates and the tax setting are filled in here,
// yet they must not produce a base for a part that has no price.
TEST(ImmobilieBemessung, ABaseIsZeroWithoutItsTrigger)
{
    Teile t;
    t.KpGrund = 50000;
    t.KpNeubau = 200000;
    t.AnzahlGarage = 1;
    t.KpGarage = 20000;
    t.AfAGarageStellplatz = 1; // garages with the new build
    t.NotarProzent = 1.5;
    t.MaklerProzent = 3;
    t.GrunderwerbsteuerAuf = 3;
    EXPECT_EQ(t.BemessungsgrundlageAussenanlagen().value, 0.0);
    EXPECT_EQ(t.BemessungsgrundlageAltbau().value, 0.0);
    EXPECT_EQ(t.BemessungsgrundlageNeubauGewerbe().value, 0.0);
    EXPECT_EQ(t.BemessungsgrundlageSanierung().value, 0.0);
    EXPECT_EQ(t.BemessungsgrundlageDenkmal().value, 0.0);
    EXPECT_EQ(t.BemessungsgrundlageErhaltungsaufwand().value, 0.0);
    // The new building takes its price, the garage share of 20000 x (1 - 0.2) = 16000 and the
    // fees, so its base lies above 200000.
    EXPECT_GT(t.BemessungsgrundlageNeubau().value, 200000.0);
    // A listed share carrying garages still needs the listed costs themselves.
    EXPECT_FALSE(t.GaragenNach7H());
}

// Eligibility depends on the year of application and the price per m2: up to 3000 for 2019 and
// 2021, up to 5200 for 2024 and 2029, with the limit itself still allowed. 2022 and 2030 are out
// whatever the price. The base of an eligible building is then capped at 4000 per m2, so 5000 per
// m2 on 100 m2 gives 400000.
TEST(ImmobilieBemessung, SpecialBaseForNewRentalHousing)
{
    struct Case
    {
        const char* name;
        double netto;
        double wohn;
        // The larger of this and the living area divides the price: 330000 / 120 = 2750 stays
        // under 3000, while 330000 / 100 would not.
        double grund;
        int antrag;
        // Switches the base on or off. It has no influence on eligibility, so the case with 0 is
        // eligible and still has a base of 0.
        int neubau7b;
        double selbst;
        bool faehig;
        double basis;
    };
    const Case cases[] = {
        {"capped at 4000 per m2", 500000, 100, 0, 2024, 1, 0, true, 400000},
        {"below the cap", 380000, 100, 0, 2024, 1, 0, true, 380000},
        {"exactly 4000 per m2", 400000, 100, 0, 2024, 1, 0, true, 400000},
        {"switch off", 380000, 100, 0, 2024, 0, 0, true, 0},
        {"floor area counts when larger", 330000, 100, 120, 2019, 1, 0, true, 330000},
        {"2022 not eligible", 300000, 100, 120, 2022, 1, 0, false, 0},
        {"over 3000 per m2 in 2021", 301000, 100, 0, 2021, 1, 0, false, 0},
        {"5200 per m2 in 2029", 520000, 100, 0, 2029, 1, 0, true, 400000},
        {"over 5200 per m2", 520100, 100, 0, 2029, 1, 0, false, 0},
        {"2030 not eligible", 300000, 100, 0, 2030, 1, 0, false, 0},
        {"self-user", 300000, 100, 0, 2024, 1, 100, false, 0},
        {"no price", 0, 100, 0, 2024, 1, 0, false, 0},
    };
    for (const Case& c : cases)
    {
        Teile t;
        t.KpNeubau = c.netto;
        t.Wohnflaeche = c.wohn;
        t.Grundflaeche = c.grund;
        t.JahrBauantrag = c.antrag;
        t.Neubau_7b = c.neubau7b;
        t.FlaecheSelbstgenutzt = c.selbst;
        // Eligibility and base are checked apart, because a base of 0 alone would not tell a
        // switch that is off from a building that is not eligible.
        EXPECT_EQ(t.Neubau_7b_faehig(), c.faehig) << c.name;
        EXPECT_NEAR(t.BemessungsgrundlageNeubau7b().value, c.basis, kEps) << c.name;
    }
    // The refund and the grants come off before the cap is applied.
    Teile t;
    t.KpNeubau = 300000;
    t.JahrBauantrag = 2024;
    t.Neubau_7b = 1;
    t.bFoerdermittelerstattung = 1;
    // 155 per m2 on 100 m2 is 15500, so 274500 remains, below the cap of 400000.
    t.FoerdermittelerstattungProQm = 155;
    t.FGMZuschuss = 10000;
    EXPECT_NEAR(t.BemessungsgrundlageNeubau7b().value, 300000 - 15500 - 10000, kEps);
}

// 1200 a year is 100 a month in the year of purchase. A purchase up to the middle of the month
// counts that month, a later one does not: 10 March gives 10 months and 20 March gives 9. The
// index of 2 % starts in the year after the purchase, so 1200 becomes 1224 and then 1248.48.
TEST(ImmobilieBemessung, GroundLeaseInterest)
{
    struct Case
    {
        const char* name;
        long kauf;
        // 0 lets the index run from the year after the purchase. A year entered here is the first
        // one with a rise.
        int abJahr;
        int jahr;
        double soll;
    };
    const Case cases[] = {
        {"before the purchase", 20240701, 0, 2023, 0},
        {"purchase on 1 July: 6 months", 20240701, 0, 2024, 600},
        {"year after", 20240701, 0, 2025, 1224},
        {"two years after", 20240701, 0, 2026, 1248.48},
        {"purchase on 16 July: 5 months", 20240716, 0, 2024, 500},
        {"10 March counts 10 months", 20240310, 0, 2024, 1000},
        {"20 March counts 9 months", 20240320, 0, 2024, 900},
        {"index from 2027: plain until then", 20240701, 2027, 2026, 1200},
        {"index from 2027: first rise", 20240701, 2027, 2027, 1224},
    };
    for (const Case& c : cases)
    {
        Teile t;
        t.Erbpachtzinsen = 1200;
        t.IndexKosten = 2;
        t.IndexKostenAbJahr = c.abJahr;
        t.Kauf = c.kauf;
        EXPECT_NEAR(t.ErbpachtZinsen(c.jahr).value, c.soll, 1e-9) << c.name;
        EXPECT_NEAR(t.ErbpachtZinsen_absetzbar(c.jahr).value, c.soll, 1e-9) << c.name;
        // When the owner uses the whole living area, the interest is still owed but nothing of it
        // is deductible.
        t.FlaecheSelbstgenutzt = t.Wohnflaeche;
        EXPECT_EQ(t.ErbpachtZinsen_absetzbar(c.jahr).value, 0.0) << c.name << " (self-user)";
    }
}
