// The cost and loan need page printed from property records and read back from the PDF.
#include "ProposalPageFixture.h"
#include "controls/XPicture.h"
#include "core/UserVal.h"
#include "immoass/property/KostenUndDarlehensbedarf.h"
#include "immoass/property/tests/ImmobilieJahreBeispiel.h"
#include "immoass/property/tests/PropertyFixture.h"

#include <functional>

using namespace pagetest;

namespace
{
constexpr float R = 520; // the page's right margin
// The key under which the highlight colour of the equity row is stored. It has to match the page's
// key to the letter, or the page finds no colour and prints without the highlight.
const char* const kFarbe = "IMMOASS Gesamttab Farbe Kaufnebenkosten und Eigenkapital";

// Land 50000 and building 150000, notary 1.5 % (3000), no base for the transfer tax, nothing
// financed during construction.
CImmobilie kostenObjekt()
{
    CImmobilie i = proptest::letFlat();
    proptest::setDates(i, "10.01.2024");
    i.ID = 77;
    i.KpGrund = 50000;
    i.KpNeubau = 150000;
    i.NotarProzent = 1.5;
    // This field picks the base of the transfer tax. In the cases below 1 goes with the land, 2
    // with the purchase price and 3 with the price plus the renovation; 0 keeps the tax out of the
    // sums.
    i.GrunderwerbsteuerAuf = 0;
    i.BauzeitzinsenFinanzieren = 0;
    i.BereitstFinanzieren = 0;
    i.ZusatzKostenText = "Sonstige Kosten";
    i.KuecheBezeichnung = "Einbauküche";
    i.MoebelBezeichnung = "Möblierung";
    return i;
}

// Adds a loan at 3.5 % interest, 2 % repayment and ten years fixed. Given stages, the page shows
// their rates in place of the 3.5 %; without them it shows the 3.5 %.
CDarlehen* darlehen(CImmobilie& i, double brutto, std::vector<double> stufen = {})
{
    CDarlehen* l = i.addDarlehen();
    l->Kreditinstitut = "Hausbank";
    l->Brutto = brutto;
    l->NominalProzent = 3.5;
    l->TilgungProzent = 2;
    l->Festschreibung = 10;
    // Taken after the loan was added, so the count includes it and numbering starts at 1, as the
    // list prints it in "1) Hausbank".
    l->Nummer = i.countDarlehen();
    std::vector<CDarlehensStufe> z;
    for (double p : stufen)
        z.push_back({12, p});
    l->SetZinsstufen(z);
    return l;
}

class KostenSeiteDb : public PageDb
{
  protected:
    std::vector<Line> lines(CImmobilie& i)
    {
        return Lines(kvtest::PdfWords(Print<CKostenUndDarlehensbedarf>(i)));
    }
};

// The amount and the unit of a money row stand right-aligned at R - 30 and R.
void expectMoneyRow(const Line* l, const std::string& amount, const std::string& what)
{
    // A failed ASSERT leaves only this helper, not the test that called it. The two checks here
    // protect the access to the last two words; a test that goes on using the line must check the
    // pointer itself.
    ASSERT_NE(l, nullptr) << what;
    ASSERT_GE(l->words.size(), 2u) << what;
    const auto& unit = l->words.back();
    const auto& betrag = l->words[l->words.size() - 2];
    EXPECT_EQ(unit.text, "EUR") << what;
    EXPECT_NEAR(unit.xMax, R, 1.5) << what;
    EXPECT_EQ(betrag.text, amount) << what;
    EXPECT_NEAR(betrag.xMax, R - 30, 1.5) << what;
}
} // namespace

TEST_F(KostenSeiteDb, RowsStandInTheirOrderWithWholeEuroAmounts)
{
    CImmobilie i = kostenObjekt();
    // The garage belongs to the price base: 200000 + 12000 = 212000. That yields 7420 tax at 3.5
    // %, 3180 notary at 1.5 % and 6360 broker at 3 %.
    i.AnzahlGarage = 1;
    i.KpGarage = 12000;
    i.GrunderwerbsteuerAuf = 2;
    i.MaklerProzent = 3;
    i.Maklergebuehrbezeichnung = "Vermittlungsprovision";
    i.Erhaltungsaufwand = 1500;
    // The cents show where rounding happens. The row prints 1.000, while the costs add up to
    // 232693.60, less the subsidy of 2000 makes 230693.60, printed as 230.694. Less the loan of
    // 180000 this leaves 50693.60 of equity, printed as 50.694.
    i.ZusatzKosten = 999.6;
    i.FGMZuschuss = 2000;
    i.addWerbkost(2024, "Finanzierungsvermittlung", 1234);
    darlehen(i, 180000);
    const auto l = lines(i);

    const struct
    {
        const char* start;
        const char* amount;
    } rows[] = {
        {"Kaufpreis", "200.000,--"},
        {"1 Garage", "12.000,--"},
        {"3,5 % Grunderwerbsteuer", "7.420,--"},
        {"ca. 1,50 % Notar- und Gerichtsgebühren", "3.180,--"},
        {"3,00 % Vermittlungsprovision", "6.360,--"},
        {"Erhaltungsaufwand", "1.500,--"},
        {"Sonstige Kosten", "1.000,--"},
        {"Finanzierungsvermittlung", "1.234,--"},
        {"./. Förderprogramm gebundener Mietwohnraum (Eigenkapitalersatz)", "2.000,--"},
        {"Gesamtkosten", "230.694,--"},
        {"./. Eigenkapital", "50.694,--"},
        {"Darlehensbedarf", "180.000,--"},
    };
    // Starts below the first index, so that a row on the very first line would pass too. Each row
    // must then stand strictly after the one before it in the table.
    int vorher = -1;
    for (const auto& r : rows)
    {
        const Line* zeile = LineStarting(l, r.start);
        expectMoneyRow(zeile, r.amount, r.start);
        EXPECT_GT(Index(l, zeile), vorher) << r.start;
        vorher = Index(l, zeile);
    }
    EXPECT_EQ(LineStarting(l, "Marketing"), nullptr) << "zero amounts are left out";
    EXPECT_EQ(LineStarting(l, "Einzahlung in Bausparvertrag"), nullptr);
    EXPECT_NE(LineContaining(l, "Kosten- und Darlehensbedarfsrechnung"), nullptr);
    // The loan list: heading between rules and the loan's line at the foot.
    const Line* kopf = LineStarting(l, "Kondition Bruttodarlehen Zinsen Festschreibung Auszahlung Tilgung");
    ASSERT_NE(kopf, nullptr);
    const Line* kredit = LineStarting(l, "1) Hausbank 180.000,-- EUR 3,50 % 10 Jahre 100 % 2,00 %");
    ASSERT_NE(kredit, nullptr);
    // y counts upwards from the foot of the page, so a smaller value is further down. The loan
    // list is anchored near the foot, not right under the cost rows.
    EXPECT_LT(kredit->y, kopf->y);
    EXPECT_LT(kredit->y, 110);
}

TEST_F(KostenSeiteDb, CasesOfThePriceRenovationAndKitchenRows)
{
    struct Case
    {
        // Each case changes a fresh object and brings its own check of the printed lines, because
        // the cases differ in which rows must be there and which must not.
        const char* name;
        std::function<void(CImmobilie&)> setup;
        std::function<void(const std::vector<Line>&)> check;
    } const cases[] = {
        {"no price part: no Kaufpreis row and no breakdown even with a kitchen in the price",
         [](CImmobilie& i) {
             i.KpGrund = 0;
             i.KpNeubau = 0;
             i.Kueche = 8000;
             i.KuecheKP = 1;
             // Gives the page one amount that must still appear. Without it the missing rows below
             // could just as well come from a page that printed nothing.
             i.Marketing = 5000;
         },
         [](const std::vector<Line>& l) {
             EXPECT_EQ(LineStarting(l, "Kaufpreis"), nullptr);
             EXPECT_EQ(LineContaining(l, "Grundstück"), nullptr);
             EXPECT_EQ(LineStarting(l, "Einbauküche"), nullptr);
             expectMoneyRow(LineStarting(l, "Marketing"), "5.000,--", "Marketing");
         }},
        {"kitchen in the price: part of Kaufpreis and of the breakdown",
         [](CImmobilie& i) {
             i.Kueche = 8000;
             i.KuecheKP = 1;
         },
         [](const std::vector<Line>& l) {
             // 200000 + 8000: a kitchen in the price raises the Kaufpreis. It is then named only
             // in the breakdown, since a row of its own would show the amount twice.
             expectMoneyRow(LineStarting(l, "Kaufpreis"), "208.000,--", "Kaufpreis");
             EXPECT_NE(LineContaining(l, "Gebäude 150.000,--, Grundstück 50.000,--, Einbauküche 8.000,--"),
                       nullptr);
             EXPECT_EQ(LineStarting(l, "Einbauküche"), nullptr);
         }},
        {"kitchen not in the price: a row of its own", [](CImmobilie& i) { i.Kueche = 8000; },
         [](const std::vector<Line>& l) {
             // The counterpart to the case before: the price stays at 200000 and the 8000 move to
             // their own row, so the breakdown must not name the kitchen.
             expectMoneyRow(LineStarting(l, "Kaufpreis"), "200.000,--", "Kaufpreis");
             expectMoneyRow(LineStarting(l, "Einbauküche"), "8.000,--", "Einbauküche");
             const Line* teile = LineContaining(l, "Grundstück 50.000,--");
             ASSERT_NE(teile, nullptr);
             EXPECT_EQ(teile->text.find("Einbauküche"), std::string::npos);
         }},
        {"price and renovation as one: no renovation row, renovation in the breakdown",
         [](CImmobilie& i) {
             // Price and renovation are merged: 200000 + 10000 are shown as one Kaufpreis of
             // 210000, and the renovation remains visible only as the last part of the breakdown.
             i.KPzusammenfassen = 1;
             i.Sanierung = 10000;
         },
         [](const std::vector<Line>& l) {
             EXPECT_EQ(LineStarting(l, "Sanierung laut Baubeschreibung"), nullptr);
             expectMoneyRow(LineStarting(l, "Kaufpreis"), "210.000,--", "Kaufpreis");
             EXPECT_NE(LineContaining(l, "Grundstück 50.000,--, Sanierung laut Baubeschreibung 10.000,--"),
                       nullptr);
         }},
        {"hereditary lease: the transfer tax row carries the surcharge note",
         [](CImmobilie& i) {
             // The tax on the land alone is 5 % of 50000, or 2500. The other 180 of the 2680 come
             // from the ground rent, and the note states them as a rate on the land price: 0.36 %
             // of 50000 is 180.
             i.GrunderwerbsteuerAuf = 1;
             i.GwStPrz = 5;
             i.Erbpachtzinsen = 100;
         },
         [](const std::vector<Line>& l) {
             expectMoneyRow(
                 LineStarting(l, "5 % Grunderwerbsteuer (zzgl. 0,36 % auf kapitalisierte Erbpachtzinsen)"),
                 "2.680,--", "Grunderwerbsteuer");
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that no setting of an earlier case carries over.
        CImmobilie i = kostenObjekt();
        c.setup(i);
        c.check(lines(i));
    }
}

TEST_F(KostenSeiteDb, RenovationStandsBeforeTheTransferTaxOnlyWhenTheTaxCoversIt)
{
    const struct
    {
        int auf; // what the transfer tax is charged on
        const char* steuer;
        bool vorSteuer;
    } cases[] = {{3, "7.350,--", true}, {2, "7.000,--", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.auf);
        CImmobilie i = kostenObjekt();
        // With 3 the tax is 3.5 % of 200000 + 10000, which is 7350. With 2 the renovation stays
        // outside the base and the tax is 3.5 % of 200000, which is 7000.
        i.GrunderwerbsteuerAuf = c.auf;
        i.GwStPrz = 3.5;
        i.Sanierung = 10000;
        i.MaklerProzent = 3;
        const auto l = lines(i);
        const Line* s = LineStarting(l, "Sanierung laut Baubeschreibung");
        const Line* g = LineStarting(l, "3,5 % Grunderwerbsteuer");
        const Line* m = LineStarting(l, "3,00 % Maklergebühr");
        expectMoneyRow(s, "10.000,--", "Sanierung");
        expectMoneyRow(g, c.steuer, "Grunderwerbsteuer");
        // The broker row's amount is not under test, but its position is needed for the order
        // below, so it only has to exist.
        ASSERT_NE(m, nullptr);
        if (c.vorSteuer)
            EXPECT_LT(Index(l, s), Index(l, g));
        else
            EXPECT_GT(Index(l, s), Index(l, m)) << "after the broker fee";
    }
}

TEST_F(KostenSeiteDb, TheStoredDecimalsKeyDecidesTheBreakdownAmountsOnly)
{
    ASSERT_TRUE(jahrebeispiel::tabellenAnlegen());
    ASSERT_EQ(CUserVal().Exists(1), 1);
    const struct
    {
        int gespeichert; // "IMMOASS Dezimalstellen in PDF-Ausdruck"
        const char* aufteilung;
    } cases[] = {
        {1, "Gebäude 150.000,00, Grundstück 12.345,67, Aussenanlagen 4.000,50"},
        {0, "Gebäude 150.000,--, Grundstück 12.346,--, Aussenanlagen 4.001,--"},
        {2, "Gebäude 150.000,--, Grundstück 12.346,--, Aussenanlagen 4.001,--"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gespeichert);
        // Stored before the object is built and printed, so that each case runs under its own
        // value. Only the 1 brings decimals; the 2 must act like the 0.
        CGlobal().Set("IMMOASS Dezimalstellen in PDF-Ausdruck", c.gespeichert);
        CImmobilie i = kostenObjekt();
        i.KpGrund = 12345.67;
        i.KpAussenanlagen = 4000.50;
        i.SetImmobilienDaten(0, nullptr, 0, CDatum("14.12.2026"));
        const auto l = lines(i);
        EXPECT_NE(LineContaining(l, c.aufteilung), nullptr);
        // The exact parts add up to 150000 + 12345.67 + 4000.50 = 166346.17, printed as 166.346.
        // Adding the rounded parts of the breakdown would give 166.347, so the sum must be rounded
        // last.
        expectMoneyRow(LineStarting(l, "Kaufpreis"), "166.346,--", "Kaufpreis");
        for (const auto& z : l)
        {
            // Picks the money rows by a last word "EUR" that ends at the right margin. The
            // breakdown, which may carry decimals here, is thereby left out.
            if (!z.words.empty() && z.words.back().text == "EUR" && z.words.back().xMax > R - 2)
            {
                EXPECT_NE(z.text.find(",-- EUR"), std::string::npos)
                    << "row amounts in whole euros: " << z.text;
            }
        }
    }
}

TEST_F(KostenSeiteDb, EquityEqualToTheIncidentalCostsIsHighlightedAndJoined)
{
    // Equity 12,345.40 and incidental costs 12,344.60 are the same whole euros.
    auto objekt = [] {
        // With no notary fee the incidental costs are 2000 + 10344.60 = 12344.60. The loan is 0.80
        // short of the price of 200000, so the equity comes to 12345.40. Both round to 12345,
        // which is what the highlight goes by.
        CImmobilie i = kostenObjekt();
        i.NotarProzent = 0;
        i.Erhaltungsaufwand = 2000;
        i.ZusatzKosten = 10344.60;
        darlehen(i, 200000 - 0.80);
        return i;
    };
    const struct
    {
        const char* name;
        int farbe;      // stored colour, -1 for none
        // Taking 3 off the loan raises the equity to 12348.40, which no longer rounds to the 12345
        // of the costs.
        double weniger; // less loan: equity no longer equal to the costs
        bool markiert;
    } cases[] = {
        {"colour set", 0x0000FF, 0, true},
        {"colour 0", 0, 0, false},
        {"no colour stored", -1, 0, false},
        {"equity differs", 0x0000FF, 3, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears the settings left by the case before. Otherwise the case without a stored colour
        // would still find an old one.
        exec("DELETE FROM global");
        if (c.farbe >= 0)
            CGlobal().Set(kFarbe, c.farbe);
        CImmobilie i = objekt();
        i.Darlehensliste[0]->Brutto -= c.weniger;
        // Makes sure that the two amounts really differ by less than a euro before the highlight
        // is judged. The case with the smaller loan is left out because its equity is meant to
        // differ.
        if (c.weniger == 0)
        {
            ASSERT_NEAR(i.Eigenkapital().value, 12345.40, 0.001);
            ASSERT_NEAR(i.Nebenkosten().value, 12344.60, 0.001);
        }
        // One printed file serves both readings: its words give the heights of the rows, and its
        // picture shows whether something red is drawn beside them.
        const std::string file = Print<CKostenUndDarlehensbedarf>(i);
        const auto l = Lines(kvtest::PdfWords(file));
        const Line* ek = LineStarting(l, "./. Eigenkapital");
        const Line* erh = LineStarting(l, "Erhaltungsaufwand");
        const Line* sonst = LineStarting(l, "Sonstige Kosten");
        ASSERT_NE(ek, nullptr);
        ASSERT_NE(erh, nullptr);
        ASSERT_NE(sonst, nullptr);
        kvtest::PdfPicture pic(file);
        // The connector: the vertical line from the first cost tick down to the equity row.
        const int linie = RedPixels(pic, R + 22, ek->y + 8, R + 24, erh->y);
        // The arrow head at the equity row and the tick of a cost row.
        const int pfeil = RedPixels(pic, R + 6, ek->y, R + 12, ek->y + 6);
        // The cost row's own height places the search area, so the check follows the row if the
        // layout moves. The area starts 8 right of the margin and so does not touch the amounts.
        const int haken = RedPixels(pic, R + 8, sonst->y, R + 20, sonst->y + 6);
        // The equity amount itself.
        const int betrag = RedPixels(pic, R - 90, ek->y - 1, R - 30, ek->y + 8);
        // The limits are low on purpose: they only tell a drawn mark from none. Without the
        // highlight the whole page of 594 by 841 must be free of red, which covers the connector,
        // the arrow, the ticks and the amount at once.
        if (c.markiert)
        {
            EXPECT_GT(linie, 10);
            EXPECT_GT(pfeil, 3);
            EXPECT_GT(haken, 2);
            EXPECT_GT(betrag, 3);
        }
        else
            EXPECT_EQ(RedPixels(pic, 0, 0, 594, 841), 0) << "nothing red on the page";
    }
}

TEST_F(KostenSeiteDb, TheLoanListShowsStagesSpecialRepaymentsTextAndVat)
{
    CImmobilie i = kostenObjekt();
    // Switches on the VAT sentence. The 19 % are contained in the price of 200000, so the share is
    // 200000 * 19 / 119 = 31932.77, printed as 31.933.
    i.MwStOption = 1;
    i.DarlehenslisteText = "Die Konditionen sind freibleibend.";
    // Three stages make three lines: the first rate stands in the line of the loan itself, the
    // other two alone below it. That is why the lines for 3,60 % and 4,20 % start with the rate.
    CDarlehen* a = darlehen(i, 120000, {3.1, 3.6, 4.2});
    a->SondertilgPa = 5;
    CDarlehen* b = darlehen(i, 60000);
    b->Kreditinstitut = "Bausparkasse";
    // With this kind of repayment the last column shows BSV where the first loan shows its
    // percentage.
    b->Tilgungsart = 3;
    b->NominalProzent = 2.25;
    CGlobal().Set("IMMOASS Gesamttab Farbe Text unter der Darlehensauflistung", 0x0000FF);
    const std::string file = Print<CKostenUndDarlehensbedarf>(i);
    const auto l = Lines(kvtest::PdfWords(file));

    const Line* erste = LineStarting(l, "1) Hausbank 120.000,-- EUR 3,10 % 10 Jahre 100 % 2,00 %");
    const Line* zweite = LineStarting(l, "3,60 %");
    const Line* dritte = LineStarting(l, "4,20 %");
    const Line* bsv = LineStarting(l, "2) Bausparkasse 60.000,-- EUR 2,25 % 10 Jahre 100 % BSV");
    const Line* sonder =
        LineStarting(l, "Für Kondition 1 wird eine jährliche Sondertilgung in Höhe von 5,00 % der "
                        "Darlehenssumme berücksichtigt.");
    const Line* text = LineStarting(l, "Die Konditionen sind freibleibend.");
    const Line* mwst =
        LineStarting(l, "Im Gesamtkaufpreis sind 19 % Mehrwertsteuer insgesamt 31.933,-- EUR enthalten.");
    // The checks below read through these pointers, so all seven lines must be found first.
    for (const Line* z : {erste, zweite, dritte, bsv, sonder, text, mwst})
        ASSERT_NE(z, nullptr);
    // Top down: the stages of loan 1, loan 2, the special repayment, the text, the VAT at y 90.
    EXPECT_LT(Index(l, erste), Index(l, zweite));
    EXPECT_LT(Index(l, zweite), Index(l, dritte));
    EXPECT_LT(Index(l, dritte), Index(l, bsv));
    EXPECT_LT(Index(l, bsv), Index(l, sonder));
    EXPECT_LT(Index(l, sonder), Index(l, text));
    EXPECT_LT(Index(l, text), Index(l, mwst));
    EXPECT_NEAR(erste->y - zweite->y, 10, 1);
    EXPECT_NEAR(mwst->y, 90 - 2, 2);
    // The middle of the rate is halfway between the left edge of its first word and the right edge
    // of its last. It must lie at 75 + 180 = 255.
    EXPECT_NEAR((zweite->words.front().xMin + zweite->words.back().xMax) / 2, 75 + 180, 2)
        << "the rate is centred at x0 + 180";
    // Only the text under the list takes the colour of its setting.
    kvtest::PdfPicture pic(file);
    EXPECT_GT(RedPixels(pic, 75, text->y, text->words.back().xMax, text->y + 8), 10);
    // The VAT sentence and the special repayment are searched across the full width from 75 to
    // 520, so that a single coloured word would show.
    EXPECT_EQ(RedPixels(pic, 75, mwst->y, 520, mwst->y + 8), 0);
    EXPECT_EQ(RedPixels(pic, 75, sonder->y, 520, sonder->y + 8), 0);
}

TEST_F(KostenSeiteDb, ZeroPriceAreaAndLoansPrintNoNonNumbersAndNoEmptyRows)
{
    // The cases set to zero what a page might divide by or list: the price, the area, the loans.
    // Each must still print without a non-number in its text.
    struct Case
    {
        const char* name;
        std::function<void(CImmobilie&)> setup;
    } const cases[] = {
        {"nothing at all",
         [](CImmobilie& i) {
             i.KpGrund = 0;
             i.KpNeubau = 0;
             i.NotarProzent = 0;
             i.Wohnflaeche = 0;
         }},
        {"zero area with subsidies per m²",
         [](CImmobilie& i) {
             // A subsidy of 100 per m² meets an area of 0, so amounts per area and amounts derived
             // from them are put to the test together.
             i.Wohnflaeche = 0;
             i.Denkmalzuschuss = 1;
             i.DenkmalzuschussProQm = 100;
             i.MwStOption = 1;
         }},
        {"all equity, no loans", [](CImmobilie& i) { i.MwStOption = 1; }},
        {"a loan of 0", [](CImmobilie& i) { darlehen(i, 0); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = kostenObjekt();
        c.setup(i);
        const auto l = lines(i);
        for (const auto& z : l)
        {
            EXPECT_FALSE(HasNonNumber(z.text)) << z.text;
            // Looks for a unit standing at the right margin without its amount, which is how an
            // empty row would show. An "EUR" further left, as in the loan list, is not a row's
            // unit and is passed over.
            for (size_t n = 0; n < z.words.size(); ++n)
                if (z.words[n].text == "EUR" && z.words[n].xMax > R - 2)
                {
                    // A unit as the first word of its line has nothing before it, so this must
                    // hold before the word at n - 1 is read.
                    ASSERT_GE(n, 1u) << z.text;
                    EXPECT_NE(z.words[n - 1].text.find(",--"), std::string::npos)
                        << "EUR without amount: " << z.text;
                }
        }
        // The last case does have a loan, but one of 0. The list depends on an amount, not on the
        // number of loans.
        EXPECT_EQ(LineStarting(l, "Kondition"), nullptr) << "no loan list without a loan amount";
        // Two cases set MwStOption, one of them with the full price of 200000, and the sentence
        // must still stay away while there is no loan amount.
        EXPECT_EQ(LineContaining(l, "Mehrwertsteuer"), nullptr);
    }
}

TEST_F(KostenSeiteDb, TheHeaderShowsThePropertysPictureOfThisPage)
{
    // The INSERT below goes straight to the table xpicture, so the test stops here if this does
    // not report 1.
    ASSERT_EQ(CXPicture().Exists(1), 1);
    // A row that is no picture: the picture header is still chosen (label column of 105).
    exec(
        "INSERT INTO xpicture (BinData, Path, Size, Extension) VALUES ('0000000004kein', 'x.jpg', 4, 'jpg')");
    // The row was inserted by plain SQL, which returns no ID here. The highest ID is taken as that
    // of the new row.
    const unsigned bild = unsigned(std::stoi(value("SELECT MAX(ID) FROM xpicture")));
    CImmobilie i = kostenObjekt();
    i.Bezeichnung = "Lindenhof";
    const struct
    {
        const char* name;
        // The page number the picture is linked to. 10 stands for this page; 11 is another one and
        // must leave the header without its picture layout.
        unsigned seite;
        double spalte;
    } cases[] = {
        {"picture of another page", 11, 140},
        {"picture of this page", 10, 105},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removes the link of the case before, so that exactly one page has a picture when the
        // header is chosen.
        exec("DELETE FROM immobild");
        ASSERT_NE(CImmoBild().Add(unsigned(i.ID), c.seite, bild), 0u);
        const auto w = kvtest::PdfWords(Print<CKostenUndDarlehensbedarf>(i));
        const auto* objekt = kvtest::FindWord(w, "Lindenhof,");
        ASSERT_NE(objekt, nullptr);
        // The width of the label column tells which header was used: the property's name starts at
        // 75 + 140 = 215 without a picture and at 75 + 105 = 180 with one.
        EXPECT_NEAR(objekt->xMin, 75 + c.spalte, 1);
    }
}
