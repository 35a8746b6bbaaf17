// The cover, cost and loan need, hints and depreciation bases pages and the texts they show.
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
// Position of a row label in the page (npos when the row is missing).
size_t zeile(const std::string& text, const std::string& label)
{
    // The opening of the label cell is part of the search, so the same words elsewhere in the page
    // do not count. The label is matched as a beginning: "3,00 &#x25; Maklergeb" is enough to find
    // the broker's row, and a longer label starting alike would be found too.
    return text.find("\t\t<td width=420>\n\t\t\t" + label);
}

// A let flat with the sample prices behind the expected texts: building 200000, plot 50000,
// kitchen 8000, postcode 80331. Each case takes its own copy, because its changes stay in the
// object.
CImmobilie beispiel()
{
    CImmobilie i = proptest::letFlat();
    proptest::sampleObject(i);
    i.Finanzierungsvorschlag = "Vorschlag";
    i.Bezeichnung = "Am Park";
    return i;
}

// The loan belongs to the property; the returned pointer lets a case change single terms
// afterwards. A gross amount of 0 makes an unused loan, which the loan table leaves out.
CDarlehen* darlehen(CImmobilie& i, double brutto, const char* bank = "Stadtbank")
{
    CDarlehen* d = i.addDarlehen();
    d->SetBrutto(brutto);
    d->SetNominalProzent(3.5);
    d->SetFestschreibung(10);
    d->SetTilgungsart(0);
    d->SetTilgungProzent(2);
    d->SetEffektivProzent(3.56);
    d->Kreditinstitut = bank;
    return d;
}
} // namespace

TEST(ImmobilieHtmlSeiten, CostPageRows)
{
    // vorbereiten is a plain function pointer, so the lambdas in the table cannot capture anything
    // and work on the property passed to them.
    struct Fall
    {
        const char* name;
        void (*vorbereiten)(CImmobilie&);
        std::vector<const char*> mit;
        std::vector<const char*> ohne;
    };
    const Fall faelle[] = {
        {"rate 6.5 without trailing zero",
         [](CImmobilie& i) {
             // The cases with a rate of their own empty the postcode as well; those that leave
             // both alone expect 3,5 %. The transfer tax drops trailing zeros (6,5 and 5), while
             // notary and broker rates keep two decimals (1,50 and 3,00).
             i.Plz = "";
             i.GwStPrz = 6.5;
         },
         {"\t\t\t6,5 &#x25; Grunderwerbsteuer\n"},
         {"zzgl. 0,36"}},
        {"rate 5 as a whole number",
         [](CImmobilie& i) {
             i.Plz = "";
             i.GwStPrz = 5;
         },
         {"\t\t\t5 &#x25; Grunderwerbsteuer\n"},
         {}},
        {"ground lease adds the small note", [](CImmobilie& i) { i.Erbpachtzinsen = 1200; },
         {"3,5 &#x25; Grunderwerbsteuer<small> (zzgl. 0,36 &#x25; auf kapitalisierte Erbpachtzinsen)</small>"},
         {}},
        {"no grant still shows the housing-programme row", [](CImmobilie&) {},
         {"./. Förderprogramm gebundener Mietwohnraum (Eigenkapitalersatz)\n\t\t</td>\n\t\t<td width=150 "
          "align=\"right\">\n\t\t\t\n",
          "<b>Gesamtkosten</b>", "Kaufpreis<small><br>\nGebäude 200.000,--, Grundstück 50.000,--</small>",
          "ca. 1,50 &#x25; Notar- und Gerichtskosten", "3,00 &#x25; Maklergebühr"},
         {"Finanzierungsbedarf", "+ Disagio", "Aussenanlagen"}},
        {"a disagio adds the need before it",
         [](CImmobilie& i) {
             // A disagio is withheld from the payout, so the loan must exceed the need: 5 % of
             // 300000 are 15000. That is why the page then shows the financing need, the disagio
             // and the loan need as three steps. Without a disagio the first two are left out.
             CDarlehen* d = darlehen(i, 300000);
             d->SetDisagioProzent(5);
         },
         {"<b>Finanzierungsbedarf</b>", "+ Disagio", "<b>Darlehensbedarf</b>"},
         {}},
        {"grant label from the setting with its rate",
         [](CImmobilie& i) {
             i.ZuschussBezeichnung = "Zuschuss <A&B>";
             i.DenkmalzuschussProQm = 50;
             i.WDZuschuss = 1;
         },
         {}, {"<A&B>"}},
        {"outdoor facilities in the price label", [](CImmobilie& i) { i.KpAussenanlagen = 12000; },
         {"Grundstück 50.000,--, Aussenanlagen 12.000,--</small>"}, {}},
    };
    for (const Fall& f : faelle)
    {
        // A new property for each case, so that no price or loan of one case reaches the next.
        CImmobilie i = beispiel();
        f.vorbereiten(i);
        const std::string text = seite([&] { i.KostenDarlehensbedarfDrucken(0); });
        for (const char* t : f.mit)
            EXPECT_TRUE(enthaelt(text, t)) << f.name << ": " << t;
        for (const char* t : f.ohne)
            EXPECT_FALSE(enthaelt(text, t)) << f.name << ": " << t;
        EXPECT_FALSE(keineZahl(text)) << f.name;
    }
}

TEST(ImmobilieHtmlSeiten, RenovationRowsStandBeforeOrAfterTheTransferTax)
{
    // With 3 the renovation costs stand above the transfer tax, with 2 below the broker's fee,
    // which is the last of the fee rows looked up here.
    for (int auf : {2, 3})
    {
        CImmobilie i = beispiel();
        i.GrunderwerbsteuerAuf = auf;
        const std::string text = seite([&] { i.KostenDarlehensbedarfDrucken(0); });
        const size_t sanierung = zeile(text, "Sanierungskosten");
        const size_t steuer = zeile(text, "3,5 &#x25; Grunderwerbsteuer");
        const size_t makler = zeile(text, "3,00 &#x25; Maklergeb");
        // A missing row gives npos, the largest size_t. It would satisfy the "greater than"
        // comparison below, so the rows must be proved present first.
        ASSERT_NE(sanierung, std::string::npos) << auf;
        ASSERT_NE(steuer, std::string::npos) << auf;
        if (auf == 3)
            EXPECT_LT(sanierung, steuer);
        else
            EXPECT_GT(sanierung, makler);
        // The search goes on one character after the first hit, and the line end after the label
        // asks for the exact text. So the renovation row stands in one of its two places and not
        // in both.
        EXPECT_EQ(text.find("\t\t<td width=420>\n\t\t\tSanierungskosten\n", sanierung + 1), std::string::npos);
    }
}

TEST(ImmobilieHtmlSeiten, LoanTableLeavesOutEmptyLoansAndShowsEveryInterestStage)
{
    CImmobilie i = beispiel();
    // The unused loan comes first, so leaving it out must not disturb the rows that follow.
    darlehen(i, 0, "Leerbank");
    CDarlehen* d = darlehen(i, 250000, "Sparkasse <Nord>");
    // The second number of each stage is its rate. The table writes one line per stage, and the
    // last one ends with a break too.
    d->SetZinsstufen({{5, 2.5}, {5, 3.25}, {10, 4.25}});
    CDarlehen* lv = darlehen(i, 50000, "Versicherer");
    // For this kind of repayment the table shows "per" and the insurance text. The percent sign
    // typed there stays as it is, while the rates are written with &#x25;.
    lv->SetTilgungsart(1);
    lv->LVText = "LV 100%";
    const std::string text = seite([&] { i.listDarlehen(); });
    EXPECT_FALSE(enthaelt(text, "Leerbank"));
    EXPECT_TRUE(enthaelt(text, "<small>2)</small>"));
    EXPECT_TRUE(enthaelt(text, "Sparkasse &lt;Nord&gt;"));
    EXPECT_TRUE(enthaelt(text, "<small>250.000,-- EUR</small>"));
    EXPECT_TRUE(enthaelt(text, "\t\t\t<small>2,50 &#x25;<br>\n3,25 &#x25;<br>\n4,25 &#x25;<br>\n</small>\n")) << text;
    EXPECT_TRUE(enthaelt(text, "<small>per LV 100%</small>"));
    EXPECT_TRUE(enthaelt(text, "<small>10 Jahre</small>"));
    EXPECT_TRUE(enthaelt(text, "<small>3,56 &#x25;</small>"));
    EXPECT_TRUE(enthaelt(text, "<small><b>Kondition (*1)</b></small>"));
}

TEST(ImmobilieHtmlSeiten, ExpensesOfOneYearOrOfAll)
{
    CImmobilie i = beispiel();
    i.addWerbkost(2025, "Finanzierungsvermittlung", 1500);
    i.addWerbkost(2026, "Grundbuch <neu>", 300);
    i.addWerbkost(2025, "Gutachten", 800);
    // The count is passed out through the captured variable, because seite returns the page text.
    // Starting at -1 shows that the call has set it, as 0 could be a real count.
    int anzahl = -1;
    std::string text = seite([&] { anzahl = i.listWerbkost(2025); });
    EXPECT_EQ(anzahl, 2);
    EXPECT_TRUE(enthaelt(text, "Gutachten"));
    EXPECT_TRUE(enthaelt(text, "1.500,--"));
    EXPECT_FALSE(enthaelt(text, "Grundbuch"));
    // The year 0 stands for every year: all three expenses are listed and counted.
    text = seite([&] { anzahl = i.listWerbkost(0); });
    EXPECT_EQ(anzahl, 3);
    EXPECT_TRUE(enthaelt(text, "Grundbuch &lt;neu&gt;"));
}

TEST(ImmobilieHtmlSeiten, CoverCarriesNoPageNumberAndKeepsTheSwitch)
{
    struct Fall
    {
        const char* vermittler;
        bool block;
    };
    // An empty agent leaves out the whole "überreicht von" block, not just the name.
    for (const Fall& f : {Fall{"", false}, Fall{"Maria Muster & Co", true}})
    {
        CImmobilie i = beispiel();
        i.Vermittler = f.vermittler;
        // With a total of three pages a footer could read "Seite 1 von 3". The cover must not show
        // it, yet it counts as page 1, and the switch for the page numbers is 1 again afterwards.
        i.AnzahlSeiten = 3;
        const std::string text = seite([&] { i.DeckblattDrucken(0); });
        EXPECT_EQ(i.AktuelleSeite, 1);
        EXPECT_EQ(i.SeitenzahlDrucken, 1);
        EXPECT_FALSE(enthaelt(text, "Seite 1 von 3"));
        EXPECT_TRUE(enthaelt(text, "gedruckt mit"));
        EXPECT_EQ(enthaelt(text, "überreicht von<BR><BR>\nMaria Muster &amp; Co</h5>"), f.block);
        EXPECT_TRUE(enthaelt(text, "<a name=\"Deckblatt\">&nbsp;</a><h3>Vorschlag<br><br>\nfür</h3>\n"));
        // The picture folder is still the placeholder @BILDER@ in the captured page.
        EXPECT_TRUE(enthaelt(text, "<img src=\"@BILDER@proposal-cover.jpg\""));
        ASSERT_EQ(i.NavigationList()->size(), 1u);
    }
}

TEST(ImmobilieHtmlSeiten, HintsFollowTheirFlags)
{
    const std::string schluss = "<br>\n<br>\n<br>\n";
    struct Fall
    {
        const char* name;
        int haftung, schaetz, sicherheiten, zins;
        bool mitDarlehen;
        std::vector<const char*> mit;
        std::vector<const char*> ohne;
    };
    // haftung 1 suppresses the disclaimer and the other flags add one note each. The interest note
    // also needs a loan, because it quotes that loan's rate after the fixed period; with the flag
    // alone it is missing.
    const Fall faelle[] = {
        {"no disclaimer", 1, 0, 0, 0, false, {"\t\t\t<br>\n<br>\n<br>\n<br>\n\n"}, {"*1:", "Haftung"}},
        {"all notes", 0, 1, 1, 1, true,
         {"*1: Die zugrundegelegten", "(ca. 1 &#x25;) berechnet werden.",
          "Einzelheiten sollten wir in einem persönlichen Gespräch klären.",
          "Der Zinssatz nach Festschreibung in Höhe von 6,00 &#x25; ist ein angenommener Zinssatz und"},
         {}},
        {"interest note needs a loan", 0, 0, 0, 1, false, {"Diese Finanzierungsberechnungen sind nicht verbindlich."},
         {"Der Zinssatz nach Festschreibung"}},
    };
    for (const Fall& f : faelle)
    {
        CImmobilie i = beispiel();
        i.HaftungsausschlussUnterdruecken = f.haftung;
        i.SchaetzBearbeitungskosten = f.schaetz;
        i.EigenkapitalSicherheiten = f.sicherheiten;
        i.ZinssatzNachFestschreibung = f.zins;
        // 6 % is the rate the note must quote as 6,00.
        if (f.mitDarlehen)
            darlehen(i, 100000)->SetZinsNfProzent(6);
        const std::string text = seite([&] { i.HinweiseDrucken(0); });
        for (const char* t : f.mit)
            EXPECT_TRUE(enthaelt(text, t)) << f.name << ": " << t;
        for (const char* t : f.ohne)
            EXPECT_FALSE(enthaelt(text, t)) << f.name << ": " << t;
        EXPECT_TRUE(enthaelt(text, "<a name=\"Hinweise\">&nbsp;</a>"));
        EXPECT_TRUE(enthaelt(text, "<p align=right valign=bottom><small></small></p>\n<p valign=bottom>"));
    }
}

TEST(ImmobilieHtmlSeiten, AdditionalNotes)
{
    struct Fall
    {
        const char* name;
        int drucken;
        const char* hinweis;
        std::vector<const char*> texte;
        const char* roh;
        const char* html;
    };
    // Each linked text brings two breaks in front of it, so a result without a note starts with
    // them. A line end inside a text becomes one break. In the HTML form the texts are escaped but
    // the breaks are not, so escaping has to come before the breaks are put in; otherwise they
    // would show up as text. With drucken 0 the note "nie" appears in neither form.
    const Fall faelle[] = {
        {"two linked texts", 0, "nie", {"Erster\r\nText", "Zweiter"},
         "<BR>\n<BR>\nErster<BR>\nText<BR>\n<BR>\nZweiter", "<BR>\n<BR>\nErster<BR>\nText<BR>\n<BR>\nZweiter"},
        {"the note first", 1, "Notiz\r\n<script>", {"Text"}, "Notiz<BR>\n<script><BR>\n<BR>\nText",
         "Notiz<BR>\n&lt;script&gt;<BR>\n<BR>\nText"},
        {"an empty note adds nothing", 1, "", {"Text"}, "<BR>\n<BR>\nText", "<BR>\n<BR>\nText"},
        {"nothing at all", 1, "", {}, "", ""},
    };
    for (const Fall& f : faelle)
    {
        CImmobilie i;
        i.ZusatzhinweisDrucken = f.drucken;
        i.Zusatzhinweis = f.hinweis;
        for (const char* t : f.texte)
        {
            CTexte text;
            text.Text = t;
            i.Hinweistexte.push_back(text);
        }
        EXPECT_EQ(i.Zusatzhinweise(), f.roh) << f.name;
        EXPECT_EQ(i.ZusatzhinweiseHtml(), f.html) << f.name;
    }
}

TEST(ImmobilieHtmlSeiten, PurchaseContractText)
{
    struct Fall
    {
        const char* name;
        const char* vorlage;
        int erwerber;
        bool mitDarlehen;
        const char* erwartet;
    };
    // Each placeholder is replaced wherever it occurs. Those of a second buyer or of a loan that
    // does not exist become empty, and the characters around them stay: "Stadtbank ." keeps its
    // blank. The furniture placeholder also counts without its closing mark. If that shorter form
    // were replaced first, the longer one would leave a stray » behind the price.
    const Fall faelle[] = {
        {"no placeholders, blanks trimmed", "  Vertrag  ", 1, false, "Vertrag"},
        {"a placeholder twice", "«Erwerber1 Nachname»/«Erwerber1 Nachname»", 1, false, "Muster/Muster"},
        {"one buyer: the second vanishes", "«Erwerber1 Vorname»+«Erwerber2 Vorname»+«Erwerber2 Güterstand»", 1,
         false, "Anna++"},
        {"no loan: loan placeholders vanish", "[«Darlehen1 Kreditinstitut»«Darlehen3 Nettobetrag»]", 1, false, "[]"},
        {"a loan fills its group", "«Darlehen1 Kreditinstitut» «Darlehen2 Kreditinstitut».", 1, true, "Stadtbank ."},
        {"a price of 0 is empty", "Küche: «Kaufpreis Küche».", 1, false, "Küche: 8.000,00."},
        {"both furniture forms", "«Kaufpreis Möbel» und «Kaufpreis Möbel", 1, false, "1.500,00 und 1.500,00"},
        {"the object", "«Objekt Bezeichnung», «Objekt Plz»", 0, false, "Am Park, 80331"},
    };
    for (const Fall& f : faelle)
    {
        CImmobilie i = beispiel();
        i.Moebel = 1500;
        // The object case has no buyer, which shows that the property's placeholders do not depend
        // on one.
        if (f.erwerber)
        {
            CErwerber* e = proptest::addBuyer(i, 100);
            e->Person.Vorname = "Anna";
            e->Person.Name = "Muster";
        }
        if (f.mitDarlehen)
            darlehen(i, 100000);
        i.Kaufvertragsdaten = f.vorlage;
        EXPECT_EQ(i.KaufvertragsdatenText(), f.erwartet) << f.name;
    }
    // The sample kitchen costs 8000, which the table shows as 8.000,00. A price of 0 leaves the
    // place empty instead of printing 0,00.
    CImmobilie ohneKueche = beispiel();
    ohneKueche.Kueche = 0;
    ohneKueche.Kaufvertragsdaten = "Küche: «Kaufpreis Küche».";
    EXPECT_EQ(ohneKueche.KaufvertragsdatenText(), "Küche: .");

    const std::string standard = CImmobilie::KaufvertragsdatenDefaultText();
    // The signature lines are laid out with counted underscores and blanks, so one lost blank
    // shifts them. The length also catches a change in the middle, which the checks of both ends
    // would miss.
    EXPECT_EQ(standard.size(), 596u);
    EXPECT_TRUE(standard.starts_with("\r\n\r\n\r\n" + std::string(26, '_') + std::string(31, ' ')));
    EXPECT_TRUE(standard.ends_with("Ort, Datum" + std::string(65, ' ') + "Unterschrift Kunde/ Vermittler"));
}

TEST(ImmobilieHtmlSeiten, PartnerExplanations)
{
    CImmobilie i = beispiel();
    // As on the cost page, the rate set by hand goes with an empty postcode, but this text writes
    // it with two decimals: 6,50 instead of 6,5.
    i.Plz = "";
    i.GwStPrz = 6.5;
    std::string text = seite([&] { i.ZQDErlaeuterungenKostenDarlehensbedarf(); });
    EXPECT_TRUE(enthaelt(text, "<td>\n<b>Grund und Boden</b>"));
    EXPECT_TRUE(enthaelt(text, "Die Grunderwerbsteuer beträgt 6,50 &#x25; des Kaufpreises"));
    EXPECT_TRUE(enthaelt(text, "Die Notar- und Gerichtskosten sind mit 1,50 &#x25; des Kaufpreises"));
    // The sentence on the rate after the fixed period needs a loan. It has to be the first thing
    // in the cell, directly before the paragraph on the land, which opens the cell when there is
    // no loan.
    darlehen(i, 100000)->SetZinsNfProzent(6.25);
    text = seite([&] { i.ZQDErlaeuterungenKostenDarlehensbedarf(); });
    EXPECT_TRUE(enthaelt(text, "<td>\nAngenommener Zinssatz nach Ablauf der Zinsbindungsfrist: nominal 6,25 &#x25;<br>\n"
                               "<b>Grund und Boden</b>"));
}

TEST(ImmobilieHtmlSeiten, DepreciationBases)
{
    struct Fall
    {
        const char* name;
        void (*vorbereiten)(CImmobilie&);
        std::vector<const char*> mit;
        std::vector<const char*> ohne;
    };
    // The year of the building application goes before the purchase: 2005 gives the degressive
    // basis although the purchase is in 2010, while a purchase in 2006 without an application
    // gives the linear one.
    const Fall faelle[] = {
        {"application 2005, purchase 2010: degressive",
         [](CImmobilie& i) {
             proptest::setDates(i, "01.03.2010");
             i.JahrBauantrag = 2005;
         },
         {"Bemessungsgrundlage für degressive Abschreibung"},
         {"lineare Neubauabschreibung"}},
        {"no application, purchase 2006: linear", [](CImmobilie& i) { proptest::setDates(i, "01.03.2006"); },
         {"Bemessungsgrundlage für lineare Neubauabschreibung"},
         {"degressive"}},
        {"parking with the new building",
         [](CImmobilie& i) {
             // The switch decides which building carries the parking spaces: 1 the new one, 0 the
             // old one. KpAltbau gives the old building a price, so that both rows can appear and
             // the suffix can be seen on the right one.
             i.AfAGarageStellplatz = 1;
             i.KpAltbau = 100000;
         },
         {"Herstellungskosten Neubau inkl. Stellplätze"},
         {"Kaufpreis Altbausubstanz inkl."}},
        {"parking with the old building",
         [](CImmobilie& i) {
             i.AfAGarageStellplatz = 0;
             i.KpAltbau = 100000;
         },
         {"Kaufpreis Altbausubstanz inkl. Stellplätze"},
         {"Herstellungskosten Neubau inkl."}},
        {"no parking, no suffix",
         [](CImmobilie& i) {
             // With no garage the suffix is dropped whatever the switch says; the line end after
             // "Altbausubstanz" proves that nothing follows the label.
             i.AnzahlGarage = 0;
             i.KpAltbau = 100000;
         },
         {"Kaufpreis Altbausubstanz\n"},
         {"inkl. Stellplätze"}},
        {"broker label", [](CImmobilie& i) { i.Maklergebuehrbezeichnung = "Courtage <Nord>"; },
         {"Courtage &lt;Nord&gt; (anteilig)"},
         {}},
        {"a price part in whole euros", [](CImmobilie& i) { i.KpNeubau = 123456.78; },
         {"\t\t\t123.457,--\n"},
         {}},
    };
    for (const Fall& f : faelle)
    {
        CImmobilie i = beispiel();
        f.vorbereiten(i);
        const std::string text = seite([&] { i.BemessungsgrundlagenDrucken(0); });
        for (const char* t : f.mit)
            EXPECT_TRUE(enthaelt(text, t)) << f.name << ": " << t;
        for (const char* t : f.ohne)
            EXPECT_FALSE(enthaelt(text, t)) << f.name << ": " << t;
        // The page has counted itself and added its entry at the end of the navigation list.
        EXPECT_EQ(i.AktuelleSeite, 1) << f.name;
        EXPECT_EQ(i.NavigationList()->back(), "Bemessungsgrundlagen") << f.name;
    }

    // A self-user gets no page and the counter stays.
    CImmobilie selbst = beispiel();
    selbst.FlaecheSelbstgenutzt = selbst.Wohnflaeche;
    EXPECT_EQ(htmltest::aufzeichnen([&] { selbst.BemessungsgrundlagenDrucken(0); }), "");
    EXPECT_EQ(selbst.AktuelleSeite, 0);
}

TEST(ImmobilieHtmlSeiten, GrantLabelsOfTheBases)
{
    // 80 m2 at 50 per m2: 4000 of grant, shared by the listed part, the new and the old building.
    CImmobilie i = beispiel();
    i.Denkmalzuschuss = 1;
    i.DenkmalzuschussProQm = 50;
    // Each part takes the grant up to its own cost, in this order: the listed part 1000 and the
    // new building 2000. Of the 4000 that leaves 1000 for the old building, far below its price of
    // 100000.
    i.Denkmal = 1000;
    i.KpNeubau = 2000;
    i.KpAltbau = 100000;
    // An empty label brings in the built-in names, a different one for each of the three parts.
    i.ZuschussBezeichnung = "";
    const std::string text = seite([&] { i.BemessungsgrundlagenDrucken(0); });
    // Each text runs from the label into the amount cell beside it, so a right amount under the
    // wrong label fails as well.
    for (const char* label : {"./. Kostenzuschuss 50,00 EUR/m&sup2;\n\t\t</td>\n\t\t<td width=150 align=\"right\">\n\t\t\t1.000,--",
                              "./. Herstellungskostenzuschuss 50,00 EUR/m&sup2;\n\t\t</td>\n\t\t<td width=150 align=\"right\">\n\t\t\t2.000,--",
                              "./. Sanierungskostenzuschuss 50,00 EUR/m&sup2;\n\t\t</td>\n\t\t<td width=150 align=\"right\">\n\t\t\t1.000,--"})
        EXPECT_TRUE(enthaelt(text, label)) << label;
}
