// The statement lines' look-ups: which line an amount, a date, a collective order or a number
// finds, and how a link to a booking line names the personal account.
#include "core/Table.h"
#include "core/tests/StatementRows.h"
#include "fibu/BankImport.h"
#include "fibu/Bankkonto.h"
#include "fibu/tests/FibuGui.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
class Bankkonto : public FibuTablesTest
{
  protected:
    void SetUp() override
    {
        FibuTablesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CBankkonto().Exists(1), 1);
    }
    // A line of account 1200; the date as typed.
    static unsigned zeile(double nummer, double betrag, const char* datum, const char* name = "Meier",
                          const char* konto = "1200")
    {
        CBankkonto b;
        b.Fibukonto = konto;
        b.Nummer = nummer;
        b.Betrag = betrag;
        b.Datum = CString(datum);
        b.Name = name;
        return b.QuickInsert();
    }
    static void leeren()
    {
        CBankkonto b;
        b.Execute("DELETE FROM " + std::string(b.GetFullTableName()));
    }
};
} // namespace

TEST_F(Bankkonto, AnAmountIsFoundOnTheDayOrAloneWithinEightDaysBeforeAndThirtyTwoAfter)
{
    struct Line
    {
        double nummer;
        const char* datum;
    };
    struct Case
    {
        const char* name;
        std::vector<Line> lines;
        const char* datum;
        int found;          // index of the line found, -1 none
        const char* sqlHas; // the statement that found several, "" none
    };
    const Case cases[] = {
        {"twice on the day, though the window alone would be ambiguous too",
         {{1, "15.03.2026"}, {2, "15.03.2026"}, {3, "17.03.2026"}},
         "15.03.2026",
         -1,
         "Datum=20260315 "},
        {"once on the day beside one in the window",
         {{1, "17.03.2026"}, {2, "15.03.2026"}},
         "15.03.2026",
         1,
         ""},
        {"9 days before", {{1, "06.03.2026"}}, "15.03.2026", -1, ""},
        {"8 days before", {{1, "07.03.2026"}}, "15.03.2026", 0, ""},
        {"32 days after", {{1, "16.04.2026"}}, "15.03.2026", 0, ""},
        {"33 days after", {{1, "17.04.2026"}}, "15.03.2026", -1, ""},
        {"two in the window: the query that reached the later one",
         {{1, "17.03.2026"}, {2, "04.04.2026"}},
         "15.03.2026",
         -1,
         "Datum>=20260307 AND Datum<=20260404 "},
        {"an item split off a collective order", {{4.01, "15.03.2026"}}, "15.03.2026", -1, ""},
        {"an unset date", {{1, "15.03.2026"}}, "", -1, ""},
    };
    for (const Case& c : cases)
    {
        leeren();
        std::vector<unsigned> ids;
        for (const Line& l : c.lines)
            ids.push_back(zeile(l.nummer, -50.5, l.datum));
        zeile(9, -50.5, "15.03.2026", "other account", "1210");
        zeile(8, -50.4, "15.03.2026", "other amount");
        CBankkonto b;
        std::string sql;
        const UINT id = b.GetByBetragDatum("1200", -50.5, CDatum(CString(c.datum)), sql);
        EXPECT_EQ(id, c.found < 0 ? 0u : ids[size_t(c.found)]) << c.name;
        if (c.found >= 0)
        {
            EXPECT_EQ(b.ID, id) << c.name << ": the line is loaded";
        }
        if (*c.sqlHas)
        {
            EXPECT_NE(sql.find(c.sqlHas), std::string::npos) << c.name << ": " << sql;
        }
        else
        {
            EXPECT_EQ(sql, "") << c.name;
        }
    }
}

TEST_F(Bankkonto, CollectiveOrdersCounterAccountsAndNumbers)
{
    CBankkonto split;
    split.Fibukonto = "1200";
    split.Nummer = 7;
    split.BetragOrig = 300;
    split.AnzahlPosten = 3;
    split.Erstellungsdatum = CString("01.03.2026");
    const unsigned splitId = split.QuickInsert();
    split.Nummer = 7.01;
    split.QuickInsert();
    const unsigned a = zeile(1, 20, "10.03.2026", "70001 Meier");
    zeile(2, 20, "10.03.2026", "Schulz");
    const unsigned c = zeile(3, 20, "11.03.2026");
    CBankkonto k;
    EXPECT_EQ(k.GetBySammelauftrag("1200", 300, CDatum(CString("01.03.2026")), 3), splitId);
    EXPECT_EQ(k.GetBySammelauftrag("1200", 300, CDatum(CString("01.03.2026")), 2), 0u);
    EXPECT_EQ(k.GetBySammelauftrag("1210", 300, CDatum(CString("01.03.2026")), 3), 0u);

    // The counter account decides between two lines of the day; without one both are candidates.
    CBankkonto gegen;
    ASSERT_TRUE(gegen.Seek(int(a)));
    gegen.FibuGegenkonto = "70001";
    gegen.QuickUpdate();
    std::string sql;
    EXPECT_EQ(k.GetByGegenkontoBetragDatum("1200", "70001", 20, CDatum(CString("10.03.2026")), sql), a);
    EXPECT_EQ(sql, "");
    EXPECT_EQ(k.GetByGegenkontoBetragDatum("1200", "70009", 20, CDatum(CString("10.03.2026")), sql), 0u);
    EXPECT_NE(sql.find("Betrag=20.00 AND Datum=20260310 ORDER BY Nummer "), std::string::npos) << sql;
    sql.clear();
    EXPECT_EQ(k.GetByGegenkontoBetragDatum("1200", "70009", 20, CDatum(CString("11.03.2026")), sql), c);
    EXPECT_EQ(sql, "");

    EXPECT_EQ(k.GetMaxNummer("1200"), 7);
    EXPECT_EQ(k.GetMaxNummer("1210"), 0);
    EXPECT_EQ(k.GetByNummer("1200", 2), 2);
    EXPECT_EQ(k.GetByNummer("1200", 5), 0);
    // A typed account is text in the statement, never part of it.
    EXPECT_EQ(k.GetMaxNummer("1200' OR '1'='1"), 0);
}

TEST_F(Bankkonto, LinkingABookingOnAPersonalAccountNamesItInFrontOfTheCounterparty)
{
    struct Case
    {
        const char* name;
        const char* konto;
        const char* expectName;
        const char* expectGegen;
    };
    const Case cases[] = {
        {"70001 Meier", "70002", "70002 Meier", "70002"}, {"Meier", "70002", "70002 Meier", "70002"},
        {"1234", "70002", "70002 1234", "70002"},         {"", "70002", "70002 ", "70002"},
        {"70001 Meier", "8400", "70001 Meier", ""},       {"70001 Meier", "60002", "70001 Meier", ""},
    };
    for (const Case& c : cases)
    {
        const unsigned id = zeile(1, 20, "10.03.2026", c.name);
        CBuchungszeile buchung;
        buchung.Konto = c.konto;
        buchung.Gegenkonto = "1200";
        buchung.Betrag = 20;
        buchung.Datum = CString("10.03.2026");
        const unsigned idZeile = buchung.QuickInsert();
        CBankkonto b;
        ASSERT_TRUE(b.Seek(int(id)));
        EXPECT_EQ(b.LinkBuchungszeile(idZeile), TRUE);
        ASSERT_TRUE(buchung.Seek(int(idZeile)));
        EXPECT_EQ(buchung.IDBankkonto, int(id)) << c.name;
        ASSERT_TRUE(b.Seek(int(id)));
        EXPECT_EQ(b.Name, c.expectName) << c.name << " / " << c.konto;
        EXPECT_EQ(b.FibuGegenkonto, c.expectGegen) << c.name << " / " << c.konto;
    }
    // Linking again replaces the prefix instead of adding a second one.
    const unsigned id = zeile(1, 20, "10.03.2026", "Meier");
    for (const char* konto : {"70002", "70003"})
    {
        CBuchungszeile buchung;
        buchung.Konto = konto;
        const unsigned idZeile = buchung.QuickInsert();
        CBankkonto b;
        ASSERT_TRUE(b.Seek(int(id)));
        b.LinkBuchungszeile(idZeile);
    }
    CBankkonto b;
    ASSERT_TRUE(b.Seek(int(id)));
    EXPECT_EQ(b.Name, "70003 Meier");
}

TEST_F(Bankkonto, RenewingTheBookingIDsOfADayFollowsTheStatementOrder)
{
    ASSERT_EQ(CBuchungszeile().Exists(1), 1);
    const unsigned erste = zeile(1, -10, "03.03.2026");
    const unsigned zweite = zeile(2, -20, "03.03.2026");
    const unsigned andererTag = zeile(3, -30, "04.03.2026");
    // Booked against the statement order: the second line first.
    auto buchen = [](unsigned bank, double betrag, const char* datum) {
        CBuchungszeile z;
        z.Konto = "4400";
        z.Gegenkonto = "1200";
        z.SollHaben = 1;
        z.Betrag = betrag;
        z.Datum = CString(datum);
        z.Periode = 3;
        z.Text = "Bank";
        z.IDBankkonto = int(bank);
        return CBuchung().AddBuchung(z, 0, true);
    };
    const unsigned zweiteZeile = buchen(zweite, 20, "03.03.2026");
    const unsigned andereZeile = buchen(andererTag, 30, "04.03.2026");
    const unsigned ersteZeile = buchen(erste, 10, "03.03.2026");
    ASSERT_NE(ersteZeile, 0u);
    ASSERT_LT(zweiteZeile, ersteZeile);

    CBankkonto b;
    ASSERT_TRUE(b.Seek(int(zweite)));
    b.RenewBuchungIDs();

    CBuchungszeile z;
    auto lines = [&] {
        std::string all;
        MYSQL_RES* res = z.Query(("SELECT CONCAT_WS('|',ID,IDBankkonto,Betrag) FROM " +
                                  std::string(z.GetFullTableName()) + " ORDER BY ID")
                                     .c_str());
        while (MYSQL_ROW row = z.FetchRow(res))
            all += std::string(all.empty() ? "" : ";") + row[0];
        z.FreeResult(res);
        return all;
    };
    const std::string nachher = lines();
    // The other day keeps its line; the day's lines come after it in statement order.
    const unsigned n = ersteZeile + 1;
    EXPECT_EQ(nachher, std::to_string(andereZeile) + "|" + std::to_string(andererTag) + "|30.00;" +
                           std::to_string(n) + "|" + std::to_string(erste) + "|10.00;" +
                           std::to_string(n + 1) + "|" + std::to_string(zweite) + "|20.00");
    // Every posting moved with its line and none was left behind.
    CBuchung p;
    auto postings = [&](const std::string& where) {
        MYSQL_RES* res =
            p.Query(("SELECT GROUP_CONCAT(CONCAT_WS('|',Konto,SollHaben,Betrag) ORDER BY ID) FROM " +
                     std::string(p.GetFullTableName()) + " WHERE " + where)
                        .c_str());
        MYSQL_ROW row = p.FetchRow(res);
        std::string v = row && row[0] ? row[0] : "";
        p.FreeResult(res);
        return v;
    };
    EXPECT_EQ(postings("IDParent=" + std::to_string(n)), "4400|0|10.00,1200|1|10.00");
    EXPECT_EQ(postings("IDParent=" + std::to_string(n + 1)), "4400|0|20.00,1200|1|20.00");
    EXPECT_EQ(postings("IDParent NOT IN (SELECT ID FROM " + std::string(z.GetFullTableName()) + ")"), "");
}

// Another desk removes a line of the statement line while this desk renews the statement
// line's bookings: it holds the line's row, as everyone who deletes a line takes it first, and
// deletes the line before its postings, as the removal of the debtor bookings does. The renewal
// waits for that row and leaves the line to the other desk: neither is ended as a deadlock's
// victim, the line goes with its postings and the statement line's other line is booked anew.
TEST_F(Bankkonto, RenewingAStatementLineWaitsForADeskThatDeletesOneOfItsLines)
{
    ASSERT_EQ(CBuchungszeile().Exists(1), 1);
    const unsigned bank = zeile(1, -30, "03.03.2026");
    auto buchen = [bank](double betrag) {
        CBuchungszeile z;
        z.Konto = "4400";
        z.Gegenkonto = "1200";
        z.SollHaben = 1;
        z.Betrag = betrag;
        z.Datum = CString("03.03.2026");
        z.Periode = 3;
        z.Text = "Bank";
        z.IDBankkonto = int(bank);
        return CBuchung().AddBuchung(z, 0, true);
    };
    const unsigned bleibt = buchen(10);
    const unsigned weg = buchen(20);
    ASSERT_NE(weg, 0u);
    MYSQL* andere = kvtest::connectTestServer(databaseName());
    ASSERT_NE(andere, nullptr);
    const std::string idWeg = std::to_string(weg);
    ASSERT_EQ(mysql_query(andere, "START TRANSACTION"), 0);
    EXPECT_EQ(kvtest::statementColumn(andere,
                                      "SELECT ID FROM buchungszeile WHERE ID=" + idWeg + " FOR UPDATE", "ID"),
              idWeg);
    // The renewal waits for a row: the server's transaction table says so. The server serves
    // it from a cache that it renews only when the last read was a tenth of a second ago.
    const std::string wartet = "SELECT COUNT(*) AS n FROM information_schema.INNODB_TRX WHERE "
                               "trx_mysql_thread_id=" +
                               std::to_string(mysql_thread_id(connection())) + " AND trx_state='LOCK WAIT'";
    std::string zeileGeloescht, buchungenGeloescht;
    std::thread andererPlatz([&] {
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (kvtest::statementColumn(andere, wartet, "n") != "1" && std::chrono::steady_clock::now() < bis)
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        zeileGeloescht = mysql_query(andere, ("DELETE FROM buchungszeile WHERE ID=" + idWeg).c_str()) == 0
                             ? "ok"
                             : mysql_error(andere);
        buchungenGeloescht = mysql_query(andere, ("DELETE FROM buchung WHERE IDParent=" + idWeg).c_str()) == 0
                                 ? "ok"
                                 : mysql_error(andere);
        mysql_query(andere, "COMMIT");
    });
    const bool erneuert = CBuchung().RenewID(bank);
    andererPlatz.join();
    mysql_close(andere);
    EXPECT_EQ(zeileGeloescht, "ok");
    EXPECT_EQ(buchungenGeloescht, "ok");
    EXPECT_TRUE(erneuert);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    // Only the line that stayed is left, under a new ID, with its two postings.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('|',ID>" + idWeg +
                    ",Betrag,(SELECT COUNT(*) FROM buchung B WHERE B.IDParent=Z.ID))) FROM buchungszeile Z"),
              "1|10.00|2");
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchung WHERE IDParent NOT IN (SELECT ID FROM buchungszeile)"),
              "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchungszeile WHERE ID=" + std::to_string(bleibt)), "0");
}

// The statement lines (main database) and the booking lines (data set) on two connections of
// their own, as they may be: linking writes one row in each, and a failure after the first
// write leaves both as they were.
TEST_F(Bankkonto, LinkingLinesToBookingsWritesBothDatabasesOrNeither)
{
    MYSQL* zweite = kvtest::connectTestServer(databaseName());
    ASSERT_NE(zweite, nullptr);
    CDatenbank datenstamm;
    datenstamm.m_strName = databaseName();
    ASSERT_EQ(datenstamm.OpenDatabase(zweite), 1);
    SetFibuDatabasePointer(&datenstamm);
    struct Fall
    {
        const char* name;
        const char* trigger; // refuses the write that comes after the first one
    } const faelle[] = {
        {"the statement line's name is refused", "BEFORE UPDATE ON bankkonto"},
        {"renumbering the booking lines is refused", "BEFORE INSERT ON buchungszeile"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        leeren();
        exec("DELETE FROM buchungszeile");
        CBankkonto b;
        b.Fibukonto = "1200";
        b.Nummer = 1;
        b.Betrag = 20;
        b.Datum = CString("10.03.2026");
        b.Name = "Meier";
        b.FibuGegenkonto = "70002";
        const unsigned id = b.QuickInsert();
        ASSERT_NE(id, 0u);
        CBuchungszeile buchung;
        buchung.Konto = "70002";
        buchung.Gegenkonto = "1200";
        buchung.Betrag = 20;
        buchung.Datum = CString("10.03.2026");
        ASSERT_NE(buchung.QuickInsert(), 0u);
        const auto beide = [this] {
            return value("SELECT GROUP_CONCAT(CONCAT_WS('|', ID, Name, FibuGegenkonto)) FROM bankkonto") +
                   " / " + value("SELECT GROUP_CONCAT(CONCAT_WS('|', ID, IDBankkonto)) FROM buchungszeile");
        };
        const std::string vorher = beide();
        exec(std::string("CREATE TRIGGER gesperrt ") + f.trigger +
             " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'");
        EXPECT_EQ(ZuordnenBankzeilen("1200", 20260301, 20260331), -1);
        exec("DROP TRIGGER gesperrt");
        EXPECT_EQ(beide(), vorher);

        EXPECT_EQ(ZuordnenBankzeilen("1200", 20260301, 20260331), 1) << "without the refusal";
        EXPECT_EQ(value("SELECT Name FROM bankkonto"), "70002 Meier");
        EXPECT_EQ(value("SELECT COUNT(*) FROM buchungszeile WHERE IDBankkonto=" + std::to_string(id)), "1");
    }
    SetFibuDatabasePointer(&m_db);
    mysql_close(zweite);
}

// A banking program's export of a few hundred lines goes in with a few statements, and the
// rows written are the lines as they stand: the refused ones alone are missing, and a number
// whose first line was refused comes in with its second.
TEST_F(Bankkonto, AnExportOfHundredsOfLinesGoesInWithAFewStatementsAndOnlyRefusedLinesMissing)
{
    constexpr int kZeilen = 300;
    constexpr int kAbgelehnt = 150;
    // Line 150 is named "Abgelehnt"; a later line repeats its number; one line has none.
    std::string datei =
        "Laufende Nummer;Buchung;Buchungstag;Empf\xE4nger/Absender;Beg\xFCnstigter/Absender - "
        "Name;Buchungstext;Verwendungszweck;Verwendungszweckzeile 1;Betrag;Saldo;StarMoney "
        "Version;Textschl\xFCssel\n";
    auto zeileDerDatei = [](int nummer, const std::string& name, int cent) {
        return (nummer ? std::to_string(nummer) : std::string()) + ";" + std::to_string(10 + nummer % 18) +
               ".03.2026;;" + name + ";;;Rechnung " + std::to_string(nummer) + "<BR>;O'Hara;" +
               std::to_string(cent / 100) + "," + std::to_string(cent % 100 / 10) +
               std::to_string(cent % 10) + ";1.000,00;;" + std::to_string(nummer % 60) + "\n";
    };
    for (int i = 1; i <= kZeilen; ++i)
        datei +=
            zeileDerDatei(i, i == kAbgelehnt ? "Abgelehnt" : "Kunde " + std::to_string(i % 17), 1000 + i);
    datei += zeileDerDatei(kAbgelehnt, "Zweiter", 777) + zeileDerDatei(0, "Ohne", 1);
    const std::filesystem::path dir = kvtest::uniqueTempDir("bankimport");
    const std::string path = (dir / "export.csv").string();
    std::ofstream(path, std::ios::binary) << datei;
    CTable table;
    bool starMoney = false;
    ASSERT_TRUE(LeseBankdatei(path, table, starMoney, nullptr));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(starMoney);
    for (int i = 0; i < table.GetRowCount(); ++i)
        table.SetMarked(UINT(i), true);

    // The lines as they are to be stored, in number order, with the one of line 150 given.
    auto erwartet = [](const std::string& zeile150) {
        std::string text;
        for (int i = 1; i <= kZeilen; ++i)
        {
            if (i == kAbgelehnt && zeile150.empty())
                continue;
            text +=
                (text.empty() ? "" : "/") +
                (i == kAbgelehnt ? zeile150
                                 : Format("%d|Kunde %d|Rechnung %d O'Hara|%d.%02d|%d|2026-03-%02d", i, i % 17,
                                          i, (1000 + i) / 100, (1000 + i) % 100, i % 60, 10 + i % 18));
        }
        return text;
    };
    struct Case
    {
        const char* name;
        bool ablehnen;
        const char* meldung;
        std::string zeilen;
    };
    const Case cases[] = {
        {"all taken", false,
         "Es wurden 300 neue Zeilen importiert\n1 Zeile hatte keine laufende Nummer\n1 Zeile war bereits "
         "importiert",
         erwartet("150|Abgelehnt|Rechnung 150 O'Hara|11.50|30|2026-03-16")},
        {"line 150 refused by the server", true,
         "Es wurden 300 neue Zeilen importiert\n1 Zeile hatte keine laufende Nummer\n1 Zeile konnte nicht "
         "importiert werden.",
         erwartet("150|Zweiter|Rechnung 150 O'Hara|7.77|30|2026-03-16")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        leeren();
        if (c.ablehnen)
            exec("CREATE TRIGGER abgelehnt BEFORE INSERT ON bankkonto FOR EACH ROW BEGIN IF "
                 "NEW.Name='Abgelehnt' THEN SIGNAL SQLSTATE '45000'; END IF; END");
        const long mark = statementMark();
        EXPECT_EQ(ImportStarMoney(table, "1200"), c.meldung);
        const long gesendet = statementsSince(mark);
        if (c.ablehnen)
            exec("DROP TRIGGER abgelehnt");
        else
            EXPECT_LT(gesendet, 15) << "statements sent for " << kZeilen << " lines";
        EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('|',CAST(Nummer AS SIGNED),Name,Verwendung,Betrag,"
                        "Textschluessel,Datum) ORDER BY Nummer SEPARATOR '/') FROM bankkonto WHERE "
                        "Fibukonto='1200' AND Saldo=1000"),
                  c.zeilen);
    }
}
