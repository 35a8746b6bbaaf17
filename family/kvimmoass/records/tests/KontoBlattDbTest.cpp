// The account sheets of an account: the HTML page of several accounts and the PDF document.
#include "core/Datenstamm.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/records/tests/FibuDb.h"
#include "platform/pdf/tests/PdfProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Seeds one company and three accounts with their postings, and gives the tests helpers to read a
// page back and see the order of its receipts. Names and texts carry markup characters and
// umlauts, so the HTML tests can check escaping and the PDF tests can check that the same text
// appears unescaped.
class KontoBlatt : public FibuDbTest
{
  protected:
    void SetUp() override
    {
        FibuDbTest::SetUp();
        // A skip or fatal failure in the base set-up returns from that function alone, so this one
        // has to stop by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CKonto().Exists(1), 1);
        ASSERT_EQ(CBuchung().Exists(1), 1);
        ASSERT_EQ(CDatenstamm().Exists(1), 1);
        exec("INSERT INTO freedatabaselist (DatabaseName,CompanyName,City,Closed) VALUES ('" +
             databaseName() + "','Müller & <Söhne>','Köln',0)");
        exec("INSERT INTO konto (Konto,Bezeichnung) VALUES ('1200','Bank <Haupt>'),"
             "('4400','Material & \"Zubehör\"'),('8400','Erlöse 19 %')");
        // The bank: debited 119,00 and 100,00 (and 0,00), credited 30,50.
        exec("INSERT INTO buchung (Konto,Gegenkonto,SollHaben,Betrag,Datum,Periode,Belegnr,Text) VALUES "
             "('1200','4400',0,100.00,'2026-02-10',2,'B&1','Einkauf <script>x()</script>'),"
             "('1200','8400',0,119.00,'2026-01-05',1,'R-7','Verkauf \"groß\"'),"
             "('1200','4400',1,30.50,'2026-03-01',3,'B2','Rückgabe'),"
             "('1200','9999',0,0.00,'2026-03-15',3,'N0','Nullbuchung'),"
             "('4400','1200',1,100.00,'2026-02-10',2,'B&1','Einkauf'),"
             "('8400','1200',1,119.00,'2026-01-05',1,'R-7','Verkauf')");
    }
    // Reads the raw bytes, so line ends reach the comparison unchanged. A file that cannot be
    // opened gives an empty string.
    static std::string read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The receipt numbers in the order the text shows them.
    static std::string order(const std::string& text, const std::vector<std::string>& belege)
    {
        // Pairs each receipt with the position of its first occurrence and sorts by that. A
        // receipt that is not found drops out, so a missing row shows up as a shorter string.
        std::vector<std::pair<size_t, std::string>> found;
        for (const std::string& b : belege)
            if (size_t pos = text.find(b); pos != std::string::npos)
                found.emplace_back(pos, b);
        std::sort(found.begin(), found.end());
        std::string out;
        for (auto& [pos, b] : found)
            out += (out.empty() ? "" : " ") + b;
        return out;
    }

    PrivateDocuments m_docs;
};
} // namespace

TEST_F(KontoBlatt, HtmlPageHoldsOneEscapedSheetPerAccount)
{
    const CString file((m_docs.dir() / "Konten.htm").c_str());
    CKonto konto;
    EXPECT_EQ(konto.WriteHtmlKontobeleg(), 0) << "no page without its head";
    // The header call returns the file name on success and an empty string on failure. It has to
    // come before the sheets, and the footer ends the page.
    ASSERT_EQ(konto.WriteHtmlHeader(file), file);
    ASSERT_NE(konto.FindKonto("1200"), 0u);
    EXPECT_EQ(konto.WriteHtmlKontobeleg(), 1);
    // The same record moves on to the next account while the page stays open, so both sheets land
    // in one file.
    ASSERT_NE(konto.FindKonto("4400"), 0u);
    EXPECT_EQ(konto.WriteHtmlKontobeleg(), 1);
    EXPECT_EQ(konto.WriteHtmlFooter(), 1);
    EXPECT_EQ(konto.WriteHtmlKontobeleg(), 0) << "the page is closed";
    EXPECT_TRUE(boxes.empty());

    const std::string html = read(file.str());
    // Account 4400 has one credit of 100,00 and no debit, hence its balance of -100,00.
    const char* const expected[] = {
        "<title>korvane - Kontoauszug</title>",
        "Müller &amp; &lt;Söhne&gt;, Köln",
        "Konto: 1200 Bank &lt;Haupt&gt;",
        "Einkauf &lt;script&gt;x()&lt;/script&gt;",
        "Material &amp; &quot;Zubehör&quot;",
        "Verkauf &quot;groß&quot;",
        "B&amp;1",
        "<small>05.01.2026</small>",
        "<small>Erlöse 19 %</small>",
        // Balance, debit and credit of the bank over all periods.
        "<b>188,50</b></small></td><td align=\"right\"><small><b>219,00</b></small></td><td "
        "align=\"right\"><small>"
        "<b>30,50</b>",
        "Konto: 4400 Material &amp; &quot;Zubehör&quot;",
        "<b>-100,00</b>",
        "Nullbuchung",
        "</body>\n</html>\n",
    };
    for (const char* text : expected)
        EXPECT_NE(html.find(text), std::string::npos) << text;
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_EQ(html.find("<Haupt>"), std::string::npos);
    EXPECT_EQ(order(html, {"R-7", "B&amp;1", "B2", "N0"}), "R-7 B&amp;1 B2 N0") << "by date";
}

TEST_F(KontoBlatt, SheetFollowsThePeriodRangeAndTheSortColumn)
{
    struct Case
    {
        const char* name;
        int von, bis;
        // An unknown sort name falls back to the order by date. Sorting by credit puts the three
        // rows with no credit first, in the order they were booked, and B2 with 30,50 last.
        const char* sortierung;
        const char* belege;
        const char* summen; // balance debit credit
    } cases[] = {
        {"whole year by date", 1, 12, "Datum", "R-7 B&amp;1 B2 N0", "188,50 219,00 30,50"},
        {"periods 2 to 3", 2, 3, "Datum", "B&amp;1 B2 N0", "69,50 100,00 30,50"},
        {"by receipt", 1, 12, "Belegnr", "B&amp;1 B2 N0 R-7", "188,50 219,00 30,50"},
        {"by credit, ties as booked", 1, 12, "haben", "B&amp;1 R-7 N0 B2", "188,50 219,00 30,50"},
        {"a name that is no column", 1, 12, "Datum; DROP TABLE konto", "R-7 B&amp;1 B2 N0",
         "188,50 219,00 30,50"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CString file((m_docs.dir() / ("Konto" + std::to_string(++n) + ".htm")).c_str());
        CKonto konto;
        // Range and sort column are set before the account is looked up and must survive
        // FindKonto. Periods 2 to 3 drop the January posting, so the balance is 100,00 - 30,50 =
        // 69,50.
        konto.m_nPeriodeVon = c.von;
        konto.m_nPeriodeBis = c.bis;
        konto.m_strSortierung = c.sortierung;
        ASSERT_EQ(konto.WriteHtmlHeader(file), file);
        ASSERT_NE(konto.FindKonto("1200"), 0u);
        ASSERT_EQ(konto.WriteHtmlKontobeleg(), 1);
        ASSERT_EQ(konto.WriteHtmlFooter(), 1);
        const std::string html = read(file.str());
        EXPECT_EQ(order(html, {"R-7", "B&amp;1", "B2", "N0"}), c.belege);
        std::string summen;
        // Starts at the last rule on the page and collects each bold text after it; 3 is the
        // length of the opening tag. Without a rule the search ends at once and the sums stay
        // empty.
        for (size_t pos = html.rfind("<hr"); (pos = html.find("<b>", pos)) != std::string::npos; pos += 3)
            summen += (summen.empty() ? "" : " ") + html.substr(pos + 3, html.find("</b>", pos) - pos - 3);
        EXPECT_EQ(summen, c.summen);
    }
    // The sort name that carries a second statement must leave the three accounts in place.
    EXPECT_EQ(value("SELECT COUNT(*) FROM konto"), "3");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(KontoBlatt, HtmlFileThatCannotBeWrittenIsReportedOnce)
{
    CKonto konto;
    // The folder "fehlt" is not created by the test, so the file has no place to go.
    const CString file((m_docs.dir() / "fehlt" / "Konten.htm").c_str());
    EXPECT_EQ(konto.WriteHtmlHeader(file), CString());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("konnte nicht angelegt werden"), std::string::npos) << boxes[0];
    ASSERT_NE(konto.FindKonto("1200"), 0u);
    // After the failed header, sheet and footer return 0 without a further message, so the user is
    // told once.
    EXPECT_EQ(konto.WriteHtmlKontobeleg(), 0);
    EXPECT_EQ(konto.WriteHtmlFooter(), 0);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(KontoBlatt, PdfShowsTheRowsAndSumsOfTheChosenPeriods)
{
    struct Case
    {
        const char* name;
        int von, bis;
        // The PDF shows the text as stored, without HTML escapes. The line with "Perioden" appears
        // for a part of the year and is absent for periods 1 to 12.
        std::vector<const char*> shown;
        std::vector<const char*> absent;
    } cases[] = {
        {"whole year",
         1,
         12,
         {"Müller & <Söhne>, Köln", "Konto: 1200 Bank <Haupt>", "05.01.2026", "Verkauf \"groß\"", "119,00",
          "Einkauf <script>x()</script>", "B&1", "30,50", "Saldo", "188,50", "219,00", "Nullbuchung"},
         {"Perioden"}},
        {"periods 2 to 3",
         2,
         3,
         {"Perioden 2 bis 3", "10.02.2026", "69,50", "100,00", "30,50"},
         {"05.01.2026", "119,00"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CKonto konto;
        ASSERT_NE(konto.FindKonto("1200"), 0u);
        // Here the range is set after FindKonto, so it is taken into account when the document is
        // made and not when the account is loaded.
        konto.m_nPeriodeVon = c.von;
        konto.m_nPeriodeBis = c.bis;
        ASSERT_TRUE(konto.NewMakePdfFile("Konto1200", false));
        const std::string text = kvtest::PdfText(konto.GetFileName());
        for (const char* shown : c.shown)
            EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
        for (const char* absent : c.absent)
            EXPECT_EQ(text.find(absent), std::string::npos) << absent;
        EXPECT_EQ(fs::path(konto.GetFileName()).filename(), "Konto1200.pdf");
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(KontoBlatt, PdfAmountsEndAtTheirColumnAndLongSheetsGoOnOverPages)
{
    // The receipts run from L100 to L179 and are dated after the seeded postings, so L179 is the
    // last row. They add 80,00 to the credit, which makes 110,50.
    for (int i = 0; i < 80; ++i)
        exec("INSERT INTO buchung (Konto,Gegenkonto,SollHaben,Betrag,Datum,Periode,Belegnr,Text) VALUES "
             "('1200','4400',1,1.00,'2026-04-01',4,'L" +
             std::to_string(100 + i) + "','Gebühr')");
    CKonto konto;
    ASSERT_NE(konto.FindKonto("1200"), 0u);
    ASSERT_TRUE(konto.NewMakePdfFile("Konto1200", false));
    const std::string file = konto.GetFileName();

    const auto first = kvtest::PdfWords(file, 1);
    const auto* soll = kvtest::FindWord(first, "119,00");
    const auto* haben = kvtest::FindWord(first, "30,50");
    // Both pointers are read below, so a missing word has to end the test here.
    ASSERT_TRUE(soll && haben);
    // The right edge is measured in points from the page's left side: the margin of 75 plus the
    // column's offset, with 1 point of tolerance.
    EXPECT_NEAR(soll->xMax, 75 + 410, 1) << "debit right-aligned in its column";
    EXPECT_NEAR(haben->xMax, 75 + 470, 1) << "credit right-aligned in its column";

    const auto second = kvtest::PdfWords(file, 2);
    EXPECT_NE(kvtest::FindWord(second, "Beleg-Nr."), nullptr) << "the next page repeats the column titles";
    EXPECT_NE(kvtest::FindWord(second, "L179"), nullptr);
    EXPECT_NE(kvtest::FindWord(second, "Saldo"), nullptr);
    EXPECT_NE(kvtest::FindWord(second, "108,50"), nullptr) << "219,00 - 110,50";
    // The sums stand after the last row and are not repeated on each page.
    EXPECT_EQ(kvtest::FindWord(first, "Saldo"), nullptr);
}

TEST_F(KontoBlatt, PdfOfAFreshRecordHoldsEveryBookedAccountOnPagesOfItsOwn)
{
    exec("INSERT INTO konto (Konto,Bezeichnung) VALUES ('0800','Kapital ohne Buchung')");
    CKonto konto;
    // No account was looked up first, so the document covers the accounts with postings, in order
    // of number.
    ASSERT_TRUE(konto.NewMakePdfFile("Kontoauszug", false));
    const std::string file = konto.GetFileName();
    const char* const seiten[] = {"1200", "4400", "8400"};
    for (int page = 1; page <= 3; ++page)
    {
        const auto words = kvtest::PdfWords(file, page);
        // Takes the word after each "Konto:" on the page. Comparing with a list of one also
        // catches a second account on the same page. The bound i + 1 keeps the access inside the
        // list when "Konto:" is the last word.
        std::vector<std::string> headings;
        for (size_t i = 0; i + 1 < words.size(); ++i)
            if (words[i].text == "Konto:")
                headings.push_back(words[i + 1].text);
        EXPECT_EQ(headings, std::vector<std::string>{seiten[page - 1]}) << "page " << page;
    }
    // 0800 would sort first, so a sheet for it would also shift the pages checked above.
    EXPECT_TRUE(kvtest::PdfWords(file, 4).empty()) << "the account without postings has no sheet";
    EXPECT_TRUE(konto.Konto.IsEmpty()) << "the record is left as fresh as it came";
}
