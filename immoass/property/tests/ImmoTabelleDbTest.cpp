// The user year tables through the page dispatcher, read back from the PDF: rows per page and
// orientation, shading across pages, cells, sums, titles and the investment summary.
#include "ProposalLoans.h"
#include "ProposalPageFixture.h"
#include "immoass/property/ImmoTabelle.h"
#include "immoass/property/tests/BeispielImmobilie.h"

#include <cmath>
#include <cstdlib>
#include <map>

using namespace pagetest;
using kvtest::PdfPicture;
using kvtest::PdfWords;

namespace
{
// Each call builds a fresh object from the same sample data, so a test can print one and calculate
// another to get its expected values. Both years count: 2025 to 2034 gives ten rows.
CImmobilie tabellenObjekt(int von, int bis)
{
    CImmobilie i = proptest::letFlat();
    proptest::beispielImmobilie(i);
    i.ID = 97;
    i.TabellenVon = von;
    i.TabellenBis = bis;
    return i;
}

// Every table gets the same name, and the tests recognise a table page by searching for it. The
// tests that look for the summary lines pass 1 as subText.
CImmoTabelle tabelle(std::vector<std::string> spalten, int subText = 0)
{
    CImmoTabelle t;
    t.Name = "Ertragsvorschau";
    t.Spaltentitel = std::move(spalten);
    t.SubText = subText;
    return t;
}

// The length is checked first, so w[0] is never read from an empty string. "2025" passes, "1.250"
// fails; an ungrouped amount such as "2500" would pass too, which is why the caller tests only the
// first word of a line.
bool istJahr(const std::string& w)
{
    return w.size() == 4 && std::all_of(w.begin(), w.end(), ::isdigit) && w[0] == '2';
}

// The year rows of a page: the lines that start with a year.
std::vector<Line> jahresZeilen(const std::string& datei, int seite)
{
    std::vector<Line> zeilen;
    for (const Line& l : Lines(PdfWords(datei, seite)))
        if (!l.words.empty() && istJahr(l.words[0].text))
            zeilen.push_back(l);
    return zeilen;
}

class TabelleDb : public PageDb
{
  protected:
    // Prints only the user tables, so their first page is page 1 of the file. The object is handed
    // over by address and must outlive the document, which ends with this call. A failure is
    // reported with EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a
    // value.
    std::string drucken(CImmobilie& i, std::vector<CImmoTabelle> tabellen)
    {
        CImmoassPDF doc;
        doc.SetImmobilie(&i);
        doc.ImmoTabellen = std::move(tabellen);
        doc.Seitencodes = {CImmoTabelle::kSeitencode};
        EXPECT_TRUE(doc.MakePdfFile("Tabelle", false));
        seiten = doc.GetSeitenanzahl();
        return doc.GetFileName();
    }
    // Page count of the last drucken call, kept here because the document is gone by then; a
    // further call overwrites it.
    int seiten = 0;
};

// Returns the first n titles. 0 gives a table without columns; n must not exceed the ten titles of
// the array, since the end pointer is not checked.
std::vector<std::string> spalten(size_t n)
{
    const char* alle[] = {"Zinsen", "Tilgung", "Restschuld", "Instandhaltung", "Verwaltung",
                          "Mieteinnahmen", "Objektwert", "Steuerersparnis", "Aufwand p.a.", "AfA"};
    return std::vector<std::string>(alle, alle + n);
}
} // namespace

TEST_F(TabelleDb, RowsPerPageFollowTheOrientation)
{
    const struct
    {
        const char* name;
        size_t spalten;
        int von, bis;
        // One entry per expected page, so the length of the list is the expected page count. 2025
        // to 2063 is 39 years, split 38 + 1; 2025 to 2064 is 40 years, split 22 + 18. A single 0
        // still means one page, just without year rows.
        std::vector<size_t> zeilen;
        // Page width in points, 595 for A4 portrait and 842 for landscape. It is compared directly
        // with the picture width, so one pixel stands for one point.
        int breite;
    } cases[] = {
        {"8 columns portrait", 8, 2025, 2063, {38, 1}, 595},
        {"9 columns landscape", 9, 2025, 2064, {22, 18}, 842},
        {"no columns", 0, 2025, 2029, {5}, 595},
        {"first year after the last", 3, 2030, 2029, {0}, 595},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = tabellenObjekt(c.von, c.bis);
        const std::string datei = drucken(i, {tabelle(spalten(c.spalten))});
        ASSERT_EQ(seiten, int(c.zeilen.size()));
        // Runs on over the page break instead of restarting: in the portrait case page 2 must
        // begin with 2063.
        int naechstes = c.von;
        for (size_t s = 0; s < c.zeilen.size(); ++s)
        {
            const auto z = jahresZeilen(datei, int(s) + 1);
            ASSERT_EQ(z.size(), c.zeilen[s]) << "page " << s + 1;
            for (const Line& l : z)
                EXPECT_EQ(l.words[0].text, std::to_string(naechstes++));
            const std::string text = pdftest::pageText(datei, int(s) + 1);
            EXPECT_NE(text.find("Ertragsvorschau"), std::string::npos);
            EXPECT_NE(text.find(Format("Seite %d von %d", int(s) + 1, seiten)), std::string::npos) << text;
            EXPECT_EQ(PdfPicture(datei, int(s) + 1).width(), c.breite);
        }
        // The closing rule and the sums follow also without year rows.
        EXPECT_FALSE(HasNonNumber(pdftest::pageText(datei, seiten)));
    }
}

TEST_F(TabelleDb, ShadingRunsOnAcrossThePageBreak)
{
    CImmobilie i = tabellenObjekt(2025, 2063);
    const std::string datei = drucken(i, {tabelle(spalten(2))});
    auto schattiert = [&](int seite, const Line& l) {
        const PdfPicture bild(datei, seite);
        const auto& jahr = l.words[0];
        // Samples one pixel 30 points right of the year's left edge, halfway up the row. Each
        // colour channel may differ by 6 from the grey of a shaded row.
        return kvtest::Near(bild.at(jahr.xMin + 30, (jahr.yMin + jahr.yMax) / 2), 220, 219, 222, 6);
    };
    const auto erste = jahresZeilen(datei, 1), zweite = jahresZeilen(datei, 2);
    // Both sizes must hold before the rows are indexed below, up to erste[37].
    ASSERT_EQ(erste.size(), 38u);
    ASSERT_EQ(zweite.size(), 1u);
    // Counted from one, odd rows are shaded: row 1 is, rows 2 and 38 are not.
    EXPECT_TRUE(schattiert(1, erste[0]));
    EXPECT_FALSE(schattiert(1, erste[1]));
    EXPECT_FALSE(schattiert(1, erste[37]));
    EXPECT_TRUE(schattiert(2, zweite[0])) << "row 39 is an odd row of the table";
}

TEST_F(TabelleDb, CellsSumsAndTitlesStandInTheirColumns)
{
    CImmobilie i = tabellenObjekt(2025, 2034);
    // The title is also the name of a column the table does not know. It would come out changed if
    // it were read as markup or used as a format string.
    const std::string titel = "<b>Spalte</b> \"50 %s\"";
    const std::string datei = drucken(i, {tabelle({"Mieteinnahmen", "Eigenheimzulage", titel, "Restschuld"})});
    const auto words = PdfWords(datei);
    // Column 1 ends at left + 20 + 60; the table of 4 columns is centred on the portrait page.
    const double links = (595 - (20 + 4 * 60)) / 2.0;
    // The expected rents come from a second object, calculated here before its yearly values are
    // read.
    CImmobilie rechnung = tabellenObjekt(2025, 2034);
    rechnung.InvestmentfondsKalkulieren();
    double summe = 0;
    const auto zeilen = jahresZeilen(datei, 1);
    ASSERT_EQ(zeilen.size(), 10u);
    for (const Line& l : zeilen)
    {
        const int jahr = std::atoi(l.words[0].text.c_str());
        const double miete = rechnung.Mieteinnahmen(jahr).value;
        summe += miete;
        // Year, rent and residual debt: the all-zero and the unknown column stay empty.
        ASSERT_EQ(l.words.size(), 3u) << l.text;
        EXPECT_EQ(l.words[1].text, CMoney(miete).Str(0, false));
        EXPECT_NEAR(l.words[1].xMax, links + 20 + 60 - 10, 1.5) << "right-aligned in column 1";
        EXPECT_NEAR(l.words[2].xMax, links + 20 + 4 * 60 - 10, 1.5) << "right-aligned in column 4";
    }
    // The rent is summed; the residual debt is not, and the empty columns have no sum.
    const auto alle = Lines(words);
    // The sum line has no label to search for, so it is found by its amount. The unrounded rents
    // are added first and formatted once at the end.
    const Line* summen = LineStarting(alle, CMoney(summe).Str(0, false));
    ASSERT_NE(summen, nullptr);
    EXPECT_EQ(summen->words.size(), 1u) << summen->text;
    // The title prints as it stands: marks, quotes and the percent sign are text.
    std::string text = pdftest::pageText(datei, 1);
    EXPECT_NE(text.find("<b>Spalte</b>"), std::string::npos) << text;
    EXPECT_NE(text.find("\"50 %s\""), std::string::npos) << text;
}

TEST_F(TabelleDb, TheSummaryAddsEquityRepaymentsAndTheExpenseOrSurplus)
{
    for (bool ueberschuss : {false, true})
    {
        SCOPED_TRACE(ueberschuss);
        CImmobilie i = tabellenObjekt(2025, 2034);
        // A single rent year of 3000 replaces the sample rents, which turns the expense total
        // negative and so into a surplus.
        if (ueberschuss)
        {
            i.Mieten = CMiete();
            CMietJahr miete;
            miete.Jahr = 2025;
            miete.Objekt = 3000;
            i.Mieten.AddMietJahr(miete);
        }
        const auto l = Lines(PdfWords(drucken(i, {tabelle({"Aufwand p.a."}, 1)})));
        CImmobilie rechnung = i;
        rechnung.InvestmentfondsKalkulieren();
        const double eigenkapital = rechnung.Eigenkapital().value;
        double aufwand = 0;
        for (int jahr = 2025; jahr <= 2034; ++jahr)
            aufwand += rechnung.Aufwand(jahr).value;
        // Makes sure that the sample figures really produce the case being tested before the label
        // is chosen by it.
        ASSERT_EQ(aufwand < 0, ueberschuss);
        const Line* zeile = ueberschuss ? LineStarting(l, "./. Ihre Überschüsse über die dargestellten Jahre")
                                        : LineStarting(l, "Ihre monatlichen Aufwendungen über die dargestellten");
        ASSERT_NE(zeile, nullptr);
        // The line shows the amount without its sign, while the total below adds it signed. With
        // equity of 20000 and an expense of -5000 the lines would read 5000 and 15000.
        EXPECT_EQ(zeile->words.back().text, CMoney(std::fabs(aufwand)).Str(0, true));
        const Line* summe = LineStarting(l, "Summe Ihrer gesamten Aufwendungen und Beiträge");
        ASSERT_NE(summe, nullptr);
        EXPECT_EQ(summe->words.back().text, CMoney(eigenkapital + aufwand).Str(0, true));
        // Without special repayments the line is left out, not printed as zero.
        EXPECT_EQ(LineStarting(l, "Von Ihnen geleistete oder dargestellte Sondertilgungen"), nullptr);
        const Line* erloes = LineStarting(l, "Ihr möglicher Erlös aus dieser Investition");
        ASSERT_NE(erloes, nullptr);
        EXPECT_EQ(erloes->words.back().text, rechnung.ObjektwertMinusRestschuld(2034).Str(0, true));
    }
}

TEST_F(TabelleDb, TheUserTablesAndTheOverallTableCountTogether)
{
    // Two tables of 2 pages each (39 years, portrait) after the overall table on one page.
    CImmobilie i = tabellenObjekt(2025, 2063);
    i.TabellenBis = 2063;
    CImmoassPDF doc;
    doc.SetImmobilie(&i);
    doc.Gesamttabelle = 1;
    doc.ImmoTabellen = {tabelle({"Zinsen"}), tabelle({"Restschuld", "Mieteinnahmen"})};
    // drucken would print the user tables alone, so this document is set up by hand with the
    // overall table's code in front.
    doc.Seitencodes = {9, CImmoTabelle::kSeitencode};
    ASSERT_TRUE(doc.MakePdfFile("Zusammen", false));
    // The total is read from the document and the table pages are counted from the end. With a
    // total of 5, pages 2 to 5 are the tables and page 1 must not carry their name.
    const int gesamt = doc.GetSeitenanzahl();
    EXPECT_EQ(doc.GetSeite(), gesamt);
    const std::string datei = doc.GetFileName();
    EXPECT_NE(pdftest::pageText(datei, gesamt).find(Format("Seite %d von %d", gesamt, gesamt)), std::string::npos);
    // A page past the end yields no text, so the file holds no more pages than the document
    // counted.
    EXPECT_EQ(pdftest::pageText(datei, gesamt + 1), "");
    // The overall table's own pages come first; the four table pages follow.
    int tabellenSeiten = 0;
    for (int s = 1; s <= gesamt; ++s)
        tabellenSeiten += pdftest::pageText(datei, s).find("Ertragsvorschau") != std::string::npos;
    EXPECT_EQ(tabellenSeiten, 4);
    EXPECT_EQ(pdftest::pageText(datei, gesamt - 4).find("Ertragsvorschau"), std::string::npos);
}

TEST_F(TabelleDb, SpecialRepaymentsCountUnlessTheGrantCoversThem)
{
    const struct
    {
        const char* name;
        int neutral;
        double zuschuss;
        // With neutral set, the grant is taken off the 5000 repaid, but not below zero: 5000 -
        // 3000 leaves 2000, and 8000 leaves nothing.
        double gezeigt;
    } cases[] = {
        {"repayments of the buyer", 0, 0, 5000},
        {"grant larger than the repayments", 1, 8000, 0},
        {"grant smaller than the repayments", 1, 3000, 2000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = tabellenObjekt(2025, 2034);
        // The pointer leads into the object's own loan list, so the repayment has to be set before
        // the object is printed and copied. Its year, 2027, lies within the table's range.
        CDarlehen* d = *i.Darlehensliste.begin();
        d->SetSondertilgung(5000);
        d->SetSTMonat(6);
        d->SetSTJahr(2027);
        i.WDZuschussNeutral = c.neutral;
        i.WDZuschuss = c.zuschuss;
        const auto l = Lines(PdfWords(drucken(i, {tabelle({"Zinsen", "Tilgung"}, 1)})));
        CImmobilie r = i;
        r.InvestmentfondsKalkulieren();
        double aufwand = 0;
        for (int jahr = 2025; jahr <= 2034; ++jahr)
            aufwand += r.Aufwand(jahr).value;
        const Line* st = LineStarting(l, "Von Ihnen geleistete oder dargestellte Sondertilgungen");
        // A repayment fully covered by the grant must remove the line altogether.
        ASSERT_EQ(st != nullptr, c.gezeigt != 0);
        if (st)
        {
            EXPECT_EQ(st->words.back().text, CMoney(c.gezeigt).Str(0, true));
        }
        const Line* summe = LineStarting(l, "Summe Ihrer gesamten Aufwendungen und Beiträge");
        ASSERT_NE(summe, nullptr);
        // Only the part the grant leaves over enters the total, so 2000 and not 5000 in the last
        // case.
        EXPECT_EQ(summe->words.back().text, CMoney(r.Eigenkapital().value + c.gezeigt + aufwand).Str(0, true));
        // The table with interest and repayment names the special repayments under it.
        const std::string liste = i.ListSondertilgungen();
        ASSERT_FALSE(liste.empty());
        // Compares at most the first 20 characters of the first entry, as the printed line may
        // wrap. Without a line break find returns npos and the minimum is 20; substr copes with a
        // shorter text.
        const std::string anfang = liste.substr(0, std::min<size_t>(liste.find('\n'), 20));
        EXPECT_NE(LineContaining(l, anfang), nullptr) << anfang;
    }
}
