// The year tables, the overall table and the tax statement of the HTML proposal.
#include "HtmlCapture.h"
#include "PropertyFixture.h"
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"
#include "platform/afxbase/CodePage.h"

#include <gtest/gtest.h>

#include <regex>

using htmltest::enthaelt;
using htmltest::keineZahl;
using htmltest::seite;

namespace
{
// Counts the places where teil starts. The search resumes one character behind each hit, so
// overlapping hits count too: "aa" is found twice in "aaa".
size_t anzahl(const std::string& text, const std::string& teil)
{
    size_t n = 0;
    for (size_t p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1))
        ++n;
    return n;
}

// Sets only the year and the object rent; the other members keep what the default constructor of
// CMietJahr gives them.
CMietJahr miete(int jahr, double objekt)
{
    CMietJahr m;
    m.Jahr = jahr;
    m.Objekt = objekt;
    return m;
}

// The sample object, let at 600 a month, with a 250000 loan and a buyer earning 60000.
CImmobilie beispiel(const char* kauf = "10.01.2024")
{
    // The table range runs from the purchase year to three years later, so the default date gives
    // the four years 2024 to 2027. The row count in YearTables depends on this range. The record
    // is returned by value, so a test can change its own one freely.
    CImmobilie i = proptest::letFlat();
    proptest::sampleObject(i);
    proptest::setDates(i, kauf);
    i.TabellenVon = i.Kauf.year;
    i.TabellenBis = i.Kauf.year + 3;
    i.Mieten.AddMietJahr(miete(i.Kauf.year, 600));
    CDarlehen* d = i.addDarlehen();
    d->SetBrutto(250000);
    d->SetNominalProzent(4);
    d->SetTilgungProzent(2);
    d->Kreditinstitut = "Stadtbank";
    proptest::addBuyer(i, 100, 60000);
    return i;
}

// The sum row of a year table: its cells after the last year row.
std::string summenZeile(const std::string& text)
{
    // Cuts the page at the first closing table tag, then takes everything from the last plain row
    // start on. A page without such a row makes rfind return npos, and substr then throws
    // std::out_of_range, which fails the test instead of comparing a wrong row.
    const std::string tabelle = text.substr(0, text.find("</table>"));
    return tabelle.substr(tabelle.rfind("\t<tr>\n"));
}
} // namespace

TEST(ImmobilieHtmlTabellen, YearTables)
{
    struct Fall
    {
        const char* name;
        std::vector<const char*> titel;
        std::vector<const char*> mit;
        std::vector<const char*> ohne;
        // The year cell stands above the sums and has none itself, so even a table without columns
        // counts one blank.
        size_t leereSummen; // the year cell and every column without a sum
    };
    // With five titles the sum row has six cells, and five blanks mean that a single column
    // carries a sum. The unknown title is accepted as a column, but its markup must arrive escaped
    // and its sum cell stays blank, which gives two blanks with the year cell.
    const Fall faelle[] = {
        {"no columns", {}, {"<b>Jahr</b>\n\t\t</td>\n\t</tr>\n", "\t\t\t2027\n\t\t</td>\n\t</tr>\n"}, {"<b>Zinsen"}, 1},
        {"headers of their own",
         {"Vertraute Kosten", "Lfd. Ergebnis der Immobilie", "Aufwand p.m. ohne Vertraute Kosten", "Depotwert",
          "Beitr&auml;ge"},
         {"<b>Ohne vertraute Kosten</b>", "<b>Lfd. Ergebnis<br>\nder Immobilie</b>",
          "<b>Aufwand p.m. ohne <br>\nOhne vertraute Kosten</b>", "<b>Depotwert</b>", "<b>Beiträge</b>"},
         {},
         5},
        {"a title without accumulator", {"Unbekannt <x>"}, {"<b>Unbekannt &lt;x&gt;</b>"}, {"<x>"}, 2},
    };
    for (const Fall& f : faelle)
    {
        // A new record for each case, because addCSpalte changes the column list and columns of
        // one case would otherwise show up in the next.
        CImmobilie i = beispiel();
        for (const char* t : f.titel)
            i.addCSpalte(t);
        const std::string text = seite([&] { i.TabellenDrucken(0, 0); });
        for (const char* t : f.mit)
            EXPECT_TRUE(enthaelt(text, t)) << f.name << ": " << t;
        for (const char* t : f.ohne)
            EXPECT_FALSE(enthaelt(text, t)) << f.name << ": " << t;
        // One row per year, the header and the sum row.
        EXPECT_EQ(anzahl(text, "\t<tr"), 6u) << f.name;
        EXPECT_EQ(anzahl(summenZeile(text), "&nbsp;"), f.leereSummen) << f.name;
        EXPECT_TRUE(enthaelt(text, "<a name=\"Tabellen\">&nbsp;</a>")) << f.name;
    }
}

TEST(ImmobilieHtmlTabellen, EveryTitleHasAValueAndTheUnsummedOnesNoSum)
{
    CImmobilie i = beispiel();
    // The loop walks ITabellenSpalten while it adds columns, so it needs addCSpalte to leave that
    // list itself alone.
    for (const CITabellenSpalte& s : i.ITabellenSpalten)
        i.addCSpalte(s.Titel.c_str());
    std::string text = seite([&] { i.TabellenDrucken(0, 1); });
    EXPECT_FALSE(keineZahl(text));
    EXPECT_FALSE(enthaelt(text, "<html>")) << "a table without frame has no head";
    // The page counter moves on even when the table is printed without its frame.
    EXPECT_EQ(i.AktuelleSeite, 1);

    CImmobilie j = beispiel();
    // These seven columns get no sum, as adding them up over the years is not meaningful for
    // balances and monthly figures. Together with the year cell they give the 8 blanks expected
    // below.
    for (const char* t : {"Aufwand p.m.", "Aufwand p.m. ohne Vertraute Kosten", "Depotwert", "Gewinn / Verlust",
                          "Objektwert", "Objektwert - Restschuld", "Restschuld"})
        j.addCSpalte(t);
    text = seite([&] { j.TabellenDrucken(0, 0); });
    EXPECT_EQ(anzahl(summenZeile(text), "&nbsp;"), 8u);
    // The minus sign must follow the indentation directly, so a hyphen inside a label does not
    // satisfy this.
    EXPECT_TRUE(enthaelt(text, "\t\t\t-")) << "the monthly expense of an expense year is negative";
}

TEST(ImmobilieHtmlTabellen, TheUserTableCarriesTheSignOfTheExpense)
{
    CImmobilie i = beispiel();
    i.addCSpalte("Aufwand p.a.");
    const double aufwand = i.Aufwand(2025).value;
    // With an amount of zero the sign could not be told apart and the comparison below would prove
    // nothing.
    ASSERT_NE(aufwand, 0);
    CMoney m = aufwand;
    const std::string text = seite([&] { i.TabellenDrucken(0, 0); });
    // The cell shows Aufwand with its own sign, whereas the overall table shows it negated. Tabs
    // before and the newline after the number tie the match to a whole cell, not to digits inside
    // a longer one.
    EXPECT_TRUE(enthaelt(text, std::string("\t\t\t") + m.Str(0) + "\n")) << m.Str(0);
}

TEST(ImmobilieHtmlTabellen, RepaymentCountsTheFinalBalanceOnlyWhenItRepays)
{
    // Indexed by IF_Verwendung, so that both runs can be compared after the loop.
    double tilgung[2] = {0, 0};
    for (int verwendung : {0, 1})
    {
        CImmobilie i = beispiel();
        i.IF_Ende = 0;
        i.IF_MonatlicheEinzahlungen = 100;
        i.IF_Verwendung = verwendung;
        i.InvestmentfondsKalkulieren();
        // The pointer is fetched before the column is added and read after printing. The printing
        // leaves the figure of the last table year in Wert, and that is what the test looks at.
        CITabellenSpalte* spalte = i.GetITabellenSpalte("Tilgung");
        ASSERT_NE(spalte, nullptr);
        i.addCSpalte("Tilgung");
        seite([&] { i.TabellenDrucken(0, 0); });
        tilgung[verwendung] = spalte->Wert;
        if (verwendung == 0)
        {
            // For use 0 the figure consists of three parts, each taken up to TabellenBis: the
            // repayments, the payouts and the fund balance. Taking off the first two must leave
            // the balance.
            EXPECT_NEAR(spalte->Wert - i.sumTilgung(i.TabellenBis).value - i.sumAblaufleistung(i.TabellenBis).value,
                        i.Investmentfonds.GetStand(i.TabellenBis).value, 0.01);
        }
    }
    // The records differ only in IF_Verwendung. A strictly larger value for use 0 shows that use 1
    // leaves the balance out.
    EXPECT_GT(tilgung[0], tilgung[1]);
}

TEST(ImmobilieHtmlTabellen, OverallTable)
{
    struct Fall
    {
        const char* name;
        double erbpacht;
        int bauzeitFinanziert;
        std::vector<const char*> mit;
        std::vector<const char*> ohne;
    };
    // The ground lease column depends on the amount: at 0 its heading must be missing, at 1200 it
    // must be there.
    const Fall faelle[] = {
        {"no ground lease, no column", 0, 1, {"Alle Werte, außer dem monatlichen Aufwand / Überschuss, sind Jahreszahlen"},
         {"Erbpachtzinsen"}},
        {"ground lease column", 1200, 1, {"<b>Erbpachtzinsen</b>"}, {}},
    };
    for (const Fall& f : faelle)
    {
        CImmobilie i = beispiel();
        i.Erbpachtzinsen = f.erbpacht;
        i.BauzeitzinsenFinanzieren = f.bauzeitFinanziert;
        // Printing counts the page up before the footer is written, so a start value of 2 has to
        // read as page 3 of 5.
        i.AktuelleSeite = 2;
        i.AnzahlSeiten = 5;
        const std::string text = seite([&] { i.GesamtTabelleDrucken(0); });
        for (const char* t : f.mit)
            EXPECT_TRUE(enthaelt(text, t)) << f.name << ": " << t;
        for (const char* t : f.ohne)
            EXPECT_FALSE(enthaelt(text, t)) << f.name << ": " << t;
        EXPECT_TRUE(enthaelt(text, "Seite 3 von 5")) << f.name;
        EXPECT_FALSE(keineZahl(text)) << f.name;
        // An expense year shows both its yearly and its monthly amount negative.
        CMoney jaehrlich = -i.Aufwand(2025).value;
        // Aufwand is positive for an expense, so the negated value must be below 0. A surplus year
        // would leave the minus sign untested.
        ASSERT_LT(jaehrlich.value, 0);
        // BetragAufwandMonatlich takes no year, so it is read straight after the Aufwand(2025)
        // call above. Another year calculated in between could change what it holds.
        CMoney monatlich = -i.BetragAufwandMonatlich.value;
        // The pattern covers the cell from its alignment to its closing tag, so the amount has to
        // fill the cell alone.
        EXPECT_TRUE(enthaelt(text, std::string("align=\"right\">\n") + jaehrlich.Str(0) + "\t\t</td>\n"))
            << f.name << jaehrlich.Str(0);
        EXPECT_TRUE(enthaelt(text, std::string("align=\"right\">\n") + monatlich.Str(0) + "\t\t</td>\n"))
            << f.name << monatlich.Str(0);
    }
}

TEST(ImmobilieHtmlTabellen, TaxStatement)
{
    struct Fall
    {
        const char* name;
        const char* kauf;
        int jahrNachKauf;
        // A plain function pointer is enough here, as the lambdas in the table capture nothing.
        void (*vorbereiten)(CImmobilie&);
        std::vector<const char*> mit;
        std::vector<const char*> ohne;
    };
    // The purchase month counts in full: March to December are 12 - 3 + 1 = 10 months, and
    // December alone is 1, which needs the singular. A later year covers all twelve months, so its
    // interest label stands without a month count.
    const Fall faelle[] = {
        {"purchase year", "10.03.2024", 0, [](CImmobilie&) {},
         {"<h2>Steuerrechnung für 2024</h2>", "Kapitalbeschaffungskosten (Grundschuldeintragungskosten)",
          "Zinsen, 10 Monate", "<h2>Aufwand in 2024</h2>", "<b>Verlust aus Vermietung und Verpachtung</b>",
          "Zu versteuerndes Einkommen\n"},
         {"Bankbearbeitungsgebühren"}},
        {"a later year", "10.03.2024", 1, [](CImmobilie&) {}, {"\t\t\tZinsen\n", "\t\t\tTilgung\n"},
         {"Kapitalbeschaffungskosten", "Zinsen, ", "Marketing"}},
        {"a December purchase counts one month", "10.12.2024", 0, [](CImmobilie&) {},
         {"Zinsen, 1 Monat\n"},
         {"1 Monate"}},
        {"the refund hints at its month in the year after completion", "10.03.2024", 1, [](CImmobilie&) {},
         {"<b>Voraussichtliche Steuererstattung</b> (monatlich ca. EUR "},
         {}},
        {"a self-user", "10.03.2024", 1, [](CImmobilie& i) { i.FlaecheSelbstgenutzt = i.Wohnflaeche; },
         {"<h2>Aufwand in 2025</h2>", "\t\t\tTilgung\n"},
         {"Erhaltungsaufwand", "Verwalter", "Disagio"}},
        {"DM beside the result", "10.03.2024", 1, [](CImmobilie& i) { i.ZusaetzlichDMAngabe = 1; },
         {"<table cellpadding=0 cellspacing=0 width=100&#x25;>\n<tr>\n<td>\n", " DM\n</td>\n</tr>\n</table>\n"},
         {}},
        {"partner variant heading in the purchase year", "10.03.2024", 0, [](CImmobilie& i) { i.ZQDVariante = 1; },
         {"<b>Steuerrechnung im Investitionsjahr<br></b>", "<b>Aufwand im Investitionsjahr<br></b>",
          "½ Notar- und Gerichtskosten", "<p align=right valign=bottom><small></small></p>"},
         {"gedruckt mit"}},
        {"a year that costs nothing", "10.03.2024", 30,
         [](CImmobilie& i) {
             // Empties the record so that no rent, loan or buyer adds an amount. The living area
             // is set last, so that clearInputs cannot undo it. The year looked at is 2024 + 30 =
             // 2054, and its result must print as a zero amount, not as a blank.
             i.Mieten.DeleteAll();
             i.Darlehensliste.clear();
             i.ErwerberPool.clear();
             proptest::clearInputs(i);
             i.Wohnflaeche = 80;
         },
         {"\t\t\t<b>0,--</b>\n"},
         {}},
    };
    for (const Fall& f : faelle)
    {
        CImmobilie i = beispiel(f.kauf);
        // Runs before the year is worked out, so a case that moved the purchase date would also
        // move the year printed.
        f.vorbereiten(i);
        const int jahr = i.Kauf.year + f.jahrNachKauf;
        const std::string text = seite([&] { i.SteuerlicheBetrachtungDrucken(0, jahr); });
        for (const char* t : f.mit)
            EXPECT_TRUE(enthaelt(text, t)) << f.name << ": " << t;
        for (const char* t : f.ohne)
            EXPECT_FALSE(enthaelt(text, t)) << f.name << ": " << t;
        EXPECT_FALSE(keineZahl(text)) << f.name;
        // The page adds its anchor at the end of the navigation list.
        EXPECT_EQ(i.NavigationList()->back(), "SteuerlicheBetrachtung");
    }
}

// Building-period interest is a tax expense either way; paid out of the loans it is no cash
// expense of the year, so the expense part names it only when it is not financed.
TEST(ImmobilieHtmlTabellen, FinancedBuildingInterestStaysInTheTaxPartOnly)
{
    // Counts whole lines: the label must stand alone between the three tabs and the newline. A
    // longer label or a sentence that contains the word is not counted.
    auto zeilen = [](const std::string& text, const std::string& label) {
        const std::string zeile = "\t\t\t" + label + "\n";
        int n = 0;
        for (auto at = text.find(zeile); at != std::string::npos; at = text.find(zeile, at + 1))
            ++n;
        return n;
    };
    for (const int finanziert : {0, 1})
    {
        CImmobilie i = beispiel("10.03.2024");
        i.BauzeitzinsenArt = 2;
        i.ZinsUndTilgung = 1;
        // Completion in June 2025 puts the whole purchase year 2024 into the building period,
        // which gives that year building-period interest.
        i.Fertigstellung = CDatum("20.06.2025");
        i.Bezug = CDatum("20.06.2025");
        i.BauzeitzinsenFinanzieren = finanziert;
        // Without any interest the row would be missing for that reason, and the flag would seem
        // to work when it does not.
        ASSERT_GT(i.BauzeitZinsen(2024).value, 0);
        const std::string text = seite([&] { i.SteuerlicheBetrachtungDrucken(0, 2024); });
        const auto aufwand = text.find("<h2>Aufwand in 2024</h2>");
        ASSERT_NE(aufwand, std::string::npos);
        // The heading found above splits the page: the text before it is the tax part, the text
        // from it on is the expense part. The tax part must hold the row once for both values of
        // the flag.
        EXPECT_EQ(zeilen(text.substr(0, aufwand), "Bauzeitzinsen"), 1) << "financed " << finanziert;
        EXPECT_EQ(zeilen(text.substr(aufwand), "Bauzeitzinsen"), finanziert ? 0 : 1) << "financed " << finanziert;
    }
}

TEST(ImmobilieHtmlTabellen, TwoLayoutTablesKeepTheirOwnSums)
{
    CImmobilie i = beispiel();
    i.addCSpalte("Zinsen");
    const std::string erste = seite([&] { i.TabellenDrucken(0, 0); });
    // Summe is kept on the column object between two printings, so the second table has to start
    // it again from 0. If it went on adding, the second sum would be twice the first.
    const double summe = i.GetITabellenSpalte("Zinsen")->Summe;
    // A sum of 0 would stay 0 even when doubled and would hide a missing reset.
    ASSERT_NE(summe, 0);
    const std::string zweite = seite([&] { i.TabellenDrucken(0, 0); });
    EXPECT_DOUBLE_EQ(i.GetITabellenSpalte("Zinsen")->Summe, summe);
    EXPECT_EQ(summenZeile(erste), summenZeile(zweite));
    EXPECT_EQ(i.AktuelleSeite, 2);
    EXPECT_TRUE(enthaelt(zweite, "page-break-before:always"));
}

TEST(ImmobilieHtmlTabellen, EntitiesOfAccentedLettersBecomeCharacters)
{
    struct Fall
    {
        const char* text;
        const char* erwartet;
    };
    // References to letters become UTF-8 characters, while &amp;, &lt; and &gt; must stay as they
    // are. Decoding those three would turn plain text into markup.
    const Fall faelle[] = {
        {"Beitr&auml;ge", "Beiträge"},
        {"&Uuml;bersch&uuml;sse &amp; Stra&szlig;e", "Überschüsse &amp; Straße"},
        {"Caf&eacute; &lt;x&gt;", "Café &lt;x&gt;"},
        {"ohne", "ohne"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(UmlautToUTF8(f.text), f.erwartet) << f.text;
}
