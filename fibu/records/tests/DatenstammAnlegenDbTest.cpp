// Filling a data set from another one or from a chart file, on the program's connection.
#include "fibu/records/DatenstammAnlegen.h"
#include "fibu/records/tests/FibuRecordsDb.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// The fixture's database is the source data set; `ziel` a second, empty one.
class DatenstammAnlegenDbTest : public FibuRecordsDbTest
{
  protected:
    // Fills the source with one account for each kind the opening balances tell apart: two general
    // accounts (Art 0 and 1), a customer (10) and a supplier (11). The target's ok() is checked
    // first, as the tests depend on both databases.
    void SetUp() override
    {
        FibuRecordsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(ziel.ok()) << ziel.error();
        exec("INSERT INTO konto (Konto,Bezeichnung,Art) VALUES ('1200','Bank',0),('4400','Material',1),"
             "('10001','Kunde',10),('70001','Lieferant',11)");
    }

    // Books in the source data set. With SollHaben 1 the amount is a debit on konto and a credit
    // on gegen. A failed ASSERT leaves only this helper, not the calling test.
    void buchen(const char* konto, const char* gegen, double betrag)
    {
        CBuchung b;
        CBuchungszeile z;
        z.Konto = konto;
        z.Gegenkonto = gegen;
        z.SollHaben = 1;
        z.Betrag = betrag;
        z.Periode = 1;
        ASSERT_NE(b.AddBuchung(z, 0, true), 0u) << konto;
    }
    // Reads the target, whereas value() and exec() of the fixture work on the source.
    std::string imZiel(const std::string& sql) { return ziel.value(sql); }
    CString zielName() const { return ziel.name().c_str(); }

    kvtest::TestDatabase ziel;
};
} // namespace

TEST_F(DatenstammAnlegenDbTest, CreatesTheDatabaseOnce)
{
    // Derived from the fixture's own database name. The test drops this database itself further
    // down, as it is not one of the fixture's two.
    const std::string name = databaseName() + "_neu";
    EXPECT_TRUE(DatenbankAnlegen(name.c_str()));
    EXPECT_TRUE(DatenbankAnlegen(name.c_str())) << "an existing database is kept";
    EXPECT_EQ(value("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='" +
                    name + "'"),
              "utf8mb4");
    exec("DROP DATABASE `" + name + "`");
    // Backticks enclose a quoted identifier in MySQL, so one inside the name would end it early;
    // the call has to return false.
    EXPECT_FALSE(DatenbankAnlegen("kein`name"));
}

TEST_F(DatenstammAnlegenDbTest, CopiesTheChartOnlyIntoAnEmptyOne)
{
    EXPECT_EQ(KontenrahmenKopieren(zielName(), databaseName().c_str()), KopierErgebnis::kopiert);
    EXPECT_EQ(imZiel("SELECT GROUP_CONCAT(Konto ORDER BY Konto) FROM konto"), "10001,1200,4400,70001");
    // Goes into the source only. The target still counting 4 accounts afterwards shows that the
    // second call added nothing.
    exec("INSERT INTO konto (Konto,Bezeichnung,Art) VALUES ('1000','Kasse',0)");
    EXPECT_EQ(KontenrahmenKopieren(zielName(), databaseName().c_str()), KopierErgebnis::bereitsKonten);
    EXPECT_EQ(imZiel("SELECT COUNT(*) FROM konto"), "4");
    // With accounts left in the target the next call could answer bereitsKonten; emptying it makes
    // the unknown source the reason for the result.
    ASSERT_TRUE(ziel.exec("DELETE FROM konto"));
    EXPECT_EQ(KontenrahmenKopieren(zielName(), "keine_solche_datenbank"), KopierErgebnis::fehlgeschlagen);
    EXPECT_EQ(imZiel("SELECT COUNT(*) FROM konto"), "0");
}

TEST_F(DatenstammAnlegenDbTest, TheShippedChartIsOfferedAndReadIntoAnEmptyChart)
{
    const std::filesystem::path datei = kvtest::uniqueTempDir("kvchart") / "chart.csv";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is read. The rows cover a heading, an account without its last two fields, a line
    // without separators and a full row.
    std::ofstream(datei) << "Konto;Bezeichnung;Art;Schluessel;Prozent\n"
                            "1000;Kasse;0\n"
                            "kaputt\n"
                            "1776;Umsatzsteuer 19 %;0;4;19\n";
    const std::string pfad = datei.string();
    EXPECT_FALSE(StandardKontenrahmenMoeglich(zielName(), pfad + ".fehlt"));
    ASSERT_TRUE(StandardKontenrahmenMoeglich(zielName(), pfad));
    EXPECT_EQ(StandardKontenrahmenUebernehmen(zielName(), pfad), KontenrahmenErgebnis::uebernommen);
    // The short row gets 0 and 0.00 for the absent fields. The heading and the broken line are
    // passed over without failing the import.
    EXPECT_EQ(
        imZiel("SELECT GROUP_CONCAT(CONCAT_WS(' ',Konto,Bezeichnung,Art,Schluessel,Prozent) ORDER BY Konto) "
               "FROM konto"),
        "1000 Kasse 0 0 0.00,1776 Umsatzsteuer 19 % 0 4 19.00");
    EXPECT_FALSE(StandardKontenrahmenMoeglich(zielName(), pfad)) << "the chart holds accounts now";
    EXPECT_EQ(StandardKontenrahmenUebernehmen(zielName(), pfad + ".fehlt"),
              KontenrahmenErgebnis::abgebrochen);
    std::filesystem::remove_all(datei.parent_path());
}

TEST_F(DatenstammAnlegenDbTest, BooksTheBalancesAsOpeningLinesOrNothing)
{
    // These leave 1200 with 100 - 30 = 70 debit, 4400 with 100 + 20 = 120 credit, 10001 with 30
    // debit and 70001 with 20 debit.
    buchen("1200", "4400", 100);
    buchen("10001", "1200", 30);
    buchen("70001", "4400", 20);
    const EBVorgaben vorgaben{"9000", "9009", "9008", CDatum("01.01.2027"), "Eröffnungsbilanzwert"};
    ASSERT_EQ(EBWerteBuchen(zielName(), databaseName().c_str(), vorgaben), EBErgebnis::gebucht);
    const std::string zeilen = "SELECT GROUP_CONCAT(CONCAT_WS(' ',Konto,Gegenkonto,SollHaben,Betrag,Text) "
                               "ORDER BY ID) FROM buchungszeile";
    // Each balance keeps its side, debit as SollHaben 1. General accounts are booked against the
    // first counter account, then the supplier against the second and the customer against the
    // third.
    EXPECT_EQ(imZiel(zeilen),
              "1200 9000 1 70.00 Eröffnungsbilanzwert,4400 9000 0 120.00 Eröffnungsbilanzwert,"
              "70001 9009 1 20.00 Eröffnungsbilanzwert,10001 9008 1 30.00 Eröffnungsbilanzwert");
    // Four opening lines with two postings each.
    EXPECT_EQ(imZiel("SELECT COUNT(*) FROM buchung"), "8");

    struct Case
    {
        const char* name;
        EBVorgaben vorgaben;
        const char* quelle; // null: the fixture's database
        EBErgebnis ergebnis;
        const char* zeilen;
    } cases[] = {
        {"a counter account that is none leaves its balances out",
         {"9000", "x", "9008", CDatum("01.01.2027"), "EB"},
         nullptr,
         EBErgebnis::gebucht,
         "1200 9000 1 70.00 EB,4400 9000 0 120.00 EB,10001 9008 1 30.00 EB"},
        {"a tax key without its tax account takes back all",
         {"409000", "9009", "9008", CDatum("01.01.2027"), "EB"},
         nullptr,
         EBErgebnis::fehlgeschlagen,
         ""},
        {"no source data set", vorgaben, "keine_solche_datenbank", EBErgebnis::fehlgeschlagen, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The target still holds the opening lines of the run before, which would otherwise mix
        // with those of this case.
        ASSERT_TRUE(ziel.exec("DELETE FROM buchung"));
        ASSERT_TRUE(ziel.exec("DELETE FROM buchungszeile"));
        EXPECT_EQ(EBWerteBuchen(zielName(), c.quelle ? c.quelle : databaseName().c_str(), c.vorgaben),
                  c.ergebnis);
        EXPECT_EQ(imZiel(zeilen), c.zeilen);
        if (!*c.zeilen)
        {
            // An empty line list alone would not show postings left behind without their line.
            EXPECT_EQ(imZiel("SELECT COUNT(*) FROM buchung"), "0");
        }
    }
}

TEST_F(DatenstammAnlegenDbTest, AClosedTargetTakesNoOpeningLines)
{
    // Gives the source balances to carry over; without them a target with no lines would prove
    // nothing.
    buchen("1200", "4400", 100);
    CDatenstamm registry;
    ASSERT_EQ(registry.Exists(1), 1);
    // The closed mark is a row in the registry on the program's connection, found by the target's
    // database name, not something stored in the target.
    exec("INSERT INTO freedatabaselist (DatabaseName,CompanyName,City,Closed) VALUES ('" + ziel.name() +
         "','Firma','Ort',1)");
    const EBVorgaben vorgaben{"9000", "9009", "9008", CDatum("01.01.2027"), "EB"};
    EXPECT_EQ(EBWerteBuchen(zielName(), databaseName().c_str(), vorgaben), EBErgebnis::geschlossen);
    EXPECT_EQ(imZiel("SELECT COUNT(*) FROM buchungszeile"), "0");
}
