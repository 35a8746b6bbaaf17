// The calculation bases, wealth growth, short view, savings account and forecast pages, and the
// partner variant with its pension offer, explanations and risk notes.
#include "BeispielImmobilie.h"
#include "HtmlCapture.h"
#include "PropertyFixture.h"
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ReportPages.h"
#include "immoass/property/ReportProperty.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afxbase/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

using htmltest::aufzeichnen;
using htmltest::enthaelt;
using htmltest::keineZahl;
using htmltest::seite;

namespace
{
// The fixture record: the sample property with named buyers, a birth date, texts and a fund.
CImmobilie vorschlag()
{
    // The tests below count on two loans from beispielImmobilie, 150000 at index 0 and 60000 at
    // index 1, and on two buyers. Several of them delete or change entries by these indexes.
    CImmobilie i = proptest::letFlat();
    proptest::beispielImmobilie(i);
    i.Finanzierung = "Lindenstraße";
    i.Finanzierungsvorschlag = "Finanzierungsvorschlag";
    i.Bezeichnung = "Lindenstraße 4";
    i.Einheit = "Wohnung 3";
    i.Strasse = "Lindenstraße 4";
    i.Plz = "50667";
    i.Ort = "Köln";
    i.Zimmer = 3;
    i.Notar = CDatum("15.03.2025");
    i.Vermittler = "Jörg Berater";
    i.BerechnungsNummer = "Berechnung 4711";
    i.Wertsteigerungsbezeichnung = "Wertsteigerung";
    i.IF_Bezeichnung = "Sparplan";
    i.IF_Zinssatz = 5;
    i.IF_MonatlicheEinzahlungen = 100;
    // With these fund settings the savings page closes with a payout at the end of 2034. Tests
    // that need another closing sentence, or none, change one of them.
    i.IF_Ende = 1;
    i.IF_Endjahr = 2034;
    i.IF_Verwendung = 1;
    i.Darlehensliste[0]->SetFestschreibung(10);
    // Twenty pension years from 2044 on end in 2044 + 20 - 1 = 2063, the range that the pension
    // offer must name.
    i.ZQDRente.Jahre = 20;
    i.ZQDRente.Zinssatz = 5;
    i.ZQDRente.Wachstum = 5;
    proptest::erwerberBenennen(i);
    // The birth year 1980 gives the ages in the pension offer: 64 in 2044 and 83 in 2063.
    i.GetErwerber(0)->Person.Geburtsdatum = CDatum("12.05.1980");
    i.GetErwerber(0)->Person.Ansprache = "Sehr geehrter Herr Müller,";
    return i;
}

// Today's date in the pages reads "@HEUTE@".
std::string ohneHeute(std::string text)
{
    // The golden files must not depend on the day of the run. The date is plain ASCII, so the
    // replacement works on code page 1252 bytes as well as on UTF-8.
    CDatum heute;
    heute.Today();
    const std::string d = Format("%02d.%02d.%04d", heute.day, heute.month, heute.year);
    // The search can go on from the same position, because the placeholder does not contain the
    // date and the loop therefore ends.
    for (size_t p = text.find(d); p != std::string::npos; p = text.find(d, p))
        text.replace(p, d.size(), "@HEUTE@");
    return text;
}

// Every text of mit is in the page, none of ohne.
void pruefen(const std::string& text, const std::vector<std::string>& mit, const std::vector<std::string>& ohne,
             const char* fall)
{
    // Uses EXPECT and not ASSERT, so one run reports every missing or unwanted text of a case.
    for (const std::string& s : mit)
        EXPECT_TRUE(enthaelt(text, s)) << fall << ": " << s;
    for (const std::string& s : ohne)
        EXPECT_FALSE(enthaelt(text, s)) << fall << ": " << s;
}

size_t anzahl(const std::string& text, const std::string& teil)
{
    // The same counting as in the table tests: a hit is looked for again from the next character
    // on, so overlapping hits count.
    size_t n = 0;
    for (size_t p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1))
        ++n;
    return n;
}
} // namespace

TEST(ImmobilieHtmlVorschlag, GoldenPagesOfTheFixtureRecord)
{
    struct Fall
    {
        const char* datei;
        std::function<void(CImmobilie&)> seite;
    };
    // Each entry pairs a golden file with the call that writes its page. The calls take different
    // arguments, which is why they are wrapped in lambdas.
    const Fall faelle[] = {
        {"berechnungsgrundlagen.html", [](CImmobilie& i) { i.BerechnungsgrundlagenDrucken(0); }},
        {"berechnungsgrundlagen_partner.html",
         [](CImmobilie& i) {
             // The same page is recorded once more with the partner flag set, as the flag changes
             // its title and its rows.
             i.ZQDVariante = 1;
             i.BerechnungsgrundlagenDrucken(0);
         }},
        {"vermoegenszuwachs.html", [](CImmobilie& i) { i.VermoegenszuwachsbetrachtungDrucken(0); }},
        {"kurzbetrachtung.html", [](CImmobilie& i) { i.KurzbetrachtungDrucken(0); }},
        {"sparkonto.html", [](CImmobilie& i) { i.InvestmentfondsverlaufDrucken(0); }},
        {"prognose.html", [](CImmobilie& i) { i.PrognoseberechnungMakeTabelle(0, 2025, 2034); }},
        {"prognose_partner.html",
         [](CImmobilie& i) {
             i.ZQDVariante = 1;
             // This calls the table directly instead of going through ZQDTabelleDrucken, so the
             // fund is calculated here beforehand.
             i.InvestmentfondsKalkulieren();
             i.ZQDMakeTabelle(0, 2025, 2034);
         }},
        {"erlaeuterungen_prognose.html", [](CImmobilie& i) { i.ZQDErlaeuterungenPrognose(); }},
        {"risikohinweise.html", [](CImmobilie& i) { i.ZQDRisikohinweise(); }},
        {"rentenangebot.html", [](CImmobilie& i) { i.ZQDRentenangebot(0); }},
    };
    for (const Fall& f : faelle)
    {
        CImmobilie i = vorschlag();
        // A fixed total keeps the "von 9" of the footers independent of any page counting.
        i.AnzahlSeiten = 9;
        // The golden file holds the bytes as written, in code page 1252, with only the date
        // masked. The conversion to UTF-8 on the next line serves just the check for broken
        // numbers.
        const std::string text = ohneHeute(aufzeichnen([&] { f.seite(i); }));
        EXPECT_FALSE(keineZahl(Cp1252ToUtf8(text))) << f.datei;
        htmltest::golden(f.datei, text);
    }
}

TEST(ImmobilieHtmlVorschlag, CalculationBasesEdgeCases)
{
    struct Fall
    {
        const char* name;
        std::function<void(CImmobilie&)> vorbereiten;
        std::vector<std::string> mit;
        std::vector<std::string> ohne;
    };
    // Some expected texts are split over two literals without a comma between them; the compiler
    // joins them into one text. A comma there would turn one exact check into two weaker ones.
    const Fall faelle[] = {
        {"plain variant", [](CImmobilie&) {},
         {"<h1>Grundlagen der Berechnung zum Finanzierungsvorschlag Lindenstraße</h1>", "<b>Fertigstellung</b>",
          "<b>Bezug / Vermietung</b>", "<b>Hinweis:</b>", "Seite 1 von 1", "<b>Kauf</b>\n\t\t</td>\n\t\t<td "
                                                                               "colspan=2>\n\t\t\t15.03.2025",
          "<b>Geburtsdatum</b>", "12.05.1980", "<b>3,0 Zimmer, Wohnfläche</b>"},
         {"Berechnung 4711"}},
        {"partner variant: short title, no completion, no note, calculation number",
         [](CImmobilie& i) { i.ZQDVariante = 1; },
         {"<h1>Berechnungsgrundlagen</h1>", "Berechnung 4711"},
         {"Grundlagen der Berechnung", "<b>Fertigstellung</b>", "<b>Bezug", "<b>Hinweis:</b>", "Seite 1 von"}},
        {"no notary date: no purchase row, the instalment row stays",
         [](CImmobilie& i) { i.Notar = CDatum(); },
         {"<b>Beginn der Kaufpreis(raten)zahlung</b>"},
         {"<b>Kauf</b>"}},
        {"no purchase date either: the instalment row is there, empty",
         [](CImmobilie& i) {
             // With both dates empty the row still appears, but its cell must stay blank. An empty
             // CDatum printed as it is would read 00.00.0000.
             i.Notar = CDatum();
             i.Kauf = CDatum();
         },
         {"<b>Beginn der Kaufpreis(raten)zahlung</b>\n\t\t</td>\n\t\t<td colspan=2>\n\t\t\t\n\t\t</td>"},
         {"00.00.0000"}},
        {"no let area: no rent section", [](CImmobilie& i) { i.FlaecheSelbstgenutzt = i.Wohnflaeche; },
         {"<b>Geldwerter Vorteil durch eigene Nutzung der Immobilie</b>", "<b>Bezug</b>"},
         {"monatliche Mieteinnahmen"}},
        {"wholly let: no own-use section", [](CImmobilie&) {}, {"<b>monatliche Mieteinnahmen</b>"},
         {"Geldwerter Vorteil"}},
        {"partly self-used: both sections and the self-used area",
         [](CImmobilie& i) { i.FlaecheSelbstgenutzt = 20; },
         {"<b>monatliche Mieteinnahmen</b>", "<b>Geldwerter Vorteil durch eigene Nutzung der Immobilie</b>",
          "70,00 m&sup2;, davon selbstgenutzt 20,00 m&sup2;"},
         {}},
        {"cost increase from 2019 with completion 2021 starts 2021",
         [](CImmobilie& i) {
             // The later of the two years counts for the cost increase: the larger of 2019 and
             // 2021 is 2021. The sentence with 1,50 percent starts in the year after completion,
             // 2021 + 1 = 2022.
             i.IndexKostenAbJahr = 2019;
             i.Fertigstellung = CDatum("01.06.2021");
         },
         {"beträgt ab dem Jahr 2021 jährlich 2,00 &#x25;.", "ab dem Jahr 2022 mit jährlich 1,50 &#x25;"},
         {}},
        {"cost increase from 2025 with completion 2021 starts 2025",
         [](CImmobilie& i) {
             // Here the entered year is the later one, so 2025 stays although the building was
             // completed in 2021.
             i.IndexKostenAbJahr = 2025;
             i.Fertigstellung = CDatum("01.06.2021");
         },
         {"beträgt ab dem Jahr 2025 jährlich 2,00 &#x25;."},
         {}},
        {"value kept", [](CImmobilie& i) { i.Wertsteigerungsbezeichnung = "Werterhalt"; },
         {"<b>Kosten / Werterhalt</b>", "Der Werterhalt der Immobilie wird ab dem Jahr 2026"},
         {"Die Wertsteigerung"}},
        {"no increases: no sentences", [](CImmobilie& i) {
             // A rate of 0 leaves its sentence out altogether instead of announcing an increase of
             // 0 percent.
             i.IndexKosten = 0;
             i.IndexObjektwert = 0;
         },
         {}, {"Kostensteigerung", "der Immobilie wird ab"}},
        {"no buyer: empty address, no buyer rows", [](CImmobilie& i) {
             // Deleted from the back, so that removing one buyer cannot change the index of the
             // other.
             i.delErwerber(i.GetErwerber(1));
             i.delErwerber(i.GetErwerber(0));
         },
         {"<b>Adresse</b>"}, {"Geburtsdatum", "Familienstand", "Müller"}},
        {"a buyer without birth date: marital status only",
         [](CImmobilie& i) { i.GetErwerber(0)->Person.Geburtsdatum = CDatum(); },
         {"<b>Familienstand</b>"}, {"Geburtsdatum"}},
    };
    for (const Fall& f : faelle)
    {
        CImmobilie i = vorschlag();
        // Set before the case is prepared, so a case could still choose another total. The plain
        // variant prints it as "Seite 1 von 1".
        i.AnzahlSeiten = 1;
        f.vorbereiten(i);
        const std::string text = seite([&] { i.BerechnungsgrundlagenDrucken(0); });
        pruefen(text, f.mit, f.ohne, f.name);
        EXPECT_EQ(i.AktuelleSeite, 1) << f.name;
        // The whole list is compared, so the page must add exactly one anchor, without duplicates.
        EXPECT_EQ(*i.NavigationList(), std::vector<std::string>{"Berechnungsgrundlagen"}) << f.name;
    }
}

TEST(ImmobilieHtmlVorschlag, PartnerVariantComposition)
{
    struct Fall
    {
        const char* name;
        int prognose;
        bool sparmodell;
        // One anchor per page in printing order; the size of this list also serves as the expected
        // page count. The forecast anchor stands twice because every block of years is a page of
        // its own.
        std::vector<std::string> anker;
    };
    const Fall faelle[] = {
        {"without forecast", 0, false,
         {"Rentenangebot", "Berechnungsgrundlagen", "KostenUndDarlehensbedarf", "SteuerlicheBetrachtung"}},
        {"with forecast", 1, false,
         {"Rentenangebot", "Berechnungsgrundlagen", "KostenUndDarlehensbedarf", "SteuerlicheBetrachtung",
          "Prognoseberechnung", "Prognoseberechnung", "ErlaeuterungenPrognose", "Risikohinweise"}},
        {"with forecast and the savings model", 1, true,
         {"Rentenangebot", "Berechnungsgrundlagen", "KostenUndDarlehensbedarf", "SteuerlicheBetrachtung",
          "Sparkonto Depotwertentwicklung", "Prognoseberechnung", "Prognoseberechnung", "ErlaeuterungenPrognose",
          "Risikohinweise"}},
    };
    for (const Fall& f : faelle)
    {
        CImmobilie i = vorschlag();
        i.ZQDInvestmentfondsModell = f.sparmodell;
        // Without the forecast four pages remain. The forecast brings four more, and the savings
        // model puts the savings page in front of them, which makes nine.
        const std::string text = seite([&] { i.ZQDDrucken(0, f.prognose); });
        EXPECT_EQ(*i.NavigationList(), f.anker) << f.name;
        EXPECT_EQ(i.AktuelleSeite, int(f.anker.size())) << f.name;
        // The partner flag is in force only while the variant is printed. If it stayed set, later
        // pages of the same record would come out in their partner form.
        EXPECT_EQ(i.ZQD(), 0) << f.name;
        // The logo closes the variant; the cost page carries the partner explanations.
        EXPECT_TRUE(text.ends_with("</a></center>")) << f.name;
        EXPECT_TRUE(enthaelt(text, "Grund und Boden")) << f.name;
        EXPECT_TRUE(enthaelt(text, "<h1>Berechnungsgrundlagen</h1>")) << f.name;
        // Comparing with sparmodell covers both directions: the sentence must be there with the
        // savings model and missing without it.
        EXPECT_EQ(enthaelt(text, "Die durchschnittliche jährliche Wertentwicklung wurde mit 5,00 &#x25; netto "),
                  f.sparmodell)
            << f.name;
        EXPECT_EQ(enthaelt(text, "<b>Einzahlung in Investmentfonds</b><br>"), f.sparmodell) << f.name;
        EXPECT_FALSE(keineZahl(text)) << f.name;
    }
    // Without a report file nothing is written and the flag still ends at 0.
    CImmobilie i = vorschlag();
    // Called outside seite, so there is no report file and all writes fail. The flag must be reset
    // on this path too.
    i.ZQDDrucken(0, 1);
    EXPECT_EQ(i.ZQD(), 0);
}

TEST(ImmobilieHtmlVorschlag, WealthGrowthShortViewAndSavingsEdgeCases)
{
    struct Fall
    {
        const char* name;
        std::function<void(CImmobilie&)> vorbereiten;
        // A pointer to a member function, because the pages share the signature void(int) and the
        // loop can then call any of them on its own record.
        void (CImmobilie::*seite)(int);
        std::vector<std::string> mit;
        std::vector<std::string> ohne;
    };
    const auto wz = &CImmobilie::VermoegenszuwachsbetrachtungDrucken;
    const auto kb = &CImmobilie::KurzbetrachtungDrucken;
    const auto sk = &CImmobilie::InvestmentfondsverlaufDrucken;
    // The closing sentence of the savings page follows IF_Verwendung: 1 states the payout, 0 the
    // repayment, and 2 gives no sentence. It is also left out when the balance is 0 or when the
    // fund ends in 2020, before the purchase year 2025.
    const Fall faelle[] = {
        {"wealth growth of the let fixture", [](CImmobilie&) {}, wz,
         {"<h3>Vermögenszuwachsbetrachtung</h3>", "Wert der Immobilie im Jahr 2044, bei einer <br>angenommenen "
                                                  "Wertsteigerung von 1,5 &#x25; p.a.",
          "Vermietungsphase", "./. Darlehensrestschuld", "Überschuss"},
         {"<sup>2)</sup>", "Bewirtschaftungsphase"}},
        {"value kept", [](CImmobilie& i) { i.Wertsteigerungsbezeichnung = "Werterhalt"; }, wz,
         {"einem <br>angenommenen Werterhalt"}, {}},
        {"a mean rate below 4 leaves the present-value section out",
         [](CImmobilie& i) {
             // Without a rise in value and without rent the return falls below 4 percent, the
             // lower limit for the present-value section.
             i.IndexObjektwert = 0;
             i.Mieten = CMiete();
         },
         wz, {}, {"Barwertanalyse"}},
        {"a mean rate above 18 says so without a pair of rates",
         [](CImmobilie& i) {
             // A strong rise in value together with a high loan drives the return above 18
             // percent. The section then gives just this limit, without the two rates.
             i.IndexObjektwert = 12;
             i.Darlehensliste[0]->SetBrutto(240000);
             i.Darlehensliste[1]->SetBrutto(0);
         },
         wz, {"Barwertanalyse", "beträgt nach Steuern über 18 &#x25;.</h6>"}, {"vor(nach)schüssiger"}},
        {"self-use: phase of use and footnote 2", [](CImmobilie& i) { i.FlaecheSelbstgenutzt = i.Wohnflaeche; }, wz,
         {"Bewirtschaftungsphase", "<sup>2)</sup> Der Geldwerte Vorteil"}, {}},
        {"short view of the let fixture", [](CImmobilie&) {}, kb,
         {"<h6>Vermietungsphase</h6>(Betrachtet wird hier das erste Jahr nach Beginn der Vermietung, also 2026)",
          "150.000,--", "60.000,--", "10 Jahre", "Bitte beachten Sie den beigefügten Finanzierungsvorschlag vom @HEUTE@"},
         {"Nutzungsphase"}},
        {"short view of a self-used flat", [](CImmobilie& i) { i.FlaecheSelbstgenutzt = i.Wohnflaeche; }, kb,
         {"<h6>Nutzungsphase</h6>(Betrachtet wird hier das erste Jahr nach Bezug des Objekts, also 2026)"},
         {"Vermietungsphase"}},
        {"loans with gross 0 are skipped", [](CImmobilie& i) { i.Darlehensliste[1]->SetBrutto(0); }, kb,
         {"150.000,--"}, {"60.000,--"}},
        {"savings page with a payout", [](CImmobilie&) {}, sk,
         {"<h6>Depotwertentwicklung Sparplan</h6>", "monatlich EUR 100,--", "mit 5,00 &#x25; angenommen",
          "Am Ende des Jahres 2034 wird der Depotwert in Höhe von EUR "},
         {"netto", "zur Tilgung verwendet"}},
        {"savings page repaying", [](CImmobilie& i) { i.IF_Verwendung = 0; }, sk, {"zur Tilgung verwendet."},
         {"ausgezahlt."}},
        {"any other use states no closing sentence", [](CImmobilie& i) { i.IF_Verwendung = 2; }, sk, {},
         {"Am Ende des Jahres"}},
        {"balance 0: no closing sentence", [](CImmobilie& i) { i.IF_MonatlicheEinzahlungen = 0; }, sk, {},
         {"Am Ende des Jahres", "laufenden Einzahlungen"}},
        {"a fund ending before its start: no rows, no sentence", [](CImmobilie& i) { i.IF_Endjahr = 2020; }, sk, {},
         {"Am Ende des Jahres", "\t\t\t2025\n"}},
    };
    for (const Fall& f : faelle)
    {
        CImmobilie i = vorschlag();
        f.vorbereiten(i);
        // The date is masked here as well, since the short view quotes today's date and its case
        // looks for the placeholder.
        const std::string text = ohneHeute(seite([&] { (i.*f.seite)(0); }));
        pruefen(text, f.mit, f.ohne, f.name);
        EXPECT_FALSE(keineZahl(text)) << f.name;
        EXPECT_EQ(i.AktuelleSeite, 1) << f.name;
    }
}

TEST(ImmobilieHtmlVorschlag, ForecastBlocksAndRows)
{
    struct Fall
    {
        const char* name;
        int bis;
        bool partner;
        std::function<void(CImmobilie&)> vorbereiten;
        int seiten;
        std::vector<std::string> mit;
        std::vector<std::string> ohne;
    };
    // A block holds ten years. From 2025 to 2049 there are 25 years, so the pages cover 10, 10 and
    // 5. The closing row tag behind 2034 and 2049 shows that these years are the last in their
    // block. A range that ends before the purchase gives no page at all.
    const Fall faelle[] = {
        {"2025 to 2049: three blocks, the last shorter", 2049, false, [](CImmobilie&) {}, 3,
         {"<b>2034</b>\t\t</td>\n\t</tr>", "<b>2035</b>", "<b>2049</b>\t\t</td>\n\t</tr>", "Tilgungsbeiträge",
          "V. u. V. = Vermietung und Verpachtung"},
         {"Ein- / Auszahlungen Sparplan", "<b>Kosten FLV</b>"}},
        {"last year the purchase year: one column", 2025, false, [](CImmobilie&) {}, 1,
         {"<b>Jahr</b>\t\t</td>\n\t\t<td class=klein align=\"right\">\n<b>2025</b>\t\t</td>\n\t</tr>"}, {"<b>2026</b>"}},
        {"last year before the purchase: nothing", 2020, false, [](CImmobilie&) {}, 0, {}, {"Prognoseberechnung"}},
        {"monthly extra costs and savings payments add their rows", 2034, false,
         [](CImmobilie& i) {
             // The label is free text from the user, so its angle brackets must arrive escaped in
             // the row heading.
             i.ZusatzKostenMtl = 50;
             i.ZusatzKostenMtlText = "Zusatz <Kosten>";
             i.IF_MonatlicheEinzahlungen = 100;
         },
         1, {"Zusatz &lt;Kosten&gt;", "Ein- / Auszahlungen Sparplan"}, {}},
        {"partner rows", 2034, true, [](CImmobilie&) {}, 1,
         {"<b>Liquidität vor Kosten <br>\nFLV / nach Steuern</b>", "<b>Kosten FLV</b>",
          "FLV = Fondsgebundene Lebensversicherung", "<b>Liquidität monatlich</b>"},
         {"Tilgungsbeiträge", "Ein- / Auszahlungen Sparplan"}},
    };
    for (const Fall& f : faelle)
    {
        CImmobilie i = vorschlag();
        i.TabellenBis = f.bis;
        // The record pays 100 a month into the fund, which would add the savings row to the plain
        // forecast. It is switched off before the case is prepared, so that the case which tests
        // this row can switch it on again.
        if (!f.partner)
            i.IF_MonatlicheEinzahlungen = 0;
        f.vorbereiten(i);
        const std::string text = seite([&] {
            if (f.partner)
                i.ZQDTabelleDrucken(0);
            else
                i.PrognoseberechnungDrucken(0);
        });
        // The closing tag in the pattern limits the count to headings, because the word also
        // occurs as an anchor name. The page counter must agree with the number of headings, down
        // to 0 for the empty range.
        EXPECT_EQ(int(anzahl(text, "Prognoseberechnung</")), f.seiten) << f.name;
        EXPECT_EQ(i.AktuelleSeite, f.seiten) << f.name;
        pruefen(text, f.mit, f.ohne, f.name);
        EXPECT_FALSE(keineZahl(text)) << f.name;
    }
}

TEST(ImmobilieHtmlVorschlag, ForecastInterestRows)
{
    // Ground-lease interest counts in the plain forecast only; financed building-period interest
    // in neither.
    CImmobilie plain = vorschlag();
    plain.Erbpachtzinsen = 1200;
    // Copied after the ground lease was set, so both records hold the same 1200 and differ only in
    // the table that is printed.
    CImmobilie partner = plain;
    const std::string mit = seite([&] { plain.PrognoseberechnungMakeTabelle(0, 2026, 2026); });
    const std::string ohne = seite([&] { partner.ZQDMakeTabelle(0, 2026, 2026); });
    auto zinsen = [](const std::string& text) {
        std::smatch m;
        // Takes the first number behind the row label. The pattern allows digits and thousands
        // points up to the tab, so the cell must show a whole, non-negative amount.
        std::regex rx("Darlehenszinsen\t\t</td>\n\t\t<td class=klein align=\"right\">\n([0-9.]+)\t");
        EXPECT_TRUE(std::regex_search(text, m, rx));
        return CMoney::Parse(m[1].str().c_str());
    };
    // Both cells show whole amounts. Each may be off by up to 0.5 through rounding, so their
    // difference may be off by up to 1.
    EXPECT_NEAR(zinsen(mit) - zinsen(ohne), plain.ErbpachtZinsen(2026).value, 1.0);
    // Makes sure that the expected difference is not 0, in which case two equal tables would pass.
    EXPECT_GT(plain.ErbpachtZinsen(2026).value, 0);
}

TEST(ImmobilieHtmlVorschlag, ExplanationsAndRiskNotes)
{
    struct Fall
    {
        const char* name;
        std::function<void(CImmobilie&)> vorbereiten;
        std::vector<std::string> mit;
        std::vector<std::string> ohne;
    };
    const Fall faelle[] = {
        {"first loan's figures", [](CImmobilie& i) {
             CDarlehen* d = i.Darlehensliste[0];
             // The fixed-rate period, the effective rate and the follow-up rate are set on the
             // first loan, as the explanations quote that loan's figures.
             d->SetFestschreibung(10);
             d->SetEffektivProzent(3.56);
             d->SetZinsNfProzent(6);
         },
         {"Nominalzins 3,50 &#x25;<br>\nAuszahlung 100 &#x25;<br>\nZinsbindungsdauer 10 Jahre<br>\nAnfänglicher "
          "effektiver Zinssatz (gemäß PangV) 3,56 &#x25;",
          "Der Zinssatz nach Festschreibung in Höhe von 6,00 &#x25; ist", "kalkulierte Anschlusszins von 6,00 &#x25;.",
          "Wertsteigerung der Immobilie von 1,50 &#x25; p.a.", "Wertentwicklung von 5,00 &#x25; p.a.",
          "Der langfristige Durchschnitt lag bei ca. 7,5 &#x25;."},
         {"Die kalkulierten", "Einzahlung in Investmentfonds"}},
        {"no loans: no loan figures, empty rates", [](CImmobilie& i) {
             // The second loan goes first, because index 1 may no longer exist once index 0 has
             // been removed. Without loans the rate prints as blank, which leaves two spaces in
             // front of the percent sign.
             i.delDarlehen(i.Darlehensliste[1]);
             i.delDarlehen(i.Darlehensliste[0]);
         },
         {"in Höhe von  &#x25; ist", "Anschlusszins von  &#x25;."}, {"Nominalzins"}},
        {"savings model adds the fund paragraph", [](CImmobilie& i) { i.ZQDInvestmentfondsModell = 1; },
         {"<b>Einzahlung in Investmentfonds</b>", "Guthabenszins von netto 5&#x25;"}, {}},
        {"no buyer: empty tax-table name", [](CImmobilie& i) {
             // With no buyer there is no tax table to name. The sentence stays and has a gap where
             // the name would stand, so nothing may rely on the first buyer being there.
             i.delErwerber(i.GetErwerber(1));
             i.delErwerber(i.GetErwerber(0));
         },
         {"Einkommensteuer/ Kirchensteuer gemäß , Solidaritätszuschlag."}, {}},
    };
    for (const Fall& f : faelle)
    {
        CImmobilie i = vorschlag();
        f.vorbereiten(i);
        // Both pages are written into one text. Their order here is the order of the two anchors
        // checked at the end of the loop.
        const std::string text = seite([&] {
            i.ZQDErlaeuterungenPrognose();
            i.ZQDRisikohinweise();
        });
        pruefen(text, f.mit, f.ohne, f.name);
        // Guards the spelling of Darlehenszinsen in the explanations.
        EXPECT_FALSE(enthaelt(text, "Dalehenszinsen")) << f.name;
        EXPECT_EQ(*i.NavigationList(), (std::vector<std::string>{"ErlaeuterungenPrognose", "Risikohinweise"}));
    }
}

TEST(ImmobilieHtmlVorschlag, PensionOfferEdgeCases)
{
    struct Fall
    {
        const char* name;
        std::function<void(CImmobilie&)> vorbereiten;
        std::vector<std::string> mit;
        std::vector<std::string> ohne;
    };
    // The ages come from the birth year: 2044 - 1980 = 64 and 2063 - 1980 = 83. The last year is
    // 2063 because twenty pension years start in 2044.
    const Fall faelle[] = {
        {"fixture", [](CImmobilie&) {},
         {"Sehr geehrter Herr Müller", "ab 2044</b></center>", "(Ihr Lebensalter beträgt dann 64 Jahre)",
          "für die Jahre 2044 bis 2063 (Ihr Lebensalter: 64 bis 83 Jahre)", "<b>Ihr Berater: Jörg Berater</b>",
          "Liquiditätsbedarf in der Vermietungs-", "Berechnung 4711"},
         {"Liqiuiditätsbedarf"}},
        {"no buyer: no salutation, no age", [](CImmobilie& i) {
             // With no buyer there is neither a name nor a birth date, so the sentence about the
             // year has to work without the age in brackets.
             i.delErwerber(i.GetErwerber(1));
             i.delErwerber(i.GetErwerber(0));
         },
         {"Nach Abschluss des Rentenaufbaues im Jahr 2044 wird"}, {"Lebensalter", "Sehr geehrte"}},
        {"pension years 0: the pension prints empty", [](CImmobilie& i) { i.ZQDRente.Jahre = 0; },
         {"<b>EUR  pro Monat ab 2044</b>"}, {}},
        {"contributions from April 2025 to the end of 2044: 237 months", [](CImmobilie& i) {
             // April to December 2025 are 9 months, the 19 years from 2026 to 2044 add 228,
             // together 237. At 100 a month this makes 23.700, printed negative because the buyer
             // pays it.
             i.RAPMonatsbeitrag = 100;
         },
         {"Tilgung (Fondsgeb. Lebensversicherung)<br>\n\t\t</td>\n\t\t<td>\n<br>\nEUR<br>\n\t\t</td>\n\t\t<td "
          "align=\"right\">\n<br>\n-23.700,--<br>"},
         {}},
    };
    for (const Fall& f : faelle)
    {
        CImmobilie i = vorschlag();
        f.vorbereiten(i);
        const std::string text = seite([&] { i.ZQDRentenangebot(0); });
        pruefen(text, f.mit, f.ohne, f.name);
        EXPECT_FALSE(keineZahl(text)) << f.name;
        // The offer is one page with one anchor, whichever inputs are missing.
        EXPECT_EQ(*i.NavigationList(), std::vector<std::string>{"Rentenangebot"}) << f.name;
    }
}

TEST(ImmobilieHtmlVorschlag, PensionRateSentenceAndEndValue)
{
    struct Fall
    {
        double v, n;
        const char* erwartet;
    };
    // Rates from 4 to 18 are named, both limits included. One rate above 18 is enough for the
    // "über" wording, as with 18 and 18.1, and one rate below 4 is enough for no sentence, as with
    // 3.9 and 4.0.
    const Fall faelle[] = {
        {4, 4, "nach Steuern <b>4.0 &#x25;</b>"},
        {18, 18, "nach Steuern <b>18.0 &#x25;</b>"},
        {18, 18.1, "über <b>18 &#x25;</b>"},
        {3.9, 4.0, ""},
        {100000, 5, "über <b>18 &#x25;</b>"},
        {-1, 5, ""},
    };
    for (const Fall& f : faelle)
    {
        const std::string satz = immohtml::rentenRendite(f.v, f.n);
        // An empty expectation needs a comparison for equality, since an empty text is contained
        // in every string and the other check would pass for any sentence.
        if (*f.erwartet)
            EXPECT_TRUE(enthaelt(satz, f.erwartet)) << f.v << " " << f.n << ": " << satz;
        else
            EXPECT_EQ(satz, "") << f.v << " " << f.n;
    }
    // The end value is cut to thousands, never rounded up.
    CImmobilie i = proptest::letFlat();
    proptest::setDates(i, "01.04.2025");
    i.TabellenBis = 2030;
    // Land and building give 49999 + 200000 = 249999, and with no rise in value this is still the
    // value in 2030. Cutting to thousands yields 249000, whereas rounding would yield 250000.
    i.KpGrund = 49999;
    i.KpAltbau = 200000;
    i.IndexObjektwert = 0;
    // Confirms the starting value first, so that a failure below points at the cutting and not at
    // the valuation.
    ASSERT_NEAR(i.Objektwert(2030).value, 249999, 0.001);
    EXPECT_EQ(i.ZQDObjektEndwert().value, 249000);
}

TEST(ImmobilieHtmlVorschlag, HostileDataIsEscapedAndNeverAFormat)
{
    CImmobilie i = vorschlag();
    i.Bezeichnung = "<b>&%s%n";
    i.Finanzierung = "%d<i>";
    i.GetErwerber(0)->Person.Name = "O'Neil <x>";
    i.IF_Bezeichnung = "<script>alert(1)</script>";
    i.Vermittler = "100% <Berater>";
    i.Wertsteigerungsbezeichnung = "<u>Wert</u>";
    // The savings model adds the savings page, which carries the fund's name in its heading. That
    // brings the script text into the output.
    i.ZQDInvestmentfondsModell = 1;
    const std::string text = seite([&] {
        i.ZQDDrucken(0, 1);
        i.VermoegenszuwachsbetrachtungDrucken(0);
        i.KurzbetrachtungDrucken(0);
        i.BerechnungsgrundlagenDrucken(0);
    });
    // The escaped forms must be present, which also proves that each text reached a page at all.
    // The percent sequences must stand there unchanged.
    for (const char* s : {"&lt;b&gt;&amp;%s%n", "%d&lt;i&gt;", "O&#39;Neil &lt;x&gt;",
                          "&lt;script&gt;alert(1)&lt;/script&gt;", "100% &lt;Berater&gt;", "&lt;u&gt;Wert&lt;/u&gt;"})
        EXPECT_TRUE(enthaelt(text, s)) << s;
    // The opposite check: none of the entered tags may appear raw anywhere in the combined pages.
    for (const char* s : {"<script>", "<x>", "<Berater>", "<u>Wert", "%d<i>"})
        EXPECT_FALSE(enthaelt(text, s)) << s;
    EXPECT_FALSE(keineZahl(text));
}

TEST(ImmobilieHtmlVorschlag, ZeroInputsWriteNoBrokenNumbers)
{
    CImmobilie i = proptest::letFlat();
    // An area of 0 and a record without loans or rent entered here put zeros where the pages
    // divide or form ratios.
    i.Wohnflaeche = 0;
    proptest::setDates(i, "01.04.2025");
    i.TabellenBis = 2030;
    const std::string text = seite([&] {
        i.ZQDDrucken(0, 1);
        i.VermoegenszuwachsbetrachtungDrucken(0);
        i.KurzbetrachtungDrucken(0);
        i.InvestmentfondsverlaufDrucken(0);
        i.PrognoseberechnungDrucken(0);
    });
    EXPECT_FALSE(keineZahl(text));
    // Negating 0, or rounding a tiny negative amount, can leave a minus sign in front of a zero.
    // The four patterns cover the ways in which the pages write a zero amount.
    for (const char* nullNegativ : {"-0,--", "-0,00", ">-0<", "\n-0\t"})
        EXPECT_FALSE(enthaelt(text, nullNegativ)) << nullNegativ;
    EXPECT_EQ(i.ZQD(), 0);
}

TEST(ImmobilieHtmlVorschlag, ReportFunctionsOnTheirHandles)
{
    // Each report function is paired with an anchor its output must contain. ZQD takes two more
    // arguments, so a lambda brings it to the common signature.
    const std::vector<std::pair<const char*, std::function<int(int)>>> seiten = {
        {"Berechnungsgrundlagen", Berechnungsgrundlagen},
        {"Kurzbetrachtung", Kurzbetrachtung},
        {"Sparkonto Depotwertentwicklung", Investmentfondsverlauf},
        {"Vermoegenszuwachsbetrachtung", Ergebnis},
        {"Prognoseberechnung", Prognoseberechnung},
        {"Rentenangebot", [](int h) { return ZQD(h, 1, 0); }},
    };
    const int handle = CreateProperty();
    *ReportProperty(handle) = vorschlag();
    // This handle was valid once and is then released, which is a different case from the handle 0
    // that the loop also tries.
    const int freigegeben = CreateProperty();
    DeleteProperty(freigegeben);
    for (const auto& [anker, f] : seiten)
    {
        // A valid handle without an open report file must give 0, the same result as an unusable
        // handle.
        EXPECT_EQ(f(handle), 0) << anker << ": no report file";
        // Here a report file is open, so an empty recording shows that a bad handle is rejected
        // before anything is written, even the document head.
        std::string text = aufzeichnen([&] {
            EXPECT_EQ(f(0), 0) << anker;
            EXPECT_EQ(f(freigegeben), 0) << anker;
        });
        EXPECT_EQ(text, "") << anker;
        text = aufzeichnen([&] { EXPECT_EQ(f(handle), 1) << anker; });
        EXPECT_TRUE(enthaelt(text, std::string("<a name=\"") + anker + "\">")) << anker;
    }
    EXPECT_EQ(ReportProperty(handle)->ZQD(), 0);
    DeleteProperty(handle);
}

TEST(ImmobilieHtmlVorschlag, AFullDiskIsReportedOnceAndThePartnerFlagEndsAtZero)
{
    std::vector<std::string> meldungen;
    // Collects the messages instead of showing a box that would wait for a click. The handler
    // refers to the local vector, so it must be replaced again before this function ends.
    auto vorher = SetMessageBoxHandler([&meldungen](HWND, const CString& text, const CString&, UINT) {
        meldungen.push_back(text.str());
        return IDOK;
    });
    const int handle = CreateProperty();
    *ReportProperty(handle) = vorschlag();
    // This Linux device can be opened like a file, but writing to it fails as on a full disk.
    const int datei = OpenOutpuFile("/dev/full");
    ASSERT_NE(datei, 0);
    // The report function still returns 1, because the handle and the open file were in order. The
    // failed writing shows in the false result of CloseReportFile below.
    EXPECT_EQ(ZQD(handle, 1, 1), 1);
    EXPECT_EQ(ReportProperty(handle)->ZQD(), 0);
    EXPECT_FALSE(CloseReportFile(datei));
    // Restored ahead of the ASSERT below, which leaves the function on failure and would otherwise
    // leave a handler pointing at a destroyed vector.
    SetMessageBoxHandler(vorher);
    // A report consists of many writes, yet the user must get a single message. The size is
    // asserted because the next line reads the first element.
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Der Bericht konnte nicht vollständig in die Datei \"/dev/full\" geschrieben werden.");
    DeleteProperty(handle);
}

TEST(ImmobilieHtmlVorschlag, TheInterestSentenceNamesWhatTheInterestRowContains)
{
    struct Fall
    {
        bool bauzeit, bereitstellung;
        const char* satz;
    };
    // The sentence names just the kinds of interest that are in the row, joined by "und" when
    // there are two. With neither kind the result is empty, without even the leading line break.
    const Fall faelle[] = {
        {false, false, ""},
        {true, false, "<br>\nDie kalkulierten Bauzeitzinsen sind in der Position Darlehenszinsen enthalten."},
        {false, true, "<br>\nDie kalkulierten Bereitstellungszinsen sind in der Position Darlehenszinsen enthalten."},
        {true, true,
         "<br>\nDie kalkulierten Bauzeitzinsen und Bereitstellungszinsen sind in der Position Darlehenszinsen "
         "enthalten."},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(immohtml::zinsenSatz(f.bauzeit, f.bereitstellung), f.satz) << f.bauzeit << f.bereitstellung;
}

TEST(ImmobilieHtmlVorschlag, ForecastLiquidityOfASurplusYearIsPositive)
{
    // A high rent without loans leaves a surplus in every year.
    CImmobilie i = vorschlag();
    // The loans are removed from the back, so that index 0 is still valid for the second call.
    i.delDarlehen(i.Darlehensliste[1]);
    i.delDarlehen(i.Darlehensliste[0]);
    CMietJahr miete;
    miete.Jahr = 2025;
    miete.Objekt = 3000;
    i.Mieten = CMiete();
    i.Mieten.AddMietJahr(miete);
    // The monthly fund payment of the record would reduce the surplus, so it is switched off.
    i.IF_MonatlicheEinzahlungen = 0;
    const std::string text = seite([&] { i.PrognoseberechnungMakeTabelle(0, 2027, 2027); });
    // Aufwand is negative in a surplus year. If the year were an expense year, the sign check
    // below would test the wrong case.
    ASSERT_LT(i.Aufwand(2027).value, 0);
    // The forecast shows liquidity, which is the expense with its sign turned round, so a surplus
    // is expected as a positive number.
    const CMoney jahr = -i.Aufwand(2027).value;
    // Returns the bold number in the first cell behind the label. A missing row gives "fehlt", so
    // the comparison fails with a readable text and the result is not empty when its first
    // character is read.
    auto wert = [&](const char* label) {
        std::smatch m;
        std::regex rx(std::string(label) + "\t\t</td>\n\t\t<td class=klein align=\"right\">\n<b>([-0-9.]+)</b>");
        return std::regex_search(text, m, rx) ? m[1].str() : std::string("fehlt");
    };
    EXPECT_EQ(wert("<b>Liquidität p.a.</b>"), std::string(CMoney(jahr).Str(-2)));
    const std::string monat = wert("<b>Liquidität p.m.</b>");
    EXPECT_NE(monat[0], '-') << monat;
    // The cell holds a whole amount, so it may differ from the exact twelfth of the yearly value
    // by the rounding.
    EXPECT_NEAR(CMoney::Parse(monat.c_str()), jahr.value / 12, 1.0);
}
