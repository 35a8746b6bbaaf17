/*
 * Tests the key-value store of CGlobal (table global) and CUserVal (table userval) on a live
 * database. SetUp has both classes bring up their tables; the tests then write with Set and mostly
 * read back through a new object or plain SQL, so a value that stayed in memory does not pass. A
 * row belongs to one key and one owner and has a column for each kind of value. Later tests point
 * the store at other databases or drop the unique index to see how Set and Exists(1) behave then.
 */
#include "CoreDb.h"
#include "core/Global.h"
#include "core/UserVal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

class GlobalDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or a failed assertion in the base SetUp returns only from that function, so
        // without this check the next lines would run on a database that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CGlobal(0).Exists(1), 1);
        ASSERT_EQ(CUserVal(0).Exists(1), 1);
    }
};

TEST_F(GlobalDbTest, TableLayout)
{
    struct Column
    {
        const char* name;
        const char* type;
    } columns[] = {{"ID", "int(11)"},           {"Wert", "varchar(100)"}, {"Text", "text"},
                   {"Betrag", "double(24,10)"}, {"Zahl", "int(11)"},      {"Datum", "date"},
                   {"IDOwner", "int(11)"}};
    // Both tables have the same columns, so the two classes differ in the table they use and not
    // in its layout.
    for (const char* table : {"global", "userval"})
        for (const auto& c : columns)
            EXPECT_EQ(columnType(table, c.name), c.type) << table << "." << c.name;
}

TEST_F(GlobalDbTest, DefaultsAreReturnedNotStored)
{
    CGlobal g(0);
    EXPECT_EQ(g.GetZahl("IMMOASS Test", 7), 7);
    EXPECT_EQ(g.GetText("IMMOASS Text", "vorgabe"), "vorgabe");
    EXPECT_DOUBLE_EQ(g.GetBetrag("IMMOASS Betrag", 12.5).value, 12.5);
    EXPECT_TRUE(g.GetDatum("IMMOASS Datum").IsUnset());
    // Asking for a missing key must not add a row, or a default changed later would no longer
    // reach the caller.
    EXPECT_EQ(value("SELECT COUNT(*) FROM global"), "0");
}

TEST_F(GlobalDbTest, SettingUpdatesTheOneRowOfTheKey)
{
    CGlobal g(0);
    g.Set("ALLGEMEIN Zahl", 5);
    EXPECT_EQ(CGlobal(0).GetZahl("ALLGEMEIN Zahl", 7), 5);
    g.Set("ALLGEMEIN Zahl", 6);
    EXPECT_EQ(CGlobal(0).GetZahl("ALLGEMEIN Zahl", 7), 6);
    // Counted before the next keys are set, since each of those adds a row of its own.
    EXPECT_EQ(value("SELECT COUNT(*) FROM global"), "1");

    g.Set("ALLGEMEIN Betrag", CMoney(3.0));
    EXPECT_DOUBLE_EQ(CGlobal(0).GetBetrag("ALLGEMEIN Betrag", 12.5).value, 3.0);
    // A plain double is stored as an amount and read back with GetBetrag.
    g.Set("ALLGEMEIN Satz", 2.75);
    EXPECT_DOUBLE_EQ(CGlobal(0).GetBetrag("ALLGEMEIN Satz", CMoney(0.0)).value, 2.75);
    g.Set("ALLGEMEIN Datum", CDatum(20231231L));
    EXPECT_EQ(CGlobal(0).GetDatum("ALLGEMEIN Datum").Long(), 20231231);

    g.Set("ALLGEMEIN Leer", std::string());
    // GetText takes a stored empty text for a missing one and returns the default.
    EXPECT_EQ(CGlobal(0).GetText("ALLGEMEIN Leer", "vorgabe"), "vorgabe");
}

// A row holds the one value last set, whatever was set on the object or under the key before.
TEST_F(GlobalDbTest, ARowHoldsOnlyTheValueLastSet)
{
    // CONCAT gives NULL as soon as one part is NULL, so IFNULL puts a "-" in its place. The
    // expected rows have no "-": columns not in use hold an empty text or a zero value, and Betrag
    // shows the ten decimals of double(24,10).
    const std::string columns = "SELECT CONCAT(IFNULL(Text,'-'),'|',IFNULL(Betrag,'-'),'|',IFNULL(Zahl,'-'),'|',"
                                "IFNULL(Datum,'-')) FROM global WHERE Wert='";
    struct Case
    {
        const char* name;
        std::function<void(CGlobal&)> set;
        const char* row; // Text|Betrag|Zahl|Datum
    } const cases[] = {
        {"text", [](CGlobal& g) { g.Set("K", std::string("rot")); }, "rot|0.0000000000|0|0000-00-00"},
        {"text of a CString", [](CGlobal& g) { g.Set("K", CString("rot")); }, "rot|0.0000000000|0|0000-00-00"},
        {"number", [](CGlobal& g) { g.Set("K", 4); }, "|0.0000000000|4|0000-00-00"},
        {"amount", [](CGlobal& g) { g.Set("K", CMoney(2.5)); }, "|2.5000000000|0|0000-00-00"},
        {"date", [](CGlobal& g) { g.Set("K", CDatum(20240229L)); }, "|0.0000000000|0|2024-02-29"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM global");
        // The same object set every other type before, under another key and under this one.
        CGlobal g(0);
        // After this loop both the object and the row of "K" have held every kind of value, so a
        // column that Set does not reset would show an old 9, 7.25 or 2020-01-01.
        for (const char* key : {"Anderer", "K"})
        {
            g.Set(key, std::string("alt"));
            g.Set(key, 9);
            g.Set(key, CMoney(7.25));
            g.Set(key, CDatum(20200101L));
        }
        c.set(g);
        EXPECT_EQ(value(columns + "K'"), c.row);
        // This object has no earlier values of its own, so anything left over could only come from
        // the row.
        CGlobal fresh(0);
        c.set(fresh);
        EXPECT_EQ(value(columns + "K'"), c.row) << "a fresh object";
    }
}

TEST_F(GlobalDbTest, OwnersKeepTheirValuesApart)
{
    CUserVal drei(0), vier(0);
    drei.SetOwnerID(3);
    vier.SetOwnerID(4);
    drei.Set("ADRESSEN Sortierung", 1);
    vier.Set("ADRESSEN Sortierung", 2);
    EXPECT_EQ(drei.GetZahl("ADRESSEN Sortierung", 0), 1);
    EXPECT_EQ(vier.GetZahl("ADRESSEN Sortierung", 0), 2);
    // CGlobal has a table of its own, so the owners' values do not reach it and the default 9
    // comes back.
    EXPECT_EQ(CGlobal(0).GetZahl("ADRESSEN Sortierung", 9), 9);
    // The constructor's argument is the owner, with the same effect as SetOwnerID(3).
    EXPECT_EQ(CUserVal(3).GetZahl("ADRESSEN Sortierung", 9), 1);
}

TEST_F(GlobalDbTest, HostileKeysAndTextsRoundTrip)
{
    const std::string nul("x\0y", 3);
    std::string longText;
    // Each round adds 6 bytes, as ä takes two in UTF-8, so the text ends at 65004 bytes, just
    // under the 65535 a TEXT column holds. Escaping makes the statement longer than that, but not
    // the stored text.
    while (longText.size() < 65000)
        longText += "ä'\\%s";
    const std::string texts[] = {"O'Hara",  "C:\\Daten\\neu", nul,      "%s%n%d%%",
                                 "😀 Grüße", "\x1fp",          longText, std::string(100, 'k')};
    int i = 0;
    for (const std::string& text : texts)
    {
        std::string key = "THINGS '\\%s" + std::to_string(i++);
        CGlobal g(0);
        g.Set(key, text);
        // Building the key has already raised i, so the first text is reported as case 1.
        EXPECT_TRUE(CGlobal(0).GetText(key, "") == text) << "std::string setter, case " << i;
    }
    // The key may hold every hostile character too, up to the 100 characters of the column.
    const std::string key = "STAMMDATEN '\"\\%s😀" + std::string(83, 'x');
    CGlobal g(0);
    // The key is exactly 100 characters long: 17 in front and 83 times x. The emoji counts as one
    // character, although it takes four bytes.
    g.Set(key, 42);
    EXPECT_EQ(CGlobal(0).GetZahl(key, 0), 42);
}

TEST_F(GlobalDbTest, CStringSetterDoublesBackslashes)
{
    CGlobal g(0);
    // The two text setters differ: the CString one stores each backslash twice, the std::string
    // one stores the text as it stands. Moving a caller from one to the other therefore changes
    // what is stored. Quotes and percent signs come back unchanged from both.
    g.Set("VAZADAZOR Pfad", CString("C:\\Daten\\x.txt"));
    EXPECT_EQ(g.GetText("VAZADAZOR Pfad", ""), "C:\\\\Daten\\\\x.txt");
    g.Set("VAZADAZOR Pfad", std::string("C:\\Daten\\x.txt"));
    EXPECT_EQ(g.GetText("VAZADAZOR Pfad", ""), "C:\\Daten\\x.txt");
    g.Set("VAZADAZOR Text", CString("it's 100%"));
    EXPECT_EQ(g.GetText("VAZADAZOR Text", ""), "it's 100%");
}

TEST_F(GlobalDbTest, SetsAreUndoneByTheStore)
{
    CGlobal g(0);
    g.Set("FIBU Zahl", 1);
    // From here on the stored 1 is the state to return to; without this call the undo would also
    // take back the first Set.
    g.ClearUndoList();
    g.Set("FIBU Zahl", 2);
    g.Set("FIBU Neu", std::string("neu"));
    g.UndoChanges(false);
    // The undo covers both kinds of change: the updated row has its old value again, and the
    // inserted row is gone.
    EXPECT_EQ(CGlobal(0).GetZahl("FIBU Zahl", 0), 1);
    EXPECT_EQ(CGlobal(0).GetText("FIBU Neu", "fehlt"), "fehlt");
}

TEST_F(GlobalDbTest, StorePointedAtAnotherDatabase)
{
    CDatenbank other;
    other.m_strName = databaseName() + "_b";
    ASSERT_EQ(other.OpenDatabase(connection()), 1);
    CGlobal g(0);
    // This redirects one object only; the CGlobal(0) made further down still reads the first
    // database and finds nothing there. The table has to be created in the other database before
    // the first Set.
    g.SetDatabase(&other);
    ASSERT_EQ(g.Exists(1), 1);
    g.Set("HANDEL Zahl", 5);
    EXPECT_EQ(CGlobal(0).GetZahl("HANDEL Zahl", 0), 0);
    EXPECT_EQ(g.GetZahl("HANDEL Zahl", 0), 5);
    exec("DROP DATABASE `" + other.m_strName + "`");
}

TEST_F(GlobalDbTest, NothingIsAddedWhenTheLookupFailed)
{
    CGlobal(0).Set("Farbe", std::string("rot"));
    CUserVal(7).Set("Farbe", std::string("rot"));
    CDatenbank writeOnly;
    OpenWriteOnly(writeOnly, {"global", "userval"});
    // A failed assertion inside the helper returns only from the helper, so the test has to stop
    // here itself.
    ASSERT_FALSE(HasFatalFailure());
    SetDatabasePointer(&writeOnly, nullptr);
    CGlobal(0).Set("Farbe", std::string("grün"));
    // A failed lookup does not tell whether the key exists. If Set took it for "not found", this
    // key would be inserted and show up below as a second entry.
    CGlobal(0).Set("Neu", 5);
    CUserVal(7).Set("Farbe", std::string("grün"));
    SetDatabasePointer(&m_db, nullptr);
    for (const char* table : {"global", "userval"})
        EXPECT_EQ(value(std::string("SELECT GROUP_CONCAT(CONCAT(Wert, '=', Text)) FROM ") + table),
                  "Farbe=rot")
            << table;
}

TEST_F(GlobalDbTest, KeysOfAnOwnerBecomeUniqueOnlyOnceTheUserHasClearedTheRowsThatShareOne)
{
    // A table from before the keys were unique.
    exec("ALTER TABLE global DROP INDEX key_unique");
    // Rows 1 and 3 share a key, because the column compares "Farbe" and "FARBE" as equal. Row 2
    // has the same text but another owner, so it does not clash.
    exec("INSERT INTO global (Wert, Text, Betrag, Datum, IDOwner) VALUES ('Farbe', 'rot', 0, 0, 0), "
         "('Farbe', 'blau', 0, 0, 3), ('FARBE', 'grün', 0, 0, 0)");
    // STATISTICS has one row for each column of an index, so the complete key over Wert and
    // IDOwner counts 2 and a missing one 0.
    const std::string uniqueKey = "SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA='" +
                                  databaseName() +
                                  "' AND TABLE_NAME='global' AND INDEX_NAME='key_unique' AND NON_UNIQUE=0";
    ASSERT_EQ(CGlobal(0).Exists(1), 1);
    // Exists(1) must not settle the clash by deleting or merging: all three rows are still there,
    // and the index is left out.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Text, IDOwner) ORDER BY ID) FROM global"),
              "rot0,blau3,grün0");
    EXPECT_EQ(value(uniqueKey), "0");
    EXPECT_EQ(boxes,
              (std::vector<std::string>{
                  "In der Tabelle global haben mehrere Einträge denselben Schlüssel. Damit nichts verloren "
                  "geht, bleibt die Tabelle ohne eindeutigen Schlüssel, bis diese Einträge bereinigt sind:\n"
                  "Wert \"Farbe\", IDOwner \"0\", ID 1\nWert \"FARBE\", IDOwner \"0\", ID 3"}));

    exec("DELETE FROM global WHERE ID=1");
    boxes.clear();
    // With the clash gone, the same call adds the index and stays silent.
    ASSERT_EQ(CGlobal(0).Exists(1), 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(value(uniqueKey), "2");
    CGlobal(0).Set("Farbe", std::string("gelb"));
    // Set finds the row written as "FARBE" and updates it, so grün0 becomes gelb0 and no third row
    // appears.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Text, IDOwner) ORDER BY ID) FROM global"), "blau3,gelb0");
}

TEST_F(GlobalDbTest, AMessageAboutManyRowsSharingAKeyNamesThirtyAndCountsTheRest)
{
    // A table from before the keys were unique.
    exec("ALTER TABLE global DROP INDEX key_unique");
    for (int i = 0; i < 35; ++i)
        exec("INSERT INTO global (Wert, Text, Betrag, Datum, IDOwner) VALUES ('Zahl', '', 0, 0, 0)");
    ASSERT_EQ(CGlobal(0).Exists(1), 1);
    ASSERT_EQ(boxes.size(), 1u);
    const std::string& text = boxes.front();
    // The heading is followed by 30 rows and one line for the rest, each after a line break, which
    // makes 31. The rest is 35 - 30 = 5.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 31) << text;
    EXPECT_NE(text.find("ID 30\n… und 5 weitere"), std::string::npos) << text;
    EXPECT_EQ(value("SELECT COUNT(*) FROM global"), "35");
}

TEST_F(GlobalDbTest, AStoredEmptyTextWinsOverTheDefaultWhereAskedFor)
{
    CGlobal g(0);
    g.Set("IMMOASS Leer", std::string());
    const struct
    {
        const char* key;
        // Tells a stored empty text from a missing row: the first comes back empty, the second as
        // the default.
        const char* gespeichert; // GetStoredText
        const char* ersetzt;     // GetText
    } cases[] = {
        {"IMMOASS Leer", "", "vorgabe"},
        {"IMMOASS Fehlt", "vorgabe", "vorgabe"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(g.GetStoredText(c.key, "vorgabe"), c.gespeichert) << c.key;
        EXPECT_EQ(g.GetText(c.key, "vorgabe"), c.ersetzt) << c.key;
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM global"), "1");
}
