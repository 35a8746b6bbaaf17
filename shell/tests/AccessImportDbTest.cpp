/*
 * Imports customers from the KundenStammdaten table of an Access file and checks the address
 * tables, the returned count and the messages shown. Most tests replace the file by rows in
 * memory: SetSource supplies them, and runImport opens, imports and closes as usual. The profile
 * value TBV decides whether customers are remembered in accessimport; with 2 a later run leaves
 * out those it already knows. The source is shared by the whole process, so it is set for each
 * test and taken away afterwards.
 */
#include "core/tests/CoreDb.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "platform/dao/MemoryRecordset.h"
#include "shell/AccessImport.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
class AccessImportDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or a fatal failure leaves only the function it happens in, so the base class's
        // result has to be asked for here.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_dir = kvtest::uniqueTempDir("accessimport");
        // Set before the application object exists, so that the profile values a test writes stay
        // in its own directory.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKvApp>();
        m_app->SetRegistryKey("Quillmark");
        // The tests count and truncate these tables directly, even where the import writes
        // nothing, so they have to be there first.
        for (CTabelle* t : std::initializer_list<CTabelle*>{new CAdresse, new CPerson, new CPAZ, new CVorgang,
                                                             new CUser})
        {
            EXPECT_EQ(t->Exists(1), 1);
            delete t;
        }
        // Two customers of a file: one with a customer number, one without.
        useCustomers({{{"K_KdNr", "4711"}, {"K_Anrede1", "Herr"}, {"K_Vorname1", "Hans"}, {"K_Nachname1", "Muster"},
                       {"K_Ort1", "Köln"}, {"K_Geburtstag1", "04 03 1961"}},
                      {{"K_Anrede1", "Frau"}, {"K_Vorname1", "Anna"}, {"K_Nachname1", "O'Brien"},
                       {"K_Tel_Privat1", "030 1"}}});
    }
    // Replaces the source for all later openings. The rows are kept in the function object and
    // each opening gets a new recordset made from them, so one test can import the same file
    // repeatedly. The path is ignored, and any table but KundenStammdaten yields a null recordset.
    // A row names only the columns it fills.
    void useCustomers(std::vector<kvdao::MemoryRecordset::Row> rows)
    {
        kvdao::Database::SetSource([rows = std::move(rows)](const std::string&, const std::string& table) {
            std::unique_ptr<kvdao::Recordset> rs;
            if (table == "KundenStammdaten")
                rs = std::make_unique<kvdao::MemoryRecordset>(
                    std::vector<std::string>{"K_KdNr", "K_Anrede1", "K_Zusatz1", "K_Vorname1", "K_Nachname1",
                                             "K_Firma1", "K_Straße1", "K_PLZ1", "K_Ort1", "K_Tel_Geschaftl1",
                                             "K_Fax_Geschaftl1", "K_Tel_Auto1", "K_Tel_Privat1", "K_Geburtstag1"},
                    rows);
            return rs;
        });
    }
    void TearDown() override
    {
        // The source outlives the fixture object, so without this the next user of the database
        // layer would still get this test's rows.
        kvdao::Database::SetSource(nullptr);
        m_app.reset();
        std::filesystem::remove_all(m_dir);
        CoreDbTest::TearDown();
    }
    // Gives -1 if the file can't be opened, which keeps that apart from an import that ran and
    // took in no customer, 0. With rows in memory the path serves only as the name under which
    // customers are remembered.
    int runImport(const char* path = "/daten/tbvdat.mdb")
    {
        CAccessImport import;
        int count = -1;
        if (import.Open(path))
            count = import.ImportAdressen();
        import.Close();
        return count;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<CKvApp> m_app;
};
} // namespace

TEST_F(AccessImportDbTest, RememberedCustomersAreImportedOnce)
{
    m_app->WriteProfileInt("Main", "TBV", 2);
    EXPECT_EQ(runImport(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "2");
    EXPECT_EQ(value("SELECT COUNT(*) FROM vorgang WHERE Titel='Adresse aus Access-Datenbank importiert'"), "2");
    // The file's date has the month first: "04 03 1961" is the 3rd of April.
    EXPECT_EQ(value("SELECT CONCAT(P.Anrede, '|', P.Name, '|', P.Geburtsdatum) FROM personen P WHERE Vorname='Hans'"),
              "Herr|Muster|1961-04-03");
    EXPECT_EQ(value("SELECT COUNT(*) FROM accessimport"), "2");
    EXPECT_EQ(runImport(), 0) << "the second run finds both remembered";
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "2");
    // The count is of customers handled, not of addresses made: 2 come back although the address
    // book still holds the same two.
    EXPECT_EQ(runImport("/anders/tbvdat.mdb"), 2) << "another file's customers are remembered apart";
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "2") << "the address book finds its addresses";
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front());
}

TEST_F(AccessImportDbTest, WithoutMarkingEveryRunImports)
{
    // TBV is not set here, so the import runs without making its memory table.
    EXPECT_EQ(runImport(), 2);
    EXPECT_EQ(value("SHOW TABLES LIKE 'accessimport'"), "");
}

TEST_F(AccessImportDbTest, FilesThatAreNoAccessFilesAreRefused)
{
    // The source in memory would accept any path, so it is removed to let the real opening of
    // files be tested.
    kvdao::Database::SetSource(nullptr);
    const std::filesystem::path text = m_dir / "kunden.mdb";
    std::ofstream(text) << "Kunde;Ort\nMuster;Köln\n";
    struct Case
    {
        const char* what;
        std::string path;
    };
    const Case cases[] = {{"missing", (m_dir / "fehlt.mdb").string()}, {"not an Access file", text.string()}};
    for (const Case& c : cases)
    {
        boxes.clear();
        CAccessImport import;
        // A refused file is reported by Open itself, once and with its full path, before any
        // import starts.
        EXPECT_EQ(import.Open(c.path.c_str()), 0) << c.what;
        import.Close();
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_NE(boxes[0].find("Die Access-Datei \"" + c.path + "\" kann nicht gelesen werden."), std::string::npos)
            << boxes[0];
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "0");
}

TEST_F(AccessImportDbTest, MissingTableOrColumnIsNamedAndImportsNothing)
{
    kvdao::Database::SetSource([](const std::string&, const std::string& table) {
        std::unique_ptr<kvdao::Recordset> rs;
        // The table has only two of the expected columns.
        if (table == "KundenStammdaten")
            rs = std::make_unique<kvdao::MemoryRecordset>(std::vector<std::string>{"K_KdNr", "K_Vorname1"},
                                                          std::vector<kvdao::MemoryRecordset::Row>{{{"K_KdNr", "1"}}});
        return rs;
    });
    // The result is 0 and not -1: opening succeeds, and the missing column is noticed only during
    // the import.
    EXPECT_EQ(runImport(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("kann nicht gelesen werden"), std::string::npos);
    EXPECT_NE(boxes[0].find("K_Anrede1"), std::string::npos) << boxes[0];
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "0");
}

TEST_F(AccessImportDbTest, ManyCustomersGoInAFewStatementsPerPage)
{
    m_app->WriteProfileInt("Main", "TBV", 2);
    std::vector<kvdao::MemoryRecordset::Row> rows;
    const int n = 1100;
    // Every third customer is a firm, which gives 367 firms among 733 private customers. Both
    // kinds are thus mixed throughout the file. The running number goes into the customer number
    // and into the surname, so the queries below can tell whether an address got the right person.
    for (int i = 0; i < n; ++i)
        if (i % 3 == 0)
            rows.push_back({{"K_KdNr", std::to_string(1000 + i)}, {"K_Firma1", "Firma " + std::to_string(i)},
                            {"K_Vorname1", "Eva"}, {"K_Nachname1", "Teil" + std::to_string(i)},
                            {"K_Anrede1", "Frau"}, {"K_PLZ1", "50667"}, {"K_Straße1", "Ring " + std::to_string(i)}});
        else
            rows.push_back({{"K_KdNr", std::to_string(1000 + i)}, {"K_Anrede1", "Herr"}, {"K_Vorname1", "Jan"},
                            {"K_Nachname1", "Kunde" + std::to_string(i)}, {"K_PLZ1", "10115"},
                            {"K_Straße1", "Weg " + std::to_string(i)}, {"K_Geburtstag1", "04 03 1961"}});
    useCustomers(rows);
    EXPECT_EQ(value("SELECT @@innodb_autoinc_lock_mode") == "2", false)
        << "the import takes the IDs of one multi-row INSERT as consecutive";
    const long vorher = statementMark();
    EXPECT_EQ(runImport(), n);
    // The limit is 110 statements for 1100 customers; even one statement for each customer would
    // exceed it tenfold.
    EXPECT_LT(statementsSince(vorher), n / 10) << "statements per page of customers, not per customer";
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front());

    const std::string all = std::to_string(n);
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), all);
    // Every address has its one person as contact, linked and greeted as a single import makes it.
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen A JOIN personen P ON P.ID=A.IDPerson AND P.IDAdr=A.ID "
                    "JOIN personadresszuordnung Z ON Z.IDPerson=P.ID AND Z.IDAdr=A.ID AND Z.Adressart='' "
                    "WHERE A.FirmenAnsprache=P.Ansprache AND A.Kundennummer=1000+REGEXP_SUBSTR(P.Name, '[0-9]+')"),
              all);
    // The join above would not notice surplus rows, so the plain totals rule out persons and links
    // that belong to no address.
    EXPECT_EQ(value("SELECT COUNT(*) FROM personen"), all);
    EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung"), all);
    // Number 1001 is i = 1, a private customer, whose search term is surname and first name.
    EXPECT_EQ(value("SELECT CONCAT(A.Suchbegriff, '|', A.FirmenAnsprache, '|', P.Anrede, '|', P.Geburtsdatum) "
                    "FROM adressen A JOIN personen P ON P.ID=A.IDPerson WHERE A.Kundennummer='1001'"),
              "Kunde1 Jan|Sehr geehrter Herr Kunde1,|Herr|1961-04-03");
    // Number 1003 is i = 3, a firm: the search term is the firm's name, while the greeting still
    // addresses the person.
    EXPECT_EQ(value("SELECT CONCAT(A.Suchbegriff, '|', A.FirmenAnsprache) FROM adressen A "
                    "WHERE A.Kundennummer='1003'"),
              "Firma 3|Sehr geehrte Frau Teil3,");
    EXPECT_EQ(value("SELECT COUNT(*) FROM vorgang V JOIN adressen A ON A.ID=V.IDAdr "
                    "WHERE V.Titel='Adresse aus Access-Datenbank importiert'"),
              all);
    EXPECT_EQ(value("SELECT COUNT(*) FROM accessimport I JOIN adressen A ON A.ID=I.IDAdr AND A.Kundennummer=I.Kunde "
                    "WHERE I.Datei='/daten/tbvdat.mdb'"),
              all);
    EXPECT_EQ(runImport(), 0) << "the second run finds them all remembered";
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), all);
}

TEST_F(AccessImportDbTest, CustomersFindTheirAddressesAsOneByOne)
{
    using Row = kvdao::MemoryRecordset::Row;
    // Hans has no customer number, so only his name together with postcode and street can identify
    // him.
    const Row hans = {{"K_Vorname1", "Hans"}, {"K_Nachname1", "Muster"}, {"K_PLZ1", "50667"},
                      {"K_Straße1", "Domplatz 1"}};
    Row hansMitNummer = hans;
    hansMitNummer["K_KdNr"] = "4711";
    Row anna = hans;
    anna["K_Vorname1"] = "Anna";
    // Another person under Hans's number: the number alone has to lead to his address.
    Row annaMitNummer = anna;
    annaMitNummer["K_KdNr"] = "4711";
    const Row acme = {{"K_Firma1", "Acme"}, {"K_PLZ1", "50667"}, {"K_Straße1", "Domplatz 1"}, {"K_Vorname1", "Eva"},
                      {"K_Nachname1", "Teil"}};
    // Differs from the first firm in case and in a trailing blank, and still has to count as the
    // same firm.
    Row acmeKlein = acme;
    acmeKlein["K_Firma1"] = "ACME ";
    acmeKlein["K_Vorname1"] = "Udo";
    // Matches none of the others. Placed between two customers who share an address, she shows
    // that the new IDs still go to the right rows when only some customers need a new address.
    const Row fremd = {{"K_Vorname1", "Lena"}, {"K_Nachname1", "Neu"}, {"K_PLZ1", "10115"}, {"K_Straße1", "Weg 2"}};
    struct Case
    {
        const char* what;
        std::vector<std::string> there; // rows already in the database
        std::vector<Row> file;
        int tbv;
        int count;
        const char* addresses; // the addresses afterwards
        const char* persons;   // "Vorname@ID of the address" by person ID
    };
    const std::string adresse = "INSERT INTO adressen (ID, Kundennummer, FirmenName, Plz, Strasse) VALUES ";
    const std::string person = "INSERT INTO personen (ID, IDAdr, Vorname, Name) VALUES ";
    // With the number 4711 twice and TBV 0, Hans makes address 1, Lena address 2, and Anna joins
    // address 1 as a second person: three customers, two addresses. With TBV 2 the same file gives
    // a count of 2 and no Anna, because her number is already remembered from Hans's row. A person
    // found again is counted but not stored a second time.
    const Case cases[] = {
        {"a customer number already there", {adresse + "(7, '4711', '', '', '')"}, {fremd, hansMitNummer}, 0, 2,
         "2", "Lena@8,Hans@7"},
        {"a firm already there at the same place", {adresse + "(7, '', 'acme', '50667', 'Domplatz 1')"},
         {acme, fremd}, 0, 2, "2", "Eva@7,Lena@8"},
        {"a person already there at the same place",
         {adresse + "(7, '', '', '50667', 'Domplatz 1')", person + "(3, 7, 'Hans', 'Muster')"}, {hans, fremd}, 0, 2,
         "2", "Hans@7,Lena@8"},
        {"one customer number twice in the file", {}, {hansMitNummer, fremd, annaMitNummer}, 0, 3, "2",
         "Hans@1,Lena@2,Anna@1"},
        {"one firm twice in the file", {}, {acme, fremd, acmeKlein}, 0, 3, "2", "Eva@1,Lena@2,Udo@1"},
        {"one person twice in the file", {}, {hans, fremd, hans}, 0, 3, "2", "Hans@1,Lena@2"},
        {"a remembered customer twice in the file", {}, {hansMitNummer, fremd, annaMitNummer}, 2, 2, "2",
         "Hans@1,Lena@2"},
        {"another person at the same place", {}, {hansMitNummer, anna}, 0, 2, "2", "Hans@1,Anna@2"},
    };
    for (const Case& c : cases)
    {
        // TRUNCATE also sets the ID counter back, which the expected IDs rely on: they start at 1,
        // or at 8 behind a prepared address 7.
        for (const char* table : {"adressen", "personen", "personadresszuordnung", "vorgang"})
            exec(std::string("TRUNCATE ") + table);
        // Customers remembered by an earlier case would otherwise be left out in a later one.
        exec("DROP TABLE IF EXISTS accessimport");
        for (const std::string& sql : c.there)
            exec(sql);
        m_app->WriteProfileInt("Main", "TBV", c.tbv);
        useCustomers(c.file);
        boxes.clear();
        EXPECT_EQ(runImport(), c.count) << c.what;
        EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), c.addresses) << c.what;
        EXPECT_EQ(value("SELECT GROUP_CONCAT(Vorname, '@', IDAdr ORDER BY ID) FROM personen"), c.persons) << c.what;
        // As many links as persons are wanted. This includes the Hans prepared with ID 3, who is
        // inserted without a link and has to get one from the import.
        EXPECT_EQ(value("SELECT COUNT(*) FROM personen P JOIN personadresszuordnung Z ON Z.IDPerson=P.ID "
                        "AND Z.IDAdr=P.IDAdr"),
                  value("SELECT COUNT(*) FROM personen"))
            << c.what;
        // The prepared addresses are inserted without a contact person, so the import has to
        // supply one for them too.
        EXPECT_EQ(value("SELECT COUNT(*) FROM adressen WHERE IDPerson=0"), "0") << c.what;
        EXPECT_TRUE(boxes.empty()) << c.what << ": " << (boxes.empty() ? "" : boxes.front());
    }
}

TEST_F(AccessImportDbTest, ATextTooLongStopsTheImportAfterTheCustomersBeforeIt)
{
    // The second customer's postcode has seven characters and is the text that doesn't fit.
    useCustomers({{{"K_Vorname1", "Hans"}, {"K_Nachname1", "Muster"}},
                  {{"K_Vorname1", "Anna"}, {"K_Nachname1", "Lang"}, {"K_PLZ1", "1234567"}},
                  {{"K_Vorname1", "Lena"}, {"K_Nachname1", "Neu"}}});
    // Hans, who comes before the bad row, is kept and counted; Lena, who comes after it, is not
    // reached. The tables agree with the count, with one person, one address and one vorgang
    // entry.
    EXPECT_EQ(runImport(), 1);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Vorname) FROM personen"), "Hans");
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM vorgang"), "1");
}

TEST_F(AccessImportDbTest, ARefusedRowUndoesItsPageAndIsToldOnce)
{
    m_app->WriteProfileInt("Main", "TBV", 2);
    // The trigger lets the server itself refuse a row, which no check of the texts beforehand
    // could foresee.
    exec("CREATE TRIGGER personen_abgelehnt BEFORE INSERT ON personen FOR EACH ROW "
         "IF NEW.Name='Fehler' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='abgelehnt'; END IF");
    const kvdao::MemoryRecordset::Row hans = {
        {"K_KdNr", "1"}, {"K_Firma1", "Acme"}, {"K_Vorname1", "Hans"}, {"K_Nachname1", "Muster"}};
    struct Case
    {
        const char* what;
        std::vector<kvdao::MemoryRecordset::Row> file;
    };
    // In both cases a good customer precedes the refused one. In the second, Udo belongs to the
    // firm Acme that Hans's row has just brought in, so he fails as an additional person at an
    // existing address.
    const Case cases[] = {
        {"a new customer", {hans, {{"K_KdNr", "2"}, {"K_Vorname1", "Udo"}, {"K_Nachname1", "Fehler"}}}},
        {"a customer whose address is there",
         {hans, {{"K_Firma1", "Acme"}, {"K_Vorname1", "Udo"}, {"K_Nachname1", "Fehler"}}}},
    };
    for (const Case& c : cases)
    {
        useCustomers(c.file);
        boxes.clear();
        // Unlike a text that is too long, a refused row takes the customers before it along: Hans
        // is undone as well and is not counted.
        EXPECT_EQ(runImport(), 0) << c.what;
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_NE(boxes[0].find("personen"), std::string::npos) << boxes[0];
        // The memory table must be empty too, or a later run would leave out customers whose
        // addresses were never kept. The second case also relies on the first having left nothing
        // behind.
        for (const char* table : {"adressen", "personen", "personadresszuordnung", "vorgang", "accessimport"})
            EXPECT_EQ(value(std::string("SELECT COUNT(*) FROM ") + table), "0") << c.what << ": " << table;
    }
}
