// The yearly pages of a proposal composed from a stored print layout: the overall table in its
// stored colours, the user tables in name order, the depreciation bases and the tax years, all
// numbered as one document, and the same document printed twice gives the same file.
#include "ProposalLoans.h"
#include "ProposalPageFixture.h"
#include "immoass/property/DenkmalschutzTabelle.h"
#include "immoass/property/ImmoLayout.h"
#include "immoass/property/ImmoTabelle.h"
#include "immoass/property/tests/BeispielImmobilie.h"

using namespace pagetest;
using kvtest::PdfPicture;
using kvtest::PdfWords;

namespace
{
// Reads the page count from the output of pdfinfo. Error output is merged into the same text, so a
// failed call simply has no "Pages:" entry and gives -1, which can match no expected count. atoi
// skips the blanks after the six characters of the label.
int pdfSeiten(const std::string& datei)
{
    const std::string info = kvtest::runCommand("pdfinfo '" + datei + "' 2>&1");
    const auto pos = info.find("Pages:");
    return pos == std::string::npos ? -1 : std::atoi(info.c_str() + pos + 6);
}

// Adds to the page fixture the stored records a layout is made of, and one ready document setup.
// The helpers chain by key: layout() returns the ID that tabelle() needs to attach a table to it.
class AusgabeDb : public PageDb
{
  protected:
    void SetUp() override
    {
        PageDb::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be asked
        // for here before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The four classes differ, so the list names their common base as element type; the
        // compiler could not deduce one from the mixed pointers.
        for (CTabelle* t : std::initializer_list<CTabelle*>{new CImmoLayout, new CImmoPages, new CImmoassTab,
                                                            new CImmoassTabSpalte})
        {
            ASSERT_EQ(t->Exists(1), 1);
            delete t;
        }
    }

    unsigned layout(const std::vector<std::string>& seiten)
    {
        CImmoLayout l;
        l.Blank();
        l.Name = "Jahresseiten";
        l.Gesamttabelle = 1;
        l.TextGesamttabelle = "Hinweis zur Gesamtübersicht";
        // The layout is inserted before its pages because each page record stores l.ID.
        l.Insert();
        int pos = 0;
        for (const auto& titel : seiten)
        {
            CImmoPages p;
            p.Blank();
            p.IDLayout = l.ID;
            p.Title = titel;
            p.Drucken = 1;
            // The position in the argument list becomes the stored order, counted from 0, so
            // callers control the page order by the order of the titles.
            p.Reihenfolge = pos++;
            p.Insert();
        }
        return l.ID;
    }

    void tabelle(unsigned layout, const std::string& name, const std::vector<std::string>& spalten)
    {
        CImmoassTab t;
        t.Blank();
        t.IDLayout = layout;
        t.Tabellenname = name;
        t.ToPrint = 1;
        // As with the layout, the table goes in first: its columns refer to t.ID.
        t.Insert();
        int pos = 0;
        for (const auto& s : spalten)
        {
            CImmoassTabSpalte c;
            c.Blank();
            c.IDImmoassTab = t.ID;
            c.Spaltentitel = s;
            c.Reihenfolge = pos++;
            c.Insert();
        }
    }

    // The yearly pages of the property over three tax years, with one table of the figures.
    static void beispielSeiten(CImmoassPDF& doc, CImmobilie& i)
    {
        // The document is handed an address, so the callers declare the property before the
        // document and it outlives it.
        doc.SetImmobilie(&i);
        // Both ends count: 2025 to 2027 gives three tax pages.
        doc.SteuerJahrVon = 2025;
        doc.SteuerJahrBis = 2027;
        CImmoTabelle t;
        t.Name = "Ertragsvorschau";
        t.SubText = 1;
        t.Spaltentitel = {"Mieteinnahmen", "Zinsen", "Tilgung", "Restschuld", "Steuerersparnis", "Aufwand p.m."};
        doc.ImmoTabellen = {t};
        doc.Seitencodes = {9, 8, 6, 7};
    }
};
} // namespace

TEST_F(AusgabeDb, TheLayoutsYearlyPagesPrintInOrderAndInTheirColours)
{
    // The three titles lead to seven pages: one for the bases, one overall table and two user
    // tables under "Tabellen", and one page for each of three tax years.
    const unsigned id = layout({"Bemessungsgrundlagen", "Tabellen", "steuerliche Betrachtung"});
    // Stored in the opposite order: the tables print by name.
    tabelle(id, "Zweite Tabelle", {"Restschuld", "Objektwert"});
    tabelle(id, "Erste Tabelle", {"Zinsen", "Mieteinnahmen", "Aufwand p.m."});
    // Red sits in the lowest byte of the colour value, so 0x0000FF is pure red and not blue.
    const unsigned rot = 0x0000FF;
    // The key ends in the column's name, which ties the colour to the interest column alone. It
    // has to be stored before GesamtTabFarbenEintragen is called.
    CGlobal(0).Set("IMMOASS Gesamttab Farbe Zinsen", int(rot));

    CImmobilie i = proptest::letFlat();
    proptest::beispielImmobilie(i);
    i.ID = 99;
    i.TabellenBis = 2034;
    const std::vector<std::string> erwartet = {
        "Bemessungsgrundlage für lineare Abschreibung", "Ausgaben", "Erste Tabelle", "Zweite Tabelle",
        "Steuerrechnung für 2025", "Steuerrechnung für 2026", "Steuerrechnung für 2027"};
    std::string erste;
    // One document object serves both runs, so anything the first output leaves behind in it would
    // show up in the second.
    CImmoassPDF doc;
    for (int lauf = 0; lauf < 2; ++lauf)
    {
        SCOPED_TRACE(lauf);
        doc.open = false;
        // The colour list is emptied before it is filled, so that both runs start from the same
        // list.
        doc.GesamtTabFarbSpalten.clear();
        GesamtTabFarbenEintragen(doc);
        ASSERT_TRUE(doc.Output(lauf ? "Zweiter" : "Erster", &i, id, "", false));
        const std::string datei = doc.Ausgabedatei;
        // The count is taken from the finished file and from the document itself, since the "von"
        // part of the page numbers is only right if the two agree.
        ASSERT_EQ(pdfSeiten(datei), int(erwartet.size()));
        EXPECT_EQ(doc.GetSeitenanzahl(), int(erwartet.size()));
        for (size_t s = 0; s < erwartet.size(); ++s)
        {
            const std::string text = pdftest::pageText(datei, int(s) + 1);
            EXPECT_NE(text.find(erwartet[s]), std::string::npos) << s + 1 << ": " << text;
            EXPECT_NE(text.find(Format("Seite %d von %d", int(s) + 1, int(erwartet.size()))), std::string::npos)
                << text;
            EXPECT_FALSE(HasNonNumber(text)) << text;
        }
        // The interest figures of the overall table stand in red, the rents in black.
        const auto l = Lines(PdfWords(datei, 2));
        const Line* zeile = LineStarting(l, "2026");
        ASSERT_NE(zeile, nullptr);
        const PdfPicture bild(datei, 2);
        // The table is centred on a landscape A4 page 842 points wide: a first column of 20 and
        // twelve of 60 make 740, which leaves 51 on the left.
        const double links = (842 - (20 + 12 * 60)) / 2.0;
        // Right edge of the figures in the third column, 10 points inside the cell: 51 + 20 + 180
        // - 10 = 241. The check covers the 30 points before it, at the height of the 2026 row.
        const double zinsRechts = links + 20 + 3 * 60 - 10;
        EXPECT_GT(RedPixels(bild, zinsRechts - 30, zeile->words[0].yMin, zinsRechts, zeile->words[0].yMax), 5);
        // The rents stand in the eleventh column, ending at 51 + 20 + 660 - 10 = 721. Not one red
        // pixel is allowed there, so a colour that spilled over to other columns fails.
        const double mieteRechts = links + 20 + 11 * 60 - 10;
        EXPECT_EQ(RedPixels(bild, mieteRechts - 30, zeile->words[0].yMin, mieteRechts, zeile->words[0].yMax), 0);
        std::string alles;
        for (size_t s = 0; s < erwartet.size(); ++s)
            alles += pdftest::pageText(datei, int(s) + 1);
        // The first run only keeps its text; the second is compared with it. The comparison covers
        // the words of all pages, not the bytes of the two files.
        if (lauf == 0)
            erste = alles;
        else
            EXPECT_EQ(alles, erste) << "the second output of the same document prints the same pages";
    }
}

TEST_F(AusgabeDb, ABarePropertyPrintsEveryYearlyPageWithoutBrokenNumbers)
{
    // The bases need a purchase price, so the first case has 5 pages and the second 6.
    const struct
    {
        const char* name;
        double preis;
        int seiten; // overall table, one table page, tax pages; the bases only with a price
    } cases[] = {
        {"no price", 0, 1 + 1 + 3},
        {"price without buyers, loans, rents or area", 100000, 1 + 1 + 1 + 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = proptest::letFlat();
        proptest::setDates(i, "01.06.2025");
        i.ID = 100;
        i.KpAltbau = c.preis;
        // With no living area, and in the first case no price, any figure per square metre or
        // share of the price would divide by zero. Such a result must not reach the page.
        i.Wohnflaeche = 0;
        i.TabellenVon = 2025;
        i.TabellenBis = 2034;
        CImmoassPDF doc;
        doc.SetImmobilie(&i);
        doc.SteuerJahrVon = 2025;
        doc.SteuerJahrBis = 2027;
        CImmoTabelle t;
        t.Name = "Alle Spalten";
        t.SubText = 1;
        for (const auto& s : {"Zinsen", "Tilgung", "Restschuld", "Objektwert", "Aufwand p.m.",
                              "Aufwand p.m. ohne Vertraute Kosten", "Steuerersparnis", "Depotwert"})
            t.Spaltentitel.push_back(s);
        doc.ImmoTabellen = {t};
        doc.Seitencodes = {9, 8, 6, 7};
        ASSERT_TRUE(doc.MakePdfFile("Leer", false));
        EXPECT_EQ(doc.GetSeitenanzahl(), c.seiten);
        const std::string datei = doc.GetFileName();
        EXPECT_EQ(pdfSeiten(datei), c.seiten);
        for (int s = 1; s <= c.seiten; ++s)
        {
            const std::string text = pdftest::pageText(datei, s);
            EXPECT_FALSE(HasNonNumber(text)) << text;
            // A small negative amount rounded to whole units can keep its sign and print as minus
            // zero. The blank in the second pattern keeps values such as -0,5 from matching.
            EXPECT_EQ(text.find("-0,--"), std::string::npos) << text;
            EXPECT_EQ(text.find("-0 "), std::string::npos) << text;
            EXPECT_NE(text.find(Format("Seite %d von %d", s, c.seiten)), std::string::npos) << text;
        }
    }
}

// A proposal goes out by mail: the content of every page is compressed, the yearly pages too.
TEST_F(AusgabeDb, EveryPageOfTheProposalIsCompressed)
{
    CImmobilie i = proptest::letFlat();
    proptest::beispielImmobilie(i);
    i.ID = 102;
    CImmoassPDF doc;
    beispielSeiten(doc, i);
    ASSERT_TRUE(doc.MakePdfFile("Gepackt", false));
    const std::string datei = doc.GetFileName();
    const auto inhalte = kvtest::PageContents(datei);
    // Comparing the counts first matters because the loop below would pass without checking
    // anything if no content were found.
    EXPECT_EQ(int(inhalte.size()), doc.GetSeitenanzahl());
    EXPECT_EQ(int(inhalte.size()), pdfSeiten(datei));
    for (const kvtest::PageContent& c : inhalte)
        EXPECT_TRUE(c.compressed) << c.dictionary;
    // The last page is read back as text, which shows that the compressed content can still be
    // unpacked and that the final tax year is there.
    EXPECT_NE(pdftest::pageText(datei, int(inhalte.size())).find("Steuerrechnung für 2027"), std::string::npos);
}

namespace
{
// The sample property's yearly pages over 20 years as lines of words, page by page.
std::string beispielText(const std::string& datei, int seiten)
{
    std::string text;
    for (int s = 1; s <= seiten; ++s)
    {
        // The page marker makes a line that moves to another page show up as a difference, even
        // when the words and their order stay the same.
        text += Format("-- Seite %d --\n", s);
        for (const Line& l : Lines(PdfWords(datei, s)))
            text += l.text + "\n";
    }
    return text;
}
} // namespace

// The fixture was read against the record: rent 800 from April rising 2 % (7.200, 9.792,
// 9.988), depreciation 2 % of 200.000 + 3,5 % transfer tax (4.140, 9 months 3.105), the loss
// 5.705 + 3.105 + 270 - 7.200 = 1.880 split 60/40 off 60.000 and 45.000, the refund
// 438 + 275 = 713, the expense 9.338 - 7.200 - 713 = 1.425 (= the running result), equity
// 258.750 - 210.000 = 48.750, and the debt relief 100 - 106.775 * 100 / 210.000 = 49,2 %.
TEST_F(AusgabeDb, TheSamplePropertysYearlyPagesReadAsChecked)
{
    CImmobilie i = proptest::letFlat();
    proptest::beispielImmobilie(i);
    i.ID = 101;
    CImmoassPDF doc;
    beispielSeiten(doc, i);
    ASSERT_TRUE(doc.MakePdfFile("Beispiel", false));
    const std::string text = beispielText(doc.GetFileName(), doc.GetSeitenanzahl());
    // The path is built from the source directory set at compile time, so the test finds the
    // fixture whatever directory it is started from.
    const std::string fixture = kvtest::ReadFile(std::string(KV_SOURCE_DIR) +
                                                 "/immoass/property/tests/Jahresseiten-Beispiel.txt");
    // The whole text has to match, so a changed wording, column or rounding fails here as well as
    // a wrong figure. Colours and exact positions are not part of the text. After an intended
    // change the fixture has to be checked against the record again, not just overwritten with the
    // new output.
    EXPECT_EQ(text, fixture);
}
