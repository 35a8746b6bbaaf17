// Depreciation kinds of a property per year, with their wording, against hand-worked months and
// rates on the record's own depreciation bases.
#include "PropertyFixture.h"

#include <gtest/gtest.h>

using namespace proptest;

TEST(ImmobilieAfA, OldBuilding)
{
    CImmobilie i = letFlat();
    i.KpAltbau = 100000;
    i.Baujahr = 1900;
    // Zero leaves the useful life open. The calculation fills it in from the year of construction:
    // 40 years for 1900, and 50 years for 1925 further down.
    i.AfAAltbauJahre = 0;
    i.NutzenUndLasten = 0;
    i.Kauf = CDatum("15.04.2020");
    const double basis = i.BemessungsgrundlageAltbau().value;
    ASSERT_GT(basis, 0);
    struct Case
    {
        int jahr;
        int monate;
    };
    // Purchase in April 2020 gives 9 months in 2020, 39 full years from 2021 to 2059 and the last
    // 3 months in 2060. That is 9 + 468 + 3 = 480 months, or 40 years at 2.5 %.
    const Case cases[] = {{2019, 0}, {2020, 9}, {2021, 12}, {2059, 12}, {2060, 3}, {2061, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(i.afaAltbau(c.jahr).value, basis * 2.5 / 100 / 12 * c.monate, 1e-6) << c.jahr;
    EXPECT_EQ(i.AfAAltbauJahre, 40);
    // The wording and the amount in the record belong to the latest call. The loop ended with
    // 2061, so 2020 has to be calculated again before they are read.
    i.afaAltbau(2020);
    EXPECT_EQ(i.TextAfaAltbau, "2,50 &#x25; lineare AfA für Altbau, 9 Monate");
    EXPECT_NEAR(i.BetragAfaAltbau.value, basis * 0.025 * 9 / 12, 1e-6);

    CImmobilie j = letFlat();
    j.KpAltbau = 100000;
    j.Baujahr = 1925;
    j.Kauf = CDatum("01.01.2020");
    j.NutzenUndLasten = 0;
    // A purchase on 1 January has no broken years: 50 full years run from 2020 to 2069 and 2070 is
    // empty.
    EXPECT_NEAR(j.afaAltbau(2069).value, j.BemessungsgrundlageAltbau().value * 0.02, 1e-6);
    EXPECT_EQ(j.AfAAltbauJahre, 50);
    EXPECT_EQ(j.afaAltbau(2070).value, 0);

    // A self-user gets nothing, and the wording stays.
    j.FlaecheSelbstgenutzt = 80;
    // 80 is the whole flat. The wording still comes from the call for 2070, because the
    // self-user's call returns without touching it.
    const std::string text = j.TextAfaAltbau;
    EXPECT_EQ(j.afaAltbau(2030).value, 0);
    EXPECT_EQ(j.TextAfaAltbau, text);
}

TEST(ImmobilieAfA, KitchenYearsRateAndMonths)
{
    CImmobilie i = letFlat();
    i.Kueche = 8000;
    i.KuecheSupp = 0;
    i.KuecheProzent = 10;
    i.KuecheAfAJahre = 0;
    i.KuecheAfAabMonat = 0;
    i.KuecheAfAabJahr = 0;
    i.NutzenUndLasten = 0;
    i.Kauf = CDatum("20.03.2022");
    // 10 % means 10 years of 800. A purchase on 20 March starts in April, so 2022 gets 9 months or
    // 600, the nine years to 2031 get 7200, and 2032 gets the last 3 months or 200, together 8000.
    EXPECT_DOUBLE_EQ(i.afaKueche(2022).value, 600);
    EXPECT_EQ(i.KuecheAfAabMonat, 4);
    EXPECT_DOUBLE_EQ(i.afaKueche(2023).value, 800);
    EXPECT_DOUBLE_EQ(i.afaKueche(2032).value, 200);
    EXPECT_EQ(i.afaKueche(2033).value, 0);

    CImmobilie d = letFlat();
    d.Kueche = 8000;
    d.KuecheProzent = 10;
    d.NutzenUndLasten = 0;
    d.Kauf = CDatum("20.12.2022");
    // The month after a December purchase is January of the next year, so the start moves to 2023
    // and 2022 stays empty.
    EXPECT_EQ(d.afaKueche(2022).value, 0);
    EXPECT_DOUBLE_EQ(d.afaKueche(2023).value, 800);
    EXPECT_EQ(d.KuecheAfAabJahr, 2023);
    EXPECT_EQ(d.KuecheAfAabMonat, 1);

    CImmobilie p = letFlat();
    p.KuecheProzent = 15;
    // 100 / 15 is 6.67 years, cut to 6 whole years, and the rate is then taken back from those:
    // 100 / 6. The call also stores the years in the record, which the next line reads.
    EXPECT_NEAR(p.KuecheAfAProzent().value, 100.0 / 6, 1e-12);
    EXPECT_EQ(p.KuecheAfAJahre, 6);

    // Furniture follows the same rule on its own columns; self-users deduct none.
    CImmobilie m = letFlat();
    m.Moebel = 6000;
    m.MoebelSupp = 0;
    m.MoebelAfAJahre = 5;
    m.NutzenUndLasten = 0;
    m.Kauf = CDatum("01.07.2024");
    // A purchase on the first of a month counts that month: 6000 over 5 years is 1200 a year, and
    // July to December makes 600.
    EXPECT_DOUBLE_EQ(m.afaMoebel(2024).value, 600);
    m.FlaecheSelbstgenutzt = 80;
    EXPECT_EQ(m.afaMoebel(2025).value, 0);
}

TEST(ImmobilieAfA, NewBuildRulesByYear)
{
    struct Case
    {
        const char* name;
        const char* kauf;
        const char* fertig;
        int bauantrag;
        int jahr;
        // The yearly percentage already scaled to the months used, for example 3 % for 10 months
        // is 2.5.
        double rateMalMonate; // percent x months / 12
        const char* text;
    };
    // The straight-line rows use up their months exactly: 10 + 32 x 12 + 6 = 400, and 8 + 49 x 12
    // + 4 = 600. The stages count whole years from 2005 although completion is in June. They add
    // up to 100 % in 2054: 10 x 4 + 8 x 2.5 + 32 x 1.25, or 8 x 5 + 6 x 2.5 + 36 x 1.25.
    const Case cases[] = {
        // From 2023: 3 % over 400 months.
        {"3 %", "01.01.2024", "01.03.2024", 0, 2024, 3.0 * 10 / 12,
         "3,00 &#x25; lineare AfA für Neubau, 10 Monate"},
        {"3 %", "01.01.2024", "01.03.2024", 0, 2056, 3, "3,00 &#x25; lineare AfA für Neubau, 12 Monate"},
        {"3 %", "01.01.2024", "01.03.2024", 0, 2057, 3.0 * 6 / 12,
         "3,00 &#x25; lineare AfA für Neubau, 6 Monate"},
        {"3 %", "01.01.2024", "01.03.2024", 0, 2058, 0, "3,00 &#x25; lineare AfA für Neubau, 0 Monate"},
        {"3 %", "01.01.2024", "01.03.2024", 0, 2023, 0, nullptr},
        // Application from 2006: 2 % over 600 months.
        {"2 %", "01.01.2017", "01.05.2018", 2016, 2018, 2.0 * 8 / 12,
         "2,00 &#x25; lineare AfA für Neubau, 8 Monate"},
        {"2 %", "01.01.2017", "01.05.2018", 2016, 2067, 2, nullptr},
        {"2 %", "01.01.2017", "01.05.2018", 2016, 2068, 2.0 * 4 / 12, nullptr},
        {"2 %", "01.01.2017", "01.05.2018", 2016, 2069, 0, nullptr},
        // Declining stages after 2004.
        {"4/2.5/1.25", "01.01.2004", "01.06.2005", 2004, 2005, 4, "4,00 &#x25; degressive AfA"},
        {"4/2.5/1.25", "01.01.2004", "01.06.2005", 2004, 2014, 4, nullptr},
        {"4/2.5/1.25", "01.01.2004", "01.06.2005", 2004, 2015, 2.5, "2,50 &#x25; degressive AfA"},
        {"4/2.5/1.25", "01.01.2004", "01.06.2005", 2004, 2022, 2.5, nullptr},
        {"4/2.5/1.25", "01.01.2004", "01.06.2005", 2004, 2023, 1.25, nullptr},
        {"4/2.5/1.25", "01.01.2004", "01.06.2005", 2004, 2054, 1.25, nullptr},
        {"4/2.5/1.25", "01.01.2004", "01.06.2005", 2004, 2055, 0, " &#x25; degressive AfA"},
        // Before 2004.
        {"5/2.5/1.25", "01.01.2002", "01.06.2005", 2000, 2012, 5, nullptr},
        {"5/2.5/1.25", "01.01.2002", "01.06.2005", 2000, 2013, 2.5, nullptr},
        {"5/2.5/1.25", "01.01.2002", "01.06.2005", 2000, 2018, 2.5, nullptr},
        {"5/2.5/1.25", "01.01.2002", "01.06.2005", 2000, 2019, 1.25, nullptr},
        {"5/2.5/1.25", "01.01.2002", "01.06.2005", 2000, 2054, 1.25, nullptr},
    };
    for (const Case& c : cases)
    {
        CImmobilie i = letFlat();
        i.KpNeubau = 300000;
        i.Kauf = CDatum(c.kauf);
        i.Fertigstellung = CDatum(c.fertig);
        i.JahrBauantrag = c.bauantrag;
        const double basis = i.BemessungsgrundlageNeubau().value;
        EXPECT_NEAR(i.afaNeubau(c.jahr).value, basis * c.rateMalMonate / 100, 1e-6)
            << c.name << " " << c.jahr;
        // Calculating the same year again must not change the amount. It also keeps the wording on
        // this case's year for the check below.
        EXPECT_EQ(i.BetragAfaNeubau.value, i.afaNeubau(c.jahr).value);
        // A null text means that the wording is not checked for this row.
        if (c.text)
        {
            EXPECT_EQ(i.TextAfaNeubau, c.text) << c.name << " " << c.jahr;
        }
    }

    // 400 months for every completion month.
    for (int monat = 1; monat <= 12; ++monat)
    {
        CImmobilie i = letFlat();
        i.KpNeubau = 300000;
        // The date is given as a number in the form YYYYMMDD; month 3 makes 20240301.
        i.Fertigstellung = CDatum(20240001L + monat * 100L);
        const double basis = i.BemessungsgrundlageNeubau().value;
        double summe = 0;
        for (int jahr = 2023; jahr <= 2070; ++jahr)
            summe += i.afaNeubau(jahr).value;
        // 400 months at 3 % a year are exactly 100 % of the basis. A December start leaves 399
        // months after 2024 and ends in 2058, well inside the years summed.
        EXPECT_NEAR(summe, basis * 3 / 100 * 400 / 12, 1e-6) << "month " << monat;
    }
}

TEST(ImmobilieAfA, DecliningBalanceSwitchesToStraightLine)
{
    CImmobilie i = letFlat();
    i.KpNeubau = 400000;
    i.Neubau6x6 = 1;
    i.Kauf = CDatum("01.01.2024");
    i.Fertigstellung = CDatum("01.01.2024");
    const double basis = i.BemessungsgrundlageNeubau().value;

    // Independent run: declining 5 % of the residual value until the straight-line amount
    // over the months left of 400 reaches it.
    double rest = basis;
    // Zero makes the first year a declining one in any case; the straight-line amount is known
    // only after it.
    double linear = 0;
    int genutzt = 0;
    int wechsel = 0;
    double summe = 0;
    for (int jahr = 2024; jahr <= 2070; ++jahr)
    {
        double erwartet = rest * 0.05;
        // The straight-line share is 12 / (400 - months used). After 13 years it is 12 / 244 or
        // 4.9 %, still below 5 %; after 14 years it is 12 / 232 or 5.2 %. So 2024 to 2037 decline
        // and the switch falls in 2038.
        if (erwartet > linear)
        {
            rest -= erwartet;
            genutzt += 12;
            linear = rest * (100.0 / (400 - genutzt) * 12) / 100;
        }
        else
        {
            if (!wechsel)
                wechsel = jahr;
            // The amount stays fixed after the switch. The 232 months left fill 19 years and 4
            // months, so the limit to the residual value cuts the amount in 2057 and gives 0 from
            // then on.
            erwartet = std::min(linear, rest);
            rest -= erwartet;
        }
        EXPECT_NEAR(i.afaNeubau(jahr).value, erwartet, 1e-6) << jahr;
        summe += erwartet;
    }
    EXPECT_NEAR(i.afaNeubau(2024).value, basis * 0.05, 1e-9);
    // Reads the wording left by the call just above. In the first year the residual value named in
    // it is still the full basis.
    EXPECT_EQ(i.TextAfaNeubau, std::string("5,00 &#x25; degressive AfA für Neubau von ") +
                                   CMoney(basis).Str(0) + " Restwert, 12 Monate");
    ASSERT_GT(wechsel, 2024);
    // Calculated again because the wording in the record is still that of 2024.
    i.afaNeubau(wechsel);
    EXPECT_EQ(i.TextAfaNeubau, "Restwert-AfA");
    EXPECT_EQ(i.afaNeubau(wechsel + 1).value, i.afaNeubau(wechsel).value);
    EXPECT_NEAR(summe, basis, 1e-3); // used up within the useful life
    EXPECT_EQ(i.afaNeubau(2023).value, 0);
}

TEST(ImmobilieAfA, SpecialDepreciationSeven_b)
{
    CImmobilie i = letFlat();
    i.KpNeubau = 300000;
    i.Wohnflaeche = 100;
    i.Neubau_7b = 1;
    i.JahrBauantrag = 2024;
    i.Kauf = CDatum("01.01.2024");
    i.Fertigstellung = CDatum("01.04.2024");
    // The flag alone is not enough: the record must also qualify, or the amounts below would mean
    // nothing.
    ASSERT_TRUE(i.Neubau_7b_faehig());
    const double basis = i.BemessungsgrundlageNeubau().value;
    const double basis7b = i.BemessungsgrundlageNeubau7b().value;
    ASSERT_GT(basis7b, 0);
    // Each of the four years gets the full 5 %, 20 % in all, although completion in April leaves
    // just 9 months in 2024.
    for (int jahr = 2024; jahr <= 2027; ++jahr)
        EXPECT_NEAR(i.afaNeubau7b(jahr).value, basis7b * 0.05, 1e-6) << jahr;
    EXPECT_EQ(i.TextAfaNeubau7b, "5,00 &#x25; Sonderabschreibung für Neubau gemäß §7b EStG");
    EXPECT_EQ(i.afaNeubau7b(2028).value, 0);
    EXPECT_EQ(i.afaNeubau7b(2023).value, 0);

    // Linear 3 % in the four years, then the residual value over the months left of 400.
    EXPECT_NEAR(i.afaNeubau(2024).value, basis * 3 / 12 * 9 / 100, 1e-6);
    // Months already used by the straight-line part: April to December 2024 and the three years to
    // 2027.
    const int k = 9 + 36;
    // 45 months at 0.25 % leave 88.75 % of the basis, less the four special shares of 5 % on their
    // own basis. The rest is spread over the 355 months left, 12 of them in 2028.
    const double restwert = basis * (100 - k * 3.0 / 12) / 100 - basis7b * 0.2;
    EXPECT_NEAR(i.afaNeubau(2028).value, restwert * (100.0 / (400 - k)) * 12 / 100, 1e-6);
    EXPECT_EQ(i.TextAfaNeubau, "Restwertabschreibung für Neubau, 12 Monate");

    // The record still meets the conditions, yet without the flag there is no special amount.
    i.Neubau_7b = 0;
    EXPECT_EQ(i.afaNeubau7b(2024).value, 0);
}

TEST(ImmobilieAfA, ListedBuildingAndSelfUsersDeduction)
{
    struct Case
    {
        int bauantrag;
        int foerdergebiet;
        int jahr;
        double rate;
        const char* text;
    };
    // Completion 2020.
    const Case cases[] = {
        {0, 0, 2020, 9, "9,00 &#x25; AfA für Baudenkmale, §7i EStG"},
        {0, 0, 2027, 9, nullptr},
        {0, 0, 2028, 7, "7,00 &#x25; AfA für Baudenkmale, §7i EStG"},
        {0, 0, 2031, 7, nullptr},
        {0, 0, 2032, 0, " &#x25; AfA für Baudenkmale, §7i EStG"},
        {0, 1, 2020, 9, "9,00 &#x25; AfA für Gebäude in Sanierungs- oder Entwicklungsgebieten, §7h EStG"},
        {2003, 0, 2029, 10, nullptr},
        {2003, 0, 2030, 0, nullptr},
    };
    // Without an application year the rates are 8 x 9 + 4 x 7 = 100 % from 2020 to 2031; with 2003
    // they are 10 x 10 = 100 % up to 2029. The first year counts in full despite the completion in
    // June. Foerdergebiet changes the wording and leaves the 9 % as it is.
    for (const Case& c : cases)
    {
        CImmobilie i = letFlat();
        i.Denkmal = 150000;
        i.JahrBauantrag = c.bauantrag;
        i.Foerdergebiet = c.foerdergebiet;
        i.Kauf = CDatum("01.01.2019");
        i.Fertigstellung = CDatum("01.06.2020");
        EXPECT_NEAR(i.afaDenkmal(c.jahr).value, i.BemessungsgrundlageDenkmal().value * c.rate / 100, 1e-6)
            << c.bauantrag << " " << c.jahr;
        if (c.text)
        {
            EXPECT_EQ(i.TextAfaDenkmal, c.text) << c.bauantrag << " " << c.jahr;
        }
    }

    CImmobilie s = letFlat();
    s.Denkmal = 150000;
    s.FlaecheSelbstgenutzt = 80;
    s.Kauf = CDatum("01.01.2019");
    s.Fertigstellung = CDatum("01.06.2020");
    EXPECT_EQ(s.afaDenkmal(2020).value, 0);
    EXPECT_EQ(s.TextAfaDenkmal, "");
    const double basis = s.BemessungsgrundlageDenkmal().value;
    // The self-user gets 9 % for the ten years 2020 to 2029, which is 90 % and not the whole
    // basis.
    EXPECT_NEAR(s.afaDenkmalSelbstnutzer(2029).value, basis * 0.09, 1e-6);
    EXPECT_EQ(s.TextAfaDenkmalSelbstnutzer, "9,00 &#x25; AfA für selbst genutzte Baudenkmale, §10f EStG");
    EXPECT_EQ(s.afaDenkmalSelbstnutzer(2030).value, 0);
    // The earlier purchase raises the rate to 10 % and shortens the wording. The basis read before
    // this change is used again, so it must not depend on the purchase date.
    s.Kauf = CDatum("01.01.2003");
    EXPECT_NEAR(s.afaDenkmalSelbstnutzer(2020).value, basis * 0.10, 1e-6);
    EXPECT_EQ(s.TextAfaDenkmalSelbstnutzer, "10,00 &#x25; AfA für selbst genutzte Baudenkmale");

    // Half self-used: the deduction takes the self-used share, the sum the let share.
    CImmobilie h = letFlat();
    h.Denkmal = 150000;
    h.FlaecheSelbstgenutzt = 40;
    h.Kauf = CDatum("01.01.2019");
    h.Fertigstellung = CDatum("01.06.2020");
    const double b = h.BemessungsgrundlageDenkmal().value;
    EXPECT_NEAR(h.afaDenkmalSelbstnutzer(2021).value, 0.5 * b * 0.09, 1e-6);
    // The kinds are subtracted one by one so that just the listed-building part of the sum
    // remains. It has to be both halves, 9 % of the whole basis. A further kind added to sumAfA()
    // must be subtracted here too if it is not zero for this record.
    EXPECT_NEAR(h.sumAfA(2021).value -
                    (h.afaAltbau(2021).value + h.afaNeubau(2021).value + h.afaAussenanlagen(2021).value +
                     h.afaNeubauGewerbe(2021).value + h.afaSani(2021).value +
                     h.afaErhaltungsaufwand(2021).value + h.afaKueche(2021).value + h.afaMoebel(2021).value),
                0.5 * b * 0.09 + 0.5 * b * 0.09, 1e-6);
}

TEST(ImmobilieAfA, MaintenanceExpenseShares)
{
    struct Case
    {
        double p[5];
        bool unveraendert;
        double danach[5];
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, false, {20, 20, 20, 20, 20}}, {{50, 30, 0, 0, 0}, false, {90, 10, 0, 0, 0}},
        {{60, 40, 10, 0, 0}, false, {60, 40, 0, 0, 0}}, {{40, 30, 30, 0, 0}, true, {40, 30, 30, 0, 0}},
        {{90, 5, 5, 5, 5}, false, {90, 5, 5, 0, 0}},    {{130, 0, 0, 0, 0}, false, {100, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        CImmobilie i = letFlat();
        // The order of the pointers is the order of the years. The same pointers set the shares
        // before the call and read the corrected ones after it.
        CMoney* p[] = {&i.EHAPrz1, &i.EHAPrz2, &i.EHAPrz3, &i.EHAPrz4, &i.EHAPrz5};
        for (int n = 0; n < 5; ++n)
            *p[n] = c.p[n];
        // The result is true only when the shares were left alone. Shares beyond 100 are cut from
        // the back: 90/5/5/5/5 keeps the first three, and a single 130 becomes 100.
        EXPECT_EQ(i.CheckAfASatzErhaltungsaufwand(), c.unveraendert) << c.p[0] << "/" << c.p[1];
        for (int n = 0; n < 5; ++n)
            EXPECT_DOUBLE_EQ(p[n]->value, c.danach[n]) << c.p[0] << "/" << c.p[1] << " share " << n + 1;
    }

    CImmobilie i = letFlat();
    i.KpErhaltungsaufwand = 50000;
    i.Kauf = CDatum("01.05.2024");
    const double basis = i.BemessungsgrundlageErhaltungsaufwand().value;
    // Five zeros mean the whole expense in the year of purchase here, whereas
    // CheckAfASatzErhaltungsaufwand() turns the same zeros into 20 each. Calling it first would
    // change this result.
    EXPECT_NEAR(i.afaErhaltungsaufwand(2024).value, basis, 1e-6); // all shares 0: 100 %
    EXPECT_EQ(i.TextAfaErhaltungsaufwand, "100,00 &#x25; AfA für Erhaltungsaufwand");
    EXPECT_EQ(i.afaErhaltungsaufwand(2025).value, 0);
    EXPECT_EQ(i.TextAfaErhaltungsaufwand, "");
    i.EHAPrz1 = 40;
    i.EHAPrz2 = 30;
    i.EHAPrz5 = 30;
    // The shares follow the calendar years from the purchase: 40 in 2024, 30 in 2025, nothing in
    // 2026 and 2027, 30 in 2028. 2029 lies past the fifth share.
    EXPECT_NEAR(i.afaErhaltungsaufwand(2025).value, basis * 0.3, 1e-6);
    EXPECT_NEAR(i.afaErhaltungsaufwand(2028).value, basis * 0.3, 1e-6);
    EXPECT_EQ(i.afaErhaltungsaufwand(2029).value, 0);
}

TEST(ImmobilieAfA, RenovationAndOutdoorFacilities)
{
    CImmobilie i = letFlat();
    i.Sanierung = 80000;
    i.Baujahr = 1950;
    i.Kauf = CDatum("01.01.2023");
    i.Fertigstellung = CDatum("01.09.2024");
    const double basis = i.BemessungsgrundlageSanierung().value;
    // The purchase is in 2023 but the deduction waits for completion in 2024.
    EXPECT_EQ(i.afaSani(2023).value, 0);
    EXPECT_EQ(i.TextAfaSani, "");
    EXPECT_NEAR(i.afaSani(2024).value, basis * 0.02, 1e-6);
    EXPECT_EQ(i.TextAfaSani, "2,00 &#x25; lineare AfA auf Sanierungskosten");
    // Whole years without a monthly share: 50 years at 2 % run from 2024 to 2073. With 1920 as the
    // year of construction it is 40 years at 2.5 %, up to 2063.
    EXPECT_NEAR(i.afaSani(2073).value, basis * 0.02, 1e-6);
    EXPECT_EQ(i.afaSani(2074).value, 0);
    i.Baujahr = 1920;
    EXPECT_NEAR(i.afaSani(2063).value, basis * 0.025, 1e-6);
    EXPECT_EQ(i.afaSani(2064).value, 0);

    i.KpAussenanlagen = 20000;
    const double aussen = i.BemessungsgrundlageAussenanlagen().value;
    EXPECT_NEAR(i.afaAussenanlagen(2024).value, aussen * 0.1, 1e-6);
    // Ten years at 10 %, counted from completion, so 2033 is the last one.
    EXPECT_NEAR(i.afaAussenanlagen(2033).value, aussen * 0.1, 1e-6);
    EXPECT_EQ(i.afaAussenanlagen(2034).value, 0);
    i.FlaecheSelbstgenutzt = 80; // no self-user test for the outdoor facilities
    // The basis is asked for again because the self-used area has changed since aussen was read.
    EXPECT_NEAR(i.afaAussenanlagen(2030).value, i.BemessungsgrundlageAussenanlagen().value * 0.1, 1e-6);
    EXPECT_EQ(i.afaSani(2030).value, 0);
}
