// Yearly figures of a property without a database: running costs, value, rents, the subsidy
// refund and the commercial depreciation.
#include "PropertyFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace proptest;

namespace
{
// Builds one entry for the rent list. The self-use amount defaults to 0, so rows about let
// property can leave it out and only the self-user case passes it.
CMietJahr mietJahr(int jahr, double objekt, double garage, double index, double selbst = 0)
{
    CMietJahr m;
    m.Jahr = jahr;
    m.Objekt = objekt;
    m.ProGarage = garage;
    m.IndexProzent = index;
    m.Objekt_Selbstgenutzt = selbst;
    return m;
}
} // namespace

// Each row checks amount and wording together. A start up to the 15th counts its own month, a
// later one counts from the next month: 15.12. gives 1 month and 1200 / 12 = 100, while 16.12.
// gives 0 months. The month suffix appears only in the start year; full years and years before the
// start go without it. With no separate index year the first increase falls in the year after the
// start, so 2026 gives 1200 * 1.02 = 1224.
TEST(ImmobilieJahr, AdministrationMonthsWordingAndIndex)
{
    struct Case
    {
        const char* start;
        int police;
        int jahr;
        int abJahr;
        double betrag;
        const char* text;
    };
    // Administration 1200 a year, 2 % indexation.
    const Case cases[] = {
        {"16.12.2025", 0, 2025, 0, 0, "Verwalter und sonstige laufende Gebühren, 0 Monate"},
        {"15.12.2025", 0, 2025, 0, 100, "Verwalter und sonstige laufende Gebühren, 1 Monat"},
        {"01.04.2025", 1, 2025, 0, 900,
         "Verwalter, Mietschutzpolice und sonstige laufende Gebühren, 9 Monate"},
        {"01.04.2025", 1, 2026, 0, 1224, "Verwalter, Mietschutzpolice und sonstige laufende Gebühren"},
        {"01.04.2025", 0, 2024, 0, 0, "Verwalter und sonstige laufende Gebühren"},
        // Indexing from 2030 on: 2029 unindexed, 2030 the first indexed year.
        {"01.01.2025", 0, 2029, 2030, 1200, "Verwalter und sonstige laufende Gebühren"},
        {"01.01.2025", 0, 2030, 2030, 1224, "Verwalter und sonstige laufende Gebühren"},
        {"01.01.2025", 0, 2031, 2030, 1200 * 1.02 * 1.02, "Verwalter und sonstige laufende Gebühren"},
    };
    for (const Case& c : cases)
    {
        // A new object per row keeps index settings and cached texts of one case out of the next.
        CImmobilie i;
        // With this setting and no new-build price, costs start at the purchase date, which is
        // what the start column feeds.
        i.NutzenUndLasten = 0;
        i.KpNeubau = 0;
        i.KpNeubauGewerbe = 0;
        i.Kauf = CDatum(c.start);
        i.Verwaltung = 1200;
        i.IndexKosten = 2;
        i.IndexKostenAbJahr = c.abJahr;
        i.Mietschutzpolice = c.police;
        EXPECT_NEAR(i.Verwaltungskosten(c.jahr).value, c.betrag, 1e-9) << c.start << " " << c.jahr;
        // The wording is a by-product of the calculation, so it is valid only for the year last
        // calculated; the call above has to come first.
        EXPECT_EQ(i.TextVerwaltungskosten, c.text) << c.start << " " << c.jahr;
        EXPECT_EQ(i.BetragVerwaltungskosten.value, i.Verwaltungskosten(c.jahr).value);
    }
}

// The reserve is 1 EUR * 100 m² * 12 = 1200 a year, or 100 a month, so each expected amount shows
// directly how many months were counted and hence which date was chosen as the start.
TEST(ImmobilieJahr, CostStartFollowsBenefitsAndBurdens)
{
    CImmobilie i;
    setDates(i, "01.02.2024", "01.07.2025", "01.10.2025");
    i.Instandhaltung = 1;
    i.Wohnflaeche = 100;
    i.IndexKosten = 0;
    struct Case
    {
        int nul;
        double neubau;
        int jahr;
        double betrag;
    };
    const Case cases[] = {
        {0, 0, 2024, 1100},     // purchase, 11 months
        {0, 200000, 2024, 0},   // a new build is used from its completion
        {0, 200000, 2025, 600}, // July: 6 months
        {1, 0, 2025, 600},      // completion
        {2, 0, 2025, 300},      // occupancy in October
        {7, 0, 1990, 1200},     // no start date: every year in full
    };
    for (const Case& c : cases)
    {
        // The object is shared by all rows, so every row must set both selectors; a value left
        // over from the previous row would change the start date.
        i.NutzenUndLasten = c.nul;
        i.KpNeubau = c.neubau;
        EXPECT_DOUBLE_EQ(i.Instandhaltungsruecklage(c.jahr).value, c.betrag) << c.nul << " " << c.jahr;
    }
    i.NutzenUndLasten = 0;
    i.KpNeubau = 0;
    // The return value is dropped on purpose; the call is needed to refresh the text for 2024,
    // because the loop ended on another year.
    i.Instandhaltungsruecklage(2024);
    EXPECT_EQ(i.TextInstandhaltungsruecklage,
              std::string("Instandhaltungsrücklage (anfängl. 1,00 EUR / m&sup2; ") + i.WohnflaecheTxt() +
                  "), 11 Monate");
    // The switch decides whether the reserve also counts as deductible cost: off gives 0, on gives
    // the full 1200 of 2025.
    i.InstandhaltungskostenSteuerlichAbsetzen = 0;
    EXPECT_EQ(i.Instandhaltungskosten(2025).value, 0);
    i.InstandhaltungskostenSteuerlichAbsetzen = 1;
    EXPECT_DOUBLE_EQ(i.Instandhaltungskosten(2025).value, 1200);

    // With a zero rate the sentence disappears entirely, but the table line stays and shows a
    // blank in place of the rate, hence the two spaces in the expected text.
    i.Instandhaltung = 0;
    EXPECT_EQ(i.InstandhaltungsText(), "");
    EXPECT_EQ(i.Instandhaltungsruecklage(2025).value, 0);
    EXPECT_EQ(i.TextInstandhaltungsruecklage,
              std::string("Instandhaltungsrücklage (anfängl.  EUR / m&sup2; ") + i.WohnflaecheTxt() + ")");
    i.Instandhaltung = 0.5;
    EXPECT_EQ(i.InstandhaltungsText(),
              "Für die Instandhaltung des Objekts wird jährlich eine "
              "Instandhaltungsrücklage in Höhe von EUR 600,00 (monatlich EUR 0,50/m²) "
              "gebildet.");
}

// The fields are cleared first because the sentence lists the cost kinds that have an amount; a
// preset value would add a part to it.
TEST(ImmobilieJahr, AdministrationTotalsAndSplitSentence)
{
    CImmobilie i;
    i.Wohnflaeche = 80;
    i.FlaecheSelbstgenutzt = 0;
    i.Verwaltung = 0;
    i.VerwaltungSO = 0;
    i.VerwaltungST = 0;
    i.AnzahlStellplatz = 0;
    // The same field carries two units, told apart by size: 5 is still a rate and gives 80 * 5 *
    // 12 = 4800, while 5.01 is already taken as the amount for the year.
    i.VerwaltungSE = 5; // per m2 and month
    EXPECT_DOUBLE_EQ(i.GetVerwaltungSE().value, 80 * 5 * 12);
    i.VerwaltungSE = 5.01; // a yearly amount
    EXPECT_DOUBLE_EQ(i.GetVerwaltungSE().value, 5.01);
    // Self-used area equal to the whole living area leaves nothing to administer for a tenant, so
    // this share drops to 0.
    i.FlaecheSelbstgenutzt = 80;
    EXPECT_EQ(i.GetVerwaltungSE().value, 0);
    i.FlaecheSelbstgenutzt = 0;

    i.VerwaltungSE = 0;
    EXPECT_EQ(i.VerwaltungTextAufgeteilt(), "") << "no costs, no sentence with an empty amount";
    // The garage fee is per garage: 30 * 2 = 60.
    i.VerwaltungGA = 30;
    i.AnzahlGarage = 2;
    EXPECT_DOUBLE_EQ(i.GetVerwaltung().value, 60);
    EXPECT_EQ(i.VerwaltungTextAufgeteilt(),
              "Die jährlichen Kosten betragen für Verwaltung " + i.TextGaragen() + " EUR 60,00. ");

    i.VerwaltungGA = 0;
    i.Verwaltung = 300;
    EXPECT_EQ(i.VerwaltungTextAufgeteilt(), "Die jährlichen Kosten für Verwaltung betragen EUR 300,00. ");

    // The rate of 2 becomes 2 * 80 * 12 = 1920 in the sentence, with the monthly rate added in
    // brackets. The 300 set above is still in place and forms the first part.
    i.VerwaltungSE = 2;
    i.VerwaltungSO = 50;
    i.VerwaltungWEGundSEAusschreiben = 1;
    EXPECT_EQ(i.VerwaltungTextAufgeteilt(),
              "Die jährlichen Kosten betragen für Verwaltung WEG Wohnungseigentümergemeinschaft EUR 300,00, "
              "Verwaltung SE Sondereigentum gemäß Mietsonderverwaltervertrag EUR 1.920,00 (monatlich EUR "
              "2,00/m²), sonstige nicht umlagefähige Nebenkosten EUR 50,00. ");
}

// The value is 0 before the purchase year, stays at the basis up to and including the completion
// year, and grows from the year after. Completion in 2026 therefore gives one step in 2027 and
// four in 2030.
TEST(ImmobilieJahr, PropertyValueAndMonthlyExtraCosts)
{
    CImmobilie i;
    i.Kauf = CDatum("01.07.2024");
    i.Fertigstellung = CDatum("01.03.2026");
    i.IndexObjektwert = 2;
    i.Erhaltungsaufwand = 1000;
    i.Moebel = 5000;
    i.MoebelZumObjektwert = 1;
    const double basis = i.Kaufpreis().value + 1000 + 5000;
    struct Case
    {
        int jahr;
        double wert;
    };
    const Case cases[] = {
        {2023, 0}, {2024, basis}, {2026, basis}, {2027, basis * 1.02}, {2030, basis * std::pow(1.02, 4)}};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(i.Objektwert(c.jahr).value, c.wert, 1e-6) << c.jahr;
        EXPECT_EQ(i.BetragObjektwert.value, i.Objektwert(c.jahr).value);
    }
    // Year 0 asks for the amount without regard to the year; a real year returns it only if it is
    // the purchase year.
    EXPECT_EQ(i.NKErhaltungsAufwand(0).value, 1000);
    EXPECT_EQ(i.NKErhaltungsAufwand(2024).value, 1000);
    EXPECT_EQ(i.NKErhaltungsAufwand(2025).value, 0);

    i.ZusatzKostenMtl = 10;
    i.ZusatzKostenMtlJahr = 0;
    // Last year of the tables. The purchase year counts in full with 10 * 12 = 120, whereas this
    // last year counts only the months before the purchase month: a July purchase leaves 6 months
    // or 60, a January purchase none.
    i.TabellenBis = 2044;
    struct Zusatz
    {
        const char* kauf;
        int jahr;
        double betrag;
    };
    const Zusatz zusatz[] = {
        {"01.07.2024", 2023, 0},  {"01.07.2024", 2024, 120}, {"01.07.2024", 2043, 120},
        {"01.07.2024", 2044, 60}, {"20.01.2024", 2044, 0},   {"01.07.2024", 2045, 0},
    };
    for (const Zusatz& z : zusatz)
    {
        i.Kauf = CDatum(z.kauf);
        EXPECT_DOUBLE_EQ(i.ZusatzkostenMtlPA(z.jahr).value, z.betrag) << z.kauf << " " << z.jahr;
        EXPECT_EQ(i.BetragZusatzkostenMtlPA.value, z.betrag);
    }
}

// A year without its own entry uses the latest earlier one, so 2025 reads the 2024 entry and 2027
// the 2026 entry.
TEST(ImmobilieJahr, RentsThroughTheRentList)
{
    CImmobilie i;
    i.Wohnflaeche = 100;
    i.FlaecheSelbstgenutzt = 0;
    i.AnzahlGarage = 1;
    i.Bezug = CDatum("20.03.2024");            // counts from April: 9 months
    EXPECT_EQ(i.Mieteinnahmen(2025).value, 0); // empty list
    EXPECT_EQ(i.GetMietJahr(2025).Objekt.value, 0);

    i.Mieten.AddMietJahr(mietJahr(2024, 1000, 50, 0));
    i.Mieten.AddMietJahr(mietJahr(2026, 1100, 50, 2));
    EXPECT_EQ(i.GetMietJahr(2025).Objekt.value, 1000);
    // The entry comes back with its stored rent; its 2 % index is not applied at this point.
    EXPECT_EQ(i.GetMietJahr(2027).Objekt.value, 1100);

    EXPECT_DOUBLE_EQ(i.Mieteinnahmen(2023).value, 0);
    EXPECT_DOUBLE_EQ(i.Mieteinnahmen(2024).value, 1050 * 9);
    EXPECT_EQ(i.TextMieteinnahmen, "./. Mieteinnahmen, 9 Monate");
    EXPECT_DOUBLE_EQ(i.Mieteinnahmen(2025).value, 1050 * 12);
    EXPECT_EQ(i.TextMieteinnahmen, "./. Mieteinnahmen");
    EXPECT_DOUBLE_EQ(i.MieteinnahmenWohnung(2025).value, 1000 * 12);
    EXPECT_DOUBLE_EQ(i.MieteinnahmenGarageStellplatz(2025).value, 50 * 12);
    // After the garage call this field holds just the garage share of 600, not the 12600 of the
    // whole rent.
    EXPECT_DOUBLE_EQ(i.BetragMiete.value, 600);
    EXPECT_EQ(i.GeldwerterVorteilSelbsnutzer(2025).value, 0);

    // A self-user has no rent and no rent wording; the imputed value counts instead.
    i.FlaecheSelbstgenutzt = 100;
    // The old entries must go first, otherwise the 2024 rent of 1000 would remain beside the new
    // self-use entry.
    i.Mieten.DeleteAll();
    i.Mieten.AddMietJahr(mietJahr(2024, 0, 0, 0, 900));
    EXPECT_EQ(i.Mieteinnahmen(2025).value, 0);
    EXPECT_EQ(i.TextMieteinnahmen, "./. Mieteinnahmen");
    EXPECT_EQ(i.MieteinnahmenWohnung(2025).value, 0);
    // The imputed value follows the same occupancy months as a rent: 900 * 9 = 8100.
    EXPECT_DOUBLE_EQ(i.GeldwerterVorteilSelbsnutzer(2024).value, 900 * 9);
}

// Instalments begin at the first due date only when the interest kind is 4 and the due date is not
// tied to the purchase. Changing either condition leads back to the purchase date.
TEST(ImmobilieJahr, DatesOfInstalmentsAndBenefits)
{
    CImmobilie i;
    setDates(i, "01.02.2024", "01.06.2025", "01.07.2025");
    i.BzFaelligkeit1 = CDatum("01.03.2024");
    i.BauzeitzinsenArt = 4;
    i.BzFaelligkeitAbKauf = 0;
    EXPECT_EQ(i.GetBeginnKaufpreisratenzahlung(), CDatum("01.03.2024"));
    i.BzFaelligkeitAbKauf = 1;
    EXPECT_EQ(i.GetBeginnKaufpreisratenzahlung(), i.Kauf);
    i.BauzeitzinsenArt = 1;
    i.BzFaelligkeitAbKauf = 0;
    EXPECT_EQ(i.GetBeginnKaufpreisratenzahlung(), i.Kauf);
    // The index is the value of NutzenUndLasten; 3 yields the purchase date just as 0 does.
    const CDatum erwartet[] = {i.Kauf, i.Fertigstellung, i.Bezug, i.Kauf};
    for (int n = 0; n < 4; ++n)
    {
        i.NutzenUndLasten = n;
        EXPECT_EQ(i.GetNutzenLastenDatum(), erwartet[n]) << n;
    }
}

// The refund is 80 m² * 100 = 8000. It needs the switch and a new-build price, and it falls only
// in the occupancy year; year 0 returns it without a year check.
TEST(ImmobilieJahr, SubsidyRefundAndCommercialDepreciation)
{
    CImmobilie i;
    i.Wohnflaeche = 80;
    i.FoerdermittelerstattungProQm = 100;
    i.Bezug = CDatum("01.05.2025");
    i.bFoerdermittelerstattung = 1;
    i.KpNeubau = 0;
    EXPECT_EQ(i.Foerdermittelerstattung(0).value, 0);
    i.KpNeubau = 200000;
    EXPECT_EQ(i.Foerdermittelerstattung(0).value, 8000);
    EXPECT_EQ(i.Foerdermittelerstattung(2025).value, 8000);
    EXPECT_EQ(i.Foerdermittelerstattung(2026).value, 0);
    i.bFoerdermittelerstattung = 0;
    EXPECT_EQ(i.Foerdermittelerstattung(0).value, 0);

    i.KpNeubauGewerbe = 300000;
    i.FlaecheSelbstgenutzt = 0;
    struct Case
    {
        int betrieb;
        const char* fertig;
        int jahr;
        int monate;
        const char* text;
    };
    // At 2 % the depreciation runs 50 years or 600 months. From March 2020 that is 10 months, then
    // 49 full years up to 2069, then the remaining 2 months in 2070. From December it is 1 month
    // first and 11 last. At 3 % the run is 33 full years, 2020 to 2052. Rows with nullptr check
    // the amount only.
    const Case cases[] = {
        {0, "01.03.2020", 2019, 0, "2,00 &#x25; lineare AfA für gewerblichen Neubau, 0 Monate"},
        {0, "01.03.2020", 2020, 10, "2,00 &#x25; lineare AfA für gewerblichen Neubau, 10 Monate"},
        {0, "01.03.2020", 2069, 12, nullptr},
        {0, "01.03.2020", 2070, 2, nullptr},
        {0, "01.03.2020", 2071, 0, nullptr},
        {0, "01.12.2020", 2020, 1, "2,00 &#x25; lineare AfA für gewerblichen Neubau, 1 Monat"},
        {0, "01.12.2020", 2070, 11, nullptr},
        {1, "01.01.2020", 2052, 12, nullptr},
        {1, "01.01.2020", 2053, 0,
         "3,00 &#x25; lineare AfA für gewerbl. Neubau im Betriebsvermögen, 0 Monate"},
    };
    for (const Case& c : cases)
    {
        i.Betriebsvermoegen = c.betrieb;
        i.Fertigstellung = CDatum(c.fertig);
        const double rate = c.betrieb ? 3 : 2;
        // Read after the row's settings are in place, so the expectation uses the basis that
        // applies to this row. For a basis of 300000, 10 months at 2 % would give 5000.
        const double basis = i.BemessungsgrundlageNeubauGewerbe().value;
        EXPECT_NEAR(i.afaNeubauGewerbe(c.jahr).value, rate * basis * c.monate / 12 / 100, 1e-6)
            << c.fertig << " " << c.jahr;
        if (c.text)
        {
            EXPECT_EQ(i.TextAfaNeubauGewerbe, c.text) << c.fertig << " " << c.jahr;
        }
    }
    // A self-user gets nothing and keeps the previous line.
    const std::string vorher = i.TextAfaNeubauGewerbe;
    i.FlaecheSelbstgenutzt = 80;
    EXPECT_EQ(i.afaNeubauGewerbe(2030).value, 0);
    // The text still belongs to the last table row, so after a self-user result of 0 it does not
    // describe the year asked for.
    EXPECT_EQ(i.TextAfaNeubauGewerbe, vorher);
}
