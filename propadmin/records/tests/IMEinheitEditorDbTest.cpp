// The unit editor's lookups and stores through the records: the texts its combo boxes offer,
// its rent, reservation and party lists, whether its unit still exists, and a new unit or
// building stored once even when an insert's answer was lost.
#include "PropadminFixture.h"
#include "core/tests/StatementRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs the record methods behind the unit editor against a test database: the choices for its
// combo boxes, the list queries for rents, reservations, parties and garages, and the storing of
// new units and buildings. List methods return SQL text, which the fixture executes and flattens
// into one string for comparison. Storing passes a NeuerSatz from one attempt to the next; after a
// failed insert it tells the next attempt to look for the row before inserting again. Connections
// that may write but not read show what happens when a lookup is refused.
class IMEinheitEditorDbTest : public PropadminDbTest
{
  protected:
    // Runs the statement and joins fields with "|" and rows with ";", so one string fixes both
    // content and order.
    std::string zeilen(const std::string& sql, const std::vector<const char*>& spalten)
    {
        return kvtest::statementRows(sql, spalten);
    }
    std::string anzahl(const std::string& table) { return value("SELECT COUNT(*) FROM " + table); }
};
} // namespace

TEST_F(IMEinheitEditorDbTest, ComboBoxesOfferEachUsedTextOnceSorted)
{
    // The tables start empty, so IDs count from 1 in the order written: Am Bach is project 3, and
    // Leer is building 3, the one no unit below refers to.
    exec("INSERT INTO improjekte (Projekt) VALUES ('Park'), ('  '), ('Am Bach'), ('Park')");
    exec("INSERT INTO imobjekte (Objekt) VALUES ('Haus B'), ('Haus A'), ('Leer'), (' ')");
    const std::string spalten = "IDIMObjekt, Gebauede, Stockwerk, KautionArt, PVFinanzierung";
    einheit(spalten, "1, 'Vorderhaus', 'EG', 'Bar', 'Bank'");
    einheit(spalten, "2, 'Hinterhaus', '', 'Bar', 'Eigenkapital'");
    einheit(spalten, "4, 'Vorderhaus', '1. OG', ' ', ''");

    CIMProjekt projekt;
    ASSERT_EQ(projekt.SeekProjekt("Am Bach"), 3);
    // Reading the names must not disturb the record it is called on, which the editor is still
    // showing.
    EXPECT_EQ(kvtest::commaJoined(projekt.Namen()), "Am Bach,Park");
    EXPECT_EQ(projekt.Projekt, "Am Bach") << "the shown project stays loaded";
    // A building without units is left out, and so is one without a name.
    CIMObjekt objekt;
    EXPECT_EQ(kvtest::commaJoined(objekt.NamenMitEinheiten()), "Haus A,Haus B");

    struct Case
    {
        const char* spalte;
        const char* texte;
    };
    const Case cases[] = {
        {"Gebauede", "Hinterhaus,Vorderhaus"},
        {"Stockwerk", "1. OG,EG"},
        {"KautionArt", "Bar"},
        {"Zimmer", ""},
        {"PVFinanzierung", "Bank,Eigenkapital"},
        // Only the editor's columns become part of a statement.
        {"Einheit", ""},
        {"Gebauede FROM imeinheiten; --", ""},
    };
    // Zimmer is an allowed column that no unit has filled. Einheit is filled but not allowed, and
    // gives the same empty list.
    CIMEinheit e;
    for (const Case& c : cases)
        EXPECT_EQ(kvtest::commaJoined(e.Auswahl(c.spalte)), c.texte) << c.spalte;
}

TEST_F(IMEinheitEditorDbTest, ComboBoxesStayEmptyWhenTheLookupIsRefused)
{
    exec("INSERT INTO improjekte (Projekt) VALUES ('Park')");
    // Reads of the named table are refused on this connection; the lookup has to give an empty
    // list although a project is stored.
    CDatenbank writeOnly;
    OpenWriteOnly(writeOnly, {"improjekte"});
    CIMProjekt projekt;
    projekt.SetDatabase(&writeOnly);
    EXPECT_TRUE(projekt.Namen().empty());
}

TEST_F(IMEinheitEditorDbTest, VorhandenTellsAStoredUnitFromAGoneOne)
{
    const int da = einheit("Einheit", "'1'");
    const int weg = einheit("Einheit", "'2'");
    exec("DELETE FROM imeinheiten WHERE ID=" + num(weg));
    struct Case
    {
        int id;
        int vorhanden;
    };
    for (const Case& c : {Case{da, 1}, Case{weg, 0}})
    {
        CIMEinheit e;
        // Only the ID is set, so the answer has to come from the database and not from loaded
        // fields.
        e.ID = unsigned(c.id);
        EXPECT_EQ(e.Vorhanden(), c.vorhanden) << c.id;
    }

    CDatenbank writeOnly;
    OpenWriteOnly(writeOnly, {"imeinheiten"});
    CIMEinheit e;
    e.SetDatabase(&writeOnly);
    e.ID = unsigned(da);
    // The result has three states, 1 stored, 0 gone and -1 unknown. Callers must compare it with a
    // number: used as a bool, -1 would pass for stored.
    EXPECT_EQ(e.Vorhanden(), -1) << "a failed read is no answer";
}

// The record's ID decides: 0 inserts and fills in the new ID, any other value updates that row.
// The single row at the end shows that the second call added none.
TEST_F(IMEinheitEditorDbTest, SpeichernInsertsANewUnitAndUpdatesAStoredOne)
{
    CIMEinheit e;
    e.IDIMObjekt = 3;
    e.Einheit = "7";
    propadmin::NeuerSatz neu;
    ASSERT_TRUE(e.Speichern(neu));
    ASSERT_NE(e.ID, 0u);
    EXPECT_FALSE(neu.unsicher);
    e.Zimmer = "3";
    ASSERT_TRUE(e.Speichern(neu));
    EXPECT_EQ(zeilen("SELECT * FROM imeinheiten", {"IDIMObjekt", "Einheit", "Zimmer"}), "3|7|3");
}

TEST_F(IMEinheitEditorDbTest, AnUncertainInsertIsTakenOverInsteadOfWrittenTwice)
{
    // A row of another building and a row from before the failed insert must not be taken.
    const int vorher = einheit("IDIMObjekt, Einheit", "3, '7'");
    einheit("IDIMObjekt, Einheit", "4, '7'");
    const int geschrieben = einheit("IDIMObjekt, Einheit", "3, '7'");

    CIMEinheit e;
    e.IDIMObjekt = 3;
    e.Einheit = "7";
    e.Zimmer = "2";
    // State after an insert whose answer was lost: the highest ID known before it, and the
    // uncertain flag. The search wants a higher ID with the same building and number. Of the three
    // rows the first fails on the ID and the second on the building, so the third is taken over
    // and updated with Zimmer 2.
    propadmin::NeuerSatz neu{unsigned(vorher), true};
    ASSERT_TRUE(e.Speichern(neu));
    EXPECT_EQ(e.ID, unsigned(geschrieben));
    EXPECT_FALSE(neu.unsicher);
    EXPECT_EQ(zeilen("SELECT * FROM imeinheiten ORDER BY ID", {"IDIMObjekt", "Einheit", "Zimmer"}),
              "3|7|;4|7|;3|7|2");

    // The same for a building, matched by its name and project.
    exec("INSERT INTO imobjekte (IDIMProjekt, Objekt) VALUES (1, 'Haus'), (2, 'Haus')");
    CIMObjekt o;
    o.IDIMProjekt = 2;
    o.Objekt = "Haus";
    o.Ort = "Bonn";
    // With 0 as the highest known ID both buildings are candidates by ID, and the project alone
    // decides between them.
    propadmin::NeuerSatz neuesObjekt{0, true};
    ASSERT_TRUE(o.Speichern(neuesObjekt));
    EXPECT_EQ(zeilen("SELECT * FROM imobjekte ORDER BY ID", {"IDIMProjekt", "Ort"}), "1|;2|Bonn");
}

TEST_F(IMEinheitEditorDbTest, AFailedInsertLeavesTheNextStoreUncertain)
{
    const int vorher = einheit("IDIMObjekt, Einheit", "3, '1'");
    CIMEinheit e;
    e.IDIMObjekt = 3;
    // Longer than the column: the strict server refuses the row.
    e.Einheit = std::string(60, 'x');
    propadmin::NeuerSatz neu;
    EXPECT_FALSE(e.Speichern(neu));
    EXPECT_TRUE(neu.unsicher);
    // The highest ID is read before the insert is tried, so whatever that insert may have written
    // lies above it.
    EXPECT_EQ(neu.groessteID, unsigned(vorher));
    // The ID has to stay 0, or the next store would try to update a row that does not exist.
    EXPECT_EQ(e.ID, 0u);

    // Nothing was written, so the next store inserts the row.
    e.Einheit = "2";
    // The search above the remembered ID finds nothing and the store falls back to an insert: one
    // old row and this one make two.
    ASSERT_TRUE(e.Speichern(neu));
    EXPECT_FALSE(neu.unsicher);
    EXPECT_EQ(anzahl("imeinheiten"), "2");
}

TEST_F(IMEinheitEditorDbTest, SpeichernWritesNothingWhenTheLookupIsRefused)
{
    CDatenbank writeOnly;
    OpenWriteOnly(writeOnly, {"imeinheiten"});
    CIMEinheit e;
    e.SetDatabase(&writeOnly);
    e.Einheit = "1";
    propadmin::NeuerSatz neu;
    // This connection could insert, but without the highest ID a lost answer could not be resolved
    // later, so the store gives up first. The flag stays false because no insert was sent.
    EXPECT_FALSE(e.Speichern(neu));
    EXPECT_FALSE(neu.unsicher);
    EXPECT_EQ(anzahl("imeinheiten"), "0");
}

TEST_F(IMEinheitEditorDbTest, RentListShowsTheUnitsOwnRentsNewestFirst)
{
    exec("INSERT INTO adressen (ID, Suchbegriff) VALUES (5, 'Mieter Eins')");
    const int e = einheit("Einheit", "'1'");
    const int andere = einheit("Einheit", "'2'");
    // Stored oldest first, so the expected order is the reverse. The status numbers 0 to 3 are
    // listed as Ist-Miete, Soll-Miete, Wird-Miete and Leerstand. A rent without a tenant still has
    // its row, with an empty name.
    miete(e, 0, tag(-400), 0, 500, 5);
    miete(e, 0, tag(-10), 1, 550);
    miete(e, 0, tag(-5), 3, 0);
    miete(e, 9, tag(-3), 0, 80, 5); // a garage's rent
    miete(andere, 0, tag(-2), 2, 700);
    CIMMiete m;
    EXPECT_EQ(zeilen(m.ListeNachEinheit(e), {"Miete", "CStatus", "Mieter"}),
              "0.00|Leerstand|;550.00|Soll-Miete|;500.00|Ist-Miete|Mieter Eins");
    EXPECT_EQ(zeilen(m.ListeNachEinheit(andere), {"CStatus"}), "Wird-Miete");
}

TEST_F(IMEinheitEditorDbTest, ReservationListNamesBothPartiesLatestEndFirst)
{
    exec("INSERT INTO adressen (ID, Suchbegriff) VALUES (1, 'Käufer'), (2, 'Vertrieb Süd')");
    const int e = einheit("Einheit", "'1'");
    reservierung(e, tag(-30), tag(-1));
    reservierung(e, tag(0), tag(20));
    // Gives a partner to the later reservation only, picked by its end date, as the earlier one
    // has to be listed with an empty partner.
    exec("UPDATE imreservierungen SET IDAdrVertrieb=2 WHERE Bis=" + num(tag(20)));
    reservierung(einheit("Einheit", "'2'"), tag(0), tag(5));
    const std::string spaeter = value("SELECT ID FROM imreservierungen WHERE Bis=" + num(tag(20)));
    const std::string frueher = value("SELECT ID FROM imreservierungen WHERE Bis=" + num(tag(-1)));
    CIMReservierung r;
    EXPECT_EQ(zeilen(r.ListeNachEinheit(e), {"ID", "Kaufinteressent", "Vertrieb"}),
              spaeter + "|Käufer|Vertrieb Süd;" + frueher + "|Käufer|");
}

TEST_F(IMEinheitEditorDbTest, PartyRowsStartEmptyForEachUnitAndKeepTheirOrder)
{
    CIMAdressZeile zeile;
    ASSERT_EQ(zeile.Exists(1), 1);
    // The second round shows that Leeren() removes the first round's rows: each row carries its
    // round number, so a leftover would appear in the list.
    for (int runde = 0; runde < 2; ++runde)
    {
        zeile.Leeren();
        for (const char* art : {"Verkäufer", "Notar Ankauf", "Bank"})
        {
            // The record is reused for each insert and must be reset first, so that no value or ID
            // of the previous row is carried along.
            zeile.Blank();
            zeile.Adressart = art;
            zeile.Suchbegriff = std::to_string(runde);
            zeile.QuickInsert();
        }
        // The expected order is the order of insertion; sorted by name, Bank would come first.
        EXPECT_EQ(zeilen(zeile.ListeSql(), {"Adressart", "Suchbegriff"}),
                  "Verkäufer|" + std::to_string(runde) + ";Notar Ankauf|" + std::to_string(runde) + ";Bank|" +
                      std::to_string(runde));
    }
}

TEST_F(IMEinheitEditorDbTest, GaragePaneListsTheUnitsGaragesAndAGaragesRents)
{
    exec("INSERT INTO adressen (ID, Suchbegriff) VALUES (5, 'Mieter Eins')");
    const int e = einheit("Einheit", "'1'");
    const int andere = einheit("Einheit", "'2'");
    const int stellplatz = garage(e, "Stellplatz");
    const int box = garage(e, "Box");
    garage(andere, "Carport");
    garage(andere, " ");
    miete(e, 0, tag(-50), 0, 500, 5); // the unit's own rent
    miete(e, stellplatz, tag(-40), 0, 40, 5);
    miete(e, stellplatz, tag(-4), 3, 0);
    miete(e, box, tag(-3), 1, 60);

    CIMGarage g;
    // The choices cover the garages of all units and leave out the blank description, while the
    // list below is limited to one unit.
    EXPECT_EQ(kvtest::commaJoined(g.Beschreibungen()), "Box,Carport,Stellplatz");
    // Sorted by description, so Box comes first although it was stored after Stellplatz.
    EXPECT_EQ(zeilen(g.ListeNachEinheit(e), {"ID"}), num(box) + ";" + num(stellplatz));
    CIMMiete m;
    // Neither the unit's own rent nor that of the other garage may appear; the two left are
    // ordered by start date, newest first.
    EXPECT_EQ(zeilen(m.ListeNachGarage(stellplatz), {"Miete", "CStatus", "Mieter"}),
              "0.00|Leerstand|;40.00|Ist-Miete|Mieter Eins");
    // A unit's own rents carry garage 0 and belong to no garage.
    EXPECT_EQ(zeilen(m.ListeNachGarage(0), {"Miete"}), "");
}
