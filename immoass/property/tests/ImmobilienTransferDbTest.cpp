// Whole properties and addresses through the record stream between two databases on the test
// server: new IDs with rewritten parents, a cut stream that stores nothing, the
// reconciliation of imported addresses with the local ones, and the imports as units of work.
#include "core/Escape.h"
#include "core/Transaktion.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/DepotEinzahlung.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilienAustausch.h"
#include "immoass/property/ImmobilienTransfer.h"
#include "immoass/property/MietJahr.h"
#include "immoass/property/Steuerdaten.h"
#include "immoass/property/Werbungskosten.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The tables that are snapshotted before a failing import and compared after it, or emptied
// between export and import. The comparing loops pair entry i with snapshot i, so both must be
// walked in this order.
const char* const kTabellen[] = {"immobilien", "vkosten",  "werbungskosten", "depoteinzahlungen",
                                 "mieten",     "darlehen", "zinssatz",       "tilgungssatz",
                                 "adressen",   "personen", "steuerdaten",    "einkommen"};

// Creates the tables in whichever database is currently the default, so it has to run again after
// a switch. ASSERT_EQ only leaves this function; a caller that must stop as well has to check for
// the fatal failure itself.
void anlegen()
{
    CImmobilie immobilie;
    CVKosten vkosten;
    CWerbungskosten werbungskosten;
    CDepotEinzahlung depot;
    CMietJahr miete;
    CDarlehen darlehen;
    CZinssatz zins;
    CTilgungssatz tilgung;
    CAdresse adresse;
    CPerson person;
    CSteuerdaten steuerdaten;
    CEinkommen einkommen;
    for (CTabelle* t : std::initializer_list<CTabelle*>{&immobilie, &vkosten, &werbungskosten, &depot, &miete,
                                                        &darlehen, &zins, &tilgung, &adresse, &person, &steuerdaten,
                                                        &einkommen})
        ASSERT_EQ(t->Exists(1), 1) << t->GetTableName();
}

class ImmobilienTransferDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // tested here before tables are created without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        anlegen();
    }
    void TearDown() override
    {
        // The CDatenbank was opened on the connection held by m_zweiteVerbindung, so it goes
        // first, and both go before the base class tears down its own database.
        m_zweite.reset();
        m_zweiteVerbindung.reset();
        CoreDbTest::TearDown();
    }

    // Opens a second database on the same server and makes it the tables' default.
    void zweiteDatenbank()
    {
        m_zweiteVerbindung = std::make_unique<kvtest::TestDatabase>();
        ASSERT_TRUE(m_zweiteVerbindung->ok()) << m_zweiteVerbindung->error();
        m_zweite = std::make_unique<CDatenbank>();
        m_zweite->m_strName = m_zweiteVerbindung->name();
        ASSERT_EQ(m_zweite->OpenDatabase(m_zweiteVerbindung->connection()), 1);
        // Must come before anlegen(), which creates its tables through the default database. From
        // here on record objects work on the second database, so tests export from the first one
        // beforehand and name the database in their queries.
        SetDatabasePointer(m_zweite.get(), nullptr);
        anlegen();
    }

    // Every row of a table of either database, without the columns named, in ID order.
    std::string inhalt(const std::string& datenbank, const std::string& tabelle, const std::string& ohne,
                       const std::string& bedingung = "TRUE")
    {
        // Builds the select list from the schema, so new columns are compared without a change
        // here. IFNULL turns NULL into '~' because CONCAT_WS skips NULL arguments, which would
        // make rows with NULLs in different columns look alike.
        const std::string spalten =
            value("SELECT GROUP_CONCAT(CONCAT('IFNULL(`', COLUMN_NAME, '`, ''~'')') ORDER BY ORDINAL_POSITION) "
                  "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
                  datenbank + "' AND TABLE_NAME='" + tabelle + "' AND COLUMN_NAME NOT IN (" + ohne + ")");
        // Joins columns with '|' and rows with ';', so two rows of two columns read a|b;c|d.
        // Ordering by ID makes the insertion order part of the comparison even when the ID itself
        // is left out.
        return value("SELECT GROUP_CONCAT(CONCAT_WS('|', " + spalten + ") ORDER BY ID SEPARATOR ';') FROM `" +
                     datenbank + "`.`" + tabelle + "` WHERE " + bedingung);
    }

    // A property with costs, deposits, two years of rent and two loans with two stages each.
    unsigned beispielImmobilie()
    {
        // Returns the property's ID; each child takes its parent's ID from the preceding
        // QuickInsert. The result is one row each of costs, expenses and deposits, two of rent,
        // two loans and four rows in each stage table, numbers the tests below rely on.
        CImmobilie i;
        i.Bezeichnung = "Lindenhof";
        i.Einheit = "WE 3";
        // The line break and the semicolon check that a text field spanning lines comes through
        // the stream as one value.
        i.Zusatzhinweis = "Erste Zeile\nzweite; mit Semikolon";
        i.KpNeubau = 250000.5;
        const unsigned id = i.QuickInsert(false);
        CVKosten k;
        k.IDParent = id;
        k.Jahr = 2025;
        k.Betrag = 1200;
        k.QuickInsert(false);
        CWerbungskosten w;
        w.IDImmobilie = id;
        w.Jahr = 2025;
        w.Bezeichnung = "Fahrtkosten";
        w.Betrag = 99.99;
        w.QuickInsert(false);
        CDepotEinzahlung d;
        d.IDImmobilie = id;
        d.Jahr = 2026;
        d.Betrag = 5000;
        d.QuickInsert(false);
        for (int jahr : {2025, 2026})
        {
            CMietJahr m;
            m.IDImmobilie = id;
            m.Jahr = jahr;
            m.Objekt = 700 + jahr - 2025;
            m.QuickInsert(false);
        }
        for (double brutto : {100000.0, 50000.0})
        {
            CDarlehen l;
            l.IDImmobilie = int(id);
            l.Brutto = brutto;
            const unsigned idDarlehen = l.QuickInsert(false);
            // Both loans get the same stages, Dauer 5 and 6 with rates 3.25 and 4.25, so a stage
            // can be told apart only by the loan it hangs on. The transfer test therefore joins
            // them with Brutto.
            for (int stufe = 0; stufe < 2; ++stufe)
            {
                CZinssatz z;
                z.IDDarlehen = int(idDarlehen);
                z.Dauer = 5 + stufe;
                z.Zinssatz = 3.25 + stufe;
                z.QuickInsert(false);
                CTilgungssatz t;
                t.IDDarlehen = int(idDarlehen);
                t.Dauer = 5 + stufe;
                t.Prozent = 2 + stufe;
                t.QuickInsert(false);
            }
        }
        return id;
    }

    // Reads the property from the database first, so the stream reflects what was stored. The
    // check is an EXPECT because ASSERT macros need a function returning void.
    std::string exportieren(unsigned id)
    {
        CImmobilie i;
        EXPECT_EQ(i.Seek(int(id)), 1);
        std::ostringstream os;
        ImmobilieSchreiben(os, i);
        return os.str();
    }

    // Members are destroyed in reverse order of declaration, so the database object goes before
    // the connection it uses here too.
    std::unique_ptr<kvtest::TestDatabase> m_zweiteVerbindung;
    std::unique_ptr<CDatenbank> m_zweite;
};

TEST_F(ImmobilienTransferDb, PropertyArrivesInASecondDatabaseWithNewIDsAndRewrittenParents)
{
    // Built and exported while the first database is still the default; after the switch the Seek
    // in exportieren() would look in the second one.
    const unsigned id = beispielImmobilie();
    const std::string strom = exportieren(id);
    const std::string quelle = databaseName();

    ASSERT_NO_FATAL_FAILURE(zweiteDatenbank());
    const std::string ziel = m_zweiteVerbindung->name();
    // Rows already there push the new IDs away from the sender's.
    ASSERT_TRUE(m_zweiteVerbindung->exec("INSERT INTO immobilien (ID, Bezeichnung) VALUES (50, 'Vorhanden')"));
    ASSERT_TRUE(m_zweiteVerbindung->exec("INSERT INTO darlehen (ID, IDImmobilie) VALUES (70, 50)"));
    ASSERT_TRUE(m_zweiteVerbindung->exec("INSERT INTO zinssatz (ID, IDDarlehen) VALUES (90, 70)"));

    CImmobilie neu;
    std::istringstream is(strom);
    ASSERT_TRUE(ImmobilieEinlesen(is, neu));
    // The highest ID there is 50, so the next automatic one is 51.
    EXPECT_EQ(neu.ID, 51u);
    is >> std::ws;
    // Skipping whitespace reaches the end of the stream only if nothing else is left, so an unread
    // count or field would show here.
    EXPECT_TRUE(is.eof()) << "the whole block was read";

    // Every column but the keys is equal; the parents point at the new rows.
    EXPECT_EQ(inhalt(ziel, "immobilien", "'ID'", "ID=51"), inhalt(quelle, "immobilien", "'ID'"));
    EXPECT_EQ(value("SELECT Zusatzhinweis FROM `" + ziel + "`.immobilien WHERE ID=51"),
              "Erste Zeile\nzweite; mit Semikolon");
    for (const char* t : {"vkosten", "werbungskosten", "depoteinzahlungen", "mieten"})
    {
        const std::string eltern = std::string(t) == "vkosten" ? "'ID','IDParent'" : "'ID','IDImmobilie'";
        SCOPED_TRACE(t);
        EXPECT_EQ(inhalt(ziel, t, eltern), inhalt(quelle, t, eltern));
        const std::string spalte = std::string(t) == "vkosten" ? "IDParent" : "IDImmobilie";
        // Counts rows hanging on any other parent. Together with the equal contents above, zero
        // means the rows arrived and all point at property 51. Only vkosten names its parent
        // column IDParent.
        EXPECT_EQ(value("SELECT COUNT(*) FROM `" + ziel + "`." + t + " WHERE " + spalte + "<>51"), "0");
    }
    // The filter leaves out loan 70, which belongs to property 50 in the target.
    EXPECT_EQ(inhalt(ziel, "darlehen", "'ID','IDImmobilie'", "IDImmobilie=51"),
              inhalt(quelle, "darlehen", "'ID','IDImmobilie'"));
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Brutto ORDER BY ID) FROM `" + ziel + "`.darlehen WHERE IDImmobilie=51"),
              value("SELECT GROUP_CONCAT(Brutto ORDER BY ID) FROM `" + quelle + "`.darlehen"));
    // The stages hang on the new loans, in their order.
    for (const char* t : {"zinssatz", "tilgungssatz"})
    {
        SCOPED_TRACE(t);
        // Lists each stage with its loan's amount in stage order, such as 100000/5, 100000/6,
        // 50000/5, 50000/6. A stage attached to the wrong loan changes this text although its own
        // columns are right.
        EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(d.Brutto, '/', s.Dauer) ORDER BY s.ID) FROM `" + ziel + "`." + t +
                        " s JOIN `" + ziel + "`.darlehen d ON d.ID=s.IDDarlehen WHERE d.IDImmobilie=51"),
                  value("SELECT GROUP_CONCAT(CONCAT(d.Brutto, '/', s.Dauer) ORDER BY s.ID) FROM `" + quelle + "`." +
                        t + " s JOIN `" + quelle + "`.darlehen d ON d.ID=s.IDDarlehen"));
        // Two loans with two stages each; the stage on loan 70 is not counted.
        EXPECT_EQ(value("SELECT COUNT(*) FROM `" + ziel + "`." + t + " WHERE IDDarlehen IN (SELECT ID FROM `" +
                        ziel + "`.darlehen WHERE IDImmobilie=51)"),
                  "4");
    }
}

TEST_F(ImmobilienTransferDb, ACutStreamInsideOneTransactionLeavesTheDatabaseAsItWas)
{
    const unsigned id = beispielImmobilie();
    const std::string strom = exportieren(id);
    std::vector<std::string> vorher;
    for (const char* t : kTabellen)
        vorher.push_back(rowsOf(t));

    // Cuts inside the property, inside the rents and inside the last stage.
    for (size_t schnitt : {strom.size() / 5, strom.size() / 2, strom.size() - 12})
    {
        SCOPED_TRACE(schnitt);
        std::istringstream is(strom.substr(0, schnitt));
        {
            // The transaction is never committed, so leaving the inner block rolls back whatever
            // the reader had inserted before the cut. The tables are compared after that brace for
            // this reason.
            CTransaktion transaktion(&m_db);
            CImmobilie neu;
            EXPECT_FALSE(ImmobilieEinlesen(is, neu));
        }
        for (size_t i = 0; i < std::size(kTabellen); ++i)
            EXPECT_EQ(rowsOf(kTabellen[i]), vorher[i]) << kTabellen[i];
    }
}

TEST_F(ImmobilienTransferDb, EmptyListsWriteZeroCountsAndDeletesTakeEveryDependant)
{
    CImmobilie leer;
    leer.Bezeichnung = "Leer";
    const unsigned idLeer = leer.QuickInsert(false);
    const std::string strom = exportieren(idLeer);
    // Two line breaks and five counts of two characters each make the 12 characters: one zero for
    // each list directly below a property, namely costs, expenses, deposits, rents and loans.
    EXPECT_EQ(strom.substr(strom.size() - 12), "\n\n0\n0\n0\n0\n0\n");

    CDarlehen ohneStufen;
    ohneStufen.IDImmobilie = int(idLeer);
    ohneStufen.QuickInsert(false);
    const std::string mitDarlehen = exportieren(idLeer);
    // The loan is written last and ends in its own two empty stage lists, which gives 2 + 4 = 6
    // characters.
    EXPECT_EQ(mitDarlehen.substr(mitDarlehen.size() - 6), "\n\n0\n0\n");

    const unsigned id = beispielImmobilie();
    CImmobilie i;
    ASSERT_EQ(i.Seek(int(id)), 1);
    // With false only the dependants go and the property row stays; the call with true below
    // removes the row as well.
    ASSERT_TRUE(ImmobilieLoeschen(i, false));
    EXPECT_EQ(value("SELECT COUNT(*) FROM immobilien WHERE ID=" + std::to_string(id)), "1");
    // The whole tables must be empty, since the first property has a loan without stages and no
    // other dependants.
    for (const char* t : {"vkosten", "werbungskosten", "depoteinzahlungen", "mieten", "zinssatz", "tilgungssatz"})
        EXPECT_EQ(value(std::string("SELECT COUNT(*) FROM ") + t), "0") << t;
    EXPECT_EQ(value("SELECT COUNT(*) FROM darlehen"), "1") << "only the other property's loan stays";
    ASSERT_TRUE(ImmobilieLoeschen(i, true));
    EXPECT_EQ(value("SELECT COUNT(*) FROM immobilien WHERE ID=" + std::to_string(id)), "0");
}

// A local address 5 and an import of it; which one survives depends on their LastEdit.
TEST_F(ImmobilienTransferDb, ImportedAddressesAreReconciledByTheirLastEdit)
{
    struct Case
    {
        const char* name;
        long lokal; // 0: no local row
        long import;
        // The import wins only with a strictly later LastEdit or when there is no local row; on
        // the same day the local address stays.
        bool importGewinnt;
    } cases[] = {
        {"import newer", 20240101, 20250101, true},
        {"import older", 20250101, 20240101, false},
        {"same day", 20250101, 20250101, false},
        {"no local row", 0, 20240101, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const char* t : {"adressen", "personen", "steuerdaten", "einkommen"})
            exec(std::string("DELETE FROM ") + t);
        // The import: written from a row 100 of its own, which then goes again.
        exec("INSERT INTO adressen (ID, Suchbegriff, IDOriginal, LastEdit) VALUES (100, 'Import', 5, " +
             std::to_string(c.import) + ")");
        exec("INSERT INTO personen (IDAdr, Name) VALUES (100, 'Importperson')");
        exec("INSERT INTO steuerdaten (IDAdr) VALUES (100)");
        exec("INSERT INTO einkommen (IDAdr, Jahr) VALUES (100, 2024)");
        CAdresse quelle;
        ASSERT_EQ(quelle.Seek(100), 1);
        std::ostringstream os;
        AdresseSchreiben(os, quelle);
        // Empties the tables so that the stream is the only source of the import and row 100
        // cannot be mistaken for its result.
        for (const char* t : {"adressen", "personen", "steuerdaten", "einkommen"})
            exec(std::string("DELETE FROM ") + t);

        if (c.lokal)
        {
            exec("INSERT INTO adressen (ID, Suchbegriff, IDOriginal, LastEdit) VALUES (5, 'Lokal', 5, " +
                 std::to_string(c.lokal) + ")");
            exec("INSERT INTO personen (IDAdr, Name) VALUES (5, 'Lokalperson')");
            exec("INSERT INTO steuerdaten (IDAdr) VALUES (5)");
            exec("INSERT INTO einkommen (IDAdr, Jahr) VALUES (5, 2023)");
        }

        CAdresse neu;
        std::istringstream is(os.str());
        ASSERT_TRUE(AdresseEinlesen(is, neu));
        // The import is first stored under a fresh ID beside local row 5, with its person already
        // pointing at that ID. AdresseZuordnen then decides which of the two remains.
        ASSERT_GT(neu.ID, 5u);
        const std::string neueID = std::to_string(neu.ID);
        EXPECT_EQ(value("SELECT Name FROM personen WHERE IDAdr=" + neueID), "Importperson");
        ASSERT_TRUE(AdresseZuordnen(neu));

        EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "1");
        // The survivor has ID 5 in each case, so a winning import moves from its fresh ID to the
        // one in IDOriginal.
        EXPECT_EQ(value("SELECT Suchbegriff FROM adressen WHERE ID=5"), c.importGewinnt ? "Import" : "Lokal");
        EXPECT_EQ(value("SELECT GROUP_CONCAT(Name) FROM personen"), c.importGewinnt ? "Importperson" : "Lokalperson");
        // A single 5 shows two things: one person is left, and it hangs on the surviving address.
        // A leftover of the losing side would add a second entry.
        EXPECT_EQ(value("SELECT GROUP_CONCAT(IDAdr) FROM personen"), "5");
        EXPECT_EQ(value("SELECT GROUP_CONCAT(IDAdr) FROM steuerdaten"), "5");
        // The year tells the sides apart: 2024 came with the import, 2023 was local.
        EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(IDAdr, '/', Jahr)) FROM einkommen"),
                  c.importGewinnt ? "5/2024" : "5/2023");
    }
}

// The names of a property come from the partner: quotes and backslashes must match as text.
TEST_F(ImmobilienTransferDb, ImportCountsAndReplacesNamesakesAndABrokenBlockKeepsNothing)
{
    // Stores a property with one loan and no stages, so that a replaced property has a dependant
    // whose removal can be checked.
    auto lokal = [](const char* bezeichnung, const char* einheit) {
        CImmobilie i;
        i.Bezeichnung = bezeichnung;
        i.Einheit = einheit;
        const unsigned id = i.QuickInsert(false);
        CDarlehen d;
        d.IDImmobilie = int(id);
        d.QuickInsert(false);
        return id;
    };
    // The import: the example property renamed, and a second one.
    const unsigned beispiel = beispielImmobilie();
    // The doubled backslash in C++ reaches SQL as \', so the stored name is O'Brien.
    exec(Format("UPDATE immobilien SET Bezeichnung='O\\'Brien', Einheit='WE 1' WHERE ID=%u", beispiel));
    const unsigned zweite = lokal("C:\\Haus", "WE 1");
    // Both blocks are exported before the tables are emptied, and simply follow each other in one
    // stream.
    const std::string strom = exportieren(beispiel) + exportieren(zweite);
    for (const char* t : kTabellen)
        exec(std::string("DELETE FROM ") + t);
    lokal("O'Brien", "WE 1");
    lokal("O'Brien", "WE 1");
    lokal("O'Brien", "WE 2");
    lokal("Anderes", "WE 1");
    lokal("C:\\Haus", "WE 1");

    // Name and unit must both match: O'Brien with WE 1 is stored twice, with WE 2 once and with WE
    // 3 not at all. O% gives 0 because the name is compared as text and not as a pattern.
    struct Namensfall
    {
        const char* bezeichnung;
        const char* einheit;
        int anzahl;
    } namensfaelle[] = {{"O'Brien", "WE 1", 2}, {"O'Brien", "WE 2", 1}, {"C:\\Haus", "WE 1", 1},
                        {"O%", "WE 1", 0}, {"O'Brien", "WE 3", 0}};
    for (const Namensfall& f : namensfaelle)
    {
        CImmobilie block;
        block.Bezeichnung = f.bezeichnung;
        block.Einheit = f.einheit;
        EXPECT_EQ(GleichnamigeImmobilien(block), f.anzahl) << f.bezeichnung << " " << f.einheit;
    }

    // A cut in the second block takes back the first block and the deletes it made.
    std::vector<std::string> vorher;
    for (const char* t : kTabellen)
        vorher.push_back(rowsOf(t));
    std::vector<int> gemeldet;
    auto fortschritt = [&gemeldet](int n) { gemeldet.push_back(n); };
    {
        // The second property's loan has no stages, so the stream ends in the 6 characters of its
        // two zero counts. Dropping 8 therefore cuts inside the second block and leaves the first
        // one whole.
        std::istringstream is(strom.substr(0, strom.size() - 8));
        EXPECT_FALSE(ImmobilienUebernehmen(is, 2, fortschritt));
    }
    for (size_t i = 0; i < std::size(kTabellen); ++i)
        EXPECT_EQ(rowsOf(kTabellen[i]), vorher[i]) << kTabellen[i];

    // The failed run used the same callback, so its reports are dropped before the order 1, 2 is
    // checked.
    gemeldet.clear();
    std::istringstream is(strom);
    ASSERT_TRUE(ImmobilienUebernehmen(is, 2, fortschritt));
    EXPECT_EQ(gemeldet, (std::vector<int>{1, 2}));
    // Both local O'Brien/WE 1 rows and the local C:\Haus are replaced. The two untouched
    // properties keep their lower IDs and come first, followed by the imports in stream order.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Bezeichnung, '/', Einheit) ORDER BY ID) FROM immobilien"),
              "O'Brien/WE 2,Anderes/WE 1,O'Brien/WE 1,C:\\Haus/WE 1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM darlehen WHERE IDImmobilie NOT IN (SELECT ID FROM immobilien)"), "0")
        << "the replaced properties' loans went with them";
    // One loan each for the two untouched properties, two for the imported example and one for the
    // imported C:\Haus.
    EXPECT_EQ(value("SELECT COUNT(*) FROM darlehen"), "5");
}

TEST_F(ImmobilienTransferDb, AddressImportIsOneUnitAndExportMarksEveryAddress)
{
    exec("INSERT INTO adressen (ID, Suchbegriff, IDOriginal, LastEdit) VALUES (100, 'Erste', 41, 20250101), "
         "(101, 'Zweite', 42, 20250101)");
    exec("INSERT INTO personen (IDAdr, Name) VALUES (100, 'Eins'), (101, 'Zwei')");
    std::ostringstream os;
    for (int id : {100, 101})
    {
        CAdresse a;
        ASSERT_EQ(a.Seek(id), 1);
        AdresseSchreiben(os, a);
    }
    exec("DELETE FROM adressen");
    exec("DELETE FROM personen");
    // Row 3 has neither LastEdit nor IDOriginal, which the export has to fill in. Row 41 is older
    // than the import that names it, and there is no row 42, so the import covers both a
    // replacement and a new address.
    exec("INSERT INTO adressen (ID, Suchbegriff, LastChange, LastEdit, IDOriginal) VALUES (3, 'A', 20240105, 0, 0), "
         "(41, 'Lokal', 0, 20240101, 41)");
    const std::string vorher = rowsOf("adressen") + rowsOf("personen");
    const std::string strom = os.str();
    auto still = [](int) {};
    {
        std::istringstream cut(strom.substr(0, strom.size() - 8));
        EXPECT_FALSE(AdressenUebernehmen(cut, 2, still));
    }
    EXPECT_EQ(rowsOf("adressen") + rowsOf("personen"), vorher) << "the first address went back with the cut one";
    std::istringstream is(strom);
    ASSERT_TRUE(AdressenUebernehmen(is, 2, still));
    // Erste replaces the older Lokal under 41, Zweite takes 42 from its IDOriginal, and row 3 is
    // left alone.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(ID, ':', Suchbegriff) ORDER BY ID) FROM adressen"),
              "3:A,41:Erste,42:Zweite");

    CAdresse adresse;
    EXPECT_EQ(AdressenZumExport(adresse), (std::vector<unsigned>{3, 41, 42}));
    // The export call also writes: row 3 gets its LastEdit from LastChange and its own ID as
    // IDOriginal, while 41 and 42 keep the values they came with. Adding 0 makes SQL return the
    // date as a plain number.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(ID, ':', LastEdit+0, ':', IDOriginal) ORDER BY ID) FROM adressen"),
              "3:20240105:3,41:20250101:41,42:20250101:42");
}
} // namespace
