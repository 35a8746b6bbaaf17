// The overall year table through the page dispatcher, read back from the PDF: its columns and
// their head, the rows over one or more pages, the sums, the group colours and the text under it.
#include "ProposalLoans.h"
#include "FormularFixture.h"
#include "ProposalPageFixture.h"
#include "immoass/property/DenkmalschutzTabelle.h"
#include "immoass/property/tests/BeispielImmobilie.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>

using namespace pagetest;
using kvtest::PdfPicture;
using kvtest::PdfWords;

namespace
{
// The sample property with its tables up to the year bis, with or without its two loans.
CImmobilie gesamtObjekt(int bis, bool darlehen = true)
{
    CImmobilie i = proptest::letFlat();
    proptest::beispielImmobilie(i);
    i.ID = 98;
    i.TabellenVon = 2025;
    i.TabellenBis = bis;
    // Each deletion changes the list, so begin() is read anew for every loan until none is left.
    while (!darlehen && i.countDarlehen() > 0)
        i.delDarlehen(*i.Darlehensliste.begin());
    return i;
}

// The limit of 60 fits the centred table with 12 columns, which starts at x = 51, and with 13,
// which starts at 21. With 11 columns the year stands at 81 and is not recognised.
bool istJahr(const kvtest::PdfWord& w)
{
    return w.text.size() == 4 && std::all_of(w.text.begin(), w.text.end(), ::isdigit) && w.xMin < 60;
}

// The rows of the table on one page. Head, sums and note drop out because their first word is not
// a year at the left edge.
std::vector<Line> jahresZeilen(const std::string& datei, int seite)
{
    std::vector<Line> zeilen;
    for (const Line& l : Lines(PdfWords(datei, seite)))
        if (!l.words.empty() && istJahr(l.words[0]))
            zeilen.push_back(l);
    return zeilen;
}

// Prints the table page alone through the dispatcher. The record is handed over by its address, so
// the tests work out expected figures on a record of their own or on a copy.
class GesamtDb : public PageDb
{
  protected:
    std::string drucken(CImmobilie& i, const std::string& text = "")
    {
        CImmoassPDF doc;
        doc.SetImmobilie(&i);
        doc.TextGesamttabelle = text;
        doc.Seitencodes = {CDenkmalschutzTabelle::kSeitencode};
        EXPECT_TRUE(doc.MakePdfFile("Gesamt", false));
        seiten = doc.GetSeitenanzahl();
        return doc.GetFileName();
    }
    // The page count of the latest drucken call, so a loop over the pages must come after that
    // call.
    int seiten = 0;
};
} // namespace

// A repayment column appears with a loan and a savings column with a fund. The first shifts the
// numbers in the formula under the loss column, the second stands behind those columns and leaves
// them as they are.
TEST_F(GesamtDb, TheColumnsFollowRepaymentAndSavings)
{
    const struct
    {
        const char* name;
        bool darlehen;
        bool depot;
        // The columns after the year; formelSpalte counts from 1 among them. Without repayment the
        // loss column moves from 9 to 8, and 5, 7, 8 and 11 in the formula become 4, 6, 7 and 10.
        size_t spalten;
        const char* formel;
        size_t formelSpalte;
    } cases[] = {
        {"no repayment", false, false, 11, "(3 + 4 + 6 + 7 ./. 10)", 8},
        {"repayment", true, false, 12, "(3 + 5 + 7 + 8 ./. 11)", 9},
        {"repayment and savings", true, true, 13, "(3 + 5 + 7 + 8 ./. 11)", 9},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = gesamtObjekt(2034, c.darlehen);
        if (c.depot)
        {
            i.IF_Bezeichnung = "Fondsdepot";
            i.IF_MonatlicheEinzahlungen = 100;
            i.IF_Zinssatz = 4;
        }
        const std::string datei = drucken(i);
        ASSERT_EQ(seiten, 1);
        const auto words = PdfWords(datei);
        // The year takes 20 points and each column 60, centred on a page 842 wide: 12 columns give
        // a width of 740 and a left edge of 51.
        const double breite = 20 + 60.0 * double(c.spalten);
        const double links = (842 - breite) / 2;
        const kvtest::PdfWord* jahr = kvtest::FindWord(words, "Jahr");
        ASSERT_NE(jahr, nullptr);
        EXPECT_NEAR(jahr->xMin, links, 1);
        if (c.spalten == 13)
        {
            EXPECT_NEAR(links, 21, 0.01);
        }
        // The column numbers 1..n, and the formula under the loss column.
        const auto l = Lines(words);
        const Line* nummern = LineStarting(l, "1 2 3");
        ASSERT_NE(nummern, nullptr);
        ASSERT_EQ(nummern->words.size(), c.spalten) << nummern->text;
        const Line* formel = LineContaining(l, c.formel);
        ASSERT_NE(formel, nullptr);
        // The middle of the loss column. For column 9 of 12 it is 51 + 20 + 60 * 8.5 = 581.
        const double mitte = links + 20 + 60 * (double(c.formelSpalte) - 0.5);
        // The formula is read back as several words, so its middle lies between the start of the
        // first and the end of the last.
        EXPECT_NEAR((formel->words.front().xMin + formel->words.back().xMax) / 2, mitte, 2);
        EXPECT_NEAR((nummern->words[c.formelSpalte - 1].xMin + nummern->words[c.formelSpalte - 1].xMax) / 2,
                    mitte, 2);
        const std::string text = pdftest::pageText(datei, 1);
        // The title is broken over two lines at its hyphen, and the page text joins them with a
        // blank.
        EXPECT_EQ(text.find("Tilgungs- beiträge") != std::string::npos, c.darlehen) << text;
        EXPECT_EQ(text.find("Depotwert") != std::string::npos, c.depot) << text;
        EXPECT_FALSE(HasNonNumber(text)) << text;
    }
}

// The years 2025 to 2069 are 45 rows, too many for one page. No row may be lost or repeated at the
// page break.
TEST_F(GesamtDb, ALongRangeContinuesOnAFurtherPageAndTheFooterCountsBoth)
{
    CImmobilie i = gesamtObjekt(2069);
    const std::string datei = drucken(i);
    ASSERT_EQ(seiten, 2);
    const auto erste = jahresZeilen(datei, 1), zweite = jahresZeilen(datei, 2);
    EXPECT_EQ(erste.size() + zweite.size(), 45u);
    EXPECT_GT(erste.size(), 20u);
    EXPECT_EQ(erste.front().words[0].text, "2025");
    EXPECT_EQ(zweite.back().words[0].text, "2069");
    // The second page goes on with the year after the last one of the first: if 30 rows stood
    // there, it would begin with 2055.
    EXPECT_EQ(std::atoi(zweite.front().words[0].text.c_str()), 2025 + int(erste.size()));
    for (int s = 1; s <= 2; ++s)
    {
        const std::string text = pdftest::pageText(datei, s);
        EXPECT_NE(text.find(Format("Seite %d von 2", s)), std::string::npos) << text;
        // The head stands on both pages.
        EXPECT_NE(text.find("Ausgaben"), std::string::npos);
        EXPECT_NE(text.find("Steuerlicher Verlust"), std::string::npos);
        EXPECT_EQ(PdfPicture(datei, s).width(), 842);
    }
    // The rent column sums exactly the 45 printed years, once on the last page.
    CImmobilie rechnung = gesamtObjekt(2069);
    rechnung.InvestmentfondsKalkulieren();
    // Added up on a record that was never printed, so nothing the print does to its own record can
    // enter the expected sum.
    double summe = 0;
    for (int jahr = 2025; jahr <= 2069; ++jahr)
        summe += rechnung.Mieteinnahmen(jahr).value;
    const std::string summenText = CMoney(summe).Str(0, false);
    // The total may not stand on the first page; a sums row printed at every page break would fail
    // here.
    EXPECT_EQ(pdftest::pageText(datei, 1).find(summenText), std::string::npos);
    EXPECT_NE(pdftest::pageText(datei, 2).find(summenText), std::string::npos);
    // The note under the table follows the last rows.
    EXPECT_NE(pdftest::pageText(datei, 2).find("Darlehen €"), std::string::npos);
}

// The same record is printed twice. Sums that went on adding to those of the first print would
// make the two texts differ, and the rent is compared with a separate calculation as well.
TEST_F(GesamtDb, TheSumsCoverThePrintedYearsAlsoOnASecondPrint)
{
    CImmobilie i = gesamtObjekt(2034);
    const std::string erste = pdftest::pageText(drucken(i), 1);
    const std::string zweite = pdftest::pageText(drucken(i), 1);
    EXPECT_EQ(erste, zweite);
    CImmobilie rechnung = gesamtObjekt(2034);
    rechnung.InvestmentfondsKalkulieren();
    double miete = 0;
    for (int jahr = 2025; jahr <= 2034; ++jahr)
        miete += rechnung.Mieteinnahmen(jahr).value;
    EXPECT_NE(zweite.find(CMoney(miete).Str(0, false)), std::string::npos) << zweite;
}

TEST_F(GesamtDb, WithoutColoursTheGroupsAreGreyAndTheRowsBanded)
{
    CImmobilie i = gesamtObjekt(2034);
    const std::string datei = drucken(i);
    const auto words = PdfWords(datei);
    const PdfPicture bild(datei);
    for (const char* gruppe : {"Ausgaben", "Einnahmen"})
    {
        const kvtest::PdfWord* w = kvtest::FindWord(words, gruppe);
        ASSERT_NE(w, nullptr) << gruppe;
        // The point 4 left of the word lies on the cell's fill and not on a letter.
        EXPECT_TRUE(kvtest::Near(bild.at(w->xMin - 4, (w->yMin + w->yMax) / 2), 220, 219, 222, 6)) << gruppe;
    }
    const auto zeilen = jahresZeilen(datei, 1);
    ASSERT_GE(zeilen.size(), 2u);
    for (size_t z = 0; z < 2; ++z)
    {
        const auto& jahr = zeilen[z].words[0];
        // 30 points from the year's start is past its 20 wide column, in the left part of the
        // first money cell, whose amount is set to the right. The bands begin with grey in the
        // first row.
        const bool grau = kvtest::Near(bild.at(jahr.xMin + 30, (jahr.yMin + jahr.yMax) / 2), 220, 219, 222, 6);
        EXPECT_EQ(grau, z == 0) << jahr.text;
    }
}

TEST_F(GesamtDb, TheNoteNamesTheLoanSentence)
{
    const struct
    {
        const char* name;
        bool darlehen;
        const char* text;
        const char* erwartet;
    } cases[] = {
        {"no loan need", false, "", "Darlehen € 0 x 0% Tilgung"},
        {"with the layout's text", true, "Hinweis der Vorlage", "Hinweis der Vorlage"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = gesamtObjekt(2034, c.darlehen);
        if (!c.darlehen)
        {
            // Taking the loans away is not enough for this case; with these two amounts at 0 as
            // well, the sentence shows 0 for both the loan and its repayment.
            i.KpAltbau = 0;
            i.KpGrund = 0;
        }
        const std::string text = pdftest::pageText(drucken(i, c.text), 1);
        EXPECT_NE(text.find(c.erwartet), std::string::npos) << text;
        EXPECT_NE(text.find("das heißt: Aus der Vermietung mit €"), std::string::npos) << text;
        EXPECT_FALSE(HasNonNumber(text)) << text;
        // Finds a negative zero standing alone, such as "-0", "-0,00" or "-0,--". An amount like
        // "-0,5" does not match.
        EXPECT_FALSE(std::regex_search(text, std::regex("(^| )-0(,0+|,--)?( |$)"))) << text;
    }
}

// Which summaries appear under the table depends on the debt left in the last year and on the
// credits set against it. Each case brings about one situation and checks both the texts that must
// appear and those that must not.
TEST_F(GesamtDb, TheSummariesFollowTheDebtLeftAndTheCredits)
{
    enum Fall
    {
        kTeilweise,
        kKurz,
        kGetilgt,
        kGuthaben
    };
    const struct
    {
        const char* name;
        Fall fall;
        int bis;
    } cases[] = {
        {"partial relief without credits", kTeilweise, 2054},
        {"relief below a fifth", kKurz, 2027},
        {"loan repaid within the range", kGetilgt, 2044},
        {"savings above the debt", kGuthaben, 2044},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = gesamtObjekt(c.bis, c.fall != kGetilgt);
        // This case starts without the sample loans and takes one that is paid off before 2044;
        // the assertion on j below confirms it.
        if (c.fall == kGetilgt)
            pdftest::annuitaet(i, 100000, 12, 1);
        // The deposits are large enough to exceed the debt by the last year, so a credit is left
        // over.
        if (c.fall == kGuthaben)
        {
            i.IF_Bezeichnung = "Fondsdepot";
            i.IF_MonatlicheEinzahlungen = 2000;
            i.IF_Zinssatz = 5;
            i.IF_Verwendung = 1;
        }
        const std::string datei = drucken(i);
        std::string text;
        // The summaries may run on to a further page, so the text of all pages is searched as one.
        for (int s = 1; s <= seiten; ++s)
            text += pdftest::pageText(datei, s);
        EXPECT_FALSE(HasNonNumber(text)) << text;

        // The expected figures come from a copy, calculated anew, and leave the printed record
        // untouched.
        CImmobilie r = i;
        r.InvestmentfondsKalkulieren();
        const double rest = r.sumRestschuld(c.bis).value, brutto = r.sumBrutto().value;
        switch (c.fall)
        {
        case kTeilweise:
        {
            // The relief is the part of the gross loan sum no longer owed: 60,000 left of 100,000
            // gives 40 %. The assertions keep the case above a fifth and below full relief, where
            // this wording applies.
            const double p = 100 - rest * 100 / brutto;
            ASSERT_GT(p, 20);
            ASSERT_LT(p, 100);
            // Both ends count, so 2025 to 2054 are 30 years.
            EXPECT_NE(text.find(Format("Nach nur 30 Jahren ist eine Entschuldung der Immobilie um %s %% möglich:",
                                       CMoney(p).Short(1))),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find("Restschuld Darlehen " + std::string(CMoney(rest).Str(0, true))), std::string::npos)
                << text;
            EXPECT_NE(text.find("Verbleibende Restschuld " + std::string(CMoney(rest).Str(0, true))),
                      std::string::npos);
            EXPECT_NE(text.find("Es verbleibt eine Restbelastung von nur"), std::string::npos);
            // Without any credit the debt is the debt: no yield summary.
            EXPECT_EQ(text.find("Ertrag ab dem"), std::string::npos);
            break;
        }
        // Three years repay less than a fifth of the loans, and below that no relief is announced.
        case kKurz:
            EXPECT_EQ(text.find("Nach nur"), std::string::npos) << text;
            EXPECT_EQ(text.find("Ertrag ab dem"), std::string::npos);
            break;
        case kGetilgt:
        {
            int j = 0;
            // The loop ends at the first year without debt, because j is then no longer 0.
            for (int y = r.GetDarlehensbeginn().year + 3; y <= c.bis && !j; ++y)
                if (r.sumRestschuld(y).value <= 0)
                    j = y;
            ASSERT_GT(j, 0) << "the fixture's loan must be repaid within the range";
            // The first year counts as well: a loan repaid in 2040 would give 2040 - 2025 + 1 = 16
            // years.
            EXPECT_NE(text.find(Format("Nach nur %d Jahren ist eine vollständige Entschuldung der Immobilie möglich:",
                                       j - 2025 + 1)),
                      std::string::npos)
                << text;
            EXPECT_EQ(text.find("Es verbleibt eine Restbelastung"), std::string::npos);
            break;
        }
        // Once the credit exceeds the debt, what remains is named a credit, and the summary of the
        // yield is printed too.
        case kGuthaben:
            EXPECT_NE(text.find("./. Guthaben aus Fondsdepot"), std::string::npos) << text;
            EXPECT_NE(text.find("Verbleibendes Guthaben"), std::string::npos) << text;
            EXPECT_NE(text.find("Ertrag ab dem 1. Jahr:"), std::string::npos) << text.substr(text.find("Darlehen €"));
            EXPECT_NE(text.find("Verbliebenes Guthaben / Restschuld"), std::string::npos) << text;
            EXPECT_NE(text.find("5 % Zinsen aus Guthaben"), std::string::npos) << text;
            EXPECT_NE(text.find("Summe Einnahmen"), std::string::npos);
            break;
        }
    }
}

// Printed once without and once with red as the note's colour. The same comparisons expect red in
// the second run and none in the first.
TEST_F(GesamtDb, TheNoteTakesItsColourAndPointsAtTheThirdYearsResult)
{
    for (int farbe : {0, 0x0000FF})
    {
        SCOPED_TRACE(farbe);
        CGlobal(0).Set("IMMOASS Gesamttab Farbe Text unter der Darlehensauflistung", farbe);
        CImmobilie i = gesamtObjekt(2034);
        const std::string datei = drucken(i);
        const auto words = PdfWords(datei);
        const PdfPicture bild(datei);
        const auto zeilen = jahresZeilen(datei, 1);
        ASSERT_GE(zeilen.size(), 3u);
        // The result column is the last of 12: its right edge is the table's.
        const double rechts = (842 + (20 + 12 * 60)) / 2.0;
        // The lower edge of the row for 2027, where the strip examined for the arrow ends. That
        // strip lies 16 to 20 points right of the table, so no cell reaches into it.
        const double dritte = zeilen[2].words[0].yMin;
        const kvtest::PdfWord* darlehen = kvtest::FindWord(words, "Darlehen");
        ASSERT_NE(darlehen, nullptr);
        // The arrow runs down beside the table from the third year to below the note.
        EXPECT_EQ(RedPixels(bild, rechts + 16, darlehen->yMin - 5, rechts + 20, dritte) > 20, farbe != 0);
        EXPECT_EQ(RedPixels(bild, darlehen->xMin, darlehen->yMin, darlehen->xMax, darlehen->yMax) > 3, farbe != 0);
    }
    // The setting is stored in the database and would colour the note of later prints.
    CGlobal(0).Set("IMMOASS Gesamttab Farbe Text unter der Darlehensauflistung", 0);
}

// Compares the row of 2030 word by word with values worked out on a second record. Both the amount
// and the right edge must fit, so a value in the wrong column fails.
TEST_F(GesamtDb, EachCellOfAYearShowsTheRecordsValueOfItsColumn)
{
    CImmobilie i = gesamtObjekt(2044);
    const std::string datei = drucken(i);
    CImmobilie r = gesamtObjekt(2044);
    r.InvestmentfondsKalkulieren();
    r.VerlustvortraegeZuruecksetzen();
    // The results are dropped on purpose: the losses carried forward into 2030 build up over the
    // years before it, as they do when the table prints its rows in turn.
    for (int jahr = 2025; jahr < 2030; ++jahr)
        r.Steuerersparnis(jahr);
    const int Y = 2030;
    // One value for each column in the order of the table. Interest and repayment are sums of
    // several figures of the record, and the last column turns an outlay into a negative result.
    const double werte[] = {
        r.sumEinkommen(Y).value,
        r.sumSteuern(Y).value,
        r.sumZinsen(Y).value + r.ErbpachtZinsen(Y).value + r.sumBereitstellungsZinsen(Y).value +
            r.BauzeitZinsen(Y).value,
        r.sumTilgung(Y).value + r.sumBeitrag(Y).value,
        r.Verwaltungskosten(Y).value,
        r.Instandhaltungsruecklage(Y).value,
        r.afaAltbau(Y).value,
        0, // no listed-building depreciation
        r.sumVerlustvortrag(Y).value + r.VerlustausVuV(Y).value,
        r.Steuerersparnis(Y).value,
        r.Mieteinnahmen(Y).value,
        -r.AufwandVorInvestmentfonds(Y).value,
    };
    const double links = (842 - (20 + 12 * 60)) / 2.0;
    const Line* zeile = nullptr;
    const auto zeilen = jahresZeilen(datei, 1);
    for (const Line& l : zeilen)
        if (l.words[0].text == std::to_string(Y))
            zeile = &l;
    ASSERT_NE(zeile, nullptr);
    // Counts the words behind the year and moves on only for cells that print something, since an
    // empty cell leaves no word.
    size_t w = 1;
    for (size_t k = 0; k < 12; ++k)
    {
        SCOPED_TRACE(k + 1);
        // An amount ends 10 points before its column's right border: in the first column at 51 +
        // 20 + 60 - 10 = 121.
        const double rechts = links + 20 + 60 * double(k + 1) - 10;
        CMoney wert(werte[k]);
        // What rounds to 0 at whole euros prints as nothing, so 0.4 expects an empty cell.
        const std::string erwartet = std::round(werte[k]) == 0 ? std::string() : std::string(wert.Str(0, false));
        if (erwartet.empty())
        {
            // For an empty cell the next word, if there is one, must belong to another column.
            EXPECT_TRUE(w >= zeile->words.size() || std::fabs(zeile->words[w].xMax - rechts) > 5);
            continue;
        }
        ASSERT_LT(w, zeile->words.size());
        EXPECT_EQ(zeile->words[w].text, erwartet);
        EXPECT_NEAR(zeile->words[w].xMax, rechts, 1.5);
        ++w;
    }
    // A word left over would be an amount in a cell expected to be empty.
    EXPECT_EQ(w, zeile->words.size()) << zeile->text;
}

// With both a listed-building amount and a new build, the depreciation of old and new building
// shares column 7, and column 8 is kept for the listed building.
TEST_F(GesamtDb, AListedBuildingFoldsTheNewBuildIntoTheFirstDepreciationColumn)
{
    CImmobilie i = gesamtObjekt(2034);
    proptest::setDates(i, "01.04.2025", "01.10.2026");
    i.Denkmal = 100000;
    i.KpNeubau = 50000;
    // The length of the table follows from this number: 10 years would make 2035 the last row and
    // give 11 rows from 2025 on.
    const int jahre = i.GetDenkmalschutzJahre();
    ASSERT_GT(jahre, 0);
    const std::string datei = drucken(i);
    std::vector<Line> zeilen;
    for (int s = 1; s <= seiten; ++s)
        for (const Line& l : jahresZeilen(datei, s))
            zeilen.push_back(l);
    // From the purchase to the completion year + the listed-building years - 1.
    ASSERT_EQ(int(zeilen.size()), 2026 + jahre - 1 - 2025 + 1);
    EXPECT_EQ(zeilen.back().words[0].text, std::to_string(2026 + jahre - 1));
    const std::string text = pdftest::pageText(datei, 1);
    EXPECT_NE(text.find("AfA Altbau / Neubau"), std::string::npos) << text;
    EXPECT_NE(text.find("AfA §7i EStG Denkmalschutz"), std::string::npos) << text;

    CImmobilie r = i;
    r.InvestmentfondsKalkulieren();
    // A year after the completion in 2026, so the new build is already being depreciated.
    const int Y = 2028;
    const double altbau = r.afaAltbau(Y).value + r.afaNeubau7b(Y).value + r.afaNeubau(Y).value;
    // Only the first part is scaled by AnteilVermietet; the amount of afaDenkmalSelbstnutzer is
    // added in full.
    const double denkmal = r.afaDenkmal(Y).value * r.AnteilVermietet().value + r.afaDenkmalSelbstnutzer(Y).value;
    // If the new build gave 0, column 7 would show the right sum even without the new build folded
    // in.
    ASSERT_NE(r.afaNeubau(Y).value, 0) << "the fixture must depreciate its new build";
    ASSERT_NE(denkmal, 0);
    const double links = (842 - (20 + 12 * 60)) / 2.0;
    int gefunden = 0;
    for (const Line& l : zeilen)
    {
        if (l.words[0].text != std::to_string(Y))
            continue;
        ++gefunden;
        // Looks a cell up by its right edge, with columns counted from 1: column 7 ends at 51 + 20
        // + 420 - 10 = 481. An empty cell gives an empty text, which then fails the comparison.
        auto zelle = [&](int spalte) -> std::string {
            for (const auto& w : l.words)
                if (std::fabs(w.xMax - (links + 20 + 60 * spalte - 10)) < 1.5)
                    return w.text;
            return "";
        };
        EXPECT_EQ(zelle(7), CMoney(altbau).Str(0, false));
        EXPECT_EQ(zelle(8), CMoney(denkmal).Str(0, false));
    }
    // Shows that the row was found once, without which the checks in the loop would not have run
    // at all.
    EXPECT_EQ(gefunden, 1);
}

TEST_F(GesamtDb, TheDebtReliefAndTheNetYieldPrintAtTheirThresholds)
{
    // A one-off deposit without interest sets the debt left after the credits (D) to what
    // each case needs: the relief percentage and the net yield follow from it.
    struct Zahlen
    {
        double rest, brutto, netto;
    };
    // A modest rent, so a yield of 5 % on the debt left stays within what the loans leave.
    auto objekt = [](int bis) {
        // The sample's rents are replaced as a whole by a single entry that starts in 2025.
        CImmobilie i = gesamtObjekt(bis);
        i.Mieten = CMiete();
        CMietJahr miete;
        miete.Jahr = 2025;
        miete.Objekt = 300;
        i.Mieten.AddMietJahr(miete);
        return i;
    };
    auto zahlen = [&objekt](int bis) {
        // Measured on a record without the deposit, so rest is the debt before any credit. Each
        // case derives its deposit from these figures.
        CImmobilie i = objekt(bis);
        i.InvestmentfondsKalkulieren();
        return Zahlen{i.sumRestschuld(bis).value, i.sumBrutto().value,
                      i.Mieteinnahmen(bis).value - i.Verwaltungskosten(bis).value -
                          i.Instandhaltungsruecklage(bis).value};
    };
    const struct
    {
        const char* name;
        int bis;
        // The yield is netto * 100 / D: D = netto * 20 gives exactly 5 %, which is not announced,
        // while 5.01 % is. The relief is the share of brutto no longer owed, so D = 14.6 % of it
        // gives 85.4 %, and 80.01 % gives 19.99 %, just short of a fifth.
        double (*d)(const Zahlen&); // the debt left that the case needs
        const char* shown;
        const char* absent;
    } cases[] = {
        {"relief 85.4 %", 2044, [](const Zahlen& z) { return z.brutto * (100 - 85.4) / 100; },
         "Entschuldung der Immobilie um 85,4 % möglich:", "vollständige"},
        {"relief 85 %", 2044, [](const Zahlen& z) { return z.brutto * 0.15; },
         "Entschuldung der Immobilie um 85 % möglich:", "85,0"},
        {"relief just below a fifth", 2027, [](const Zahlen& z) { return z.brutto * 0.8001; }, "Ertrag ab dem",
         "Nach nur"},
        {"net yield exactly 5 %", 2044, [](const Zahlen& z) { return z.netto * 20; }, "Verbleibende Restschuld",
         "Nettomietrendite"},
        {"net yield 5.01 %", 2044, [](const Zahlen& z) { return z.netto * 100 / 5.01; },
         "Zur verbleibenden Restschuld ergibt sich eine Nettomietrendite von 5,01 %.", "Nettomietrendite von 5 %"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Zahlen z = zahlen(c.bis);
        ASSERT_GT(z.brutto, 0);
        ASSERT_GT(z.netto, 0);
        const double d = c.d(z);
        CImmobilie i = objekt(c.bis);
        i.DenkmalschutztabelleRenditebetrachtung = 1;
        // Without interest the deposit is worth the same in every year, so the debt after credits
        // is rest minus the deposit and meets d.
        i.SSP_Zinssatz = 0;
        // Rounded to whole cents. With 80,000 of debt left and d = 30,000 the deposit is 50,000.
        i.SSP_EinmaligeEinzahlung = CMoney(std::round((z.rest - d) * 100) / 100);
        // The deposit can only lower the debt, so a case that needs more than the loans leave
        // cannot be set up.
        ASSERT_GT(i.SSP_EinmaligeEinzahlung.value, 0)
            << "the case needs less debt than the loans leave: " << z.rest << " " << z.brutto << " " << z.netto;
        ASSERT_NEAR(i.GetSSPEinmalig().value, i.SSP_EinmaligeEinzahlung.value, 0.005)
            << "a deposit without interest stays as it is";
        const std::string datei = drucken(i);
        std::string text;
        for (int s = 1; s <= seiten; ++s)
            text += pdftest::pageText(datei, s);
        EXPECT_NE(text.find(c.shown), std::string::npos) << text;
        EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
        // Owing at most 80 % of the gross sum means a relief of at least a fifth, and then the
        // summary lists the deposit as a credit. Above that the summary is missing as a whole.
        if (d <= z.brutto * 0.8)
            EXPECT_NE(text.find("./. Guthaben aus angelegter Zusatzsicherheit"), std::string::npos);
        else
            EXPECT_EQ(text.find("Verbleibende Restschuld"), std::string::npos) << "no left summary below a fifth";
    }
}

namespace
{
// One page object printing the table for its record, and once more after `dazwischen` changed it.
class ZweimalGedruckt : public CImmoassPDF
{
  public:
    // Keeps the address of the record, so the record must outlive this object, and a change made
    // between the prints reaches the second one.
    explicit ZweimalGedruckt(CImmobilie& i) { SetImmobilie(&i); }
    // Left empty, the table is printed only once.
    std::function<void()> dazwischen;
    // Counts the table's pages first, as the dispatcher does.
    bool zaehlen = false;
    void Pdf() override
    {
        if (zaehlen)
            GesamttabelleSeiten(*this);
        // The page object is handed over and used from here on through the returned pointer, so
        // both prints run on the same object.
        CImmoassPDF* seite = SeitenobjektAnlegen(CDenkmalschutzTabelle::kSeitencode,
                                                 std::make_unique<CDenkmalschutzTabelle>());
        seite->Assign(this);
        seite->Pdf();
        if (!dazwischen)
            return;
        dazwischen();
        // No new Assign and no new object here: whatever the page kept from its first print is
        // still in it, which is what the test is about.
        seite->Pdf();
    }
};
} // namespace

// The expected text comes from a record that had the changed setting from the start and was
// printed once. The second print of the reused page object must match it word for word.
TEST_F(GesamtDb, APageObjectPrintingAgainShowsTheRecordAsItIsThen)
{
    // The text under the table is measured and then printed from figures worked out once; a
    // second print of the same page object after the record changed shows the new record.
    auto objekt = [] {
        CImmobilie i = gesamtObjekt(2044);
        i.IF_Bezeichnung = "Fondsdepot";
        i.IF_MonatlicheEinzahlungen = 2000;
        i.IF_Zinssatz = 5;
        i.IF_Verwendung = 1;
        // Suppresses the yield summary. Switching it off between the prints makes the second one
        // longer, so figures kept from the first would show.
        i.DenkmalschutztabelleOhneErtragsbetrachtung = true;
        return i;
    };
    auto seitenText = [](const std::string& datei, int von, int bis) {
        std::string text;
        for (int s = von; s <= bis; ++s)
            text += pdftest::pageText(datei, s);
        return text;
    };

    CImmobilie geaendert = objekt();
    geaendert.DenkmalschutztabelleOhneErtragsbetrachtung = false;
    ZweimalGedruckt einmal(geaendert);
    ASSERT_TRUE(einmal.MakePdfFile("Einmal", false));
    const int seitenJeDruck = formtest::PdfPages(einmal.GetFileName());
    ASSERT_GT(seitenJeDruck, 0);
    const std::string erwartet = seitenText(einmal.GetFileName(), 1, seitenJeDruck);
    // Makes sure that the setting matters for this record; otherwise both prints would look alike
    // and the comparison would prove nothing.
    ASSERT_NE(erwartet.find("Summe Einnahmen"), std::string::npos) << erwartet;

    CImmobilie ohne = objekt();
    ZweimalGedruckt ohneErtrag(ohne);
    ASSERT_TRUE(ohneErtrag.MakePdfFile("Ohne", false));
    // The pages of a print without the yield summary, which tell where in the double print the
    // second one begins.
    const int seitenVorher = formtest::PdfPages(ohneErtrag.GetFileName());
    ASSERT_GT(seitenVorher, 0);

    // Also after a count of the pages, whose figures serve only the print that follows it.
    for (const bool zaehlen : {false, true})
    {
        CImmobilie i = objekt();
        ZweimalGedruckt zweimal(i);
        zweimal.zaehlen = zaehlen;
        // Captures the record by reference, since the page object must see the change in the
        // record it already holds.
        zweimal.dazwischen = [&i] { i.DenkmalschutztabelleOhneErtragsbetrachtung = false; };
        ASSERT_TRUE(zweimal.MakePdfFile("Zweimal", false));
        // Both prints stand in one file one after the other, so its page count is the sum of the
        // two single ones.
        ASSERT_EQ(formtest::PdfPages(zweimal.GetFileName()), seitenVorher + seitenJeDruck) << zaehlen;
        const std::string vorher = seitenText(zweimal.GetFileName(), 1, seitenVorher);
        // The first print must still be without the yield summary, which shows that the change
        // took effect only between the two.
        EXPECT_EQ(vorher.find("Ertrag ab dem"), std::string::npos) << vorher;
        EXPECT_EQ(seitenText(zweimal.GetFileName(), seitenVorher + 1, seitenVorher + seitenJeDruck), erwartet)
            << zaehlen;
    }
}
