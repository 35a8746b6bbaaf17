// Shop bills: the look-ups, the numbers, the line walk, the sums, and the printout read back
// word by word (bill and order form, rates by year, page breaks, the terms of business).
#include "ShopDb.h"

#include "core/Global.h"
#include "family/kvimmoass/records/Geschaeftsbedingungen.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "testsupport/TempPath.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace
{
// Fixture for the bill tests. bill() writes a bill and its lines straight into the test database,
// print() loads one by its number and renders it, and the remaining helpers read the PDF back
// through command line tools and PdfProbe. Coordinates are PDF points counted from the bottom of
// the page, so a larger y is higher up: the title stands near 560 and the totals near 218.
class ShopBill : public ShopDbTest
{
  protected:
    // A bill of the user with these lines (name, quantity, price, entry) in this order.
    unsigned bill(unsigned user, const std::string& number, const CDatum& date,
                  std::initializer_list<std::tuple<std::string, double, double, unsigned>> lines,
                  const std::string& anschrift = "Muster GmbH\vHauptstraße 1\v10115 Berlin")
    {
        // The bill goes in first because its lines need its ID. The EXPECTs record a failed insert
        // but don't stop the helper, so a test may get 0 back. The parts of both address blocks
        // are separated by vertical tabs, the form in which the printout has to cope with them.
        CThingBill b;
        b.IDThingWKUser = user;
        b.BillNo = number;
        b.Datum = date;
        b.Anschrift = anschrift;
        b.LAnschrift = "Lager Nord\vIndustrieweg 5\v20095 Hamburg";
        const unsigned id = b.QuickInsert(false);
        EXPECT_NE(id, 0u);
        for (const auto& [name, menge, preis, thing] : lines)
        {
            // The order of these inserts is the order in which NextLine and the printout are
            // expected to bring the lines.
            CThingBillPos p;
            p.IDThingBill = id;
            p.IDThing = thing;
            p.Name = name;
            p.Menge = menge;
            p.Preis = preis;
            p.ME = "Stk.";
            EXPECT_NE(p.QuickInsert(false), 0u);
        }
        return id;
    }
    // The printout of the bill, written to a file; its path.
    std::string print(const std::string& number, bool order = false, const std::string& intro = "")
    {
        // IsOrder and IntroText are set after the look-up, on the object that prints. The suffix
        // keeps the two forms of one bill in separate files: number 1A2B3C4E gives
        // Rechnung_1A2B3C4E for the bill and Rechnung_1A2B3C4E_A for the order form.
        CThingBill b;
        EXPECT_NE(b.FindByBillNo(number), 0);
        b.IsOrder = order;
        b.IntroText = intro;
        EXPECT_TRUE(b.MakePdfFile(("Rechnung_" + number + (order ? "_A" : "")).c_str(), false));
        return b.GetFileName();
    }
    static int pages(const std::string& file)
    {
        // Error output is dropped, so a missing or broken file yields no "Pages:" line and the
        // result is 0. A wrong file thus fails the caller's comparison instead of throwing from
        // stoi, which runs on matched digits alone.
        const std::string info = kvtest::runCommand("pdfinfo '" + file + "' 2>/dev/null");
        std::smatch m;
        return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : 0;
    }
    static std::string firstPage(const std::string& file)
    {
        // Plain text of page 1 without positions, for phrases of several words and for checks that
        // something is absent. Questions of place go through PdfWords instead.
        return kvtest::runCommand("pdftotext -f 1 -l 1 '" + file + "' - 2>/dev/null");
    }
    static std::vector<kvtest::PdfWord> wordsAt(const std::vector<kvtest::PdfWord>& words, double y)
    {
        // Collects the words of one printed row. The tolerance of 2.5 points absorbs differences
        // between fonts but stays well under the line spacing of 12: for y = 500 a word at 502
        // belongs to the row, one at 512 doesn't. Words keep the order in which PdfWords gave
        // them.
        std::vector<kvtest::PdfWord> row;
        for (const auto& w : words)
            if (std::abs(w.yMin - y) < 2.5)
                row.push_back(w);
        return row;
    }
    static std::string joined(const std::vector<kvtest::PdfWord>& words)
    {
        // Single blanks replace the gaps between columns, so "1", "2", "Zange" and "20,00" become
        // "1 2 Zange 20,00". An empty row gives an empty text, which is how a test checks that
        // nothing is printed at a height.
        std::string out;
        for (const auto& w : words)
            out += (out.empty() ? "" : " ") + w.text;
        return out;
    }
};

TEST_F(ShopBill, LookUpsByUserAndNumber)
{
    // Numbers and dates rise together, and user 8 owns the highest number. The expected 00000009
    // for user 7 therefore shows that the look-up keeps to the one user.
    bill(7, "00000005", CDatum(20240105), {});
    bill(7, "00000009", CDatum(20240109), {});
    bill(8, "00000010", CDatum(20240110), {});
    CThingBill b;
    EXPECT_EQ(b.GetLastBillNo(7), "00000009");
    EXPECT_EQ(b.GetLastBillNo(99), "");
    // Asking for the last number loads no bill into the object, so its ID is still 0 after both
    // calls.
    EXPECT_EQ(b.ID, 0u);
    ASSERT_NE(b.FindByBillNo("00000005"), 0);
    EXPECT_EQ(b.BillNo, "00000005");
    // A failed look-up after a successful one has to clear the object. Otherwise a caller that
    // ignores the result would go on with bill 00000005.
    EXPECT_EQ(b.FindByBillNo(""), 0);
    EXPECT_EQ(b.ID, 0u);
    EXPECT_EQ(b.BillNo, "");
    // Texts that come close to a stored number or would change the query if pasted into it: one
    // far beyond the column's width, one with a quote, and two with LIKE wildcards, of which
    // "0000000%" would match 00000005 as a pattern. The last is built with an explicit length of 9
    // so that its trailing zero byte is kept.
    const std::string hostile[] = {std::string(10000, '0'), "0000000' OR '1'='1", "%", "0000000%",
                                   std::string("00000005\0", 9)};
    for (const std::string& number : hostile)
    {
        EXPECT_EQ(b.FindByBillNo(number), 0) << number.size();
        EXPECT_EQ(b.ID, 0u);
    }
    // No look-up may raise a message box. The streamed boxes.front() is evaluated only when the
    // check fails, so it isn't called on an empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(ShopBill, NewNumbersAreEightHexDigitsThatNoBillCarries)
{
    bill(7, "00000005", CDatum(20240105), {});
    CThingBill b;
    for (int i = 0; i < 20; ++i)
    {
        // Drawing a number stores nothing, which is why the table still holds one bill at the end
        // of the test.
        const std::string number = b.NewBillNo();
        EXPECT_TRUE(std::regex_match(number, std::regex("[0-9A-F]{8}"))) << number;
        EXPECT_EQ(count("thingbill WHERE BillNo='" + number + "'"), 0);
    }
    // The database itself refuses a second bill under a number.
    CThingBill twin;
    // QuickInsert reports the refused duplicate with 0, and the row count proves that nothing was
    // written.
    twin.BillNo = "00000005";
    EXPECT_EQ(twin.QuickInsert(false), 0u);
    EXPECT_EQ(count("thingbill"), 1);
}

TEST_F(ShopBill, AnOlderTableWithTwoBillsUnderOneNumberKeepsBothAndNamesThem)
{
    // The table as it was before bill numbers were unique.
    exec("ALTER TABLE thingbill DROP INDEX billno_unique");
    // These inserts work only because the unique index was dropped just before. Another bill lies
    // between the two that share a number, so the pair isn't adjacent in ID order.
    const unsigned first = bill(7, "0000ABCD", CDatum(20240105), {{"Schraube", 2, 1.5, 0}});
    bill(7, "00000009", CDatum(20240106), {});
    const unsigned second = bill(8, "0000ABCD", CDatum(20240107), {{"Mutter", 1, 3, 0}});
    const std::string before = rows("thingbill") + rows("thingbillpos");
    // Exists(1) tries to bring the table up to date. It has to succeed although the unique key
    // can't be added yet, and the comparison of both tables before and after shows that no row was
    // altered or removed to make room for it.
    ASSERT_EQ(CThingBill().Exists(1), 1);
    EXPECT_EQ(rows("thingbill") + rows("thingbillpos"), before);
    // Exactly one box is expected. It names both IDs of the shared number, in ascending order, and
    // leaves out the bill 00000009, which is alone under its number.
    EXPECT_EQ(boxes, (std::vector<std::string>{Format(
                         "In der Tabelle thingbill haben mehrere Einträge denselben Schlüssel. Damit nichts "
                         "verloren geht, bleibt die Tabelle ohne eindeutigen Schlüssel, bis diese Einträge "
                         "bereinigt sind:\nBillNo \"0000ABCD\", ID %u\nBillNo \"0000ABCD\", ID %u",
                         first, second)}));
    // Once the user has given one of them another number the key comes.
    exec("UPDATE thingbill SET BillNo='0000ABCE' WHERE ID=" + std::to_string(second));
    // The earlier message is cleared first, so that an empty list afterwards means the second run
    // raised none.
    boxes.clear();
    ASSERT_EQ(CThingBill().Exists(1), 1);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    // The refused insert proves that the key is back in force. The count stays at the three bills
    // written above.
    CThingBill twin;
    twin.BillNo = "00000009";
    EXPECT_EQ(twin.QuickInsert(false), 0u);
    EXPECT_EQ(count("thingbill"), 3);
}

TEST_F(ShopBill, LinesComeOneByOneAndEachBillCountsItsOwn)
{
    const unsigned a =
        bill(7, "0000000A", CDatum(20240105), {{"a1", 1, 1, 0}, {"a2", 1, 1, 0}, {"a3", 1, 1, 0}});
    const unsigned b =
        bill(7, "0000000B", CDatum(20240105), {{"b1", 1, 1, 0}, {"b2", 1, 1, 0}, {"b3", 1, 1, 0}});
    // Five calls on a bill of three lines give 1, 2, 3, then 0 for the end, then 1 again: the 0
    // also resets the walk, so the same object can go through its lines a second time. The "-"
    // marks the call that returned no line.
    CThingBill first;
    first.Seek(int(a));
    std::vector<int> numbers;
    std::string names;
    for (int i = 0; i < 5; ++i)
    {
        numbers.push_back(first.NextLine());
        names += numbers.back() ? first.m_Pos.Name : "-";
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(names, "a1a2a3-a1");
    // Two objects walk different bills in turns. The place in the walk has to belong to the
    // object; a counter shared between them would mix up the numbers or skip lines.
    CThingBill one;
    one.Seek(int(a));
    CThingBill two;
    two.Seek(int(b));
    std::string turns;
    for (int i = 0; i < 3; ++i)
    {
        turns += std::to_string(one.NextLine()) + one.m_Pos.Name + " ";
        turns += std::to_string(two.NextLine()) + two.m_Pos.Name + " ";
    }
    EXPECT_EQ(turns, "1a1 1b1 2a2 2b2 3a3 3b3 ");
}

TEST_F(ShopBill, SupplierCodesOfTheLinesEntry)
{
    // The two codes are joined by one blank even when the second is empty, hence "X12 " with a
    // blank at its end. An entry without shop data and a line without an entry (ID 0) both give an
    // empty text.
    const unsigned both = article("Zange", 10, 100, "X12", "");
    const unsigned two = article("Axt", 10, 100, "A", "B");
    const unsigned bare = entry("Ohne Shopdaten");
    const std::pair<unsigned, const char*> cases[] = {{both, "X12 "}, {two, "A B"}, {bare, ""}, {0, ""}};
    for (auto [thing, codes] : cases)
    {
        CThingBillPos p;
        p.IDThing = thing;
        EXPECT_EQ(p.GetSupplierCodes(), codes) << thing;
    }
}

TEST_F(ShopBill, SumsAtTheRateOfTheBillsYear)
{
    // Both bills come to 2 * 10 + 4.11 = 24.11 net, shipping included in the taxed sum, and differ
    // only in their date. The older one is dated on the last day of the German 16% rate, which
    // became 19% with 2007. VAT is thus 4.5809 for the first and 3.8576 for the second.
    const unsigned now =
        bill(7, "0000000C", CDatum(20240105), {{"Zange", 2, 10, 0}, {"Versandkosten", 1, 4.11, 0}});
    const unsigned old =
        bill(7, "0000000D", CDatum(20061231), {{"Zange", 2, 10, 0}, {"Versandkosten", 1, 4.11, 0}});
    CThingBill b;
    b.Seek(int(now));
    EXPECT_NEAR(b.GetNet().value, 24.11, 1e-9);
    EXPECT_NEAR(b.GetVAT().value, 24.11 * 0.19, 1e-9);
    EXPECT_NEAR(b.GetGross().value, 24.11 * 1.19, 1e-9);
    // The same object moves on to the other bill, so sums or a rate kept from the first would show
    // here.
    b.Seek(int(old));
    EXPECT_NEAR(b.GetVAT().value, 24.11 * 0.16, 1e-9);
    EXPECT_NEAR(b.GetGross().value, 24.11 * 1.16, 1e-9);
}

TEST_F(ShopBill, TheBillPrintsItsTitleColumnsLinesAndTotals)
{
    CGlobal().Set("THINGS Shop Bearbeiter", std::string("KV"));
    bill(7, "1A2B3C4D", CDatum(20240105),
         {{"Zange", 2, 10, 0}, {"Axt", 1, 5, 0}, {"Versandkosten", 1, 4.11, 0}});
    const std::string file = print("1A2B3C4D", false, "Vielen Dank für Ihren Einkauf.");
    ASSERT_FALSE(file.empty());
    // The words with their positions serve the checks of layout; the plain text read further down
    // serves the phrases.
    const auto words = kvtest::PdfWords(file, 1);
    const auto* title = kvtest::FindWord(words, "Rechnung");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->yMin, 560, 5);
    EXPECT_NEAR(title->xMin, 75, 1);
    EXPECT_EQ(joined(wordsAt(words, title->yMin)), "Rechnung 1A2B3C4D 05.01.2024");
    const auto* position = kvtest::FindWord(words, "Position");
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(joined(wordsAt(words, position->yMin)), "Position Menge Bezeichnung Preis €");
    // Position, quantity, name, line total, from two lines under the titles down; the
    // shipping line last with its price.
    double y = position->yMin - 12;
    const char* const expected[] = {"1 2 Zange 20,00", "2 1 Axt 5,00", "3 1 Versandkosten 4,11"};
    for (const char* line : expected)
    {
        y -= 12;
        EXPECT_EQ(joined(wordsAt(words, y)), line);
    }
    // After the loop y stands on the last line, so this asks for the row below it: nothing may
    // follow the shipping line.
    EXPECT_EQ(joined(wordsAt(words, y - 12)), "");
    const auto* gesamt = kvtest::FindWord(words, "Gesamt");
    ASSERT_NE(gesamt, nullptr);
    EXPECT_NEAR(gesamt->yMin, 218, 3);
    // The sum is 20 + 5 + 4.11 = 29.11. Its 19% are 5.5309, printed as 5,53, and the gross of
    // 34.6409 is printed as 34,64. The rows hang 12 and 36 points under "Gesamt".
    EXPECT_EQ(joined(wordsAt(words, gesamt->yMin)), "Gesamt 29,11");
    EXPECT_EQ(joined(wordsAt(words, gesamt->yMin - 12)), "MwSt. 19% 5,53");
    EXPECT_EQ(joined(wordsAt(words, gesamt->yMin - 36)), "Gesamtbetrag 34,64");
    const std::string text = firstPage(file);
    EXPECT_NE(text.find("Bearbeiter:"), std::string::npos);
    EXPECT_NE(text.find("KV"), std::string::npos);
    EXPECT_NE(text.find("Vielen Dank für Ihren Einkauf."), std::string::npos);
    EXPECT_NE(
        text.find("Wir lieferten Ihnen zu unseren beigefügten allgemeinen Geschäfts- und Lieferbedingungen:"),
        std::string::npos);
    // The address block, stored with vertical tabs, prints line under line.
    const auto* firm = kvtest::FindWord(words, "Muster");
    const auto* town = kvtest::FindWord(words, "Berlin");
    ASSERT_NE(firm, nullptr);
    ASSERT_NE(town, nullptr);
    EXPECT_NEAR(firm->yMin, 690, 3);
    EXPECT_NEAR(firm->xMin, 75, 1);
    // The town is the third line of the block, so it should stand about two line heights under the
    // firm. The height of a word is only near the real line spacing, hence the wide tolerance of 8
    // points.
    EXPECT_NEAR(town->yMin, firm->yMin - 2 * (firm->yMax - firm->yMin), 8);
    EXPECT_EQ(text.find('\v'), std::string::npos);
    EXPECT_EQ(joined(wordsAt(words, firm->yMin)), "Muster GmbH");
}

TEST_F(ShopBill, TheOrderFormShowsCodesAndNoPricesNorShipping)
{
    // The supplier's address is entered with CR LF between its lines, unlike the vertical tabs of
    // the bill's own blocks; the order form has to print both kinds.
    CGlobal firma;
    firma.Set("THINGS Shop Lieferantenanschrift",
              std::string("Grosshandel AG\r\nPostweg 9\r\n80331 München"));
    firma.Set("THINGS Shop Kundennummer", std::string("4711"));
    // The codes come from the shop entry, so the bill line has to carry its ID. The other printout
    // tests leave that at 0.
    const unsigned zange = article("Zange", 10, 100, "X12", "Z9");
    bill(7, "1A2B3C4E", CDatum(20240105), {{"Zange", 2, 10, zange}, {"Versandkosten", 1, 4.11, 0}});
    const std::string file = print("1A2B3C4E", true);
    const auto words = kvtest::PdfWords(file, 1);
    const std::string text = firstPage(file);
    const auto* title = kvtest::FindWord(words, "Auftrag");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(joined(wordsAt(words, title->yMin)), "Auftrag 1A2B3C4E Kundennr: 4711 05.01.2024");
    const auto* code = kvtest::FindWord(words, "Artikelnr.");
    ASSERT_NE(code, nullptr);
    // The first line stands 24 points under the titles, as on the bill, but begins with both
    // supplier codes and ends with the name.
    EXPECT_EQ(joined(wordsAt(words, code->yMin - 24)), "X12 Z9 2 Zange");
    // The bill has a shipping line and a line total of 2 * 10 = 20,00. Their absence shows that
    // the order form left them out, not that there was nothing to print.
    EXPECT_EQ(text.find("Versandkosten"), std::string::npos);
    EXPECT_EQ(text.find("Gesamt"), std::string::npos);
    EXPECT_EQ(text.find("20,00"), std::string::npos);
    EXPECT_NE(text.find("Wir bedanken uns im Voraus für eine reibungslose Auftragsabwicklung."),
              std::string::npos);
    EXPECT_NE(text.find("Lieferanschrift:"), std::string::npos);
    // On the order form the supplier takes the address place at height 690 that the customer has
    // on the bill. The delivery address "Lager Nord", set by bill(), starts in the right half at x
    // = 375.
    const auto* supplier = kvtest::FindWord(words, "Grosshandel");
    ASSERT_NE(supplier, nullptr);
    EXPECT_NEAR(supplier->yMin, 690, 3);
    EXPECT_NE(kvtest::FindWord(words, "München"), nullptr);
    const auto* store = kvtest::FindWord(words, "Lager");
    ASSERT_NE(store, nullptr);
    EXPECT_NEAR(store->xMin, 375, 1);
}

TEST_F(ShopBill, RatesByYearAndAZeroShippingCostWithoutAmount)
{
    // A shipping line with price 0 adds nothing to the sum, so the VAT is 16% of 100.
    bill(7, "20060001", CDatum(20060630), {{"Zange", 1, 100, 0}, {"Versandkosten", 1, 0, 0}});
    const std::string file = print("20060001");
    const auto words = kvtest::PdfWords(file, 1);
    const auto* mwst = kvtest::FindWord(words, "MwSt.");
    ASSERT_NE(mwst, nullptr);
    EXPECT_EQ(joined(wordsAt(words, mwst->yMin)), "MwSt. 16% 16,00");
    const auto* shipping = kvtest::FindWord(words, "Versandkosten");
    ASSERT_NE(shipping, nullptr);
    // The row keeps its position 2 and quantity 1 but ends without an amount, not with 0,00.
    EXPECT_EQ(joined(wordsAt(words, shipping->yMin)), "2 1 Versandkosten");
}

TEST_F(ShopBill, ManyLinesRunOntoANextPageWithTheTotalsAfterTheLast)
{
    // bill() takes a list written out in the source, so the 45 lines are inserted here in a loop.
    CThingBill b;
    b.IDThingWKUser = 7;
    b.BillNo = "4545AAAA";
    b.Datum = CDatum(20240105);
    const unsigned id = b.QuickInsert(false);
    for (int i = 1; i <= 45; ++i)
    {
        CThingBillPos p;
        p.IDThingBill = id;
        p.Name = "Artikel" + std::to_string(i);
        p.Menge = 1;
        p.Preis = 1;
        p.QuickInsert(false);
    }
    const std::string file = print("4545AAAA");
    // Two pages of lines, then the terms of business.
    const auto first = kvtest::PdfWords(file, 1);
    const auto second = kvtest::PdfWords(file, 2);
    // The totals belong after the last line and may not appear on a page that is continued.
    EXPECT_EQ(kvtest::FindWord(first, "Gesamt"), nullptr);
    const auto* last = kvtest::FindWord(second, "Artikel45");
    const auto* gesamt = kvtest::FindWord(second, "Gesamt");
    ASSERT_NE(last, nullptr);
    ASSERT_NE(gesamt, nullptr);
    EXPECT_GT(last->yMin, gesamt->yMin + 12);
    EXPECT_EQ(joined(wordsAt(second, gesamt->yMin)), "Gesamt 45,00");
    // Every line above the totals' rule, none lost, the titles repeated.
    double lowest = 1000;
    int lines = 0;
    for (const auto* page : {&first, &second})
        for (const auto& w : *page)
            if (w.text.rfind("Artikel", 0) == 0)
            {
                ++lines;
                lowest = std::min(lowest, w.yMin);
            }
    EXPECT_EQ(lines, 45);
    EXPECT_GT(lowest, 236);
    EXPECT_NE(kvtest::FindWord(second, "Position"), nullptr);
    // The column titles come again on the second page, the title of the bill doesn't.
    EXPECT_EQ(kvtest::FindWord(second, "Rechnung"), nullptr);
    EXPECT_EQ(pages(file), 2 + 1);
}

TEST_F(ShopBill, TheTermsOfBusinessFollowWithTheirHeadingCentred)
{
    bill(7, "AGB00001", CDatum(20240105), {{"Zange", 1, 10, 0}});
    const std::string file = print("AGB00001");
    ASSERT_GE(pages(file), 2);
    const auto words = kvtest::PdfWords(file, 2);
    const auto* first = kvtest::FindWord(words, "ALLGEMEINE");
    const auto* last = kvtest::FindWord(words, "LIEFERBEDINGUNGEN");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // The text area runs from x = 75 to 545, so its middle is 310. The heading's middle is taken
    // from the left edge of its first word and the right edge of its last.
    EXPECT_NEAR((first->xMin + last->xMax) / 2, (75 + 545) / 2.0, 2);
    std::string text;
    for (int page = 2; page <= pages(file); ++page)
        text += kvtest::runCommand("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                   " '" + file + "' - 2>/dev/null");
    // The clauses are read with the printing class's own reader. That way a changed terms file
    // shows up as a wrong clause count before the printout is searched for the numbers.
    const auto clauses = CGeschaeftsbedingungenPDF::ReadClauses(CGeschaeftsbedingungenPDF::ClausesFile());
    ASSERT_EQ(clauses.size(), 13u);
    for (int n = 1; n <= 13; ++n)
        EXPECT_NE(text.find(std::to_string(n) + ". "), std::string::npos) << n;
    EXPECT_NE(text.find("Schlussbestimmungen"), std::string::npos);
}

TEST_F(ShopBill, MissingTermsPrintTheHeadingAndTheNotice)
{
    // An empty folder stands in for the resources, so the terms can't be found. The variable is
    // set for the printing alone and removed right after it, because it would otherwise hold for
    // later tests in the same process.
    const std::string folder = kvtest::uniqueTempDir("shop-resources").string();
    std::filesystem::create_directories(folder);
    setenv("KV_RESOURCES", folder.c_str(), 1);
    bill(7, "AGB00002", CDatum(20240105), {{"Zange", 1, 10, 0}});
    const std::string file = print("AGB00002");
    unsetenv("KV_RESOURCES");
    const std::string text = kvtest::runCommand("pdftotext -f 2 -l 2 '" + file + "' - 2>/dev/null");
    EXPECT_NE(text.find("ALLGEMEINE GESCHÄFTS UND LIEFERBEDINGUNGEN"), std::string::npos);
    EXPECT_NE(text.find("Die Geschäftsbedingungen sind nicht hinterlegt."), std::string::npos);
    // The notice takes the place of the clauses on page 2; the bill itself is printed as usual.
    EXPECT_EQ(pages(file), 2);
}

TEST_F(ShopBill, TheLetterPaperLiesUnderTheBillAndTheTerms)
{
    CGlobal().Set("STAMMDATEN Briefpapier",
                  std::string(KV_SOURCE_DIR) + "/resources/testpictures/quadrants.jpg");
    bill(7, "PAPIER01", CDatum(20240105), {{"Zange", 1, 10, 0}});
    const std::string file = print("PAPIER01");
    ASSERT_EQ(pages(file), 2);
    for (int page = 1; page <= 2; ++page)
    {
        // Two points near the left edge, at opposite ends of the page height, have to show
        // different colours of the test picture. This proves that it fills the page the right way
        // up, on the terms as well as on the bill.
        const kvtest::PdfPicture picture(file, page);
        EXPECT_TRUE(kvtest::Near(picture.at(30, 820), 255, 0, 0)) << page;
        EXPECT_TRUE(kvtest::Near(picture.at(30, 20), 0, 0, 255)) << page;
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(ShopBill, AMissingOrUnreadableLetterPaperPrintsPlainWithOneLogLine)
{
    const std::string folder = kvtest::uniqueTempDir("shop-letter").string();
    const std::string notAPicture = folder + "/briefpapier.jpg";
    std::ofstream(notAPicture) << "kein Bild";
    // The first path leads to no file, the second to a file that exists but holds text instead of
    // a picture.
    const std::string papers[] = {"/nicht/vorhanden/briefpapier.jpg", notAPicture};
    int n = 0;
    for (const std::string& paper : papers)
    {
        SCOPED_TRACE(paper);
        // Cleared on each pass, so that the single message counted below belongs to this paper.
        boxes.clear();
        CGlobal().Set("STAMMDATEN Briefpapier", paper);
        // Bill numbers are unique in the table, so the passes use BRIEF001 and BRIEF002.
        const std::string number = "BRIEF00" + std::to_string(++n);
        bill(7, number, CDatum(20240105), {{"Zange", 1, 10, 0}});
        const std::string file = print(number);
        ASSERT_FALSE(file.empty());
        EXPECT_NE(firstPage(file).find("Rechnung " + number), std::string::npos);
        EXPECT_GE(pages(file), 2);
        // One message is expected although the printout has at least two pages that would use the
        // paper. The ASSERT also guards the access to boxes[0].
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(paper), std::string::npos);
    }
    std::filesystem::remove_all(folder);
}
} // namespace
