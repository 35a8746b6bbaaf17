/*
 * Checks the record classes against a real database: the columns their tables are created with,
 * the way values survive a write and a read, and the lookups between post codes and towns. Each
 * test first points the global database pointers at the fixture's database, then lets Exists(1)
 * make the table before rows go in. Results are read back through a record or with plain SQL, so
 * that a fault in the record layer cannot hide itself.
 */
#include "core/tests/CoreDb.h"
#include "family/kvdata/records/Auswahl.h"
#include "family/kvdata/records/AuswahlPersonen.h"
#include "family/kvdata/records/Autokorrektur.h"
#include "family/kvdata/records/Bewirtungsbeleg.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvdata/records/Wertauswahl.h"
#include "family/kvdata/windows/Ort.h"
#include "family/kvdata/windows/Plz.h"
#include "family/kvdata/records/Zahlungsauftrag.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class KvDataTablesDbTest : public CoreDbTest
{
  protected:
    // The table's columns in their declared order, "name type" each.
    std::string columns(const std::string& table)
    {
        // GROUP_CONCAT promises no order of its own, so the column position is asked for
        // explicitly; the expected strings below depend on it.
        return value("SELECT GROUP_CONCAT(CONCAT(COLUMN_NAME,' ',COLUMN_TYPE) ORDER BY ORDINAL_POSITION "
                     "SEPARATOR ', ') "
                     "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
                     databaseName() + "' AND TABLE_NAME='" + table + "'");
    }
};
} // namespace

TEST_F(KvDataTablesDbTest, TablesAreCreatedWithTheirColumnsInOrder)
{
    // Both pointers are set before the array below, because its initialisers construct the
    // records.
    SetDatabasePointer(&m_db, &m_db);
    SetFibuDatabasePointer(&m_db);
    struct Case
    {
        // The common base lets one loop handle records of different classes; c.table->Exists acts
        // on the table each of them names.
        std::shared_ptr<CTabelle> table;
        const char* name;
        const char* columns;
    } cases[] = {
        {std::make_shared<CAuswahl>(3), "auswahl", "ID int(11), IDOwner int(11), IDObject int(11)"},
        {std::make_shared<CAutokorrektur>(3), "autokorrektur",
         "ID int(11), IDOwner int(11), Code varchar(20), Text text"},
        {std::make_shared<CWertauswahl>(), "wertauswahl", "ID int(11), Type int(2), Text varchar(50)"},
        {std::make_shared<CPlz>(), "postleitzahlen",
         "ID int(11), IDOrt int(11), Plz int(11), Ort varchar(40)"},
        {std::make_shared<COrt>(), "orte", "ID int(11), IDOrt int(11), Ort varchar(40)"},
        {std::make_shared<CBuchung>(), "buchung",
         "ID int(11), IDParent int(10), Konto varchar(10), Auszug varchar(3), Betrag double(12,2), SollHaben "
         "int(1), "
         "Gegenkonto varchar(10), Belegnr varchar(50), Datum date, Periode int(2), Text varchar(100)"},
        {std::make_shared<CBuchungszeile>(), "buchungszeile",
         "ID int(11), IDParent int(10), Konto varchar(10), Auszug varchar(3), Betrag double(12,2), SollHaben "
         "int(1), Gegenkonto varchar(10), Belegnr varchar(50), Datum date, Periode int(2), Text varchar(100), "
         "EingabeDatum date, EingabeZeit time, IDBankkonto int(10)"},
        {std::make_shared<CBewirtungsbeleg>(), "bewirtungsbelege",
         "ID int(11), Tag date, Anlass varchar(255), Betrag double(12,2)"},
        {std::make_shared<CBewirtungsbelegPeronenliste>(), "bewirtungsbelegperonenliste",
         "ID int(11), IDBewirtungsbeleg int(10), IDPerson int(10)"},
        {std::make_shared<CAuswahlPersonen>(), "auswahlpersonen", "ID int(11), IDPerson int(10)"},
        {std::make_shared<CZahlungsauftrag>(), "zahlungsauftrag",
         "ID int(11), IDBankverbindungEigene int(10), IDBankverbindungFremde int(10), Verwendung1 varchar(27), "
         "Verwendung2 varchar(27), VerwendungZusatz text, Betrag double(12,2), Datum date"},
    };
    for (auto& c : cases)
    {
        EXPECT_EQ(c.table->GetTableName(), c.name);
        // This has to run before columns(), which would find nothing in information_schema for a
        // missing table.
        EXPECT_EQ(c.table->Exists(1), 1) << c.name;
        EXPECT_EQ(columns(c.name), c.columns) << c.name;
    }
    // The pointer is global, so it is taken back and does not go on pointing at this test's
    // database.
    SetFibuDatabasePointer(nullptr);
}

TEST_F(KvDataTablesDbTest, RecordsRoundTripAndCopiesAreIndependent)
{
    SetDatabasePointer(&m_db, &m_db);
    SetFibuDatabasePointer(&m_db);
    CPlz plz;
    ASSERT_EQ(plz.Exists(1), 1);
    plz.Plz = 1067; // "01067": the number keeps no leading zero
    plz.Ort = "Dresden";
    plz.IDOrt = 4;
    // The new id comes back as the result and is also left in the record's ID.
    unsigned id = plz.QuickInsert(false);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(plz.ID, int(id));
    EXPECT_EQ(value("SELECT Plz FROM postleitzahlen WHERE ID=" + std::to_string(id)), "1067");

    CBuchung b;
    ASSERT_EQ(b.Exists(1), 1);
    b.Konto = "10000";
    b.Betrag = CMoney(123.45);
    b.Datum = "03.04.2024";
    b.Text = "Miete";
    b.IDParent = 7;
    ASSERT_NE(b.QuickInsert(false), 0u);

    // A record's field list holds the addresses of its members. If a copy kept those of its
    // source, Seek would fill the source instead, here even an object already deleted. So one copy
    // is constructed, one is assigned, the source is destroyed, and only then do both read the
    // row.
    auto copy = std::make_unique<CBuchung>(b);
    CBuchung* source = new CBuchung(b);
    CBuchung assigned;
    assigned = *source;
    delete source; // neither the copy nor the assigned record may reach it now
    ASSERT_EQ(copy->Seek(int(b.ID)), 1);
    EXPECT_EQ(copy->Konto, CString("10000"));
    EXPECT_TRUE(copy->Betrag == 123.45);
    // The date went in as day.month.year and comes out as one number, year first: 03.04.2024 gives
    // 20240403.
    EXPECT_EQ(copy->Datum.Long(), 20240403);
    EXPECT_EQ(copy->IDParent, 7u);
    ASSERT_EQ(assigned.Seek(int(b.ID)), 1);
    EXPECT_EQ(assigned.Text, CString("Miete"));

    CAutokorrektur a(5);
    ASSERT_EQ(a.Exists(1), 1);
    a.Code = "mfg";
    a.Text = std::string(3000, 'x'); // a text without limit
    ASSERT_NE(a.QuickInsert(false), 0u);
    // Built with owner 0, so the 5 found below can only come from the stored row.
    CAutokorrektur back(0);
    ASSERT_EQ(back.Seek(int(a.ID)), 1);
    EXPECT_EQ(back.IDOwner, 5);
    EXPECT_EQ(back.Text.str().size(), 3000u);
    SetFibuDatabasePointer(nullptr);
}

TEST_F(KvDataTablesDbTest, PostCodeLookups)
{
    SetDatabasePointer(&m_db, &m_db);
    CPlz plz;
    ASSERT_EQ(plz.Exists(1), 1);
    // The rows hold the awkward cases: 56626 has two towns, Dresden has two codes, 4109 has only
    // four digits, and one town contains a quote that would end an SQL string early.
    struct Row
    {
        int plz;
        const char* ort;
    } rows[] = {{1067, "Dresden"},    {1069, "Dresden"}, {99084, "Erfurt"},
                {56626, "Andernach"}, {56626, "Kell"},   {4109, "O'Leipzig"}};
    for (const auto& r : rows)
    {
        // The same record is used for each row, so it is cleared to carry nothing over from the
        // row before.
        plz.Blank();
        plz.Plz = r.plz;
        plz.Ort = r.ort;
        ASSERT_NE(plz.QuickInsert(false), 0u) << r.ort;
    }
    std::vector<CString> offered;
    // The chooser notes what it was offered and returns a zero-based index: 1 out of Andernach and
    // Kell picks Kell.
    CPlz::SetChooser([&offered](const std::vector<CString>& orte) {
        offered = orte;
        return 1;
    });
    // The lookups run while this array is being filled, so the chooser must be installed already.
    // A single match is returned directly, several towns go to the chooser, and a town with
    // several codes gives an empty code because none is certain. 4109 comes back filled up to
    // "04109".
    struct Case
    {
        const char* what;
        CString got;
        const char* expected;
    } cases[] = {
        {"one town", plz.GetOrtByPlz(99084), "Erfurt"},
        {"leading zero", plz.GetOrtByPlz(1067), "Dresden"},
        {"chosen of two", plz.GetOrtByPlz(56626), "Kell"},
        {"unknown code", plz.GetOrtByPlz(12345), ""},
        {"post code of a town", plz.GetPlz("Domplatz 1", "Erfurt"), "99084"},
        {"five digits", plz.GetPlz("", "O'Leipzig"), "04109"},
        {"town with several codes", plz.GetPlz("Hauptstr. 1", "Dresden"), ""},
        {"unknown town", plz.GetPlz("", "Nirgendwo"), ""},
    };
    // The lookup of 56626 in the array has filled the list; it is emptied so the next check sees
    // only its own call.
    offered.clear();
    EXPECT_EQ(plz.GetOrtByPlz(56626, " Andernach ").str(), "Andernach") << "a typed town of the code is kept";
    EXPECT_TRUE(offered.empty()) << "nobody is asked for a town already typed";
    EXPECT_EQ(plz.GetOrtByPlz(56626, "Koblenz").str(), "Kell") << "another town is chosen anew";
    // The chooser refers to the local list, so it is removed before that goes out of scope.
    CPlz::SetChooser(nullptr);
    for (const auto& c : cases)
        EXPECT_EQ(c.got.str(), c.expected) << c.what;
    // This list stems from the Koblenz call, the only one that asked after the clearing.
    EXPECT_EQ(offered, (std::vector<CString>{"Andernach", "Kell"}));
    // Without a chooser the window layer's choice list asks; with no window toolkit running
    // there is nobody to ask and its preselected first town is taken.
    EXPECT_EQ(plz.GetOrtByPlz(56626).str(), "Andernach");
}
