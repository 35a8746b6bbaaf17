/*
 * Runs the record classes against a live database and checks both what a call returns and which
 * rows it leaves behind. Tests insert rows by SQL or through a record, call one method group and
 * read the tables back with value(). Many expected IDs are written as numbers, so they rely on
 * tables that start empty and count from 1. Searches do not return hits but add unit IDs to a hit
 * table of the session; treffer() reads it and leereTreffer() empties it between searches.
 * Messages of the record layer end up in boxes, for failing statements after SetSQL_Debug(true).
 */
#include "propadmin/records/tests/PropadminFixture.h"

#include "testsupport/ConnectionKiller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Adds a reader of a table's real column layout, so that a table can be compared with the
// definition its record class is meant to have.
class IMTabellenDbTest : public PropadminDbTest
{
  protected:
    // "name type key" of every column in stored order, as the server reports them.
    std::string spalten(const std::string& table)
    {
        // CONCAT_WS leaves out NULL arguments, and NULLIF turns an empty key into NULL, so an
        // unindexed column reads "Projekt varchar(50)" with no blank at its end. PRI marks the
        // primary key and MUL an index that allows duplicates.
        return value(
            "SELECT GROUP_CONCAT(CONCAT_WS(' ', COLUMN_NAME, COLUMN_TYPE, NULLIF(COLUMN_KEY, '')) ORDER "
            "BY ORDINAL_POSITION SEPARATOR ',') FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
            databaseName() + "' AND TABLE_NAME='" + table + "'");
    }
};
} // namespace

// Compares the stored layout of ten tables with a full text of names, types, keys and order. A
// column added, moved, retyped or newly indexed in a record class has to be entered here as well.
TEST_F(IMTabellenDbTest, EveryTableHasItsColumnsInOrder)
{
    // GROUP_CONCAT cuts its result at a session limit, by default 1024 bytes in MySQL, and the
    // text for imeinheiten is longer than that.
    exec("SET SESSION group_concat_max_len = 100000");
    struct Case
    {
        const char* table;
        // A plain function pointer is enough because the lambdas capture nothing; each names
        // CTabelle* as its return type so that the different classes fit one signature. The caller
        // owns the object.
        CTabelle* (*make)();
        const char* columns;
    } cases[] = {
        {"grundbuch", []() -> CTabelle* { return new CGrundbuch; },
         "ID int(11) PRI,IDIMEinheit int(10) MUL,IDIMGarage int(10) MUL,Sondernutzungsrecht int(1) MUL,"
         "GrundbuchVon varchar(50),Blatt varchar(50),Flur varchar(50),Flurstueck varchar(50),"
         "Miteigentumsanteil varchar(50),Nutzflaeche double(10,2),Text text"},
        {"imeigentuemer", []() -> CTabelle* { return new CIMEigentuemer; },
         "ID int(11) PRI,IDAEigentum int(10) MUL,Initialien varchar(3) MUL,Papier2H varchar(250)"},
        {"improjekte", []() -> CTabelle* { return new CIMProjekt; }, "ID int(11) PRI,Projekt varchar(50)"},
        {"imobjekte", []() -> CTabelle* { return new CIMObjekt; },
         "ID int(11) PRI,IDIMProjekt int(10) MUL,IDAEigentum int(10) MUL,IDABank int(10) MUL,"
         "IDASE int(10) MUL,IDAGE int(10) MUL,Objekt varchar(50),Strasse varchar(50),Plz varchar(5),"
         "Ort varchar(50),WEGRuecklage double(10,2),WEGRueckstand double(10,2)"},
        {"imgaragen", []() -> CTabelle* { return new CIMGarage; },
         "ID int(11) PRI,IDIMEinheit int(10) MUL,Beschreibung varchar(50),EinheitGarage varchar(50),"
         "EkGarage double(10,2),VkGarage double(10,2)"},
        {"imreservierungen", []() -> CTabelle* { return new CIMReservierung; },
         "ID int(11) PRI,IDIMEinheit int(10) MUL,IDAdr int(10) MUL,IDAdrVertrieb int(10) MUL,Bis date MUL,"
         "Datum date MUL"},
        {"imvertriebe", []() -> CTabelle* { return new CIMVertrieb; },
         "ID int(11) PRI,IDAdr int(10) MUL,ProvPrz double(10,2)"},
        {"imvertriebskond", []() -> CTabelle* { return new CIMVertriebskond; },
         "ID int(11) PRI,IDIMVertrieb int(10) MUL,IDIMEinheit int(10) MUL,ProvPrz double(10,2)"},
        {"immieten", []() -> CTabelle* { return new CIMMiete; },
         "ID int(11) PRI,IDIMEinheit int(10) MUL,IDIMGarage int(10) MUL,IDMieter int(10) MUL,Ab date MUL,"
         "Miete double(10,2),Status int(1) MUL,Text varchar(50)"},
        {"imeinheiten", []() -> CTabelle* { return new CIMEinheit; },
         "ID int(11) PRI,IDIMObjekt int(10) MUL,IDVoreigentuemer int(10) MUL,IDNotarPA int(10) MUL,"
         "IDNotarPV int(10) MUL,IDEkVermittler int(10) MUL,IDErwerber1 int(10) MUL,IDErwerber2 int(10) MUL,"
         "IDErwerberP1 int(10) MUL,IDErwerberP2 int(10) MUL,IDVertrieb int(10) MUL,"
         "IDVertriebsleiter int(10) MUL,EKN1 int(4) MUL,EKN2 int(4) MUL,VKN1 int(4) MUL,VKN2 int(4) MUL,"
         "Einheit varchar(50),Zimmer varchar(50),Gewerbe int(1) MUL,Gebauede varchar(50),"
         "Stockwerk varchar(50),Balkon varchar(50),Sondernutzungsrechte text,Wohnflaeche double(10,2),"
         "WohnflaecheMV double(10,2),EkObjekt double(10,2),EkNebenkostenPrz double(10,6),"
         "EkProvisionPrz double(10,6),VkNotariell double(10,2),VkRabattVertriebPrz double(10,6),"
         "VkObjekt double(10,2),VkGrundPrz double(10,6),VkAltbauPrz double(10,6),VkNeubauPrz double(10,6),"
         "VkNeubauGewerbePrz double(10,6),VkAussenanlagenPrz double(10,6),VkSanierungPrz double(10,6),"
         "VkDenkmalPrz double(10,6),Instandhaltung double(10,2),Wohngeld double(10,2),"
         "VerwaltungSE double(10,2),VerwaltungGE double(10,2),NKVorauszahlung double(10,2),MietBegin date "
         "MUL,"
         "Kaution double(10,2),KautionArt varchar(50),MietRueckstand double(10,2),MietKuerzung double(10,2),"
         "AKM_Original varchar(50),AKM_CC varchar(200),PAUrNummer varchar(50),PAAAVerfahren int(1),"
         "PAFaelligkeitKP text,PANutzenLasten text,PASonstVereinb text,PASonstiges text,PADatum date MUL,"
         "PAZeit time MUL,PAVollmachtslos int(1),PAAnnahme int(1),PVAnteilErwerber1 double(10,2),"
         "PVUrNummer varchar(50),PVAAVerfahren int(1),PVFaelligkeitKP text,PVNutzenLasten text,"
         "PVZusatzinfo text,PVSonderabsprachen text,PVDatum date MUL,PVZeit time MUL,PVBesichtigung int(1),"
         "PVMaBV int(1),PVKapitalanleger int(1),PVMietpool int(1),PVMietpoolGebuehr double(10,2),"
         "PVFinanzierung varchar(50),Energieausweis varchar(50),Bemerkungen text,Grundsteuer double(10,2),"
         "GrundsteuerFolgejahre double(10,2),PABearbeiter varchar(50),PVBearbeiter varchar(50)"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CTabelle> t(c.make());
        EXPECT_EQ(t->GetTableName(), c.table);
        EXPECT_EQ(spalten(c.table), c.columns) << c.table;
    }
}

// Saves a unit with no field touched and then lets the server look through all columns, so a new
// column with a default other than blank shows up without being listed here.
TEST_F(IMTabellenDbTest, NewUnitSavedUntouchedHasTenPercentPurchaseCostsAndNothingElse)
{
    CIMEinheit neu;
    ASSERT_NE(neu.QuickInsert(false), 0u);
    exec("SET SESSION group_concat_max_len = 100000");
    // Every column but ID and the purchase costs is 0, empty or an unset date or time.
    const std::string gesetzt =
        value("SELECT GROUP_CONCAT(COLUMN_NAME) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
              databaseName() + "' AND TABLE_NAME='imeinheiten'");
    // Grows into a sum with one term for each column, which is 1 when the column's text is not one
    // of the blank forms. The total is 0 only if all columns are blank; a NULL in one of them
    // would make the whole sum NULL.
    std::string bedingung;
    size_t start = 0;
    // The <= lets the last name through, which has no comma after it. For "ID,Ort" the second pass
    // sets ende to the size 6 and start to 7, and the loop ends.
    while (start <= gesetzt.size())
    {
        size_t ende = gesetzt.find(',', start);
        if (ende == std::string::npos)
            ende = gesetzt.size();
        const std::string spalte = gesetzt.substr(start, ende - start);
        // These two are the exceptions: ID is assigned on saving, and the purchase costs are
        // checked for their 10 % below.
        if (spalte != "ID" && spalte != "EkNebenkostenPrz")
            bedingung += " + (CAST(`" + spalte +
                         "` AS CHAR) NOT IN ('', '0', '0.00', '0.000000', '0000-00-00', '00:00:00'))";
        start = ende + 1;
    }
    EXPECT_EQ(value("SELECT 0" + bedingung + " FROM imeinheiten"), "0");
    EXPECT_EQ(value("SELECT EkNebenkostenPrz FROM imeinheiten"), "10.000000");

    // Read back by a fresh record, so the values come from the row. The decimals follow the column
    // type, six for double(10,6) and two for double(10,2).
    CIMEinheit geladen;
    ASSERT_EQ(geladen.Seek(int(neu.ID)), 1);
    EXPECT_EQ(geladen.EkNebenkostenPrz.value, 10.0);
    EXPECT_EQ(geladen.EkNebenkostenPrz.decimals, 6);
    EXPECT_EQ(geladen.VkObjekt.decimals, 2);
}

// The record ends up with the ID and the name asked for, whether the project was found or added.
// An empty name gives 0 and adds no row, and of two projects named 'Park' the first is taken.
TEST_F(IMTabellenDbTest, FindOrInsertGivesTheFirstProjectOrAddsOne)
{
    exec("INSERT INTO improjekte (Projekt) VALUES ('Park'), ('Park'), ('Hof')");
    struct Case
    {
        const char* name;
        int id;
        int rowsAfter;
    } cases[] = {{"", 0, 3},
                 {"Park", 1, 3},
                 {"Hof", 3, 3},
                 {"Neu's 100% _x_ \\ %n 🏠", 4, 4},
                 {"Neu's 100% _x_ \\ %n 🏠", 4, 4}};
    for (const Case& c : cases)
    {
        CIMProjekt p;
        EXPECT_EQ(p.FindOrInsert(c.name), c.id) << c.name;
        EXPECT_EQ(int(p.ID), c.id) << c.name;
        EXPECT_EQ(p.Projekt, c.name) << c.name;
        EXPECT_EQ(value("SELECT COUNT(*) FROM improjekte"), num(c.rowsAfter)) << c.name;
    }
    EXPECT_EQ(value("SELECT Projekt FROM improjekte WHERE ID=4"), "Neu's 100% _x_ \\ %n 🏠");
    CIMProjekt p;
    EXPECT_EQ(p.SeekProjekt("Neu's 100% _x_ \\ %n 🏠"), 4);
    // One letter differs from the stored name, so nothing may be found.
    EXPECT_EQ(p.SeekProjekt("Neu's 100% _y_ \\ %n 🏠"), 0);
    EXPECT_TRUE(boxes.empty());
}

// The same record is used throughout, so what the first hit loaded, Berlin and project 3, must be
// gone after the miss. Just the name asked for remains, and unlike FindOrInsert nothing is added.
TEST_F(IMTabellenDbTest, SeekObjektOfAnUnknownNameKeepsTheName)
{
    exec("INSERT INTO imobjekte (IDIMProjekt, Objekt, Ort) VALUES (3, 'Haus A', 'Berlin')");
    CIMObjekt o;
    EXPECT_EQ(o.SeekObjekt("Haus A"), 1);
    EXPECT_EQ(o.Ort, "Berlin");
    EXPECT_EQ(o.SeekObjekt("Haus 'B'"), 0);
    EXPECT_EQ(o.Objekt, "Haus 'B'");
    EXPECT_EQ(o.Ort, "");
    EXPECT_EQ(o.IDIMProjekt, 0);
    EXPECT_EQ(o.SeekObjekt(""), 0);
    EXPECT_EQ(o.Objekt, "");
    EXPECT_EQ(value("SELECT COUNT(*) FROM imobjekte"), "1");
}

// A second save for address 7 rewrites row 1 instead of adding one. Blanks around both texts are
// cut, and an empty paper becomes "nicht hinterlegt". Address 0 is refused: the result is 0 and no
// row exists.
TEST_F(IMTabellenDbTest, SaveEigentuemerStoresOneRowPerAddress)
{
    struct Case
    {
        int adresse;
        const char* papier;
        const char* initialien;
        int id;
        const char* gespeichert; // Papier2H|Initialien of the address's row, "" when none
    } cases[] = {
        {7, "", "ABC", 1, "nicht hinterlegt|ABC"},
        {7, "  /briefe/kopf.pdf ", " XY ", 1, "/briefe/kopf.pdf|XY"},
        {8, "b", "ÄÖÜß", 2, "b|ÄÖÜ"},
        {9, "c", "🏠🏡🏢🏣", 3, "c|🏠🏡🏢"},
        {0, "d", "Q", 0, ""},
    };
    for (const Case& c : cases)
    {
        CIMEigentuemer e;
        EXPECT_EQ(e.SaveEigentuemer(c.adresse, c.papier, c.initialien), c.id) << c.adresse;
        EXPECT_EQ(value("SELECT CONCAT(Papier2H, '|', Initialien) FROM imeigentuemer WHERE IDAEigentum=" +
                        num(c.adresse)),
                  c.gespeichert)
            << c.adresse;
    }
    // Five calls, but three rows: one call rewrote a row and one was refused.
    EXPECT_EQ(value("SELECT COUNT(*) FROM imeigentuemer"), "3");
    CIMEigentuemer e;
    EXPECT_EQ(e.SeekAdresse(8), 2);
    EXPECT_EQ(e.Initialien, "ÄÖÜ");
    EXPECT_TRUE(boxes.empty());
}

// A project is kept while a building refers to it, and a building while a unit does. Of each pair
// one is referred to and one is not, so both outcomes are seen.
TEST_F(IMTabellenDbTest, DeleteIfUnusedKeepsWhatIsStillReferred)
{
    exec("INSERT INTO improjekte (Projekt) VALUES ('mit Haus'), ('leer')");
    exec("INSERT INTO imobjekte (IDIMProjekt, Objekt) VALUES (1, 'mit Einheit'), (1, 'ohne')");
    einheit("IDIMObjekt, Einheit", "1, '1'");
    CIMProjekt p;
    p.DeleteIfUnused(1);
    p.DeleteIfUnused(2);
    CIMObjekt o;
    o.DeleteIfUnused(1);
    o.DeleteIfUnused(2);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Projekt) FROM improjekte"), "mit Haus");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Objekt) FROM imobjekte"), "mit Einheit");

    // Without a readable building table the check cannot run: nothing is deleted.
    exec("RENAME TABLE imobjekte TO imobjekte_weg");
    // Gets ID 3, as the deleted second project's number is not given out again. No building refers
    // to it, so it would be deleted if the failed check were taken as finding none.
    exec("INSERT INTO improjekte (Projekt) VALUES ('bleibt')");
    SetSQL_Debug(true); // the record layer shows its message then
    p.DeleteIfUnused(3);
    // The two rows left are 'mit Haus' and 'bleibt'.
    EXPECT_EQ(value("SELECT COUNT(*) FROM improjekte"), "2");
    EXPECT_FALSE(boxes.empty());
}

// Kopieren takes the number of copies and the first unit number: 3 and 7 give units 7, 8 and 9
// next to 'A'.
TEST_F(IMTabellenDbTest, KopierenAddsNumberedCopiesOfTheSavedRow)
{
    const int quelle =
        einheit("IDIMObjekt, Einheit, IDErwerber1, VkObjekt, PADatum, PAZeit, EKN1, Bemerkungen",
                "4, 'A', 9, 123456.78, 20090315, '14:30:00', 12, 'Text mit \\'Quote\\''");
    exec("SET SESSION group_concat_max_len = 100000");
    // Leaves out ID and Einheit, the columns in which copies are meant to differ. If the rest is
    // equal, source and copies together yield a single distinct text.
    const std::string ohneNummer = "CONCAT_WS('|', IDIMObjekt, IDErwerber1, VkObjekt, PADatum, PAZeit, EKN1, "
                                   "Bemerkungen, EkNebenkostenPrz)";
    const std::string original = value("SELECT " + ohneNummer + " FROM imeinheiten WHERE ID=" + num(quelle));
    CIMEinheit e;
    ASSERT_EQ(e.Seek(quelle), 1);
    // If the copies were written from the record in memory they would carry the price 1 instead of
    // 123456.78, and the distinct count below would be 2.
    e.VkObjekt = 1; // only the saved row is copied
    e.Kopieren(3, 7);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Einheit ORDER BY ID) FROM imeinheiten"), "A,7,8,9");
    EXPECT_EQ(value("SELECT COUNT(DISTINCT " + ohneNummer + ") FROM imeinheiten"), "1");
    EXPECT_EQ(value("SELECT " + ohneNummer + " FROM imeinheiten WHERE ID=" + num(quelle)), original);
    // A count of 0 adds nothing, and neither does a record that was not saved, since it has no row
    // to copy.
    e.Kopieren(0, 20);
    EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten"), "4");
    CIMEinheit ungespeichert;
    ungespeichert.Kopieren(2, 30);
    EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten"), "4");
}

// GrundbuchVon matches on a part of its text, the other three columns on the whole value: "12"
// finds "Dorf 123" but not the sheet "120".
TEST_F(IMTabellenDbTest, LandRegisterSearchMatchesLiterally)
{
    struct Row
    {
        int einheit;
        const char* von;
        const char* blatt;
        const char* flur;
        const char* flurstueck;
    } rows[] = {
        {1, "Musterstadt", "12", "", ""}, {2, "Musterstadt", "", "12", ""},  {3, "Musterstadt", "", "", "12"},
        {4, "Dorf 123", "", "", ""},      {5, "Musterstadt", "120", "", ""}, {6, "Ab'c", "", "", ""},
        {7, "100% sicher", "", "", ""},   {8, "100x sicher", "", "", ""},    {9, "a_b", "", "", ""},
        {10, "axb", "", "", ""},          {11, "", "x'y", "", ""},           {12, "Gut 🏠 \\ %n", "", "", ""},
    };
    CGrundbuch g;
    for (const Row& r : rows)
    {
        // One record serves for all rows, so it is emptied first; otherwise values and ID of the
        // row saved before would still be in it.
        g.Blank();
        g.IDIMEinheit = r.einheit;
        g.GrundbuchVon = r.von;
        g.Blatt = r.blatt;
        g.Flur = r.flur;
        g.Flurstueck = r.flurstueck;
        ASSERT_NE(g.QuickInsert(false), 0u);
    }
    struct Case
    {
        const char* text;
        const char* treffer;
    } cases[] = {{"12", "1,2,3,4"}, {"b'c", "6"},      {"0%", "7"},     {"a_b", "9"},
                 {"x'y", "11"},     {"🏠 \\ %n", "12"}, {"nirgends", ""}};
    for (const Case& c : cases)
    {
        // Searches add to the hit table, so without emptying it each case would also show the hits
        // of those before.
        leereTreffer();
        CGrundbuch suche;
        suche.Preselect(c.text);
        EXPECT_EQ(treffer(), c.treffer) << c.text;
    }
    EXPECT_TRUE(boxes.empty());
}

// Covers the exact searches by text column, number column and tenant, which write into one common
// hit table without removing duplicates.
TEST_F(IMTabellenDbTest, SearchesAccumulateAndTakeOnlyTheUnitListColumns)
{
    const int a = einheit("PAUrNummer, IDNotarPA, IDErwerber2", "'UR 1/09', 5, 6");
    const int b = einheit("PAUrNummer, PVUrNummer, IDNotarPA", "'UR 2/09', 'UR 1/09', 5");
    const int c = einheit("PVUrNummer, IDVertrieb, Einheit", "'x''y %n \\\\ 🏠', 5, '5'");
    exec("INSERT INTO immieten (IDIMEinheit, IDMieter) VALUES (" + num(b) + ", 44), (" + num(c) + ", 44)");
    CIMEinheit e;
    // Unit b carries the same text in PVUrNummer, and must not be found through PAUrNummer.
    e.PreselectText("PAUrNummer", "UR 1/09");
    EXPECT_EQ(treffer(), num(a));
    e.PreselectZahl("IDNotarPA", 5);
    e.PreselectText("PVUrNummer", "x'y %n \\ 🏠");
    // The stored text goes on after the backslash. A match on a part would add unit c once more,
    // so the sequence below also shows that the whole value has to agree.
    e.PreselectText("PVUrNummer", "x'y %n \\");
    CIMMiete m;
    m.PreselectMieter(44);
    // In order of the calls: a for the text, a and b for number 5, c for the full PVUrNummer, none
    // for its beginning, then b and c for tenant 44.
    EXPECT_EQ(treffer(), num(a) + "," + num(a) + "," + num(b) + "," + num(c) + "," + num(b) + "," + num(c));

    // Names the unit list does not search, and anything made to look like SQL, find nothing.
    leereTreffer();
    // Unit c has '5' in Einheit, so a search there would hit. The comparison of names is exact: a
    // trailing blank or lower case is enough for no result.
    for (const char* spalte : {"Einheit", "ID", "1=1 OR PAUrNummer", "PAUrNummer ", "paurnummer"})
        e.PreselectText(spalte, "5");
    for (const char* spalte :
         {"Einheit", "ID", "IDIMObjekt", "IDVertrieb OR 1", "IDVertrieb=5 OR IDVertrieb"})
        e.PreselectZahl(spalte, 5);
    EXPECT_EQ(treffer(), "");
    // Plain listed names still work with the same values, so the empty result above came from the
    // names and not from the data.
    e.PreselectZahl("IDVertrieb", 5);
    e.PreselectZahl("IDErwerber2", 6);
    EXPECT_EQ(treffer(), num(c) + "," + num(a));
    EXPECT_TRUE(boxes.empty());
}

// The hit table lives as long as its database session. The connection is cut from a second one,
// and the next search has to reconnect, set up the table anew and enter its hit without showing a
// message.
TEST_F(IMTabellenDbTest, HitTableBelongsToTheSessionAndComesBackEmptyAfterAReconnect)
{
    const int a = einheit("PAUrNummer", "'UR 1'");
    CIMEinheit e;
    e.PreselectText("PAUrNummer", "UR 1");
    EXPECT_EQ(treffer(), num(a));
    // Another connection sees no hits of this one.
    MYSQL* other = kvtest::connectTestServer(databaseName());
    ASSERT_NE(other, nullptr);
    // The query has to fail: the second connection uses the same database, yet the table is not
    // visible to it.
    EXPECT_NE(mysql_query(other, "SELECT * FROM IMPreselect"), 0);
    // The ID of the connection to end is read before the statement is sent, while that connection
    // still stands.
    ASSERT_EQ(
        mysql_query(other, ("KILL CONNECTION " + std::to_string(mysql_thread_id(connection()))).c_str()), 0);
    mysql_close(other);

    e.PreselectText("PAUrNummer", "UR 1");
    // One hit and not two: the one from before the cut went away with its session.
    EXPECT_EQ(treffer(), num(a));
    EXPECT_TRUE(boxes.empty());
}

// SeekAktiv finds the reservation whose span includes today, SeekFolgende the next one starting
// later, and both return its ID or 0. The IDs follow the order of the inserts, so unit 3's coming
// reservation is 5.
TEST_F(IMTabellenDbTest, FollowingReservationsCountFromTheOneValidToday)
{
    // Unit 1: valid now (45 days ago to 44 days ahead), then one more; unit 2: only an
    // expired one; unit 3: expired, none now, and one to come; unit 4: valid now, none after.
    reservierung(1, tag(-45), tag(44));
    reservierung(1, tag(45), tag(135));
    reservierung(2, tag(-100), tag(-10));
    reservierung(3, tag(-100), tag(-10));
    reservierung(3, tag(10), tag(20));
    // Starts and ends today, so both ends of the span have to count as valid for it to be found as
    // number 6.
    reservierung(4, tag(0), tag(0));
    struct Case
    {
        int einheit;
        int aktiv;
        int folgende;
        int anzahl;
    } cases[] = {{1, 1, 2, 1}, {2, 0, 0, 0}, {3, 0, 5, 1}, {4, 6, 0, 0}, {9, 0, 0, 0}};
    for (const Case& c : cases)
    {
        CIMReservierung r;
        EXPECT_EQ(r.SeekAktiv(c.einheit), c.aktiv) << c.einheit;
        EXPECT_EQ(r.SeekFolgende(c.einheit), c.folgende) << c.einheit;
        if (c.folgende)
        {
            EXPECT_EQ(r.IDIMEinheit, c.einheit);
        }
        // CountFolgende takes no argument and reads the unit from the record, which need not hold
        // it after a search without a hit.
        r.IDIMEinheit = c.einheit;
        EXPECT_EQ(r.CountFolgende(), c.anzahl) << c.einheit;
    }
}

// GetMietbeginn gives the start of the tenant's actual rent: 1 March 2008, not the target or
// future rows before it, nor the garage's row of 2007.
TEST_F(IMTabellenDbTest, RentLookupsOfARow)
{
    // Tenant 5 on unit 1: a target and a future row before the actual rent, then a vacancy.
    miete(1, 0, 20080101, 1, 600, 5);
    miete(1, 0, 20080201, 2, 550, 5);
    const int ist = miete(1, 0, 20080301, 0, 500, 5);
    miete(1, 0, 20090101, 3, 0, 5);
    miete(1, 7, 20070101, 0, 50, 5); // the garage's rows are another subject
    CIMMiete m;
    ASSERT_EQ(m.Seek(ist), 1);
    EXPECT_EQ(m.GetMietbeginn().Long(), 20080301);
    // The next row is the one following in time for the same unit, whatever its status. After the
    // last row comes an empty record with ID 0 and no date, which a caller can test for.
    CIMMiete naechste = m.GetNaechsteMiete();
    EXPECT_EQ(naechste.Ab.Long(), 20090101);
    EXPECT_EQ(naechste.GetStatusText(), "Leerstand");
    CIMMiete keine = naechste.GetNaechsteMiete();
    EXPECT_EQ(keine.ID, 0u);
    EXPECT_EQ(keine.Ab.Long(), 0);

    CAdresse mieter;
    mieter.Suchbegriff = "Mieter Eins";
    // The rent row is not saved again: GetMieter goes by the field as it stands in memory, and 0
    // there gives an empty address.
    m.IDMieter = int(mieter.QuickInsert(false));
    ASSERT_NE(m.IDMieter, 0);
    EXPECT_EQ(m.GetMieter().Suchbegriff, "Mieter Eins");
    m.IDMieter = 0;
    EXPECT_EQ(m.GetMieter().ID, 0u);
}

// Covers both ways of copying, the copy constructor for b and assignment for c, with all fields
// set to values that differ from their blanks.
TEST_F(IMTabellenDbTest, RentRowsCopyEveryMember)
{
    CIMMiete a;
    a.IDIMEinheit = 1;
    a.IDIMGarage = 2;
    a.IDMieter = 3;
    a.Status = 2;
    a.Miete = 456.5;
    a.Ab = 20090315;
    a.Text = "Text";
    a.ID = 9;
    CIMMiete b(a);
    CIMMiete c;
    c = a;
    for (CIMMiete* kopie : {&b, &c})
    {
        // The source is changed before the copy is checked and saved. A copy still tied to the
        // source's fields would show "geändert" or write it to the table. The text is put back
        // only after the insert.
        a.Text = "geändert";
        EXPECT_EQ(kopie->Text, "Text");
        EXPECT_EQ(kopie->ID, 9u);
        EXPECT_EQ(kopie->Ab.Long(), 20090315);
        EXPECT_EQ(kopie->Miete.value, 456.5);
        // The copy's columns are its own: a saved copy writes its values.
        kopie->ID = 0;
        ASSERT_NE(kopie->QuickInsert(false), 0u);
        a.Text = "Text";
    }
    // The two saved rows are equal, so the result does not depend on the order in which they are
    // joined.
    EXPECT_EQ(
        value(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', IDIMEinheit, IDIMGarage, IDMieter, Ab, Miete, Status, Text)) "
            "FROM immieten"),
        "1|2|3|2009-03-15|456.50|2|Text,1|2|3|2009-03-15|456.50|2|Text");
}

// A garage needs only its unit: its number and prices take their zero, through the record and
// through a statement naming the unit alone, also in a table an older version made without
// column defaults once the start's check has run.
TEST_F(IMTabellenDbTest, AGarageRowNeedsOnlyItsUnit)
{
    // Takes the defaults away from two columns so that the check on the next line has something to
    // restore. Without defaults the insert naming only the unit could not fill them.
    exec("ALTER TABLE imgaragen ALTER COLUMN EinheitGarage DROP DEFAULT, ALTER COLUMN EkGarage DROP DEFAULT");
    ASSERT_EQ(CIMGarage().Exists(1), 1);
    // The SQL mode decides whether a missing value is an error, so it has to be set before the two
    // inserts that leave columns out.
    exec(g_szSessionSqlMode);
    const int e = einheit("PAUrNummer", "'UR'");
    CIMGarage g;
    g.IDIMEinheit = e;
    ASSERT_NE(g.QuickInsert(), 0u);
    exec("INSERT INTO imgaragen (IDIMEinheit) VALUES (" + std::to_string(e) + ")");
    // The comparison with the unit prints 1 when it holds. CONCAT_WS would drop a NULL together
    // with its separator, so the three bars in a row prove that both texts are empty and not NULL.
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(CONCAT_WS('|', IDIMEinheit = " + std::to_string(e) +
              ", Beschreibung, EinheitGarage, EkGarage, VkGarage) ORDER BY ID SEPARATOR ';') FROM imgaragen"),
        "1|||0.00|0.00;1|||0.00|0.00");
}

// Each method has to answer a failing statement as it answers finding nothing: 0, empty text or no
// hits. Matching rows are inserted first, so the empty answers come from the failure and not from
// empty tables.
TEST_F(IMTabellenDbTest, FailingStatementsGiveEmptyAnswers)
{
    const int e1 = einheit("PAUrNummer, VkObjekt", "'UR', 1000");
    garage(e1, "G", 10, 20);
    exec("INSERT INTO imreservierungen (IDIMEinheit, Datum, Bis) VALUES (1, 20000101, 20991231)");
    exec("INSERT INTO improjekte (Projekt) VALUES ('P')");
    for (const char* t : {"imgaragen", "imreservierungen", "improjekte", "grundbuch", "imeinheiten"})
        exec(std::string("RENAME TABLE ") + t + " TO " + t + "_weg");
    SetSQL_Debug(true); // the record layer shows its message then

    leereTreffer();
    CIMReservierung r;
    // A value from earlier use; the failed search must clear it, or the caller would read address
    // 5 as that of a reservation.
    r.IDAdr = 5;
    EXPECT_EQ(r.SeekAktiv(1), 0);
    EXPECT_EQ(r.IDAdr, 0);
    EXPECT_EQ(r.SeekFolgende(1), 0);
    r.IDIMEinheit = 1;
    EXPECT_EQ(r.CountFolgende(), 0);
    CIMProjekt p;
    p.Projekt = "alt";
    EXPECT_EQ(p.SeekProjekt("P"), 0);
    EXPECT_EQ(p.Projekt, "");
    // A failed search must not pass for an unknown name with a new project's ID as the result.
    EXPECT_EQ(p.FindOrInsert("P"), 0);
    CGrundbuch g;
    g.Preselect("x");
    CIMEinheit e;
    // Set by hand because the unit's own table is away too, so Seek could not load it.
    e.ID = unsigned(e1);
    e.VkObjekt = 1000;
    e.PreselectText("PAUrNummer", "UR");
    EXPECT_EQ(e.GetVkGaragen().value, 0.0);
    // The unit's price is in memory and still counts; the unreadable garages add 0.
    EXPECT_EQ(e.GetGesamtpreis().value, 1000.0);
    EXPECT_EQ(e.GetGaragenText(), "");
    e.Kopieren(2, 1);
    EXPECT_EQ(treffer(), "");
    EXPECT_FALSE(boxes.empty());
    // Renaming back works only if none of the calls made a new improjekte in the meantime, and the
    // one row shows that no project was added.
    exec("RENAME TABLE improjekte_weg TO improjekte");
    EXPECT_EQ(value("SELECT COUNT(*) FROM improjekte"), "1");
}

// For unit 3 there are two entries, and the first is taken. Unit and garage numbers are separate:
// 3 as a garage finds nothing, although it exists as a unit, and the miss empties the record.
TEST_F(IMTabellenDbTest, LookupsByUnitGarageAndPartner)
{
    exec("INSERT INTO grundbuch (IDIMEinheit, IDIMGarage, Blatt) VALUES (3, 0, 'B1'), (0, 4, 'B2'), (3, 0, 'B3')");
    // The two rows mirror each other, partner 5 with unit 6 and partner 6 with unit 5, so
    // arguments in the wrong order would find the wrong row.
    exec("INSERT INTO imvertriebskond (IDIMVertrieb, IDIMEinheit, ProvPrz) VALUES (5, 6, 1.5), (6, 5, 2.5)");
    CGrundbuch g;
    EXPECT_EQ(g.SeekEinheit(3), 1);
    EXPECT_EQ(g.Blatt, "B1");
    EXPECT_EQ(g.SeekGarage(4), 2);
    EXPECT_EQ(g.Blatt, "B2");
    EXPECT_EQ(g.SeekGarage(3), 0);
    EXPECT_EQ(g.Blatt, "");
    CIMVertriebskond k;
    EXPECT_EQ(k.SeekKondition(5, 6), 1);
    EXPECT_EQ(k.ProvPrz.value, 1.5);
    EXPECT_EQ(k.SeekKondition(6, 5), 2);
    // Both numbers occur in the table, but not together in one row. Both have to match, and the
    // rate from the hit before is reset to 0.
    EXPECT_EQ(k.SeekKondition(5, 5), 0);
    EXPECT_EQ(k.ProvPrz.value, 0);
}
