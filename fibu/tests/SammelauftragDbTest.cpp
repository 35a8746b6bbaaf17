// Protocols of collective orders into the statement: a file goes in whole or not at all.
#include "core/Table.h"
#include "fibu/BankImport.h"
#include "fibu/tests/FibuGui.h"
#include "fibu/tests/Sammelprotokoll.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using fibutest::protokoll;
using fibutest::Protokollzeilen;
using fibutest::sepaLastschrift;
using fibutest::operator+;

namespace
{
// Writes protocols of collective orders to a temporary file, reads them with LeseBankdatei and
// hands the table to ImportSammelauftraege for account 1200. Before each import auszug() puts the
// statement back to two lines, which the orders refer to. An accepted order sets its line's amount
// to zero and adds its items under fractional numbers such as 2.01. Refused files are judged by
// the message and by checksums of all tables before and after, accepted ones by the lines that
// result.
const char* const kNichtImportiert = "Die Datei wurde nicht importiert; es wurde nichts ge\xC3\xA4ndert.\n\n";

class Sammelauftrag : public FibuTablesTest
{
  protected:
    void SetUp() override
    {
        FibuTablesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CBankkonto().Exists(1), 1);
        m_dir = kvtest::uniqueTempDir("sammel");
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_dir);
        FibuTablesTest::TearDown();
    }
    std::string pfad() const { return (m_dir / "protokoll.txt").string(); }
    // The file read and imported as the bank panel does; the message for the user.
    std::string importieren(const std::string& inhalt)
    {
        // Binary mode keeps the line ends as they were built. The stream is a temporary that
        // closes at the end of this statement, so the file is complete before it is read.
        std::ofstream(pfad(), std::ios::binary) << inhalt;
        CTable table;
        bool starMoney = false;
        std::string fehler;
        // There are two places to fail: the reader reports through fehler, the import through its
        // return value, which is also the message on success.
        if (!LeseBankdatei(pfad(), table, starMoney, &fehler))
            return fehler;
        return ImportSammelauftraege(table, "1200", nullptr);
    }
    // Every table of the data set with its rows' checksum.
    std::string stand()
    {
        std::string all;
        MYSQL_RES* names = m_db.Query("SELECT TABLE_NAME FROM information_schema.TABLES WHERE "
                                      "TABLE_SCHEMA=DATABASE() ORDER BY TABLE_NAME");
        std::vector<std::string> tables;
        while (MYSQL_ROW row = m_db.FetchRow(names))
            tables.push_back(row[0]);
        m_db.FreeResult(names);
        for (const std::string& table : tables)
        {
            // EXTENDED makes the server read the table row by row instead of using a checksum it
            // may have stored.
            MYSQL_RES* sum =
                m_db.Query(("CHECKSUM TABLE `" + databaseName() + "`.`" + table + "` EXTENDED").c_str());
            MYSQL_ROW row = m_db.FetchRow(sum);
            // The second column holds the checksum. It is NULL when the server cannot work one
            // out, and the text "NULL" then stands in its place.
            all += table + "=" + (row && row[1] ? row[1] : "NULL") + " ";
            m_db.FreeResult(sum);
        }
        return all;
    }
    std::string zeilen()
    {
        return value(
            "SELECT GROUP_CONCAT(CONCAT_WS('|',Nummer,Name,Betrag,Saldo) ORDER BY Nummer SEPARATOR ' / ') "
            "FROM " +
            std::string(CBankkonto().GetFullTableName()));
    }
    std::filesystem::path m_dir;
};

// Two orders whose statement lines are there: 30,00 on 10.03. and 300,00 on 12.03.
void auszug()
{
    CBankkonto b;
    // Called again for each case, so lines split by the previous one must go first.
    b.Execute("DELETE FROM " + std::string(b.GetFullTableName()));
    fibutest::bankzeile("1200", 1, "Erste", 30, 1030, "10.03.2026");
    fibutest::bankzeile("1200", 2, "Zweite", 300, 1330, "12.03.2026");
}

Protokollzeilen ersterAuftrag()
{
    return sepaLastschrift("10.03.2026", "30,00", {"10,00", "20,00"});
}
} // namespace

TEST_F(Sammelauftrag, ARefusedFileLeavesEveryTableAsItWas)
{
    Protokollzeilen zuLang = ersterAuftrag();
    zuLang[6].second = std::string(kBankdateiZeileMax, 'x');
    Protokollzeilen abgelehnt =
        ersterAuftrag() + sepaLastschrift("12.03.2026", "300,00", {"100,00", "200,00"});
    abgelehnt[22].second = "Abgelehnt";
    struct Case
    {
        const char* name;
        std::string inhalt;
        std::string message; // in full, or its start when it ends in "..."
    };
    // In the first case the first order is sound, 10 + 20 = 30, and only the second fails with 100
    // + 100 = 200 against 300. The file must still be refused as a whole.
    const Case cases[] = {
        {"the second order's items do not add up to its total",
         protokoll(ersterAuftrag() + sepaLastschrift("12.03.2026", "300,00", {"100,00", "100,00"})),
         std::string(kNichtImportiert) + "Die 2 Posten des Sammelauftrags in Zeile 14 ergeben 200,00 EUR, "
                                         "seine Gesamtsumme ist 300,00 EUR."},
        {"an order without its total",
         protokoll({{"SEPA-Sammellastschrift", ""}, {"Posten 1", ""}, {"Betrag", "5,00"}}),
         std::string(kNichtImportiert) +
             "Die 1 Posten des Sammelauftrags in Zeile 1 ergeben 5,00 EUR, seine Gesamtsumme ist 0,00 EUR."},
        {"an amount with a point for decimals",
         protokoll(sepaLastschrift("10.03.2026", "30,00", {"10.00", "20,00"})),
         std::string(kNichtImportiert) +
             "Zeile 6, Spalte 2: \"10.00\" ist kein Betrag der Form 1.234,56, -1.234,56 oder 1.234,56-."},
        {"a total in brackets", protokoll(sepaLastschrift("10.03.2026", "(30,00)", {"10,00", "20,00"})),
         std::string(kNichtImportiert) +
             "Zeile 3, Spalte 1: \"(30,00)\" ist kein Betrag der Form 1.234,56, -1.234,56 oder 1.234,56-."},
        {"a day the calendar lacks", protokoll(sepaLastschrift("31.02.2026", "30,00", {"10,00", "20,00"})),
         std::string(kNichtImportiert) +
             "Zeile 2, Spalte 2: \"31.02.2026\" ist kein g\xC3\xBCltiges Datum der Form "
             "TT.MM.JJJJ."},
        {"a line longer than the limit", protokoll(zuLang),
         "Die Zeile 7 der Datei " + pfad() +
             " ist l\xC3\xA4nger als 65536 Zeichen. Die Datei wurde nicht gelesen."},
        {"the server refuses an item of the second order, after the first was split", protokoll(abgelehnt),
         std::string(kNichtImportiert) +
             "Die Kontoauszugszeile des Sammelauftrags in Zeile 14 konnte nicht aufgeteilt werden.\n\nDer "
             "Datenbankserver meldet: abgelehnt"},
    };
    // Makes the server itself refuse a row. The pattern starts with % because the stored name has
    // a number in front, as in "70002 Zahler 2". The other cases use no such name, so the trigger
    // can stay for the whole loop.
    exec("CREATE TRIGGER bankkonto_abgelehnt BEFORE INSERT ON " +
         std::string(CBankkonto().GetFullTableName()) +
         " FOR EACH ROW BEGIN IF NEW.Name LIKE '%Abgelehnt' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
         "'abgelehnt'; END IF; END");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auszug();
        const std::string vorher = stand();
        EXPECT_EQ(importieren(c.inhalt), c.message);
        // In the last case the first order was already split when the server refused, so equal
        // checksums mean that this work was undone.
        EXPECT_EQ(stand(), vorher);
    }
}

TEST_F(Sammelauftrag, LongLinesAndATrailingMinusAreReadWhole)
{
    Protokollzeilen langerZweck = sepaLastschrift("12.03.2026", "300,00", {"100,00", "100,00", "100,00"});
    // Three lines of the order, five of the first item, then the fourth line of the second item:
    // index 11 is its purpose.
    langerZweck[11].second = std::string(2500, 'z');
    struct Case
    {
        const char* name;
        Protokollzeilen zeilen;
        const char* message;
        const char* lines;
        const char* laengsterZweck; // of the items
    };
    // The items run up to the balance their line already had. For the first order 1000 + 40 = 1040
    // and 1040 - 10 = 1030; for the second 1030 + 100 = 1130, then 1230 and 1330. The line itself
    // keeps its balance and carries its former amount in the name.
    const Case cases[] = {
        {"a purpose of 2500 characters in the second of three items", langerZweck,
         "1 Sammelauftr\xC3\xA4ge mit insgesamt 3 Posten wurden verbucht.",
         "1.00|Erste|30.00|1030.00 / 2.00|Zweite (300,00)|0.00|1330.00 / "
         "2.01|70001 Zahler 1|100.00|1130.00 / 2.02|70002 Zahler 2|100.00|1230.00 / "
         "2.03|70003 Zahler 3|100.00|1330.00",
         "2502"},
        {"a debit item with the minus behind", sepaLastschrift("10.03.2026", "30,00", {"40,00", "10,00-"}),
         "1 Sammelauftr\xC3\xA4ge mit insgesamt 2 Posten wurden verbucht.",
         "1.00|Erste (30,00)|0.00|1030.00 / 1.01|70001 Zahler 1|40.00|1040.00 / 1.02|70002 Zahler "
         "2|-10.00|1030.00 / 2.00|Zweite|300.00|1330.00",
         "9"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auszug();
        const std::string message = importieren(protokoll(c.zeilen));
        // rfind with position 0 tests only the beginning, so text after the expected sentence is
        // accepted.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        EXPECT_EQ(zeilen(), c.lines);
        // A number that differs from its whole part belongs to an item, which leaves the two
        // original lines out.
        EXPECT_EQ(value("SELECT MAX(LENGTH(Verwendung)) FROM " +
                        std::string(CBankkonto().GetFullTableName()) + " WHERE Nummer<>FLOOR(Nummer)"),
                  c.laengsterZweck);
    }
}

TEST_F(Sammelauftrag, AnOrderOfManyItemsIsWrittenInAFewStatements)
{
    auszug();
    const std::vector<std::string> posten(300, "1,00");
    std::ofstream(pfad(), std::ios::binary) << protokoll(sepaLastschrift("12.03.2026", "300,00", posten));
    CTable table;
    bool starMoney = false;
    std::string fehler;
    ASSERT_TRUE(LeseBankdatei(pfad(), table, starMoney, &fehler)) << fehler;
    // Taken after the reset and the reading, so that only the import is counted.
    const long vorher = statementMark();
    const std::string message = ImportSammelauftraege(table, "1200", nullptr);
    // One insert per item would already need 300 statements; the limit forces the items to be
    // written in groups.
    EXPECT_LT(statementsSince(vorher), 30) << "statements for an order of 300 items";
    EXPECT_EQ(message.rfind("1 Sammelauftr\xC3\xA4ge mit insgesamt 300 Posten wurden verbucht.", 0), 0u) << message;
    const std::string tabelle = CBankkonto().GetFullTableName();
    // Numbers rise by 0.01, so 300 items run from 2.01 to 2 + 3.00 = 5.00 and pass through the
    // whole numbers 3 and 4. That is why the filter is Nummer>2 here and not the fraction.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', COUNT(*), MIN(Nummer), MAX(Nummer), SUM(Betrag)) FROM " + tabelle +
                    " WHERE Nummer>2"),
              "300|2.01|5.00|300.00");
    // The last item must end on the balance of the order's line: 1030 + 300 = 1330.
    EXPECT_EQ(value("SELECT Saldo FROM " + tabelle + " WHERE Nummer=5"), "1330.00");
}
