// The administration's record-level tools on a real database: the setter ranking and its CSV
// file, merging position and sector values, and prospects imported from a CSV table.
#include "core/Table.h"
#include "family/kvdata/windows/Vorgang.h"
#include "telemarketing/MergeableColumn.h"
#include "telemarketing/PkCsvImport.h"
#include "telemarketing/TerminlegerStatistik.h"
#include "telemarketing/tests/TelemarketingDb.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Adds what the statistics tests need to the shared database fixture: appointments with a chosen
// result code, and the ranking read back either as CSV bytes or as rows of text.
class AdminTools : public TelemarketingDbTest
{
  protected:
    void SetUp() override
    {
        TelemarketingDbTest::SetUp();
        // A skip or fatal failure in the base only leaves the base's SetUp, so it has to be asked
        // for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The import test counts rows in vorgang, so the fixture insists on that table before a
        // test starts.
        ASSERT_EQ(CVorgang().Exists(1), 1);
    }
    void termin(unsigned setter, long datum, int ergebnis)
    {
        CTLTermin t;
        // Each appointment gets a person ID of its own, starting at 1001; no person record is
        // created for it.
        t.IDPerson = ++m_person;
        t.IDTerminleger = setter;
        t.TerminDatum = CDatum(datum);
        t.TerminErgebnis = ergebnis;
        // A failed ASSERT leaves only this helper; the calling test runs on but is marked as
        // failed.
        ASSERT_NE(t.QuickInsert(false), 0u);
    }
    // The CSV file the statistics write for the period, as bytes.
    std::string csv(long von, long bis)
    {
        CTerminleger tl;
        CTable table;
        fillStatisticsTable(table, tl, statisticsQuery(tl, CDatum(von), CDatum(bis)), CDatum(von),
                            CDatum(bis));
        // The database name in the path keeps runs on different databases from overwriting each
        // other's file.
        const std::string path = "/tmp/s10d-statistik-" + databaseName() + ".csv";
        EXPECT_TRUE(table.WriteCsvFile(path.c_str(), ";", "\r\n"));
        // Binary mode keeps the line ends and the code page bytes exactly as written, since the
        // tests compare them literally.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::remove(path.c_str());
        return bytes.str();
    }
    std::vector<std::vector<std::string>> ranking(long von, long bis)
    {
        CTerminleger tl;
        std::vector<std::vector<std::string>> rows;
        MYSQL_RES* res = tl.Query(statisticsQuery(tl, CDatum(von), CDatum(bis)).c_str());
        while (MYSQL_ROW row = tl.FetchRow(res))
        {
            std::vector<std::string> r;
            // The setter's name comes first here, unlike in the CSV file; the expected rows below
            // follow this order.
            for (const char* f :
                 {"Terminleger", "Platz", "Gesamt", "Innenstorno", "Storno", "Offen", "OkTermin"})
                r.push_back(tl.GetField(row, f));
            rows.push_back(r);
        }
        tl.FreeResult(res);
        return rows;
    }
    unsigned m_person = 1000;
};

TEST(StatisticsPeriod, RunsFromThe20thOfThePreviousMonthToThe20thOfThisOne)
{
    struct Case
    {
        // The cases cover the turn of the year, a day after the 20th, and a day before it:
        // 01.12.2026 still ends on 20.12.2026, so the period may reach into the future.
        long heute, von, bis;
    } const cases[] = {
        {20260115, 20251220, 20260120}, {20260331, 20260220, 20260320}, {20261201, 20261120, 20261220}};
    for (const Case& c : cases)
    {
        const auto [von, bis] = defaultStatisticsPeriod(CDatum(c.heute));
        EXPECT_EQ(von.Long(), c.von) << c.heute;
        EXPECT_EQ(bis.Long(), c.bis) << c.heute;
    }
}

TEST_F(AdminTools, RankingCountsEachResultClassAndNumbersThePlacesFrom1)
{
    // Tina: kept 1, open 0, cancelled 2 and 6, internally cancelled 7 and 8; Otto: 2 kept.
    for (int code : {1, 0, 2, 6, 7, 8})
        termin(tina, 20260310, code);
    // Together with the next appointment this puts one on an inner day and one on the last day,
    // which still counts.
    termin(otto, 20260305, 1);
    termin(otto, 20260320, 1);
    termin(otto, 20260321, 1); // after the period
    termin(tina, 20260219, 1); // before the period
    // Otto leads with two kept appointments against one, although Tina has six in all. Her codes 7
    // and 8 make Innenstorno 2, codes 2 and 6 make Storno 2, and code 0 makes Offen 1.
    const std::vector<std::vector<std::string>> want = {
        {"Otto Anders", "1", "2", "0", "0", "0", "2"},
        {"Tina Terminleger", "2", "6", "2", "2", "1", "1"},
    };
    EXPECT_EQ(ranking(20260220, 20260320), want);
}

TEST_F(AdminTools, CsvHoldsTheRankingTotalsBlankAndPeriodRowsInTheWindowsCodePage)
{
    // Three kept for Tina and two for Otto give the total 5; the other three sums are zero and
    // therefore blank in the totals row.
    for (int i = 0; i < 3; ++i)
        termin(tina, 20260301, 1);
    for (int i = 0; i < 2; ++i)
        termin(otto, 20260302, 1);
    // The name is stored from UTF-8 source text, while the file must hold the single byte C4 for
    // the capital umlaut.
    exec("UPDATE user SET Name='Otto Änders' WHERE ID=" + std::to_string(ottoUser));
    EXPECT_EQ(csv(20260220, 20260320), "Platz;Terminleger;Gesamt;Innenstorno;Storno;Offen;Ok Termin\r\n"
                                       "1;Tina Terminleger;3;0;0;0;3\r\n"
                                       "2;Otto \xC4nders;2;0;0;0;2\r\n"
                                       "Gesamt; ;5;;;;5\r\n"
                                       " ; ; ; ; ; ; \r\n"
                                       "Zeitraum;20.02.2026;bis;20.03.2026; ; ; \r\n");
}

TEST_F(AdminTools, APeriodWithoutAppointmentsGivesTheFourLineFile)
{
    // This appointment lies outside the period, so the setter exists in the database and still
    // gets no row.
    termin(tina, 20250101, 1);
    EXPECT_TRUE(ranking(20260220, 20260320).empty());
    // The title, totals, blank and period lines remain; all five sums are zero, so their cells are
    // empty.
    EXPECT_EQ(csv(20260220, 20260320), "Platz;Terminleger;Gesamt;Innenstorno;Storno;Offen;Ok Termin\r\n"
                                       "Gesamt; ;;;;;\r\n"
                                       " ; ; ; ; ; ; \r\n"
                                       "Zeitraum;20.02.2026;bis;20.03.2026; ; ; \r\n");
}

TEST_F(AdminTools, ADeletedSettersUserIsNamedAndANameWithTheSeparatorIsQuoted)
{
    // One kept appointment against one open fixes the places, so the lines can be searched for
    // with their rank.
    termin(tina, 20260301, 1);
    termin(otto, 20260301, 0);
    exec("UPDATE user SET Name='Tina; die Erste' WHERE ID=" + std::to_string(tinaUser));
    // The setter's record stays and only the user goes; the LEFT JOIN then finds no name and the
    // query puts its substitute text in.
    exec("DELETE FROM user WHERE ID=" + std::to_string(ottoUser));
    const std::string file = csv(20260220, 20260320);
    // Without the quotes the semicolon in the name would split the cell and shift every number
    // after it.
    EXPECT_NE(file.find("1;\"Tina; die Erste\";1;0;0;0;1\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("2;Benutzer wohl gel\xF6scht;1;0;0;1;0\r\n"), std::string::npos) << file;
}

// Fills the position column of persons and reads it back in the order of the IDs, so that a test
// can see which record was changed by a merge.
class Merge : public TelemarketingDbTest
{
  protected:
    void person(const char* position)
    {
        CPerson p;
        p.Name = "P";
        p.Position = position;
        ASSERT_NE(p.QuickInsert(false), 0u);
    }
    std::vector<std::string> positions()
    {
        std::vector<std::string> v;
        MYSQL_RES* res = nullptr;
        if (mysql_query(connection(), "SELECT Position FROM personen ORDER BY ID") == 0)
            res = mysql_store_result(connection());
        // If the query failed, res is null and the loop ends at once, which gives an empty list; a
        // NULL column is read as an empty string.
        while (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr)
            v.push_back(row[0] ? row[0] : "");
        if (res)
            mysql_free_result(res);
        return v;
    }
};

TEST_F(Merge, ValuesWithApostrophesMergeAndBlankValuesAreNeverOffered)
{
    // The last two values, blanks only and empty, must neither be offered for merging nor be
    // altered by it.
    for (const char* p : {"Chef", "Geschäftsführer", "Gf.", "Chef's Assistent", "   ", ""})
        person(p);
    MergeableColumn spalte("Position");
    EXPECT_EQ(spalte.DistinctValues(),
              (std::vector<std::string>{"Chef", "Chef's Assistent", "Geschäftsführer", "Gf."}));
    // The target is also among the values to be replaced, as it would be when a user marks the
    // whole group; it must survive. The apostrophe in the second value would end an SQL string if
    // it were not escaped.
    ASSERT_TRUE(spalte.Merge("Geschäftsführer", {"Gf.", "Chef's Assistent", "Geschäftsführer"}));
    // Records two to four now share one value; the first record and the two blank ones are as
    // before.
    EXPECT_EQ(positions(), (std::vector<std::string>{"Chef", "Geschäftsführer", "Geschäftsführer",
                                                     "Geschäftsführer", "   ", ""}));
    EXPECT_EQ(spalte.DistinctValues(), (std::vector<std::string>{"Chef", "Geschäftsführer"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Merge, TheColumnComesFromTheFixedListNotFromTheKindText)
{
    person("Chef");
    CPotentiellerKunde pk;
    pk.Branche = "Bau";
    ASSERT_NE(pk.QuickInsert(false), 0u);
    // The sector is read from the prospect's record, the position from the person's; the kind only
    // selects between them.
    EXPECT_EQ(MergeableColumn("Branche").DistinctValues(), std::vector<std::string>{"Bau"});
    // An unknown kind falls back to Position, so its text never reaches the SQL.
    EXPECT_STREQ(MergeableColumn("Name; DROP TABLE personen").Column(), "Position");
    EXPECT_EQ(MergeableColumn("Name; DROP TABLE personen").DistinctValues(),
              std::vector<std::string>{"Chef"});
}

// Builds on AdminTools for its check of the vorgang table, and feeds the import from text in
// memory or from a real file.
class CsvImport : public AdminTools
{
  protected:
    // A table as ReadCsvFile gives it: the first line the titles.
    static void parse(CTable& table, const std::string& text)
    {
        std::istringstream in(text);
        table.ParseCsv(in, ";");
    }
    std::string row(const std::string& sql) { return value(sql); }
};

TEST_F(CsvImport, EachLineBecomesPersonAddressesLinksActivitiesAndAFreeProspect)
{
    CTable table;
    // Six lines for four persons: a full line with the separator inside quotes, one with a firm
    // name only, one without a firm, one that shares the first firm but has spaces around the
    // town, a repeat of Anna Albers, and one without a surname.
    parse(table,
          "Nachname;Vorname;Titel;Anrede;GebDat;fName;fPLZ;fOrt;fTelefon;fTelefax;pOrt;KNR;fVorzimmer\n"
          "Albers;Anna;Dr.;Frau;1965;\"Bau; und Boden\";10115;Berlin;030 1;030 2;Köln;K1;Frau Z\n"
          "Brandt;Bernd;;Herr;24.12.1970;Bau;;;;;;;\n"
          "Claus;Clara;;Frau;01.02.65;;;;;;;;\n"
          "Dorn;Dora;;Frau;;\"Bau; und Boden\";10115; Berlin ;;;;;\n"
          "Albers;Anna;;;;Andere GmbH;;;;;;;\n"
          ";Ohne;;;;;;;;;;;\n");
    const PkCsvImportResult r = ImportProspects(table, nullptr);
    // The second Anna Albers and the line without a surname are passed over, and so is the firm
    // Andere GmbH that came with the repeat.
    EXPECT_EQ(r.personen, 4);
    EXPECT_EQ(r.firmen, 2) << "Dorn works at Albers' firm";
    EXPECT_EQ(r.Message(), "Es wurden 4 Personen und 2 Firmenadressen importiert");
    // What each person should look like afterwards. A bare year becomes 1 January, 24.12.1970 is
    // taken as it is, and the two-digit year of 01.02.65 leaves the date empty just like a missing
    // one.
    struct Want
    {
        const char* name;
        const char* geburt;
        const char* suchbegriff;
        const char* firma; // the firm address's name, "" for none
    } const wants[] = {
        {"Albers", "1965-01-01", "Albers Dr. Anna", "Bau; und Boden"},
        {"Brandt", "1970-12-24", "Brandt Bernd", "Bau"},
        {"Claus", "0000-00-00", "Claus Clara", ""},
        {"Dorn", "0000-00-00", "Dorn Dora", "Bau; und Boden"},
    };
    for (const Want& w : wants)
    {
        // Used as a scalar subquery, this needs the surname to be unique; a second imported Albers
        // would make the statements below fail.
        const std::string p = "(SELECT ID FROM personen WHERE Name='" + std::string(w.name) + "')";
        EXPECT_EQ(row("SELECT Geburtsdatum FROM personen WHERE ID=" + p), w.geburt) << w.name;
        EXPECT_EQ(row("SELECT A.Suchbegriff FROM adressen A JOIN personen P ON P.IDAdr=A.ID WHERE P.ID=" + p),
                  w.suchbegriff)
            << w.name;
        // No setter and no last contact are what make the prospect free to be assigned.
        EXPECT_EQ(row("SELECT CONCAT(Adressquelle, '/', KI, '/', IDTerminleger, '/', LastContact) FROM "
                      "potentiellerkunde WHERE IDPerson=" +
                      p),
                  "Importiert MB/0/0/0000-00-00")
            << w.name;
        // The LEFT JOIN with IFNULL turns a missing firm into an empty string instead of returning
        // no row.
        EXPECT_EQ(row("SELECT IFNULL(A.FirmenName, '') FROM potentiellerkunde PK LEFT JOIN adressen A ON "
                      "A.ID=PK.IDAdrFirma WHERE PK.IDPerson=" +
                      p),
                  w.firma)
            << w.name;
        // The private link is expected even for Brandt, whose line has no private town; the
        // business link depends on the firm. Sorting inside GROUP_CONCAT makes the text
        // independent of the insert order.
        EXPECT_EQ(row("SELECT GROUP_CONCAT(Adressart ORDER BY Adressart) FROM personadresszuordnung WHERE "
                      "IDPerson=" +
                      p),
                  *w.firma ? "geschäftlich,privat" : "privat")
            << w.name;
    }
    // The join above would show an empty name for a dangling ID too, so the stored zero is checked
    // on its own.
    EXPECT_EQ(row("SELECT IDAdrFirma FROM potentiellerkunde WHERE IDPerson=(SELECT ID FROM personen WHERE "
                  "Name='Claus')"),
              "0");
    // The firm's telephone and fax numbers go to two places, the person's direct lines and the
    // firm's address.
    EXPECT_EQ(
        row("SELECT CONCAT(P.Durchwahl, '|', P.DurchwahlFax, '|', A.Telefon, '|', A.Telefax, '|', "
            "PK.Vorzimmer) FROM personen P JOIN potentiellerkunde PK ON PK.IDPerson=P.ID JOIN adressen A "
            "ON A.ID=PK.IDAdrFirma WHERE P.Name='Albers'"),
        "030 1|030 2|030 1|030 2|Frau Z");
    // Albers and Dorn both name this firm, and the spaces around Dorn's town must not create a
    // second address.
    EXPECT_EQ(row("SELECT COUNT(*) FROM adressen WHERE FirmenName='Bau; und Boden'"), "1");
    EXPECT_EQ(row("SELECT COUNT(*) FROM vorgang WHERE Titel='Importiert aus CSV-Datei'"), "6")
        << "four private and two firm addresses";
}

TEST_F(CsvImport, AnEmptyTableImportsNothing)
{
    CTable table;
    // Zero counts are printed as nothing, which leaves two spaces in a row in the message.
    EXPECT_EQ(ImportProspects(table, nullptr).Message(),
              "Es wurden  Personen und  Firmenadressen importiert");
}

TEST_F(CsvImport, UmlautsOfAWindowsCodePageFileArrive)
{
    const std::string path = "/tmp/s10d-import-" + databaseName() + ".csv";
    {
        std::ofstream out(path, std::ios::binary);
        // FC and F6 are the umlauts as single Windows code page bytes; as UTF-8 they would be
        // invalid.
        out << "Nachname;Vorname;pOrt\r\nM\xFCller;J\xFCrgen;K\xF6ln\r\n";
    }
    CTable table;
    ASSERT_TRUE(table.ReadCsvFile(path.c_str(), ";", 0));
    std::remove(path.c_str());
    EXPECT_EQ(ImportProspects(table, nullptr).personen, 1);
    // The comparison is with UTF-8 text, so the bytes must have been converted on the way in.
    EXPECT_EQ(row("SELECT CONCAT(P.Vorname, ' ', P.Name, ' in ', A.Ort) FROM personen P JOIN adressen A ON "
                  "A.ID=P.IDAdr"),
              "Jürgen Müller in Köln");
}
} // namespace
