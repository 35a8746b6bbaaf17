// The profit and loss statement and the interest calculation on a small data set booked
// through the booking lines, read back from the written pages.
#include "core/Datenstamm.h"
#include "fibu/GewinnVerlust.h"
#include "fibu/tests/FibuGui.h"
#include "fibu/tests/HtmlZeilen.h"
#include "platform/afxbase/CodePage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace
{
// Each test creates accounts, books amounts against account 1000, lets WriteGewinnVerlust or
// WriteZinsberechnung write a page into the folder of m_docs and compares its table rows, reduced
// to plain text by fibutest::zeilen, with expected rows. SetUp registers the data set with the
// fiscal year 2024, and the interest periods close at its end. The interest test also takes that
// year away at its end and expects a message instead of a page.
class Berichte : public FibuTablesTest
{
  protected:
    void SetUp() override
    {
        FibuTablesTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before the data set is registered.
        if (IsSkipped() || HasFatalFailure())
            return;
        fibutest::datenstamm(databaseName(), "Prüf GmbH", "Köln", "01.01.2024", "31.12.2024");
    }
    static void konto(const char* nummer, const char* name, int art) { fibutest::konto(nummer, name, art); }
    // A line of side 0 credits its account, 1 debits it; the counter account is the cash box.
    static void buchen(const char* konto, double betrag, int sollHaben, const char* datum)
    {
        // ASSERT_NE returns only from this helper; a failed booking marks the test as failed, but
        // the test body runs on.
        ASSERT_NE(fibutest::buchen(konto, "1000", betrag, sollHaben, datum), 0u);
    }
    // The page's bytes are converted from Windows-1252 to UTF-8, otherwise names such as "Erlöse"
    // would not equal the UTF-8 literals of the tests.
    std::string lesen(const std::filesystem::path& file) { return Cp1252ToUtf8(fibutest::lesen(file)); }
    PrivateDocuments m_docs;
};
} // namespace

TEST_F(Berichte, ProfitAndLossListsClassesTwoToFourAndEight)
{
    konto("1000", "Kasse", 1);
    konto("2000", "Außerordentlich", 2);
    konto("4400", "Miete <b>", 4);
    konto("8100", "Erlöse 2", 8);
    konto("8400", "Erlöse", 8);
    // These classes are booked with 11 each inside 2024, so a wrongly included one would show up
    // as an extra row and also in the sums.
    for (auto [nummer, art] : {std::pair{"5000", 5}, {"6000", 6}, {"7000", 7}, {"9000", 9}})
        konto(nummer, "Nie", art);
    // The bookings on 01.01. and 31.12.2024 lie on the bounds and must count; those on 31.12.2023
    // and 01.01.2025 lie one day outside and must not.
    buchen("8400", 500, 0, "01.01.2024");
    buchen("4400", 200, 1, "31.12.2024");
    buchen("8100", 30, 1, "15.06.2024"); // a revenue account with a debit balance
    buchen("2000", 70, 1, "01.01.2024");
    for (const char* k : {"5000", "6000", "7000", "9000"})
        buchen(k, 11, 1, "01.02.2024");
    buchen("8400", 999, 0, "31.12.2023");
    buchen("4400", 999, 1, "01.01.2025");
    buchen("8400", 50, 0, "01.03.2026");
    buchen("4400", 50, 1, "02.03.2026");

    struct Fall
    {
        const char* von;
        const char* bis;
        std::vector<std::string> zeilen;
    };
    const std::string kopf = "Konto|Bezeichnung|Soll|Haben";
    // For 2024 the debits are 70 + 200 + 30 = 300 and the credits 500, which leaves a profit of
    // 200,00. Account 8100 stays in the debit column with its 30 instead of lowering the revenue.
    // For 2025 only the 999 debit remains, so the last row changes to a loss with a positive
    // amount.
    const Fall faelle[] = {
        {"01.01.2024",
         "31.12.2024",
         {kopf, "---", "L:2000|Außerordentlich|70,00|0,00", "4400|Miete &lt;b&gt;|200,00|0,00",
          "L:8100|Erlöse 2|30,00|0,00", "8400|Erlöse|0,00|500,00", "---", "Summen|300,00|500,00", "---",
          "Gewinn||200,00"}},
        {"01.01.2025",
         "31.12.2025",
         {kopf, "---", "L:4400|Miete &lt;b&gt;|999,00|0,00", "---", "Summen|999,00|0,00", "---",
          "Verlust||999,00"}},
        // Equal totals: a profit of 0,00.
        {"01.01.2026",
         "31.12.2026",
         {kopf, "---", "L:4400|Miete &lt;b&gt;|50,00|0,00", "8400|Erlöse|0,00|50,00", "---",
          "Summen|50,00|50,00", "---", "Gewinn||0,00"}},
        // An empty end: no account rows.
        {"01.01.2024", "", {kopf, "---", "---", "Summen|0,00|0,00", "---", "Gewinn||0,00"}},
    };
    for (const Fall& f : faelle)
    {
        const std::filesystem::path file = m_docs.dir() / "guv.htm";
        ASSERT_TRUE(WriteGewinnVerlust(f.von, f.bis, CString(file.c_str())));
        const std::string html = lesen(file);
        EXPECT_EQ(fibutest::zeilen(html), f.zeilen) << f.von;
        EXPECT_NE(html.find(std::string("Gewinn- und Verlustrechnung vom ") + f.von + " bis " + f.bis),
                  std::string::npos);
    }
    // With a period across two years the title carries the year of the end date, here 2024 for
    // 01.07.2023 to 30.06.2024.
    const std::filesystem::path file = m_docs.dir() / "guv.htm";
    ASSERT_TRUE(WriteGewinnVerlust("01.07.2023", "30.06.2024", CString(file.c_str())));
    EXPECT_NE(lesen(file).find("<title>2024 Gewinn- und Verlustrechnung</title>"), std::string::npos);
}

TEST_F(Berichte, InterestOnTheDailyBalancesActualOver360)
{
    konto("1800", "Darlehen", 1);
    const char* tz = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer that getenv returned;
    // afterwards tz only tells whether the variable was set at all.
    const std::string altTz = tz ? tz : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    struct Fall
    {
        std::vector<std::tuple<double, int, const char*>> buchungen;
        std::vector<std::string> zeilen;
    };
    const std::string kopf = "Zeitraum|Betrag";
    // Interest is balance * rate * days / 360. From 01.07. to 31.12. there are 183 days, so 1000
    // at 3,6 % gives 18,30. With 400 credited on 01.10. it is 92 days on 1000 (9,20) and 91 days
    // on 600 (5,46). In the March case, counting 30 days instead of 31 would give 3,00 instead of
    // 3,10.
    const Fall faelle[] = {
        {{{1000, 1, "01.07.2024"}}, {kopf, "---", "01.07.2024 bis 31.12.2024|18,30", "---", "Summe|18,30"}},
        // Credit postings lower the balance.
        {{{1000, 1, "01.07.2024"}, {400, 0, "01.10.2024"}},
         {kopf, "---", "01.07.2024 bis 01.10.2024|9,20", "01.10.2024 bis 31.12.2024|5,46", "---",
          "Summe|14,66"}},
        // March has its 31 days also across the change to summer time.
        {{{1000, 1, "01.03.2024"}, {500, 1, "01.04.2024"}},
         {kopf, "---", "01.03.2024 bis 01.04.2024|3,10", "01.04.2024 bis 31.12.2024|41,10", "---",
          "Summe|44,20"}},
        // No bookings: no period rows and an empty sum.
        {{}, {kopf, "---", "---", "Summe|"}},
    };
    for (const Fall& f : faelle)
    {
        // Both tables are emptied so that the balances of one case do not run into the next; the
        // account itself stays.
        exec("DELETE FROM buchung");
        exec("DELETE FROM buchungszeile");
        for (const auto& [betrag, seite, datum] : f.buchungen)
            buchen("1800", betrag, seite, datum);
        const std::filesystem::path file = m_docs.dir() / "zins.htm";
        ASSERT_TRUE(WriteZinsberechnung("1800", "3,6", CString(file.c_str())));
        const std::string html = lesen(file);
        EXPECT_EQ(fibutest::zeilen(html), f.zeilen);
        EXPECT_NE(html.find("Konto: 1800 Darlehen, Zinssatz: 3,60 %"), std::string::npos);
    }
    // The account text is a value, never part of the statement.
    const std::filesystem::path file = m_docs.dir() / "zins.htm";
    ASSERT_TRUE(WriteZinsberechnung("1800' OR '1'='1", "3,6", CString(file.c_str())));
    EXPECT_EQ(fibutest::zeilen(lesen(file)).back(), "Summe|");
    if (tz)
        setenv("TZ", altTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    // Without a fiscal year: the message and no page.
    exec("UPDATE freedatabaselist SET WirtschaftsjahrBis='0000-00-00'");
    // Messages collected so far are dropped, so the count below covers this one call.
    boxes.clear();
    std::vector<CString> fragments;
    EXPECT_FALSE(ZinsberechnungHtml("1800", "3,6", fragments));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "Bitte geben Sie zunächst im Datenstamm an,\nwann das Wirtschaftsjahr beginnt und endet.");
}
