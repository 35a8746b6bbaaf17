// The trial balance of a small data set booked through the booking lines, read back from the
// written page and files and compared with figures worked out by hand.
#include "core/Datenstamm.h"
#include "fibu/SummenSaldenListe.h"
#include "fibu/tests/FibuGui.h"
#include "fibu/tests/HtmlZeilen.h"
#include "platform/afxbase/CodePage.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Books a few lines into a database, has the list written to a file and compares the decoded text
// with fixed figures. SetUp stores the company and the fiscal year; the chart and the bookings
// come from seite() or from the set-up of the derived CSV fixture, and the writers are then called
// with a period. A booking touches two accounts, so a wrong side shows in both lines and in the
// totals. The tests share the database, the private folder m_docs and the collected message boxes,
// which a test empties before it provokes a failure.
class SummenSalden : public FibuTablesTest
{
  protected:
    void SetUp() override
    {
        FibuTablesTest::SetUp();
        // The base set-up may skip or fail, but that ends its own function alone. Without this
        // check the code below would go on to write into a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        fibutest::datenstamm(databaseName(), "Prüf & Sohn", "Köln", "01.01.2024", "31.12.2024");
    }
    // The third argument is the kind the list groups by: 1 and 8 lead to class totals, 10 to the
    // debtors and 11 to the creditors.
    static void konto(const char* nummer, const char* name, int art) { fibutest::konto(nummer, name, art); }
    static void buchen(const char* konto, const char* gegen, double betrag, int sollHaben, const char* datum)
    {
        // A failed ASSERT leaves this helper, not the calling test: the test runs on without the
        // booking and is already marked as failed.
        ASSERT_NE(fibutest::buchen(konto, gegen, betrag, sollHaben, datum), 0u);
    }
    // The ledger of the page tests: every class, a debtor, a creditor and an unknown account.
    void seite()
    {
        konto("1000", "Kasse", 1);
        // With <, > and & in the name, a page that does not escape it would differ from the
        // expected line.
        konto("1200", "Bank <&>", 1);
        konto("1360", "Geldtransit", 1);
        konto("8400", "Erlöse", 8);
        konto("10001", "Kunde A", 10);
        konto("70001", "Lieferant B", 11);
        // A line credits its account and debits the counter account; with 1 the other way.
        buchen("8400", "1000", 100, 0, "01.01.2024");
        // Debits 1000 with 30. Together with 100 and 40 this makes its 170,00 in Soll; the credits
        // of 7 and 40 make 47,00, and 123,00 remains.
        buchen("1200", "1000", 30, 0, "10.02.2024");
        buchen("10001", "8400", 50, 1, "15.03.2024");
        buchen("70001", "1200", 20, 0, "20.03.2024");
        // 4711 gets no konto() call above. The booking is accepted all the same, and its debit
        // shows as a line without number and name.
        buchen("4711", "1000", 7, 1, "01.04.2024");
        // This line and the next cancel out on 1360, but one lies in April and the other on the
        // last day of the year. A period ending in June therefore holds the credit of 40 alone.
        buchen("1360", "1000", 40, 0, "02.04.2024");
        buchen("1360", "1000", 40, 1, "31.12.2024");
        // This booking and the next lie one day outside 2024, one at either end. If a bound
        // slipped by a day, 999 or 888 would enter the totals.
        buchen("1000", "8400", 999, 1, "01.01.2025");
        buchen("1000", "8400", 888, 1, "31.12.2023");
    }
    // Calls within a test share one file name, so a later page replaces the earlier one. The text
    // is converted from the Windows code page because the expected strings are compared as UTF-8.
    std::string seiteVon(const char* von, const char* bis)
    {
        const std::filesystem::path file = m_docs.dir() / "susa.htm";
        EXPECT_TRUE(WriteSummenSaldenListe(von, bis, CString(file.c_str())));
        return Cp1252ToUtf8(fibutest::lesen(file));
    }
    PrivateDocuments m_docs;
};
} // namespace

TEST_F(SummenSalden, ThePageListsClassesWithTheirTotalsAndTheFourGrandTotals)
{
    seite();
    const std::string html = seiteVon("01.01.2024", "31.12.2024");
    // Account lines alternate between plain and L:, and the alternation runs on past the class
    // totals: the unknown account, 1200, 8400 and 70001 carry the mark. Summe Gesamt includes the
    // unknown account, which Summe Sachkonten leaves out: 230 + 50 + 7 = 287 in Soll, 267 + 20 =
    // 287 in Haben.
    const std::vector<std::string> erwartet = {
        "Konto|Bezeichnung|Soll|Haben|Soll|Haben",
        "---",
        // Postings on an account missing from the chart come first and count as class 0.
        "L:||7,00||7,00|",
        "---",
        "Summe Klasse 0|7,00||7,00|",
        "---",
        "1000|Kasse|170,00|47,00|123,00|",
        "L:1200|Bank &lt;&amp;&gt;|20,00|30,00||10,00",
        // Equal debit and credit leave both balance cells empty.
        "1360|Geldtransit|40,00|40,00||",
        "---",
        "Summe Klasse 1|230,00|117,00|123,00|10,00",
        "---",
        "L:8400|Erlöse||150,00||150,00",
        "---",
        "Summe Klasse 8||150,00||150,00",
        "---",
        "10001|Kunde A|50,00||50,00|",
        "---",
        "Summe Debitoren|50,00||50,00|",
        "---",
        "L:70001|Lieferant B||20,00||20,00",
        "---",
        "Summe Kreditoren||20,00||20,00",
        "---",
        "Summe Sachkonten|230,00|267,00||37,00",
        "Summe Debitoren|50,00||50,00|",
        "Summe Kreditoren||20,00||20,00",
        "Summe Gesamt|287,00|287,00||",
    };
    EXPECT_EQ(fibutest::zeilen(html), erwartet);
    EXPECT_NE(html.find("<title>2024 Summen- und Saldenliste</title>"), std::string::npos);
    EXPECT_NE(html.find("Prüf &amp; Sohn, Köln"), std::string::npos);
    EXPECT_NE(html.find("Summen- und Saldenliste vom 01.01.2024 bis 31.12.2024"), std::string::npos);
}

TEST_F(SummenSalden, PeriodsAndDatesAsTyped)
{
    seite();
    struct Fall
    {
        const char* von;
        const char* bis;
        const char* titel;
        const char* ueberschrift;
        // Lines on the page. The full list has 28, and the period ending in June has as many,
        // because one booking in the period is enough for an account to be listed.
        size_t zeilen;
        const char* gesamt;
    };
    // The 2024 bookings up to 30 June add up to 247; with the 888 of 31.12.2023 that makes 1.135.
    // Reading to the end of December adds the last 40 and gives 1.175. The 999 of 2025 stays out
    // of both.
    const Fall faelle[] = {
        // A period without bookings: header, rule and the four empty grand totals.
        {"01.06.2030", "30.06.2030", "2030", "vom 01.06.2030 bis 30.06.2030", 6, "Summe Gesamt||||"},
        // The title takes the year of the end.
        {"01.07.2023", "30.06.2024", "2024", "vom 01.07.2023 bis 30.06.2024", 28,
         "Summe Gesamt|1.135,00|1.135,00||"},
        // A start that is no ten-character date reads from the first posting on; the heading
        // repeats the text as typed.
        {"1.1.<b>", "31.12.2024", "2024", "vom 1.1.&lt;b&gt; bis 31.12.2024", 28,
         "Summe Gesamt|1.175,00|1.175,00||"},
        // An empty end: no posting qualifies.
        {"01.01.2024", "", "0", "vom 01.01.2024 bis </b>", 6, "Summe Gesamt||||"},
    };
    for (const Fall& f : faelle)
    {
        const std::string html = seiteVon(f.von, f.bis);
        const std::vector<std::string> z = fibutest::zeilen(html);
        EXPECT_NE(html.find(std::string("<title>") + f.titel + " Summen- und Saldenliste</title>"),
                  std::string::npos)
            << f.von;
        EXPECT_NE(html.find(f.ueberschrift), std::string::npos) << f.von;
        // Stops here on a wrong count, since z.back() on an empty vector would be undefined.
        ASSERT_EQ(z.size(), f.zeilen) << f.von;
        EXPECT_EQ(z.back(), f.gesamt) << f.von;
    }
}

TEST_F(SummenSalden, GrandTotalsFromTheGroupedRowsEqualTheirOwnStatements)
{
    seite();
    // One cent gives the sums a fraction, so a total that lost its cents would not match: the
    // Sachkonten become 230.01 and 267.01.
    buchen("1000", "8400", 0.01, 1, "03.03.2024");
    SummenSaldenErgebnis e;
    ASSERT_TRUE(LoadSummenSalden(20240101, 20241231, e));
    struct Fall
    {
        const char* bedingung;
        const SummenSaldenSumme* summe;
    };
    // The condition goes in front of the date range, hence the trailing AND. The unknown account
    // has NULL as K.Art, so the three comparisons drop it and its 7.00 counts under the empty
    // condition alone.
    const Fall faelle[] = {{"K.Art<10 AND ", &e.sachkonten},
                           {"K.Art=10 AND ", &e.debitoren},
                           {"K.Art=11 AND ", &e.kreditoren},
                           {"", &e.gesamt}};
    for (const Fall& f : faelle)
    {
        // A stored row with SollHaben 0 counts as debit, the reverse of the helper's argument,
        // where 1 debits the account. IFNULL turns a sum over no rows into 0.
        const std::string sql =
            std::string("SELECT CONCAT(IFNULL(SUM(IF(!B.SollHaben,B.Betrag,0)),0),'|',"
                        "IFNULL(SUM(IF(B.SollHaben,B.Betrag,0)),0)) FROM buchung B LEFT JOIN "
                        "konto K ON B.Konto=K.Konto WHERE ") +
            f.bedingung + "B.Datum>=20240101 AND B.Datum<=20241231";
        // Both sides are compared as text with two decimals, so a difference of one cent fails.
        char text[80];
        std::snprintf(text, sizeof text, "%.2f|%.2f", f.summe->soll.value, f.summe->haben.value);
        std::string soll = value(sql);
        EXPECT_EQ(text, soll) << f.bedingung;
    }
}

TEST_F(SummenSalden, SumsPerAccountGiveTheLinesOfGroupingEveryPosting)
{
    seite();
    // A second posting on an account missing from the chart, and an account number the chart
    // holds twice in two classes.
    buchen("4712", "1000", 3, 0, "05.04.2024");
    // The join now finds two chart rows for 1360 and counts its postings once under kind 1 and
    // once under kind 2. SummenSaldenQuery has to reproduce that doubling.
    konto("1360", "Geldtransit alt", 2);
    // The trial balance as it was first written: every posting grouped by its joined account.
    auto jedeBuchung = [](long von, long bis) {
        // CONCAT with NULL gives NULL, and GROUP BY puts NULLs together, so 4711 and 4712 share
        // one line with 7 in Soll and 3 in Haben. The ORDER BY lets the two results be compared
        // line by line.
        return Format("SELECT SUM(IF(!B.SollHaben,B.Betrag,0)) AS Soll, SUM(IF(B.SollHaben,B.Betrag,0)) AS Haben, "
                      "K.Konto, K.Bezeichnung, K.Art FROM buchung B LEFT JOIN konto K ON B.Konto=K.Konto WHERE "
                      "B.Datum>=%ld AND B.Datum<=%ld GROUP BY CONCAT(K.Art,K.Konto) ORDER BY K.Art, K.Konto",
                      von, bis);
    };
    auto zeilen = [this](const std::string& sql) {
        std::vector<std::string> z;
        // A refused query returns its error text as the sole line, so a mismatch prints the
        // reason.
        if (mysql_real_query(connection(), sql.data(), sql.size()) != 0)
            return std::vector<std::string>{mysql_error(connection())};
        MYSQL_RES* res = mysql_store_result(connection());
        // The result may be null; the loop then ends at once, and mysql_free_result accepts null.
        while (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr)
        {
            std::string line;
            // NULL becomes ~ and so stays distinct from an empty text.
            for (unsigned i = 0; i < mysql_num_fields(res); ++i)
                line += std::string(row[i] ? row[i] : "~") + "|";
            z.push_back(line);
        }
        mysql_free_result(res);
        return z;
    };
    // A whole year, a single month, a span that takes in the neighbouring years, and a period
    // without bookings, where neither query may return a line.
    const std::pair<long, long> zeitraeume[] = {
        {20240101, 20241231}, {20240301, 20240331}, {20230101, 20251231}, {20300101, 20301231}};
    for (const auto& [von, bis] : zeitraeume)
    {
        const std::vector<std::string> erwartet = zeilen(jedeBuchung(von, bis));
        EXPECT_EQ(zeilen(SummenSaldenQuery(von, bis)), erwartet) << von << ".." << bis;
        if (von == 20240101)
        {
            // The unknown accounts together, 1000, 1200, 1360 in two kinds, 8400, 10001 and 70001.
            // Without this count, two queries failing with the same error would pass as equal.
            EXPECT_EQ(erwartet.size(), 8u) << "every kind of line is compared";
        }
    }
}

namespace
{
// Adds opening postings to the year's turnover, since the CSV lists treat the two differently.
// Tests on this fixture do not call seite(), whose bookings would add to the same accounts.
class SummenSaldenCsv : public SummenSalden
{
  protected:
    void SetUp() override
    {
        SummenSalden::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        konto("1000", "Kasse", 1);
        konto("1200", "Bank", 1);
        konto("1360", "Geldtransit", 1);
        konto("1400", "Forderungen", 1);
        konto("1600", "Verbindlichkeiten", 1);
        konto("8400", "Erlöse", 8);
        konto("9000", "Saldenvorträge", 9);
        konto("10001", "Kunde A", 10);
        konto("70001", "Lieferant B", 11);
        // Opening postings: a debtor, a creditor, and the bank with nothing else.
        buchen("10001", "9008", 500, 1, "01.01.2024");
        buchen("70001", "9009", 200, 0, "01.01.2024");
        // 9000 is in the chart, 9008 and 9009 are not; none of the three gets a line in the
        // expected lists.
        buchen("1200", "9000", 1000, 1, "01.01.2024");
        // Debits the debtor with 300 during the year. The expected figures of 1400 do not contain
        // it: they use the debtor's opening of 500 and the bookings on 1400 itself.
        buchen("8400", "10001", 300, 0, "10.02.2024");
        buchen("1000", "8400", 80, 1, "11.02.2024");
        buchen("1360", "1000", 40, 0, "12.02.2024");
        buchen("1360", "1000", 40, 1, "13.02.2024");
        buchen("1400", "8400", 250, 1, "15.03.2024");
        buchen("1600", "1000", 150, 0, "16.03.2024");
        buchen("4711", "1000", 5, 1, "17.03.2024");
        buchen("1000", "8400", 77, 1, "01.01.2025");
    }
    // Takes either CSV writer, as both have this signature. The expected true also holds for a
    // period without bookings: an empty list is no failure.
    std::string schreiben(bool (*writer)(const CString&, const CString&, const std::string&), const char* von,
                          const char* bis)
    {
        const std::filesystem::path file = m_docs.dir() / "out.csv";
        EXPECT_TRUE(writer(von, bis, file.string()));
        return fibutest::lesen(file);
    }
};
} // namespace

TEST_F(SummenSaldenCsv, TurnoverLinesAgainst1195)
{
    const std::string u = "Übernahme Jahresverkehrszahlen;31.12.2024\n";
    // Credit turnover comes first and is positive, debit turnover is negative. 1400 and 1600
    // appear as 1410 and 1610. For 1410 the debit of 250 less 500 is -250, and the turned sign
    // makes it 250,00. 1200 has no line, because its one booking is an opening posting.
    const std::string erwartet = "1000;1195;45,00;" + u +   // 40 + 5
                                 "1000;1195;-270,00;" + u + // 80 + 40 + 150
                                 "1360;1195;40,00;" + u +   // equal turnover cancels out
                                 "1360;1195;-40,00;" + u +  //
                                 "1410;1195;250,00;" + u +  // 250 less the debtors' 500 opening
                                 "1610;1195;-50,00;" + u +  // 150 less the creditors' 200 opening
                                 "8400;1195;630,00;" + u;
    const std::string bytes = schreiben(&WriteJahresverkehrszahlen, "01.01.2024", "31.12.2024");
    EXPECT_EQ(Cp1252ToUtf8(bytes), erwartet);
    // The literal is split after \xDC because the following b is itself a hex digit and would be
    // read as part of the escape.
    EXPECT_NE(bytes.find("\xDC"
                         "bernahme"),
              std::string::npos)
        << "Windows code page";
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    // A period without bookings: an empty file.
    EXPECT_EQ(schreiben(&WriteJahresverkehrszahlen, "01.01.2030", "31.12.2030"), "");
}

TEST_F(SummenSaldenCsv, OpeningTurnoverAndEndBalances)
{
    const std::string kopf = "Prüf & Sohn, Köln\n\nSummen- und Saldenliste vom 01.01.2024 bis 31.12.2024\n\n"
                             ";;Eröffnungsbilanzwerte;;Jahresverkehrszahlen;;Endbestand;;\n"
                             "Konto;Bezeichnung;Soll;Haben;Soll;Haben;Soll;Haben\n";
    // The parameter is the name field as it stands in the file, quotes included. Turnover is the
    // end balance less the opening, so Forderungen show 250 - 500 = -250, and the Summe line
    // counts that as negative: 270 + 40 - 250 = 60.
    auto erwartet = [&](const std::string& bank) {
        return kopf + "1000;Kasse;;;270,00;45,00;225,00;\n" +       //
               "1200;" + bank + ";1.000,00;;;;1.000,00;\n" +        // opening postings only
               "1360;Geldtransit;;;40,00;40,00;;\n" +               //
               "1400;Forderungen;500,00;;-250,00;;250,00;\n" +      //
               "1600;Verbindlichkeiten;;200,00;;-50,00;;150,00\n" + //
               "8400;Erlöse;;;;630,00;;630,00\n" + "Summe;;1.500,00;200,00;60,00;665,00;1.475,00;780,00\n";
    };
    const std::string bytes = schreiben(&WriteEbJvzEn, "01.01.2024", "31.12.2024");
    EXPECT_EQ(Cp1252ToUtf8(bytes), erwartet("Bank"));
    // Split for the same reason as above: f is a hex digit too.
    EXPECT_NE(bytes.find("Er\xF6"
                         "ffnungsbilanzwerte"),
              std::string::npos)
        << "Windows code page";

    // A name with ";" is quoted; every other line stays as it was.
    exec("UPDATE konto SET Bezeichnung='Bank; Giro' WHERE Konto='1200'");
    EXPECT_EQ(Cp1252ToUtf8(schreiben(&WriteEbJvzEn, "01.01.2024", "31.12.2024")), erwartet("\"Bank; Giro\""));

    // The heading names the period, so the comparison starts at the column line. Unlike the
    // turnover file, this one keeps its headings and a Summe line with blank amounts when there
    // are no bookings.
    const std::string leer = Cp1252ToUtf8(schreiben(&WriteEbJvzEn, "01.01.2030", "31.12.2030"));
    EXPECT_EQ(leer.substr(leer.find("Konto;Bezeichnung")),
              "Konto;Bezeichnung;Soll;Haben;Soll;Haben;Soll;Haben\n"
              "Summe;;;;;;;\n");
}

TEST_F(SummenSaldenCsv, AnUnwritableTargetLeavesNoHalfFile)
{
    // The target cannot be replaced (a folder with a file in it), and a target in a folder that
    // does not exist cannot even be begun: both are reported, and nothing is left beside them.
    const std::filesystem::path dir = m_docs.dir() / "ziel";
    const std::filesystem::path ordner = dir / "SummenUndSalden.csv";
    std::filesystem::create_directories(ordner);
    {
        // The block closes the file before the writers run, so its content can be read back
        // unchanged afterwards.
        std::ofstream alt(ordner / "alt.txt");
        alt << "alt\n";
    }
    const std::string fehlt = (dir / "fehlt" / "EB_JVZ_EN.csv").string();
    boxes.clear();
    EXPECT_FALSE(WriteJahresverkehrszahlen("01.01.2024", "31.12.2024", ordner.string()));
    EXPECT_FALSE(WriteEbJvzEn("01.01.2024", "31.12.2024", fehlt));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Die Datei " + ordner.string() + " konnte nicht geschrieben werden.");
    EXPECT_EQ(boxes[1], "Die Datei " + fehlt + " konnte nicht geschrieben werden.");
    EXPECT_EQ(fibutest::lesen(ordner / "alt.txt"), "alt\n");
    std::vector<std::string> namen;
    for (auto& e : std::filesystem::directory_iterator(dir))
        namen.push_back(e.path().filename().string());
    // The one entry is the folder made above. A leftover temporary file or a newly created folder
    // "fehlt" would be a second name.
    EXPECT_EQ(namen, std::vector<std::string>{"SummenUndSalden.csv"});
}

TEST_F(SummenSaldenCsv, BookingsThatCannotBeReadWriteNoFile)
{
    // Without the accounts' kind the server refuses the query.
    exec("ALTER TABLE konto RENAME COLUMN Art TO ArtAlt");
    using Writer = bool (*)(const CString&, const CString&, const std::string&);
    const struct
    {
        const char* name;
        Writer writer;
    } cases[] = {{"Jahresverkehrszahlen", &WriteJahresverkehrszahlen}, {"EbJvzEn", &WriteEbJvzEn}};
    for (const auto& c : cases)
    {
        const std::filesystem::path file = m_docs.dir() / "out.csv";
        boxes.clear();
        // A failed read must return false with one message, whereas a period without bookings
        // succeeds.
        EXPECT_FALSE(c.writer("01.01.2024", "31.12.2024", file.string())) << c.name;
        EXPECT_EQ(boxes,
                  std::vector<std::string>{
                      "Die Buchungen konnten nicht gelesen werden; es wurde keine Liste erstellt."})
            << c.name;
        // Both writers aim at the same name, so this is checked after each call, before the next
        // one could hide a leftover.
        EXPECT_FALSE(std::filesystem::exists(file)) << c.name;
    }
}

TEST_F(SummenSalden, AnUnwritableReportFolderIsReportedInGerman)
{
    // A file where the folder should be: nothing can be made below it.
    const std::filesystem::path dir = m_docs.dir() / "zu";
    {
        // Creates "zu" as an ordinary file, closed at the end of the block.
        std::ofstream datei(dir);
    }
    boxes.clear();
    const std::string file = (dir / "SummenSaldenListe.htm").string();
    EXPECT_FALSE(WriteSummenSaldenListe("01.01.2024", "31.12.2024", CString(file.c_str())));
    ASSERT_EQ(boxes.size(), 1u);
    // The page writer has a wording of its own, different from the message of the CSV writers.
    EXPECT_EQ(boxes[0], "Die Berichtsdatei \"" + file + "\" konnte nicht angelegt werden.");
}
