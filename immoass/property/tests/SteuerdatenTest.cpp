/*
 * Checks the yearly income list, carried losses, home-owner allowance, income tax and display
 * texts of a buyer's tax data, with no database involved. Two small helpers build income entries
 * and read back the years of the list, so each test fills a fresh record and then queries it. Most
 * lookups rest on the same rule: the latest entry not after the asked year is taken and grown by
 * its own index. Several tests therefore enter years out of order or ask for years without an
 * entry.
 */
#include "immoass/property/Steuerdaten.h"

#include <gtest/gtest.h>

namespace
{
CEinkommen einkommen(int jahr, double betrag, double index, int tabelle = 0, int kirche = 0)
{
    CEinkommen e;
    e.Jahr = jahr;
    e.Einkommen = betrag;
    e.IndexProzent = index;
    e.SteuerTabelle = tabelle;
    e.Kichensteuersatz = kirche;
    return e;
}

// Keeps the list's own order and any repeated year, so one comparison proves both sorting and
// uniqueness.
std::vector<int> jahre(const CSteuerdaten& s)
{
    std::vector<int> out;
    for (const CEinkommen& e : s.GetEinkommensliste())
        out.push_back(e.Jahr);
    return out;
}
} // namespace

TEST(SteuerdatenEinkommen, IncomeOfAYearIsProjectedFromTheLastEnteredOne)
{
    CSteuerdaten s;
    // The later year goes in first, so the lookups below cannot pass by relying on the order of
    // insertion.
    s.AddEinkommen(einkommen(2022, 50000, 0, 1, 9));
    s.AddEinkommen(einkommen(2020, 40000, 2));
    // 2019 lies before the first entry and takes that entry's income without growth. 2021 is one
    // year after 2020 at 2 %: 40000 x 1.02 = 40800. 2025 stays at 50000 because the 2022 entry has
    // index 0. ausJahr is the year of the source entry, not the year asked for.
    struct Case
    {
        int jahr;
        double einkommen;
        int ausJahr;
    } cases[] = {{2019, 40000, 2020},
                 {2020, 40000, 2020},
                 {2021, 40800, 2020},
                 {2022, 50000, 2022},
                 {2025, 50000, 2022}};
    for (const Case& c : cases)
    {
        CEinkommen r = s.GetEinkommen(c.jahr);
        EXPECT_NEAR(r.Einkommen.value, c.einkommen, 1e-6) << c.jahr;
        EXPECT_EQ(r.Jahr, c.ausJahr) << c.jahr;
    }
    // Table and church tax come from the entry the income was taken from.
    EXPECT_EQ(s.GetEinkommen(2030).SteuerTabelle, 1);
    EXPECT_EQ(s.GetEinkommen(2030).Kichensteuersatz, 9);

    CSteuerdaten wachstum;
    wachstum.AddEinkommen(einkommen(2020, 40000, 2));
    // Growth compounds over the three years: 40000 x 1.02 x 1.02 x 1.02 = 42448.32. Linear growth
    // would give 42400.
    EXPECT_NEAR(wachstum.GetEinkommen(2023).Einkommen.value, 42448.32, 1e-6);

    CSteuerdaten leer;
    // An empty list yields an entry with income 0 and year 0, so a caller can tell it from a real
    // year.
    EXPECT_EQ(leer.GetEinkommen(2024).Einkommen.value, 0);
    EXPECT_EQ(leer.GetEinkommen(2024).Jahr, 0);
}

TEST(SteuerdatenEinkommen, ListStaysSortedWithOneEntryPerYear)
{
    CSteuerdaten s;
    s.AddEinkommen(einkommen(2022, 1, 0));
    s.AddEinkommen(einkommen(2020, 2, 0));
    CEinkommen* mitte = s.AddEinkommen(einkommen(2021, 3, 0));
    // The new entry lands between two others, so the returned pointer must address the inserted
    // place and not the end of the list.
    EXPECT_EQ(mitte->Jahr, 2021);
    // A second entry for 2020 replaces income and index of the first instead of adding a fourth
    // row.
    CEinkommen* ersetzt = s.AddEinkommen(einkommen(2020, 4, 1.5));
    EXPECT_EQ(ersetzt->Einkommen.value, 4);
    EXPECT_EQ(jahre(s), (std::vector<int>{2020, 2021, 2022}));
    EXPECT_EQ(s.GetEinkommen(2020).Einkommen.value, 4);

    EXPECT_TRUE(s.IstEingegebenesEinkommensjahr(2021));
    EXPECT_FALSE(s.IstEingegebenesEinkommensjahr(2023));
    EXPECT_EQ(s.GetEinkommensindexierung(2020).value, 1.5);
    // No fallback to an earlier year's growth.
    EXPECT_EQ(s.GetEinkommensindexierung(2023).value, 0);

    // This is a separate object with income 0 while the stored 2021 entry holds 3, so deletion has
    // to match by year, not by address or amount.
    CEinkommen weg = einkommen(2021, 0, 0);
    s.DeleteEinkommen(&weg);
    EXPECT_EQ(jahre(s), (std::vector<int>{2020, 2022}));
}

TEST(SteuerdatenEinkommen, CarryForwardsAreKeptPerYearAndNotCopied)
{
    CSteuerdaten s;
    EXPECT_EQ(s.Verlustvortrag(2020).value, 0);
    s.SetVerlustvortrag({2020, 100});
    s.SetVerlustvortrag({2021, 50});
    // Setting a year again overwrites: 300 is expected, not 100 + 300.
    s.SetVerlustvortrag({2020, 300});
    EXPECT_EQ(s.Verlustvortrag(2020).value, 300);
    EXPECT_EQ(s.Verlustvortrag(2021).value, 50);

    s.AddEinkommen(einkommen(2020, 40000, 0));
    s.Familienstand = 1;
    s.Kinder = 1.5;
    CSteuerdaten ziel;
    ziel.SetVerlustvortrag({2019, 7});
    // Assignment takes a pointer. It replaces incomes, family status and children, but the target
    // keeps its own carried loss of 2019 and does not receive the source's 300 of 2020.
    ziel = &s;
    EXPECT_EQ(jahre(ziel), std::vector<int>{2020});
    EXPECT_EQ(ziel.Familienstand, 1);
    EXPECT_EQ(ziel.Kinder.value, 1.5);
    EXPECT_EQ(ziel.Verlustvortrag(2020).value, 0);
    EXPECT_EQ(ziel.Verlustvortrag(2019).value, 7);
}

TEST(SteuerdatenEinkommen, HomeOwnerAllowanceLimit)
{
    // The limit is compared with the income of the asked year plus that of the year before,
    // doubled for the basic table. For 2003 that is 2 x 40000 + 2 x 41000 = 162000; for 2004 the
    // 2003 entry serves both years, giving 2 x 41000 + 2 x 41000 = 164000.
    struct Case
    {
        const char* name;
        int berechtigt;
        double kinder;
        int tabelle;
        int jahr;
        int expected;
    } cases[] = {
        {"single before 2004: 162000 below 163615", 1, 0, 0, 2003, 1},
        {"single from 2004: 164000 above 140000", 1, 0, 0, 2004, 0},
        {"not entitled", 0, 0, 0, 2003, 0},
        // 2 x 41000 - 15000 + 2 x 41000 - 15000 = 134000 < 140000 + 30000
        {"one child from 2004", 1, 1, 0, 2004, 1},
        // splitting incomes count as they are: 82000 < 140000
        {"splitting table", 1, 0, 1, 2004, 1},
    };
    for (const Case& c : cases)
    {
        CSteuerdaten s;
        s.EigenheimzulageFaehig = c.berechtigt;
        s.Kinder = c.kinder;
        s.AddEinkommen(einkommen(2002, 40000, 0, c.tabelle));
        s.AddEinkommen(einkommen(2003, 41000, 0, c.tabelle));
        EXPECT_EQ(s.Eigenheimzulagefaehig(c.jahr), c.expected) << c.name;
    }
}

TEST(SteuerdatenEinkommen, TaxOfTheStoredIncomeUsesTheYearsTableAndChurchTax)
{
    CSteuerdaten s;
    EXPECT_EQ(s.GetEinkommensteuer(2024, -1.77).value, 0);
    s.AddEinkommen(einkommen(2024, 40000, 0, 1, 9));
    // The argument -1.77 means "use the stored income", so it must give the same 3834 as passing
    // 40000. A 0 is a real income and yields no tax.
    struct Case
    {
        double zvE;
        double expected;
    } cases[] = {{-1.77, 3834}, {40000, 3834}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(s.GetEinkommensteuer(2024, c.zvE).value, c.expected) << c.zvE;
    // Replaces the entry of 2024 and changes only the table from 1 to 2, so the drop from 3834 to
    // 3676 comes from the table alone.
    s.AddEinkommen(einkommen(2024, 40000, 0, 2, 9));
    EXPECT_EQ(s.GetEinkommensteuer(2024, -1.77).value, 3676);
}

TEST(SteuerdatenTexte, DisplayTexts)
{
    // One number is fed to all three fields, so each row also shows the fallbacks: an unknown
    // church rate is a blank in HTML but "unbekannt" as a string, an unknown table reads as the
    // basic one, and an unknown family status is empty.
    struct Case
    {
        int wert;
        const char* kircheHtml;
        const char* kirche;
        const char* tabelle;
        const char* familienstand;
    } cases[] = {
        {0, "Keine", "Keine", "Grundtabelle", "verheiratet"},
        {1, "&nbsp;", "unbekannt", "Splittingtabelle", "ledig"},
        {2, "&nbsp;", "unbekannt", "Splitt. (½ Kirchenst.)", "geschieden"},
        {3, "&nbsp;", "unbekannt", "Grundtabelle", "verwitwet"},
        {5, "&nbsp;", "unbekannt", "Grundtabelle", ""},
        {8, "8 &#x25;", "8 %", "Grundtabelle", ""},
        {9, "9 &#x25;", "9 %", "Grundtabelle", ""},
    };
    for (const Case& c : cases)
    {
        CEinkommen e;
        e.Kichensteuersatz = c.wert;
        e.SteuerTabelle = c.wert;
        CSteuerdaten s;
        s.Familienstand = c.wert;
        EXPECT_STREQ(e.GetKichensteuersatzHTML(), c.kircheHtml) << c.wert;
        EXPECT_EQ(e.GetKirchensteuersatzString(), c.kirche) << c.wert;
        EXPECT_STREQ(e.GetSteuertabelleHTML(), c.tabelle) << c.wert;
        EXPECT_STREQ(s.GetFamilienstandText(), c.familienstand) << c.wert;
    }
}
