/*
 * Computes yearly rents and builds the rent texts from rows held in memory, without a database.
 * Two helpers build rows for the let part and the self-used part, and a fake property supplies
 * areas, garages, parking spaces and the occupancy date. The amount tests follow indexing from row
 * to row and the split into let and self-used sums. The text tests compare whole paragraphs, so
 * wording, number format and line breaks are all part of what is fixed here.
 */
#include "immoass/property/Miete.h"
#include "FakeRentedProperty.h"

#include <gtest/gtest.h>

namespace
{
CMietJahr mietjahr(int jahr, double objekt, double index, double garage = 0, double stellplatz = 0,
                   int garantie = 0)
{
    CMietJahr m;
    m.Jahr = jahr;
    m.Objekt = objekt;
    m.IndexProzent = index;
    m.ProGarage = garage;
    m.ProStellplatz = stellplatz;
    m.MietgarantieJahre = garantie;
    return m;
}

// Fills the self-use fields alone and leaves the let ones at their initial values, so that a text
// about self-use cannot take its amounts from the let rent.
CMietJahr selbstnutzung(int jahr, double objekt, double index, double garage = 0, double stellplatz = 0)
{
    CMietJahr m;
    m.Jahr = jahr;
    m.Objekt_Selbstgenutzt = objekt;
    m.IndexProzent_Selbstgenutzt = index;
    m.ProGarage_Selbstgenutzt = garage;
    m.ProStellplatz_Selbstgenutzt = stellplatz;
    return m;
}
} // namespace

// A year uses the latest row that is not after it, and the index counts from that row's own year:
// 2027 is two steps after 2025, hence 9600 x 1.01 x 1.01. Years before the first row take its
// amount without index, so 2018 gives 6000. An empty list gives 0.
TEST(MieteJahresbetraege, RowOfAYearIsIndexedFromItsOwnYear)
{
    FakeRentedProperty p;
    CMiete miete;
    EXPECT_EQ(miete.GetJahresMiete(2024, &p), 0);
    miete.AddMietJahr(mietjahr(2020, 500, 2));
    miete.AddMietJahr(mietjahr(2023, 700, 0));
    miete.AddMietJahr(mietjahr(2025, 800, 1));
    struct Case
    {
        int jahr;
        double expected;
    } cases[] = {{2018, 6000}, {2020, 6000}, {2021, 6120}, {2022, 6242.40},
                 {2023, 8400}, {2024, 8400}, {2025, 9600}, {2027, 9600 * 1.01 * 1.01}};
    for (const Case& c : cases)
        EXPECT_NEAR(miete.GetJahresMiete(c.jahr, &p), c.expected, 1e-6) << c.jahr;
}

TEST(MieteJahresbetraege, LetAndSelfUsedParts)
{
    FakeRentedProperty p;
    p.wohnflaeche = 100;
    p.selbstgenutzt = 25;
    p.kueche = 20;
    p.moebel = 30;
    p.garagen = 2;
    p.stellplaetze = 1;
    p.garagenSelbst = 1;
    p.stellplaetzeSelbst = 3;
    CMiete miete;
    CMietJahr r = mietjahr(2020, 500, 10, 50, 25);
    r.Objekt_Selbstgenutzt = 200;
    r.ProGarage_Selbstgenutzt = 40;
    r.ProStellplatz_Selbstgenutzt = 10;
    r.IndexProzent_Selbstgenutzt = 5;
    miete.AddMietJahr(r);

    // A month adds up to 500 flat, 20 kitchen, 30 furniture, 2 x 50 garages and 1 x 25 parking,
    // 675 in all; 2021 is one year after the row, so the 10 % index applies once.
    EXPECT_NEAR(miete.GetJahresMiete(2021, &p), 12 * (500 + 20 + 30 + 100 + 25) * 1.1, 1e-6);
    EXPECT_NEAR(miete.GetJahresMieteWohnung(2021, &p), 12 * 550 * 1.1, 1e-6);
    EXPECT_NEAR(miete.GetJahresMieteGarageStellplatz(2021, &p), 12 * 125 * 1.1, 1e-6);
    // Self-use has its own rates, counts and index: 200 + 1 x 40 + 3 x 10 = 270 a month, raised by
    // 5 %.
    EXPECT_NEAR(miete.GetJahresGeldwerterVorteil(2021, &p), 12 * (200 + 40 + 30) * 1.05, 1e-6);
    EXPECT_NEAR(miete.GetJahresGeldwerterVorteilWohnung(2021, &p), 12 * 200 * 1.05, 1e-6);

    // Wholly let: no self-use value; wholly self-used: no flat rent, but garages still count.
    p.selbstgenutzt = 0;
    EXPECT_EQ(miete.GetJahresGeldwerterVorteil(2021, &p), 0);
    // The flat's share alone does not look at the self-used area, so it keeps its value here while
    // the total above is 0.
    EXPECT_NEAR(miete.GetJahresGeldwerterVorteilWohnung(2021, &p), 12 * 200 * 1.05, 1e-6);
    p.selbstgenutzt = 100;
    EXPECT_EQ(miete.GetJahresMieteWohnung(2021, &p), 0);
    // The yearly total still holds the full 675 a month, flat included; it is the getter for the
    // flat alone that turns to 0.
    EXPECT_NEAR(miete.GetJahresMiete(2021, &p), 12 * 675 * 1.1, 1e-6);
}

TEST(MieteTexte, RentText)
{
    FakeRentedProperty p;
    p.bezug = "15.03.2020";
    CMiete miete;
    // Without rows the sentence is still written, with the amounts left blank.
    EXPECT_EQ(miete.GetMietenListe(&p),
              "Die monatlichen Mieteinnahmen ( EUR/m&sup2;) sind ab 15.03.2020 mit EUR  kalkuliert.");

    // Occupancy is in 2020, so the text starts with that row and the one of 2019 does not appear.
    // Its index gives the sentence about the yearly increase from 2021 on. A later row names its
    // index in brackets if it has one, and guarantee years turn "angenommen" into "garantiert".
    miete.AddMietJahr(mietjahr(2019, 480, 2, 50, 25));
    miete.AddMietJahr(mietjahr(2020, 600, 2, 50, 25, 5));
    miete.AddMietJahr(mietjahr(2024, 700, 0, 60, 30, 3));
    miete.AddMietJahr(mietjahr(2026, 750, 1.5));
    p.garagen = 1;
    p.stellplaetze = 2;
    // 600 + 50 + 2 x 25 = 700 a month in 2020; 2024 without index: 700 + 60 + 60 = 820;
    // 2026: 750 only.
    EXPECT_EQ(miete.GetMietenListe(&p),
              "Die monatlichen Mieteinnahmen (7,50 EUR/m&sup2; zzgl. EUR 50,00 für 1 Garage,  zzgl. EUR "
              "50,00 für 2 "
              "Stellplaetze) sind ab 15.03.2020 mit EUR 700 für 5 Jahre garantiert.\n<br>\n"
              "Es wird eine jährliche Steigerung der Mieteinnahmen in Höhe von 2,00 &#x25; ab 2021 "
              "angenommen.\n<br>\n"
              "Ab 2024 werden monatliche Mieteinnahmen in Höhe von EUR 820 für 3 Jahre garantiert.\n<br>\n"
              "Ab 2026 werden monatliche Mieteinnahmen in Höhe von EUR 750 angenommen (Mietindexierung 1,50 "
              "&#x25;).");

    p.garagen = 2;
    p.stellplaetze = 0;
    // The self-used area now equals the whole living area, so nothing is let and no text is
    // written, even with two garages.
    p.selbstgenutzt = 80;
    EXPECT_EQ(miete.GetMietenListe(&p), "");
}

// With no date the text begins with the first row and leaves the place of the date blank. An index
// of 0 drops the sentence about the increase.
TEST(MieteTexte, RentTextWithoutOccupancyDateListsEveryLaterRow)
{
    FakeRentedProperty p;
    CMiete miete;
    miete.AddMietJahr(mietjahr(2020, 800, 0));
    miete.AddMietJahr(mietjahr(2022, 880, 0));
    EXPECT_EQ(miete.GetMietenListe(&p),
              "Die monatlichen Mieteinnahmen (10,00 EUR/m&sup2;) sind ab  mit EUR 800 kalkuliert.\n<br>\n"
              "Ab 2022 werden monatliche Mieteinnahmen in Höhe von EUR 880 angenommen.");
}

TEST(MieteTexte, SelfUseText)
{
    FakeRentedProperty p;
    p.bezug = "01.07.2021";
    p.wohnflaeche = 100;
    CMiete miete;
    // The price per square metre refers to the self-used 50 m²: 400 / 50 = 8,00. Garage and
    // parking add 30 + 2 x 10 = 50, which makes 450 a month. The 2025 row has no such rates and
    // stays at 500.
    miete.AddMietJahr(selbstnutzung(2021, 400, 2, 30, 10));
    miete.AddMietJahr(selbstnutzung(2025, 500, 0));
    // No self-used area is set yet, so the rows alone give no text.
    EXPECT_EQ(miete.GetGeldwerterVorteilListe(&p), "");

    p.selbstgenutzt = 50;
    p.garagenSelbst = 1;
    p.stellplaetzeSelbst = 2;
    p.textSelbst = "1 Garage und 2 Stellplätze";
    EXPECT_EQ(miete.GetGeldwerterVorteilListe(&p),
              "Der monatliche Geldwerte Vorteil durch eigene Nutzung der Immobilie (8,00 EUR/m&sup2; zzgl. "
              "EUR 50,00 "
              "für 1 Garage und 2 Stellplätze) ist ab 01.07.2021 mit EUR 450 kalkuliert.\n<br>\n"
              "Es wird eine jährliche Steigerung in Höhe von 2,00 &#x25; ab 2022 angenommen.\n<br>\n"
              "Ab 2025 wird ein monatlicher Geldwerter Vorteil in Höhe von EUR 500 angenommen.");

    // The property still has its self-used part, but a row with amount 0 gives no text, whatever
    // its index.
    CMiete ohneWert;
    ohneWert.AddMietJahr(selbstnutzung(2021, 0, 2));
    EXPECT_EQ(ohneWert.GetGeldwerterVorteilListe(&p), "");
}
