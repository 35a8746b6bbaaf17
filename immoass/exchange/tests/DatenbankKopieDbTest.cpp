// Copies between the main database and a second database on the test server: the export
// password kept as a hash, properties out and back in by name, single tables replaced whole or
// not at all, and the names a second database may not have.
#include "core/Global.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/Darlehen.h"
#include "immoass/exchange/DatenbankKopie.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/DepotEinzahlung.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/MietJahr.h"
#include "immoass/property/Werbungskosten.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Gives each test the local test database of CoreDbTest and a second, separate one. value, rowsOf
// and exec work on the local side, zweite and m_zweite on the other; the kvkopie functions get the
// second side as m_zweiteDb.
class DatenbankKopieDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // tested here before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        CImmobilie immobilie;
        CVKosten vkosten;
        CWerbungskosten werbungskosten;
        CDepotEinzahlung depot;
        CMietJahr miete;
        CDarlehen darlehen;
        CZinssatz zins;
        CTilgungssatz tilgung;
        CGlobal global;
        // objekt inserts into eight of these nine tables. The first one not reported as present
        // ends SetUp, with its name in the message.
        for (CTabelle* t : std::initializer_list<CTabelle*>{&immobilie, &vkosten, &werbungskosten, &depot, &miete,
                                                            &darlehen, &zins, &tilgung, &global})
            ASSERT_EQ(t->Exists(1), 1) << t->GetTableName();
        m_zweite = std::make_unique<kvtest::TestDatabase>();
        ASSERT_TRUE(m_zweite->ok()) << m_zweite->error();
        // The second database is reached through a connection of its own, as the foreign one is.
        m_zweiteDb.m_strName = m_zweite->name();
        ASSERT_EQ(m_zweiteDb.OpenDatabase(m_zweite->connection()), 1);
    }
    void TearDown() override
    {
        // The second database is released first, while the base fixture is still in place.
        m_zweite.reset();
        CoreDbTest::TearDown();
    }
    std::string zweite(const std::string& sql) { return m_zweite->value(sql); }

    // A property with one rent, one advertising cost, one incidental cost, one deposit and a
    // loan with one stage of each kind.
    unsigned objekt(const char* bezeichnung, const char* einheit, double miete)
    {
        CImmobilie i;
        i.Bezeichnung = bezeichnung;
        i.Einheit = einheit;
        const unsigned id = i.QuickInsert(false);
        CMietJahr m;
        m.IDImmobilie = id;
        m.Jahr = 2025;
        m.Objekt = miete;
        m.QuickInsert(false);
        CWerbungskosten w;
        w.IDImmobilie = id;
        w.Bezeichnung = "Porto";
        w.Betrag = 10;
        w.QuickInsert(false);
        CVKosten v;
        v.IDParent = id;
        v.Jahr = 2025;
        v.QuickInsert(false);
        CDepotEinzahlung d;
        d.IDImmobilie = id;
        d.Jahr = 2025;
        d.QuickInsert(false);
        CDarlehen l;
        l.IDImmobilie = int(id);
        l.Brutto = miete * 100;
        const unsigned idDarlehen = l.QuickInsert(false);
        CZinssatz z;
        z.IDDarlehen = int(idDarlehen);
        z.Zinssatz = 3.5;
        z.QuickInsert(false);
        CTilgungssatz t;
        t.IDDarlehen = int(idDarlehen);
        t.Prozent = 2;
        t.QuickInsert(false);
        return id;
    }

    std::unique_ptr<kvtest::TestDatabase> m_zweite;
    CDatenbank m_zweiteDb;
    // The tests set no callbacks in it, so the copies run without a progress display.
    KopieFortschritt m_f;
};

// Two exports with the same password: the first sets it, later ones have to match it, and each
// replaces what the one before had written.
TEST_F(DatenbankKopieDb, TheExportPasswordIsKeptAsAHashAndGuardsLaterExports)
{
    const unsigned a = objekt("Lindenhof", "WE 1", 700);
    const unsigned b = objekt("Parkhaus", "WE 2", 800);
    std::vector<std::string> fehler;

    // The second database holds no password yet, so this call accepts the given one and stores it.
    ASSERT_TRUE(kvkopie::KennwortPruefen(m_zweiteDb, "Geheim-2026"));
    ASSERT_TRUE(kvkopie::ObjekteExportieren(m_zweiteDb, {a}, m_f, fehler));
    const std::string gespeichert =
        zweite("SELECT Text FROM global WHERE Wert='IMMOASS Kennwort Objekte Exportieren'");
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with the hash prefix.
    EXPECT_EQ(gespeichert.rfind("$argon2id$", 0), 0u) << gespeichert;
    EXPECT_EQ(gespeichert.find("Geheim-2026"), std::string::npos);

    // A wrong and an empty password are both refused once one is stored.
    EXPECT_FALSE(kvkopie::KennwortPruefen(m_zweiteDb, "anderes-Kennwort"));
    EXPECT_FALSE(kvkopie::KennwortPruefen(m_zweiteDb, ""));
    ASSERT_TRUE(kvkopie::KennwortPruefen(m_zweiteDb, "Geheim-2026"));
    ASSERT_TRUE(kvkopie::ObjekteExportieren(m_zweiteDb, {b}, m_f, fehler));
    EXPECT_EQ(zweite("SELECT GROUP_CONCAT(Bezeichnung) FROM immobilien"), "Parkhaus")
        << "a second export replaces the first selection";
    // The join finds the rent only if its IDImmobilie matches the ID of the copied property, so
    // the link is tested along with the row.
    EXPECT_EQ(zweite("SELECT COUNT(*) FROM mieten m JOIN immobilien i ON i.ID=m.IDImmobilie WHERE m.Objekt=800"),
              "1");
    // The same for two steps: interest stage to loan, loan to property.
    EXPECT_EQ(zweite("SELECT COUNT(*) FROM zinssatz z JOIN darlehen d ON d.ID=z.IDDarlehen JOIN immobilien i ON "
                     "i.ID=d.IDImmobilie"),
              "1");

    // An export without a selection leaves the six tables there and empty.
    ASSERT_TRUE(kvkopie::ObjekteExportieren(m_zweiteDb, {}, m_f, fehler));
    for (const char* t : {"immobilien", "mieten", "werbungskosten", "darlehen", "zinssatz", "tilgungssatz"})
        EXPECT_EQ(zweite(std::string("SELECT COUNT(*) FROM ") + t), "0") << t;
}

// Covers a second database whose password is still plain text: a wrong attempt leaves it alone,
// the first right one turns it into a hash.
TEST_F(DatenbankKopieDb, APasswordStoredAsTextIsComparedOnceAndReplacedByItsHash)
{
    CGlobal alt;
    // Points the record at the second database, so that Exists and Set below work there and not
    // locally.
    alt.SetDatabase(&m_zweiteDb);
    ASSERT_EQ(alt.Exists(1), 1);
    alt.Set(kvkopie::kKennwortSchluessel, std::string("klartext-1"));
    EXPECT_FALSE(kvkopie::KennwortPruefen(m_zweiteDb, "klartext-2"));
    // No WHERE is needed: the password is the only entry this test writes to the table.
    EXPECT_EQ(zweite("SELECT Text FROM global"), "klartext-1");
    EXPECT_TRUE(kvkopie::KennwortPruefen(m_zweiteDb, "klartext-1"));
    EXPECT_EQ(zweite("SELECT Text FROM global").rfind("$argon2id$", 0), 0u);
    // The same password must still match, now against the hash.
    EXPECT_TRUE(kvkopie::KennwortPruefen(m_zweiteDb, "klartext-1"));
}

// Asks for an import twice with the same data, first answered with No, then with Yes, and compares
// the local rows after each.
TEST_F(DatenbankKopieDb, ImportReplacesSameNamedPropertiesOnlyWhenTheUserAgrees)
{
    const unsigned quelle = objekt("Lindenhof", "WE 1", 900);
    std::vector<std::string> fehler;
    ASSERT_TRUE(kvkopie::KennwortPruefen(m_zweiteDb, "Geheim-2026"));
    ASSERT_TRUE(kvkopie::ObjekteExportieren(m_zweiteDb, {quelle}, m_f, fehler));
    // The local installation: an older copy of the same property (with a quote in its unit
    // that must not end the statement) and one of another name.
    exec("DELETE FROM immobilien");
    exec("DELETE FROM mieten");
    exec("DELETE FROM werbungskosten");
    exec("DELETE FROM darlehen");
    exec("DELETE FROM zinssatz");
    exec("DELETE FROM tilgungssatz");
    exec("DELETE FROM vkosten");
    exec("DELETE FROM depoteinzahlungen");
    const unsigned alt = objekt("Lindenhof", "WE 1", 500);
    objekt("Anderes", "WE 1", 100);
    // The quote and the DROP belong to the name itself. The import has to carry it as data; the
    // rents compared further down would be gone if it ran as SQL.
    ASSERT_TRUE(m_zweite->exec("INSERT INTO immobilien (Bezeichnung, Einheit) VALUES ('Dach''; DROP TABLE mieten; "
                               "--', 'x')"));
    // Snapshot of three tables, to prove that a refused import changed none of them.
    const std::string vorher = rowsOf("immobilien") + rowsOf("mieten") + rowsOf("darlehen");

    int gefragt = 0;
    EXPECT_EQ(kvkopie::ObjekteImportieren(m_zweiteDb, -1, m_f, fehler,
                                          [&](int n) {
                                              gefragt = n;
                                              return false;
                                          }),
              -1);
    // The source holds two properties, but only Lindenhof has a local namesake, so the question
    // names 1.
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(rowsOf("immobilien") + rowsOf("mieten") + rowsOf("darlehen"), vorher) << "Nein writes nothing";

    // Both source properties are taken over, the replaced one and the new one, hence 2.
    EXPECT_EQ(kvkopie::ObjekteImportieren(m_zweiteDb, -1, m_f, fehler, [](int) { return true; }), 2);
    EXPECT_TRUE(fehler.empty());
    EXPECT_EQ(value("SELECT COUNT(*) FROM immobilien WHERE Bezeichnung='Lindenhof'"), "1");
    const std::string neu = value("SELECT ID FROM immobilien WHERE Bezeichnung='Lindenhof'");
    // The replacement is a new row with its own ID, so the copied child rows must point to neu and
    // none to alt.
    EXPECT_NE(neu, std::to_string(alt));
    // GROUP_CONCAT would list every rent of the property; the single value 900.00 shows that the
    // source's rent came and the old 500 did not remain.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Objekt) FROM mieten WHERE IDImmobilie=" + neu), "900.00");
    EXPECT_EQ(value("SELECT COUNT(*) FROM mieten WHERE IDImmobilie=" + std::to_string(alt)), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM darlehen WHERE IDImmobilie=" + std::to_string(alt)), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM zinssatz z JOIN darlehen d ON d.ID=z.IDDarlehen WHERE d.IDImmobilie=" + neu),
              "1");
    // Incidental costs and deposits do not travel: the replaced property's rows stay.
    EXPECT_EQ(value("SELECT COUNT(*) FROM vkosten WHERE IDParent=" + std::to_string(alt)), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM depoteinzahlungen WHERE IDImmobilie=" + std::to_string(alt)), "1");
    // A local property without a namesake in the source is left alone.
    EXPECT_EQ(value("SELECT COUNT(*) FROM immobilien WHERE Bezeichnung='Anderes'"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM immobilien WHERE Bezeichnung LIKE 'Dach%'"), "1");
}

// Runs the same checks for both ways of replacing a table; either must end with all of the
// source's rows or with the local ones unchanged.
TEST_F(DatenbankKopieDb, ATableIsReplacedWholeOrNotAtAll)
{
    objekt("Lindenhof", "WE 1", 700);
    objekt("Parkhaus", "WE 2", 800);
    for (bool mitDelete : {false, true})
    {
        SCOPED_TRACE(mitDelete ? "DELETE and insert" : "built aside and renamed");
        CMietJahr miete;
        ASSERT_TRUE(kvkopie::TabelleExportieren(m_zweiteDb, miete, m_f));
        const std::string lokal = rowsOf("mieten");
        // IDs and values are compared in ID order, so a row that was renumbered on the way would
        // show up.
        EXPECT_EQ(m_zweite->value("SELECT GROUP_CONCAT(CONCAT(ID, ':', Objekt) ORDER BY ID) FROM mieten"),
                  value("SELECT GROUP_CONCAT(CONCAT(ID, ':', Objekt) ORDER BY ID) FROM mieten"));

        // The source's rows replace the local ones, IDs included.
        ASSERT_TRUE(m_zweite->exec("UPDATE mieten SET Objekt=Objekt+1"));
        // The new ID is 40 in the first round and 41 in the second. Row 40 is local after the
        // first import and is exported again in the second, so the same number would clash.
        ASSERT_TRUE(m_zweite->exec("INSERT INTO mieten (ID, IDImmobilie, Objekt) VALUES (" +
                                   std::to_string(40 + int(mitDelete)) + ", 1, 5)"));
        const std::string erwartet =
            m_zweite->value("SELECT GROUP_CONCAT(CONCAT(ID, ':', Objekt) ORDER BY ID) FROM mieten");
        EXPECT_EQ(kvkopie::TabelleImportieren(m_zweiteDb, miete, mitDelete, m_f), kvkopie::TabellenImport::Uebernommen);
        EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(ID, ':', Objekt) ORDER BY ID) FROM mieten"), erwartet);
        // The backslash makes the underscore literal in LIKE, so the pattern finds names that
        // begin with mieten and an underscore, but not mieten itself.
        EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() AND "
                        "TABLE_NAME LIKE 'mieten\\_%'"),
                  "0")
            << "no scratch table is left";

        // A row that does not fit the local table stops the import: the local rows stay.
        const std::string vorher = rowsOf("werbungskosten");
        CWerbungskosten werbung;
        ASSERT_TRUE(kvkopie::TabelleExportieren(m_zweiteDb, werbung, m_f));
        // Only the second database's column is widened, so it can hold the 300 characters that the
        // local column cannot take.
        ASSERT_TRUE(m_zweite->exec("ALTER TABLE werbungskosten MODIFY Bezeichnung TEXT"));
        ASSERT_TRUE(m_zweite->exec("INSERT INTO werbungskosten (ID, Bezeichnung) VALUES (90, REPEAT('x', 300))"));
        EXPECT_EQ(kvkopie::TabelleImportieren(m_zweiteDb, werbung, mitDelete, m_f),
                  kvkopie::TabellenImport::Fehlgeschlagen);
        EXPECT_EQ(rowsOf("werbungskosten"), vorher);

        // A table the source lacks is skipped and stays as it is.
        ASSERT_TRUE(m_zweite->exec("DROP TABLE werbungskosten"));
        EXPECT_EQ(kvkopie::TabelleImportieren(m_zweiteDb, werbung, mitDelete, m_f),
                  kvkopie::TabellenImport::Uebersprungen);
        EXPECT_EQ(rowsOf("werbungskosten"), vorher);
        boxes.clear();
    }
}

TEST(DatenbankKopie, NamesThatMayNotBeASecondDatabase)
{
    // The first input shows the normal form: upper case, with the space turned into an underscore.
    // The refused ones are the main database in either spelling, plz, the server's own databases,
    // and names with a quote, semicolon or backtick.
    struct Case
    {
        const char* eingabe;
        const char* name; // "" = refused
    } cases[] = {
        {"Quillmark GmbH", "QUILLMARK_GMBH"},
        {"immo'; drop", ""},
        {"korvane", ""},
        {"KORVANE", ""},
        {"plz", ""},
        {"mysql", ""},
        {"information_schema", ""},
        {"Performance_Schema", ""},
        {"sys", ""},
        {"a`b", ""},
    };
    for (const Case& c : cases)
    {
        CString fehler;
        // The main database's name is passed in, so korvane is refused here for being that name.
        EXPECT_EQ(kvkopie::ZielDatenbank(c.eingabe, "korvane", &fehler), CString(c.name)) << c.eingabe;
        // A refusal must also give a reason, since the dialog shows fehler to the user.
        if (!*c.name)
        {
            EXPECT_FALSE(fehler.IsEmpty()) << c.eingabe;
        }
    }
    CString fehler;
    kvkopie::ZielDatenbank("mysql", "korvane", &fehler);
    EXPECT_EQ(fehler, CString("Diese Datenbank kann nicht als Ziel oder Quelle verwendet werden."));
}
} // namespace

// A null pointer and an object that has a name but was never opened both count as not connected;
// only the one opened in SetUp does. The dialog relies on this when it decides whether to connect.
TEST_F(DatenbankKopieDb, OnlyASecondDatabaseOnAConnectionCountsAsOpen)
{
    CDatenbank ohneVerbindung;
    ohneVerbindung.m_strName = "KVNET";
    EXPECT_FALSE(kvkopie::Verbunden(nullptr));
    EXPECT_FALSE(kvkopie::Verbunden(&ohneVerbindung));
    EXPECT_TRUE(kvkopie::Verbunden(&m_zweiteDb));
}
