// The proposal's page codes, counted and printed: every footer's total equals the pages the
// file has, whatever the layout lists.
#include "immoass/property/GrafikReihen.h"
#include "immoass/property/ImmoGrafiken.h"
#include "PrivateFolder.h"
#include "ProposalLoans.h"
#include "immoass/property/ImmoassPDF.h"
#include "immoass/property/Seitenregister.h"
#include "immoass/property/tests/PropertyFixture.h"

#include "platform/afxbase/MessageBox.h"
#include "platform/chart/tests/PngPicture.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <algorithm>
#include <map>

namespace fs = std::filesystem;
using kvtest::FindWord;
using pdftest::annuitaet;
using pdftest::pageText;
using kvtest::PdfWords;

namespace
{
// The file's page count, or -1 when a reader refuses the file.
int pdfPages(const std::string& file)
{
    // Merging the error stream into the output means a refused file still yields text, only
    // without "Pages:", and the function then answers -1.
    const std::string info = kvtest::runCommand("pdfinfo '" + file + "' 2>&1");
    const auto pos = info.find("Pages:");
    // The 6 is the length of "Pages:"; atoi skips the blanks behind it and stops at the first
    // character that is no digit.
    return pos == std::string::npos ? -1 : std::atoi(info.c_str() + pos + 6);
}

enum Darlehen
{
    kKeine,
    kDreiKurze,   // two short annuity loans and a bullet loan without expiry year
    // 80000 at 12 % repayment; its plan fits on a single page, which the page totals below rely
    // on.
    kEinKurzes,
    kVierzigJahre // one annuity loan over forty years
};

// A let flat bought in 2025 with year tables up to 2034 and three charts switched on.
CImmobilie property(Darlehen darlehen)
{
    CImmobilie i = proptest::letFlat();
    proptest::setDates(i, "15.03.2025");
    i.Bezeichnung = "Lindenhof";
    i.Einheit = "WE 4";
    i.Finanzierungsvorschlag = "Finanzierungsvorschlag";
    i.KpGrund = 50000;
    i.KpNeubau = 200000;
    i.TabellenVon = 2025;
    i.TabellenBis = 2034;
    // Charts 0, 3 and 5 are on. At two to a page they fill two pages, so code 1 counts 2 wherever
    // a test keeps these flags.
    for (int g = 0; g < 6; ++g)
        i.Grafiken[g].Drucken = g == 0 || g == 3 || g == 5;
    switch (darlehen)
    {
    case kKeine:
        break;
    case kDreiKurze:
    {
        annuitaet(i, 80000, 12, 1);
        annuitaet(i, 40000, 15, 2);
        CDarlehen* end = annuitaet(i, 60000, 0, 3);
        // A bullet loan with expiry year 0 and an end on 1 June 2060, far past TabellenBis 2034.
        // Writing the proposal moves this end to 1 June 2034, so a test that needs the original
        // date has to read it before printing.
        end->SetTilgungsart(1);
        end->SetAblaufJahr(0);
        end->SetEnde(CDatum(20600601L));
        break;
    }
    case kEinKurzes:
        annuitaet(i, 80000, 12, 1);
        break;
    case kVierzigJahre:
        // The low repayment of 1.6 % stretches the plan over more years than one page holds; the
        // forty-year row expects two pages from it.
        annuitaet(i, 200000, 1.6, 1);
        break;
    }
    return i;
}

class ProposalDispatch : public ::testing::Test
{
  protected:
    std::string write(CImmoassPDF& doc)
    {
        // An ASSERT would not compile here, because it returns without a value and this helper
        // returns a string. A failure is noted and the caller goes on with whatever name the
        // document gives.
        EXPECT_TRUE(doc.MakePdfFile("Vorschlag", false));
        return doc.GetFileName();
    }
    pdftest::PrivateFolder m_folder{"kvdispatch"};
    // Members are initialised in the order of their declaration, so m_folder has to stand above
    // root, which copies its path from it.
    const std::string root = m_folder.root;
};

// Every page i of n shows "Seite i von n", and n is the file's page count.
// A proposal without a page is still a file that opens: one blank page.
void expectNumbered(const std::string& file, int n, const std::string& row)
{
    if (n == 0)
    {
        EXPECT_EQ(pdfPages(file), 1) << row;
        // pageText puts a blank after each word, so an empty string means that the page holds no
        // word at all, not even a footer.
        EXPECT_EQ(pageText(file, 1), "") << row;
        return;
    }
    EXPECT_EQ(pdfPages(file), n) << row;
    for (int p = 1; p <= n; ++p)
        EXPECT_NE(pageText(file, p).find("Seite " + std::to_string(p) + " von " + std::to_string(n)),
                  std::string::npos)
            << row << ", page " << p;
}
} // namespace

TEST_F(ProposalDispatch, FootersCountThePagesTheLayoutPrints)
{
    const struct
    {
        const char* row;
        // Codes in printing order, repeats allowed. Codes out of range (27, -1) and those without
        // a page of their own here (16, 23, 24, 25) add nothing to the total and must not disturb
        // their neighbours.
        std::vector<int> codes;
        Darlehen darlehen;
        // The total expected in the footers. {10, 5, 1, 15, 10} with three loans gives 1 + 1 + 2 +
        // 3 + 1 = 8, as each loan takes a plan page and the three charts take two. {1, 15, 1} with
        // one loan gives 2 + 1 + 2 = 5.
        int pages;
    } cases[] = {
        {"cost page and calculation basis", {10, 5}, kEinKurzes, 2},
        {"three loans", {15}, kDreiKurze, 3},
        {"three charts on", {1}, kKeine, 2},
        {"consultation record", {16}, kEinKurzes, 0},
        {"inspection order", {23}, kEinKurzes, 0},
        {"first letting order", {24}, kEinKurzes, 0},
        {"repayment in twelve years", {25}, kEinKurzes, 0},
        {"unbuilt pages around a plan", {25, 15, 23, 24, 16}, kEinKurzes, 1},
        {"unbuilt pages after the cost page", {10, 25, 23, 24, 16}, kEinKurzes, 1},
        {"every page built so far", {10, 5, 1, 15, 10}, kDreiKurze, 8},
        {"no loans", {15}, kKeine, 0},
        {"codes out of range", {27, 15, -1}, kEinKurzes, 1},
        {"forty-year plan", {15}, kVierzigJahre, 2},
        {"charts and plans twice", {1, 15, 1}, kEinKurzes, 5},
        {"empty list", {}, kDreiKurze, 0},
        {"who pays what", {2}, kEinKurzes, 1},
        {"tax form annex without buyers", {12}, kEinKurzes, 1},
        {"annex and who pays what around the cost page", {12, 10, 2}, kDreiKurze, 3},
    };
    for (const auto& c : cases)
    {
        // Each row gets a fresh record, because printing changes it: the page counters move and a
        // bullet loan's end may be shortened. It is declared before the document, which keeps a
        // pointer to it.
        CImmobilie immobilie = property(c.darlehen);
        CImmoassPDF doc;
        doc.SetImmobilie(&immobilie);
        doc.Seitencodes = c.codes;
        const std::string file = write(doc);
        ASSERT_FALSE(file.empty()) << c.row;
        EXPECT_EQ(doc.GetSeitenanzahl(), c.pages) << c.row;
        // Document and record both carry a total and a current page; the four values have to agree
        // once the file is written.
        EXPECT_EQ(immobilie.AnzahlSeiten, c.pages) << c.row;
        // The last page printed is the total.
        EXPECT_EQ(doc.GetSeite(), c.pages) << c.row;
        EXPECT_EQ(immobilie.AktuelleSeite, c.pages) << c.row;
        expectNumbered(file, c.pages, c.row);
    }
}

TEST_F(ProposalDispatch, BulletLoanWithoutExpiryEndsInTheLastTableYear)
{
    CImmobilie immobilie = property(kDreiKurze);
    // Taken before printing, so the comparison at the end shows that the shortening touches the
    // bullet loan alone.
    const CDatum annuitaetEnde = immobilie.Darlehensliste[0]->GetEnde();
    CImmoassPDF doc;
    doc.SetImmobilie(&immobilie);
    doc.Seitencodes = {15};
    const std::string file = write(doc);
    // Read only after write(), since the end is still in 2060 until the proposal is printed. The
    // year drops to the last table year while month and day stay.
    const CDatum ende = immobilie.Darlehensliste[2]->GetEnde();
    EXPECT_EQ(ende.year, 2034);
    EXPECT_EQ(ende.month, 6);
    EXPECT_EQ(ende.day, 1);
    // Each of the three loans has one page, in list order, so page 3 is the bullet loan's plan.
    // Its last row has to be 2034 with no row for 2035 after it.
    const auto seite3 = PdfWords(file, 3);
    EXPECT_TRUE(FindWord(seite3, "2034"));
    EXPECT_FALSE(FindWord(seite3, "2035"));
    // The annuity loans keep their own end.
    EXPECT_EQ(immobilie.Darlehensliste[0]->GetEnde().year, annuitaetEnde.year);
}

TEST_F(ProposalDispatch, ADocumentWithoutHeadingGetsOneBeforeCounting)
{
    CImmobilie immobilie = property(kEinKurzes);
    CImmoassPDF doc;
    // Assigning the member bypasses SetImmobilie, which the other tests use to attach the record.
    // The total must come out right all the same: one plan page and two chart pages make 3.
    doc.Immobilie = &immobilie;
    doc.Seitencodes = {15, 1};
    expectNumbered(write(doc), 3, "property set directly");
}

TEST_F(ProposalDispatch, WithoutPropertyNothingPrintsAndCountersStay)
{
    CImmobilie immobilie = property(kEinKurzes);
    // 3 and 5 differ from zero and from each other, so a reset or a mix-up of the two counters
    // would show in the checks below.
    immobilie.AktuelleSeite = 3;
    immobilie.AnzahlSeiten = 5;
    CImmoassPDF doc;
    doc.SetImmobilie(&immobilie);
    // The record is attached first and taken away afterwards. The document still has to answer 3
    // and 5 at the end, and the file is the single blank page that expectNumbered accepts for zero
    // pages.
    doc.Immobilie = nullptr;
    doc.Seitencodes = {15, 1};
    const std::string file = write(doc);
    expectNumbered(file, 0, "no property");
    EXPECT_EQ(doc.GetSeite(), 3);
    EXPECT_EQ(doc.GetSeitenanzahl(), 5);
    EXPECT_EQ(immobilie.AktuelleSeite, 3);
    EXPECT_EQ(immobilie.AnzahlSeiten, 5);
}

namespace
{
// A page that notes its own destruction, so the test sees each object go exactly once. A
// failing one writes with an option list the kit refuses.
class NotedPage : public CImmoassPDF
{
  public:
    // The map is held by reference, so it has to outlive each page made with it; the tests declare
    // it before the document that owns the pages.
    NotedPage(std::map<const void*, int>& gone, bool scheitern = false) : m_Gone(gone), m_Scheitern(scheitern) {}
    // operator[] starts a new entry at 0. An object destroyed once therefore reads 1, one
    // destroyed twice reads 2, and one that was never destroyed has no entry.
    ~NotedPage() override { ++m_Gone[this]; }
    void Pdf() override
    {
        PdfPageHeader();
        // The option list opens a brace without closing it. The name fit_textline matters too: the
        // failure test looks for it in the message shown to the user.
        if (m_Scheitern)
            PdfObjekt->fit_textline("kaputt", TextX, TextY, "position {0");
        PdfPageFooter();
    }

  private:
    std::map<const void*, int>& m_Gone;
    bool m_Scheitern;
};

// Puts a registration in place for one test and the earlier one back afterwards.
class Registered
{
  public:
    Registered(int code, const SeitenRegistrierung* neu) : m_Code(code)
    {
        // The earlier registration is copied by value, because the pointer may refer to the very
        // entry that the next call replaces.
        if (const SeitenRegistrierung* alt = SeiteRegistriert(code))
            m_Alt = *alt, m_HatteAlt = true;
        SeiteRegistrieren(code, neu);
    }
    // Where nothing was registered before, null is passed, which leaves the code without a page
    // again. m_HatteAlt is needed for this, as a default m_Alt looks like any other registration.
    ~Registered() { SeiteRegistrieren(m_Code, m_HatteAlt ? &m_Alt : nullptr); }

  private:
    int m_Code;
    SeitenRegistrierung m_Alt;
    bool m_HatteAlt = false;
};
} // namespace

TEST_F(ProposalDispatch, ACodeListedTwicePrintsTwiceAndEachObjectGoesOnce)
{
    std::map<const void*, int> gone;
    std::vector<const void*> made;
    SeitenRegistrierung test;
    test.erzeugen = [&] {
        auto p = std::make_unique<NotedPage>(gone);
        // The raw address is noted before ownership passes on with the return. It is used only as
        // a key and for comparison, so it may stay in the list after the object is gone.
        made.push_back(p.get());
        return p;
    };
    test.seiten = EineSeite;
    // Declared after gone, made and test, so it is destroyed before them: the earlier registration
    // is back in place before the variables captured by the maker disappear.
    Registered r(16, &test);
    CImmobilie immobilie = property(kEinKurzes);
    {
        CImmoassPDF doc;
        doc.SetImmobilie(&immobilie);
        // With the test page registered, code 16 counts one page instead of none: 1 + 1 + 1 = 3.
        doc.Seitencodes = {16, 15, 16};
        expectNumbered(write(doc), 3, "code listed twice");
        // Two listings give exactly two objects, so counting the pages in advance creates none of
        // its own.
        ASSERT_EQ(made.size(), 2u);
        // The slot refers to the last object; none is gone while the document lives.
        EXPECT_EQ(doc.Seitenobjekt(16), made[1]);
        EXPECT_TRUE(gone.empty());
    }
    // Checked after the inner block, because the pages live as long as the document that owns
    // them.
    for (const void* p : made)
        EXPECT_EQ(gone[p], 1);
}

TEST_F(ProposalDispatch, ACodeWithoutRegistrationCountsAndPrintsNothing)
{
    // A null registration switches the code off for this test. {15, 1, 15} then counts 0 + 2 + 0 =
    // 2, although the record has three loans.
    Registered r(15, nullptr);
    CImmobilie immobilie = property(kDreiKurze);
    CImmoassPDF doc;
    doc.SetImmobilie(&immobilie);
    doc.Seitencodes = {15, 1, 15};
    expectNumbered(write(doc), 2, "plans switched off");
}

TEST_F(ProposalDispatch, PlanPagesCountedInAdvanceMatchThePrintedOnes)
{
    // Plans of 2 to 70 years, with and without a bank line, across page breaks.
    for (int jahre : {2, 20, 31, 32, 33, 40, 64, 65, 70})
        for (bool bank : {false, true})
        {
            CImmobilie immobilie = property(kKeine);
            // A heading of several lines pushes the plan down.
            if (bank)
                immobilie.Zusatztext = "Zeile eins\nZeile zwei\nZeile drei\nZeile vier";
            // Repayment 0 together with the bullet kind set next makes the end date alone decide
            // how many years the plan covers.
            CDarlehen* d = annuitaet(immobilie, 100000, 0, 1);
            d->SetTilgungsart(1);
            if (!bank)
                d->Kreditinstitut.clear();
            // Dates are numbers of the form yyyymmdd, so 10000 adds one year. For 2 years the end
            // is 20261231, for 70 years 20941231.
            d->SetEnde(CDatum(20251231L + 10000L * (jahre - 1)));
            CImmoassPDF doc;
            doc.SetImmobilie(&immobilie);
            doc.Seitencodes = {15};
            // The last table year is set to the year in which the loan ends. If it stayed at 2034,
            // it would not match the longer plans: 70 years need 2094.
            immobilie.TabellenBis = 2025 + jahre - 1;
            const std::string file = write(doc);
            const std::string row = std::to_string(jahre) + (bank ? " years with bank" : " years");
            // The expected number comes from the document's own advance count, not from a literal.
            // The test thus compares counting with printing and still holds if the rows per page
            // change.
            const int erwartet = doc.GetSeitenanzahl();
            expectNumbered(file, erwartet, row);
            EXPECT_TRUE(FindWord(PdfWords(file, erwartet), std::to_string(2025 + jahre - 1))) << row;
            // The plan's title stands below the heading's last line.
            for (int p = 1; p <= erwartet; ++p)
            {
                const auto words = PdfWords(file, p);
                const auto* titel = FindWord(words, "Tilgungsplan");
                const auto* flaeche = FindWord(words, "Wohnfläche:");
                ASSERT_TRUE(titel && flaeche) << row << ", page " << p;
                // PDF coordinates grow upwards, so a title whose upper edge is under the lower
                // edge of the heading's words stands completely below them.
                EXPECT_LT(titel->yMax, flaeche->yMin) << row << ", page " << p;
            }
        }
}

namespace
{
// The titles of the six charts that stand on a page, in chart order.
std::vector<std::string> chartTitles(const std::string& file, int page, const CImmobilie& immobilie)
{
    const std::string text = pageText(file, page);
    std::vector<std::string> found;
    // The added blank stops a title from matching the beginning of a longer word. A title at the
    // very end of the page is still found, as pageText ends with a blank.
    for (const CImmoGrafik& g : immobilie.Grafiken)
        if (text.find(g.Titel + " ") != std::string::npos)
            found.push_back(g.Titel);
    return found;
}

// No amount or label of a page reads as an infinite or undefined number.
void expectNoBadNumbers(const std::string& file, int pages, const std::string& row)
{
    // Whole words are compared, not parts of the text: "Finanzierungsvorschlag" contains "nan" and
    // would otherwise fail on any page that shows it.
    for (int p = 1; p <= pages; ++p)
        for (const auto& w : PdfWords(file, p))
            for (const char* bad : {"inf", "-inf", "nan", "-nan", "inf.", "nan."})
                EXPECT_NE(w.text, bad) << row << ", page " << p;
}
} // namespace

TEST_F(ProposalDispatch, ChartsStandTwoToAPageInTheirOrder)
{
    const struct
    {
        const char* row;
        std::vector<int> an;
        // Charts switched off leave no gap: with chart 3 off, page two holds 2 and 4, and 5 stands
        // alone on page three.
        std::vector<std::vector<int>> seiten; // chart numbers on each page
    } cases[] = {
        {"all six", {0, 1, 2, 3, 4, 5}, {{0, 1}, {2, 3}, {4, 5}}},
        {"five", {0, 1, 2, 4, 5}, {{0, 1}, {2, 4}, {5}}},
        {"one", {3}, {{3}}},
        {"none", {}, {}},
    };
    for (const auto& c : cases)
    {
        CImmobilie immobilie = property(kEinKurzes);
        // All six flags are written, since property() has already switched on 0, 3 and 5.
        for (int g = 0; g < 6; ++g)
            immobilie.Grafiken[g].Drucken = std::find(c.an.begin(), c.an.end(), g) != c.an.end();
        CImmoassPDF doc;
        doc.SetImmobilie(&immobilie);
        doc.Seitencodes = {1};
        const std::string file = write(doc);
        const int n = int(c.seiten.size());
        expectNumbered(file, n, c.row);
        for (int p = 0; p < n; ++p)
        {
            std::vector<std::string> erwartet;
            for (int g : c.seiten[size_t(p)])
                erwartet.push_back(immobilie.Grafiken[g].Titel);
            // The whole list is compared, so a chart printed on the wrong page fails as surely as
            // a missing one.
            EXPECT_EQ(chartTitles(file, p + 1, immobilie), erwartet) << c.row << ", page " << p + 1;
        }
        expectNoBadNumbers(file, n, c.row);
    }
}

TEST_F(ProposalDispatch, AnEmptyYearRangeOrAChartThatCannotBeDrawnKeepsTitleAndText)
{
    // No table years: axes only and the sentence in the box.
    {
        CImmobilie immobilie = property(kKeine);
        // The range runs from 2025 to 2024 and so holds no year. The three flagged charts still
        // take their two pages.
        immobilie.TabellenBis = immobilie.TabellenVon - 1;
        CImmoassPDF doc;
        doc.SetImmobilie(&immobilie);
        doc.Seitencodes = {1};
        const std::string file = write(doc);
        expectNumbered(file, 2, "no years");
        EXPECT_NE(kvtest::PdfText(file).find(CImmoGrafiken::kKeineWerte), std::string::npos);
        expectNoBadNumbers(file, 2, "no years");
    }
    // A picture too large for cairo: the box stays empty, the pages are all written.
    SeitenRegistrierung riesig = *SeiteRegistriert(1);
    // Only the maker is replaced. The copied registration keeps its way of counting, so the total
    // stays at two chart pages even though no picture can be drawn.
    riesig.erzeugen = [] {
        auto p = std::make_unique<CImmoGrafiken>();
        // A cairo image may have at most 32767 pixels a side. At 1000 pixels to a point, any side
        // of 33 points or more is beyond that.
        p->PixelJePunkt = 1000;
        return p;
    };
    Registered r(1, &riesig);
    CImmobilie immobilie = property(kEinKurzes);
    CImmoassPDF doc;
    doc.SetImmobilie(&immobilie);
    doc.Seitencodes = {1, 15};
    const std::string file = write(doc);
    expectNumbered(file, 3, "charts not drawn");
    EXPECT_EQ(chartTitles(file, 1, immobilie), (std::vector<std::string>{"Gewinnentwicklung", "Miet- & Kostenentwicklung"}));
    EXPECT_NE(pageText(file, 1).find("Verkauf"), std::string::npos);
    // Where the first chart would stand, the page is white.
    kvtest::PdfPicture bild(file, 1);
    const auto woerter = PdfWords(file, 1);
    const auto titel = FindWord(woerter, "Gewinnentwicklung");
    ASSERT_TRUE(titel);
    // The y axis points upwards, so half a chart height is subtracted from the title's lower edge
    // to reach the middle of the empty box.
    EXPECT_TRUE(kvtest::Near(bild.at(300, titel->yMin - CImmoGrafiken::kGrafikHoehe / 2), 255, 255, 255, 5));
}

TEST_F(ProposalDispatch, TheSavingsAccountRepaysTheFirstLoanOnceHoweverOftenPagesAsk)
{
    CImmobilie immobilie = property(kVierzigJahre);
    immobilie.IF_Verwendung = 0;
    immobilie.IF_Automatik = 1;
    immobilie.IF_MonatlicheEinzahlungen = 100;
    immobilie.IF_Zinssatz = 4;
    immobilie.IF_Ende = 0;

    // The reference values are calculated once on a copy. The record that gets printed stays
    // uncalculated, so the pages have to trigger the calculation themselves.
    CImmobilie einmal = immobilie;
    einmal.InvestmentfondsKalkulieren();
    const int ende = einmal.TabellenBis;
    const double sonder = einmal.Darlehensliste[0]->TilgungDurchSondertilgung(ende);
    // Guards the test itself: without a sizeable special repayment in the last table year, the
    // comparisons below would hold even if nothing were repaid.
    ASSERT_GT(sonder, 1000);
    const YearChart restschuld = GrafikReihen(einmal, 5);

    std::string texte[2];
    // The second document prints the same record again, so a repayment booked once per document
    // would show up just like one booked once per page.
    for (std::string& text : texte)
    {
        CImmoassPDF doc;
        doc.SetImmobilie(&immobilie);
        doc.Seitencodes = {15, 1, 15, 1};
        // The total is 2 * (plan + 2), solved here for the plan's pages: a total of 8 gives 8 / 2
        // - 2 = 2.
        const std::string file = write(doc);
        // The plan's pages and two chart pages, twice.
        const int plan = doc.GetSeitenanzahl() / 2 - 2;
        ASSERT_GE(plan, 1);
        expectNumbered(file, 2 * (plan + 2), "savings account");
        // The first page of each plan: page 1, and the page after the first plan and its two chart
        // pages. With a plan of two pages that is page 5.
        for (int seite : {1, 1 + plan + 2})
        {
            const auto words = PdfWords(file, seite);
            const auto* jahr = FindWord(words, std::to_string(ende));
            const auto* betrag = FindWord(words, CMoney(sonder).Str(2, true));
            ASSERT_TRUE(jahr && betrag) << "page " << seite;
            // Equal height within one point means that the amount stands in the row of the last
            // table year, not just somewhere on the page.
            EXPECT_NEAR(betrag->yMin, jahr->yMin, 1) << "page " << seite;
        }
        // Exact equality is intended: the debt series after four printed parts has to be the one
        // that a single calculation gave.
        EXPECT_EQ(GrafikReihen(immobilie, 5).Series[0].Values, restschuld.Series[0].Values);
        text = kvtest::PdfText(file);
    }
    EXPECT_EQ(texte[0], texte[1]);
}


TEST_F(ProposalDispatch, AFailureOfThePdfKitEndsTheDocumentWithAMessageAndNoFile)
{
    std::map<const void*, int> gone;
    std::vector<const void*> made;
    SeitenRegistrierung scheitert;
    scheitert.erzeugen = [&] {
        auto p = std::make_unique<NotedPage>(gone, true);
        made.push_back(p.get());
        return p;
    };
    scheitert.seiten = EineSeite;
    Registered r(16, &scheitert);
    std::vector<std::string> messages;
    // The handler keeps the text and answers OK, so no box waits for a user. It refers to the
    // local list, which is why the previous handler is put back before the test ends.
    MessageBoxHandler previous = SetMessageBoxHandler([&](HWND, const CString& text, const CString&, UINT) {
        messages.emplace_back(text.GetString());
        return IDOK;
    });
    CImmobilie immobilie = property(kEinKurzes);
    {
        CImmoassPDF doc;
        doc.SetImmobilie(&immobilie);
        // One page before the failing one and one after it show where printing stops: the counter
        // stands at 2, and the object for code 1 is never made.
        doc.Seitencodes = {15, 16, 1};
        EXPECT_FALSE(doc.MakePdfFile("Vorschlag", false));
        EXPECT_TRUE(doc.GetFileName().empty());
        // The plan page was printed before the failing page; nothing after it.
        EXPECT_EQ(doc.GetSeite(), 2);
        EXPECT_EQ(doc.Seitenobjekt(1), nullptr);
        ASSERT_EQ(made.size(), 1u);
        // The failing page still belongs to the document after the error; it goes with the
        // document at the end of the block, and only once.
        EXPECT_TRUE(gone.empty());
    }
    SetMessageBoxHandler(previous);
    EXPECT_EQ(gone[made[0]], 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Die PDF-Datei konnte nicht erstellt werden:", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("fit_textline"), std::string::npos) << messages[0];
    // Neither a finished nor a half-written file may remain in the temporary folder.
    EXPECT_TRUE(fs::is_empty(PrivateTempDir())) << PrivateTempDir();
}

TEST_F(ProposalDispatch, EachChartShowsWhatItsTextStatesAndDrawsItsKind)
{
    CImmobilie immobilie = property(kDreiKurze);
    immobilie.Mieten.AddMietJahr([] {
        CMietJahr m;
        m.Jahr = 2025;
        m.Objekt = 900;
        m.IndexProzent = 2;
        return m;
    }());
    immobilie.Verwaltung = 420;
    immobilie.Instandhaltung = 0.8;
    immobilie.IndexObjektwert = 1.5;
    immobilie.InvestmentfondsKalkulieren();
    using Reihe = std::function<double(CImmobilie&, int)>;
    const struct
    {
        int nummer;
        // One function per series, in the order of the chart's series, asking the record directly
        // for the value of a year. Chart 2 is missing here because its taxes depend on the years
        // before and are compared separately below.
        std::vector<Reihe> reihen;
    } cases[] = {
        {0,
         {[](CImmobilie& i, int y) {
             return i.Objektwert(y).value -
                    (i.Eigenkapital().value + i.Aufwand(i.TabellenVon, y).value + i.sumRestschuld(y).value);
         }}},
        {1,
         {[](CImmobilie& i, int y) { return i.sumZinsen(y).value; },
          [](CImmobilie& i, int y) { return i.sumTilgung(y).value + i.sumLvBeitrag(y).value; }}},
        {3,
         {[](CImmobilie& i, int y) { return i.Mieteinnahmen(y).value; },
          [](CImmobilie& i, int y) {
              return i.Verwaltungskosten(y).value + i.Instandhaltungsruecklage(y).value;
          }}},
        {4,
         {[](CImmobilie& i, int) { return i.Gesamtaufwand().value; },
          [](CImmobilie& i, int y) { return i.Objektwert(y).value; }}},
        {5,
         {[](CImmobilie& i, int y) { return i.sumRestschuld(y).value; },
          [](CImmobilie& i, int y) { return i.Objektwert(y).value; }}},
    };
    for (const auto& c : cases)
    {
        const YearChart chart = GrafikReihen(immobilie, c.nummer);
        ASSERT_EQ(chart.Series.size(), c.reihen.size()) << c.nummer;
        // 2025 to 2034, both included.
        ASSERT_EQ(chart.Years.size(), 10u) << c.nummer;
        for (size_t s = 0; s < c.reihen.size(); ++s)
            for (size_t j = 0; j < chart.Years.size(); ++j)
                EXPECT_NEAR(chart.Series[s].Values[j], c.reihen[s](immobilie, chart.Years[j]), 0.005)
                    << "chart " << c.nummer << ", series " << s << ", " << chart.Years[j];
        EXPECT_EQ(chart.Art, c.nummer < 3 ? YearChart::Bars : YearChart::Lines);
    }
    // The tax without the property stands behind the reduced tax, year by year from the first.
    const YearChart steuer = GrafikReihen(immobilie, 2);
    CImmobilie kopie = immobilie;
    // Loss carryforwards pass from one year to the next, so the copy starts with them cleared and
    // is then asked in ascending order. Another order or a leftover carryforward could give
    // different taxes.
    kopie.VerlustvortraegeZuruecksetzen();
    for (size_t j = 0; j < steuer.Years.size(); ++j)
    {
        EXPECT_NEAR(steuer.Series[0].Values[j], kopie.sumSteuern(steuer.Years[j]).value, 0.005);
        EXPECT_NEAR(steuer.Series[1].Values[j], kopie.sumNeuSteuern(steuer.Years[j]).value, 0.005);
    }
    EXPECT_TRUE(steuer.InFront);

    // The picture of each kind: the middle of the last bar of the interest and a point of the
    // value line carry their series' colours.
    const int w = 890, h = 340;
    const YearChart zinsen = GrafikReihen(immobilie, 1);
    const YearChartLayout lz(zinsen, w, h);
    kvtest::Picture bars(DrawYearChart(zinsen, w, h));
    const double z = zinsen.Series[0].Values[0];
    // A bar without height would put the sampled point on the axis, and the colour check would say
    // nothing about the bar.
    ASSERT_GT(z, 0);
    // Half the bar's width to the right and midway between zero and the value lies inside the bar.
    // The layout has to be built with the same width and height as the picture, or the coordinates
    // would not fit.
    EXPECT_EQ(bars.rgb(int(lz.BarLeft(0, 0) + lz.BarWidth(0) / 2), int((lz.Y(0) + lz.Y(z)) / 2)),
              zinsen.Series[0].Colour);
    const YearChart wert = GrafikReihen(immobilie, 5);
    const YearChartLayout lw(wert, w, h);
    kvtest::Picture lines(DrawYearChart(wert, w, h));
    // Index 9 is the last of the ten years, 2034; series 1 of chart 5 is the object value.
    EXPECT_EQ(lines.rgb(int(lw.X(9)), int(lw.Y(wert.Series[1].Values[9]))), wert.Series[1].Colour);
}
