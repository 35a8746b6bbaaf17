/*
 * Checks the table layer against a real database through one record class, CKunde. Its field list
 * binds column names to members, and from that list the table is created or extended, rows are
 * written and results are read back. Queries run either through the record's own result pointer or
 * through a CQuery cursor bound to the record. Messages meant for the user are collected in boxes,
 * so a test can check what was told and how often. Exists(1) comes before the first write unless a
 * test builds the table itself.
 */
#include "CoreDb.h"
#include "core/InsertFailure.h"
#include "core/Query.h"
#include "core/Tabelle.h"
#include "core/Transaktion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A record with the plain column types.
class CKunde : public CTabelle
{
  public:
    int Nummer = 0;
    unsigned Zaehler = 0;
    double Faktor = 0;
    std::string Name;
    CString Notiz;
    std::string Kurz;

    // Each column is bound to the address of a member, so reads and writes go straight to that
    // member. Nummer and Name, the two added with a final 1, are the columns the first test
    // expects an index on.
    CKunde()
    {
        m_strTable = "kunde";
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
        m_Felder.Add("Nummer", &Nummer, 'i', 10, 0, 1);
        m_Felder.Add("Zaehler", &Zaehler, 'u', 0, 0, 0);
        m_Felder.Add("Faktor", &Faktor, 'd', 10, 4, 0);
        m_Felder.Add("Name", &Name, 'S', 100, 0, 1);
        m_Felder.Add("Notiz", &Notiz, 's', 0, 0, 0);
        m_Felder.Add("Kurz", &Kurz, 'S', 5, 0, 0);
    }
};
} // namespace

using TabelleDbTest = CoreDbTest;

// The first n characters of a UTF-8 text (a VARCHAR(n) holds n characters, not bytes).
static std::string firstCharacters(const std::string& text, size_t n)
{
    // Each round steps over one lead byte and then over the continuation bytes, those of the form
    // 10xxxxxx. For "aäb" and n = 2, i goes from 0 to 1 and then to 3, since ä takes two bytes. A
    // text shorter than n characters comes back whole.
    size_t i = 0;
    for (size_t count = 0; i < text.size() && count < n; ++count)
        for (++i; i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;)
            ++i;
    return text.substr(0, i);
}

TEST_F(TabelleDbTest, CreatesTheTableFromItsColumns)
{
    CKunde k;
    // With 0 a missing table is only reported; with 1 it is created, after which 0 finds it too.
    EXPECT_EQ(k.Exists(0), 0);
    EXPECT_EQ(k.Exists(1), 1);
    EXPECT_EQ(k.Exists(0), 1);
    struct Case
    {
        const char* column;
        const char* type;
    } cases[] = {{"ID", "int(11)"},          {"Nummer", "int(10)"},    {"Zaehler", "bigint(20) unsigned"},
                 {"Faktor", "double(10,4)"}, {"Name", "varchar(100)"}, {"Notiz", "text"},
                 {"Kurz", "varchar(5)"}};
    // A width of 0 leaves the size to the type: 'i' becomes int(11), 'u' bigint(20) unsigned and
    // 's' text.
    for (const auto& c : cases)
        EXPECT_EQ(columnType("kunde", c.column), c.type) << c.column;
    EXPECT_EQ(value("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA='" + databaseName() +
                    "' AND TABLE_NAME='kunde'"),
              "InnoDB");
    for (const char* indexed : {"Nummer", "Name"})
        EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA='" +
                        databaseName() + "' AND TABLE_NAME='kunde' AND COLUMN_NAME='" + indexed + "'"),
                  "1")
            << indexed;
}

TEST_F(TabelleDbTest, ExistsAddsMissingColumnsWidensGrownOnesAndGivesEveryOneItsDefault)
{
    // An older form of the table: Name is narrower than the class wants, Kurz already fits, and
    // the number columns and Notiz are missing.
    exec("CREATE TABLE kunde (ID INTEGER AUTO_INCREMENT PRIMARY KEY NOT NULL, Name VARCHAR(20) NOT NULL, "
         "Kurz VARCHAR(5) NOT NULL)");
    exec("INSERT INTO kunde (Name, Kurz) VALUES ('Alt', 'ab')");
    CKunde k;
    // For a table that is there, the argument 0 is enough to have its columns brought up to date.
    EXPECT_EQ(k.Exists(0), 1);
    EXPECT_EQ(columnType("kunde", "Name"), "varchar(100)");
    EXPECT_EQ(columnType("kunde", "Notiz"), "text");
    EXPECT_EQ(columnType("kunde", "Faktor"), "double(10,4)");
    EXPECT_EQ(columnType("kunde", "Kurz"), "varchar(5)");
    EXPECT_EQ(value("SELECT Name FROM kunde"), "Alt");
    ASSERT_EQ(k.Seek(1), 1);
    EXPECT_EQ(k.Name, "Alt");
    EXPECT_EQ(k.Nummer, 0);
    // The old columns get their zero as default too, so a row naming only some columns goes in.
    exec("INSERT INTO kunde (Name) VALUES ('Neu')");
    // CONCAT_WS leaves out NULL values together with their separator, so the two bars at the end
    // prove that Notiz and Kurz are empty texts and not NULL.
    EXPECT_EQ(value("SELECT CONCAT_WS('|',Nummer,Faktor,Notiz,Kurz) FROM kunde WHERE Name='Neu'"),
              "0|0.0000||");
}

TEST_F(TabelleDbTest, ExistsGivesATableFromBeforeTheKeysALaterVersionAdded)
{
    CKunde alt;
    ASSERT_EQ(alt.Exists(1), 1);
    exec("INSERT INTO kunde (Nummer, Zaehler, Faktor, Name, Notiz, Kurz) VALUES (7, 0, 0, 'Alt', '', 'ab')");
    CKunde neu;
    // Only this second record knows the key, so the table created through the first one lacks it.
    // Name enters the key with its first 20 characters.
    neu.AddIndex("Nummer_Name", "Nummer,Name(20)");
    const std::string keyColumns = "SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM "
                                   "information_schema.STATISTICS WHERE TABLE_SCHEMA='" +
                                   databaseName() + "' AND TABLE_NAME='kunde' AND INDEX_NAME='Nummer_Name'";
    // GROUP_CONCAT over no rows is NULL, which value() gives as an empty text.
    EXPECT_EQ(value(keyColumns), "");
    EXPECT_EQ(neu.Exists(1), 1);
    EXPECT_EQ(value(keyColumns), "Nummer,Name");
    // A second check finds the key and leaves the table as it is.
    EXPECT_EQ(neu.Exists(1), 1);
    EXPECT_EQ(value(keyColumns), "Nummer,Name");
    EXPECT_EQ(value("SELECT Name FROM kunde"), "Alt");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TabelleDbTest, RowsRoundTripAndSeekClears)
{
    CKunde k;
    ASSERT_EQ(k.Exists(1), 1);
    k.Nummer = -42;
    // Above 2147483647, so the value survives only if it is treated as unsigned on the way out and
    // back.
    k.Zaehler = 4000000000u;
    k.Faktor = 1234.5678;
    k.Name = "Müller";
    k.Notiz = "zwei\nZeilen";
    unsigned id = k.QuickInsert(false);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(k.ID, id);

    CKunde r;
    ASSERT_EQ(r.Seek(int(id)), 1);
    EXPECT_EQ(r.Nummer, -42);
    EXPECT_EQ(r.Zaehler, 4000000000u);
    EXPECT_DOUBLE_EQ(r.Faktor, 1234.5678);
    EXPECT_EQ(r.Name, "Müller");
    EXPECT_STREQ(r.Notiz, "zwei\nZeilen");

    // A seek without a hit returns 0 and empties the record, ID included, so nothing of the row
    // read before is left in it.
    EXPECT_EQ(r.Seek(int(id) + 100), 0);
    EXPECT_EQ(r.Name, "");
    EXPECT_EQ(r.Nummer, 0);
    EXPECT_EQ(r.ID, 0u);
}

TEST_F(TabelleDbTest, HostileTextsRoundTripUnchanged)
{
    CKunde k;
    ASSERT_EQ(k.Exists(1), 1);
    // The length is given because the constructor from a plain literal would stop at the zero
    // byte.
    const std::string withNul("a\0b", 3);
    struct Case
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"quote", "O'Hara \"x\""},
        {"backslash", "C:\\temp\\neu\\"},
        {"nul", withNul},
        {"format s", "%s%s%s"},
        {"format n", "%n%n%d%%"},
        {"4-byte UTF-8", "Grüße 😀 𝄞"},
        {"marker bytes", "\x1fp\x1fu\x1f"},
        {"full varchar(100) of 4-byte characters",
         [] {
             // 100 characters of four bytes each make 400 bytes, which fill a VARCHAR(100) exactly
             // because it counts characters.
             std::string s;
             for (int i = 0; i < 100; ++i)
                 s += "😀";
             return s;
         }()},
        {"full TEXT of quotes", std::string(65535, '\'')},
    };
    for (const auto& c : cases)
    {
        CKunde w;
        // 400 bytes is the size of the full VARCHAR case. The 65535 quotes fit only the TEXT
        // column, so Name gets a short stand-by text there.
        w.Name = c.text.size() <= 400 ? c.text : "lang";
        w.Notiz = CString(c.text);
        // Cut by characters, since a cut after five bytes could split one and leave broken UTF-8.
        w.Kurz = firstCharacters(c.text, 5);
        unsigned id = w.QuickInsert(false);
        ASSERT_NE(id, 0u) << c.name;
        CKunde r;
        ASSERT_EQ(r.Seek(int(id)), 1) << c.name;
        EXPECT_TRUE(r.Name == w.Name) << c.name;
        EXPECT_TRUE(r.Notiz.str() == c.text) << c.name;
        EXPECT_TRUE(r.Kurz == w.Kurz) << c.name;
        // Through a format and a bound cursor, as the lists run their queries.
        r.Blank();
        CQuery q(r);
        // The text passes through two formats. This one inserts it and turns %%d into %d, which
        // NewQuery then fills with the ID; a "%s" inside the text must not take an argument in
        // that second pass.
        std::string where = Format("Notiz='%s' AND ID=%%d", Escape(c.text).c_str());
        r.NewQuery(("SELECT * FROM %s WHERE " + where).c_str(), r.GetFullTableName(), int(id));
        ASSERT_TRUE(q.GetRowData()) << c.name;
        EXPECT_TRUE(r.Notiz.str() == c.text) << c.name;
    }
}

TEST_F(TabelleDbTest, UserTextNeverActsAsAFormatInTheSecondPass)
{
    CKunde k;
    ASSERT_EQ(k.Exists(1), 1);
    k.Name = "50%s Rabatt %n";
    ASSERT_NE(k.QuickInsert(false), 0u);
    k.Name = "anderes";
    ASSERT_NE(k.QuickInsert(false), 0u);
    // First pass as a list formats its query text; the result is a format again.
    std::string first =
        Format("SELECT * FROM %%s WHERE Name LIKE '%%%%%s%%%%'", Escape("%s Rabatt %n").c_str());
    CKunde r;
    CQuery q(r);
    // The first pass left %s for the table name and doubled percent signs around the text. This
    // pass reduces those to single ones, the wildcards of LIKE, so the row with "Rabatt" matches
    // and "anderes" does not.
    r.NewQuery(first.c_str(), r.GetFullTableName());
    EXPECT_EQ(q.RowCount(), 1u);
    ASSERT_TRUE(q.GetRowData());
    EXPECT_EQ(r.Name, "50%s Rabatt %n");
    EXPECT_FALSE(q.GetRowData());
    EXPECT_EQ(r.Name, "") << "the end of the rows clears the members";
    EXPECT_TRUE(q.GetRowData()) << "and rewinds";
}

TEST_F(TabelleDbTest, CursorTakesEachNewQueryAndFetchesRowsByIndex)
{
    CKunde k;
    ASSERT_EQ(k.Exists(1), 1);
    for (int i = 1; i <= 3; ++i)
    {
        k.Nummer = i;
        k.QuickInsert(false);
    }
    // The cursor is bound to the record, not to one result, so it follows each NewQuery made
    // through k.
    CQuery q(k);
    k.NewQuery("SELECT * FROM %s WHERE Nummer>=%d ORDER BY Nummer", k.GetFullTableName(), 2);
    EXPECT_EQ(q.RowCount(), 2u);
    // The next query frees the old result (the sanitizer build would report a leak).
    MYSQL_RES* res = k.NewQuery("SELECT * FROM %s ORDER BY Nummer DESC", k.GetFullTableName());
    EXPECT_EQ(q.RowCount(), 3u);
    EXPECT_EQ(q.GetResult(), res);
    // The index counts from 0: in descending order the rows are 3, 2, 1, so index 2 is the row
    // with Nummer 1.
    MYSQL_ROW row = k.FetchRow(res, 2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(k.GetIntField(row, "Nummer"), 1);
    // Column names are found whatever their case.
    EXPECT_EQ(k.GetField(row, "nummer"), "1");
    ASSERT_EQ(k.GetData(row), 1);
    EXPECT_EQ(k.Nummer, 1);
    // Freeing the cursor's result through the table leaves the cursor empty, not dangling.
    k.FreeResult(res);
    EXPECT_EQ(q.GetResult(), nullptr);
    EXPECT_EQ(q.GetRowData(), 0);
    // The cursor holds no result any more, so the 3 comes from counting the table's rows.
    EXPECT_EQ(k.GetCount().Long(), 3);

    // A row fetched through the database handle is loaded by column name as well.
    MYSQL_RES* raw = m_db.Query("SELECT Name, Nummer FROM kunde ORDER BY Nummer DESC");
    MYSQL_ROW first = m_db.FetchRow(raw);
    CKunde other;
    ASSERT_EQ(other.GetData(first), 1);
    EXPECT_EQ(other.Nummer, 3);
    m_db.FreeResult(raw);
}

TEST_F(TabelleDbTest, CopiedRecordReadsIntoItsOwnMembers)
{
    CKunde k;
    ASSERT_EQ(k.Exists(1), 1);
    k.Name = "Erster";
    unsigned id = k.QuickInsert(false);
    // The source is deleted before the copy is used. If the copy's field list still pointed at the
    // source's members, Seek would write into freed memory.
    CKunde* source = new CKunde(k);
    CKunde copy(*source);
    delete source;
    ASSERT_EQ(copy.Seek(int(id)), 1);
    EXPECT_EQ(copy.Name, "Erster");
    copy.Name = "Geändert";
    EXPECT_EQ(copy.QuickUpdate(), 1);
    EXPECT_EQ(value("SELECT Name FROM kunde WHERE ID=" + std::to_string(id)), "Geändert");
    EXPECT_EQ(k.Name, "Erster");
}

TEST_F(TabelleDbTest, InsertsWithAndWithoutIDAndAColumnAddedLaterIsWrittenToo)
{
    CKunde k;
    ASSERT_EQ(k.Exists(1), 1);
    struct Case
    {
        const char* name;
        unsigned keptID; // 0: the server gives one
    };
    // Given and server-made IDs alternate, so a kept ID must not carry over into the next insert,
    // and 800 is accepted although 900 exists already.
    const Case cases[] = {{"Erster", 0}, {"Fester", 900}, {"Dritter", 0}, {"Vierter", 800}};
    for (const Case& c : cases)
    {
        k.Name = c.name;
        k.SetID(c.keptID);
        unsigned id = k.QuickInsert(c.keptID != 0);
        ASSERT_NE(id, 0u) << c.name;
        EXPECT_EQ(value("SELECT Name FROM kunde WHERE ID=" + std::to_string(id)), c.name);
        EXPECT_TRUE(c.keptID == 0 || id == c.keptID) << c.name;
    }
    std::string land = "Österreich";
    // The list takes the address of land, so the variable must live as long as k reads or writes
    // its fields.
    k.m_Felder.Add("Land", &land, 'S', 30, 0, 0);
    // Adding a field changes only the record; this call adds the column to the table, and the
    // insert needs it there.
    ASSERT_EQ(k.Exists(1), 1);
    k.Name = "Fünfter";
    unsigned id = k.QuickInsert(false);
    EXPECT_EQ(value("SELECT Land FROM kunde WHERE ID=" + std::to_string(id)), "Österreich");
}

TEST_F(TabelleDbTest, EachRowOfEachQueryCarriesItsOwnID)
{
    CKunde k;
    ASSERT_EQ(k.Exists(1), 1);
    std::vector<unsigned> ids;
    for (const char* name : {"A", "B", "C"})
    {
        k.Name = name;
        ids.push_back(k.QuickInsert(false));
    }
    struct Case
    {
        const char* sql;
        std::vector<unsigned> ids;
    };
    const Case cases[] = {
        {"SELECT * FROM kunde ORDER BY ID", ids},
        {"SELECT Name, ID FROM kunde ORDER BY ID DESC", {ids[2], ids[1], ids[0]}},
        {"SELECT Name FROM kunde ORDER BY ID", {0, 0, 0}}, // no ID column: the cleared one stays
    };
    for (const Case& c : cases)
    {
        // A new cursor for each case, so no position in an earlier result carries over.
        CQuery q(k);
        k.Query(c.sql);
        std::vector<unsigned> read;
        while (q.GetRowData())
            read.push_back(k.ID);
        EXPECT_EQ(read, c.ids) << c.sql;
    }
}

TEST_F(TabelleDbTest, TextsOverTheirColumnAreRefusedAndNothingWritten)
{
    CKunde k;
    ASSERT_EQ(k.Exists(1), 1);
    k.Name = "vorher";
    const unsigned id = k.QuickInsert(false);
    ASSERT_NE(id, 0u);
    auto repeat = [](const char* piece, size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i)
            s += piece;
        return s;
    };
    // The limits count differently. 100 times "ä" is 200 bytes and still fits VARCHAR(100), and
    // five 4-byte characters fit VARCHAR(5), while TEXT is limited in bytes: 65535 fit, 65536 do
    // not.
    struct Case
    {
        const char* name;
        std::function<void(CKunde&)> set;
        const char* message; // empty: the text fits
    } cases[] = {
        {"VARCHAR(100) full of umlauts", [&](CKunde& r) { r.Name = repeat("ä", 100); }, ""},
        {"VARCHAR(100) one character over", [&](CKunde& r) { r.Name = repeat("ä", 101); },
         "Der Text im Feld \"Name\" ist zu lang (höchstens 100 Zeichen)."},
        {"VARCHAR(5) of 4-byte characters", [&](CKunde& r) { r.Kurz = repeat("😀", 5); }, ""},
        {"VARCHAR(5) one byte over", [&](CKunde& r) { r.Kurz = "abcdef"; },
         "Der Text im Feld \"Kurz\" ist zu lang (höchstens 5 Zeichen)."},
        {"TEXT one byte over", [&](CKunde& r) { r.Notiz = CString(std::string(65536, 'x')); },
         "Der Text im Feld \"Notiz\" ist zu lang (höchstens 65535 Bytes)."},
    };
    for (const auto& c : cases)
    {
        // Taken anew for each case, because a text that fits stays in the updated row. Notiz
        // enters by its length only, which keeps the compared line short.
        const std::string before = value("SELECT GROUP_CONCAT(CONCAT_WS('|', ID, Name, Kurz, LENGTH(Notiz)) "
                                         "ORDER BY ID) FROM kunde");
        boxes.clear();
        CKunde neu;
        c.set(neu);
        const unsigned added = neu.QuickInsert(false);
        // Loaded from the stored row first, so the update differs from it only in the field the
        // case sets.
        CKunde alt;
        ASSERT_EQ(alt.Seek(int(id)), 1);
        c.set(alt);
        const int updated = alt.Update();
        if (!*c.message)
        {
            EXPECT_NE(added, 0u) << c.name;
            EXPECT_EQ(updated, 1) << c.name;
            EXPECT_TRUE(boxes.empty()) << c.name;
            // Only the added row is removed; the row with the first ID is needed by the next case.
            exec("DELETE FROM kunde WHERE ID=" + std::to_string(added));
            continue;
        }
        EXPECT_EQ(added, 0u) << c.name;
        EXPECT_EQ(updated, 0) << c.name;
        // One message comes from the insert and one from the update, both with the same words.
        EXPECT_EQ(boxes, (std::vector<std::string>{c.message, c.message})) << c.name;
        EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('|', ID, Name, Kurz, LENGTH(Notiz)) ORDER BY ID) "
                        "FROM kunde"),
                  before)
            << c.name;
    }
}

// An insert the server refuses tells the user once what could not be saved and why; not when a
// caller tells it in its own words, and not again for what a failed unit of work never sent.
TEST_F(TabelleDbTest, ARefusedInsertIsToldOnceWithTheServersReason)
{
    const std::string told = "Ein neuer Eintrag der Tabelle \"kunde\" konnte nicht gespeichert werden.\n\n"
                             "Der Datenbankserver meldet: ";
    struct Case
    {
        const char* what;
        std::function<bool(CKunde&)> insert; // true when it wrote the row
        const char* reason;                  // a part of the reason told, "" for no message
    } cases[] = {
        {"a value the server refuses", [](CKunde& k) { return k.QuickInsert(false) != 0; }, "kein_verbot"},
        {"through Insert", [](CKunde& k) { return k.Insert() != 0; }, "kein_verbot"},
        {"through Save", [](CKunde& k) { return k.Save() != 0; }, "kein_verbot"},
        {"a caller that tells it itself",
         [](CKunde& k) {
             // Messages are held back while this object lives, so it has to be a named local that
             // lasts until the insert has returned.
             CInsertFailureToldByCaller toldHere;
             return k.QuickInsert(false) != 0;
         },
         ""},
        {"a unit of work that failed before: only the first is told",
         [](CKunde& k) {
             // The first insert fails inside the unit of work. The second has a permitted name but
             // is not written either, and it adds no second message.
             CTransaktion t(k.GetDatabase());
             k.QuickInsert(false);
             k.Name = "erlaubt";
             const bool written = k.QuickInsert(false) != 0;
             t.Commit();
             return written;
         },
         "kein_verbot"},
        {"a table that is gone",
         [this](CKunde& k) {
             // Dropped only after the record was set up, so the insert itself is what meets the
             // missing table.
             exec("DROP TABLE kunde");
             return k.QuickInsert(false) != 0;
         },
         "doesn't exist"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CKunde k;
        ASSERT_EQ(k.Exists(1), 1);
        // The constraint makes the server refuse this one name. Its own name appears in the
        // server's reason, which is what the cases look for.
        exec("ALTER TABLE kunde ADD CONSTRAINT kein_verbot CHECK (Name <> 'verboten')");
        boxes.clear();
        k.Name = "verboten";
        EXPECT_FALSE(c.insert(k));
        if (!*c.reason)
        {
            // The streamed text is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(boxes.empty()) << boxes.front();
        }
        else
        {
            ASSERT_EQ(boxes.size(), 1u);
            // rfind with position 0 can match only at the start, so this asks whether the message
            // begins with the told text.
            EXPECT_EQ(boxes[0].rfind(told, 0), 0u) << boxes[0];
            EXPECT_NE(boxes[0].find(c.reason), std::string::npos) << boxes[0];
        }
        // In the last case the table is gone, and counting its rows would be an error of its own.
        if (value("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema=DATABASE() AND "
                  "table_name='kunde'") == "1")
        {
            EXPECT_EQ(value("SELECT COUNT(*) FROM kunde"), "0") << "nothing written";
        }
        // Each case starts with a new table, so the constraint can be added again under the same
        // name.
        exec("DROP TABLE IF EXISTS kunde");
    }
}

// A change or delete the server refuses is told once as well, and the row stays as it was.
TEST_F(TabelleDbTest, ARefusedChangeOrDeleteIsToldOnceWithTheServersReason)
{
    const std::string changed = "Ein Eintrag der Tabelle \"kunde\" konnte nicht geändert werden.";
    const std::string deleted = "Einträge der Tabelle \"kunde\" konnten nicht gelöscht werden.";
    const std::string written = "Die Änderung konnte nicht gespeichert werden.";
    struct Case
    {
        const char* what;
        std::function<int(CKunde&)> write;
        // Points to one of the texts above, which outlive the cases.
        const std::string* told; // null: no message
    } cases[] = {
        {"QuickUpdate", [](CKunde& k) { return k.QuickUpdate(); }, &changed},
        {"Update", [](CKunde& k) { return k.Update(""); }, &changed},
        {"Save", [](CKunde& k) { return k.Save(); }, &changed},
        {"QuickDelete", [](CKunde& k) { return k.QuickDelete(""); }, &deleted},
        {"Delete", [](CKunde& k) { return k.Delete(""); }, &deleted},
        {"a statement of its own", [](CKunde& k) { return ExecuteWrite(k, "UPDATE kunde SET Nummer=9"); }, &written},
        {"a caller that tells it itself",
         [](CKunde& k) {
             CInsertFailureToldByCaller toldHere;
             return k.QuickUpdate();
         },
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CKunde k;
        ASSERT_EQ(k.Exists(1), 1);
        k.Name = "alt";
        ASSERT_NE(k.QuickInsert(false), 0u);
        // The triggers come after the insert, so the row exists and every later update or delete
        // of it fails with the text "gesperrt".
        exec("CREATE TRIGGER kein_update BEFORE UPDATE ON kunde FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
             "MESSAGE_TEXT='gesperrt'");
        exec("CREATE TRIGGER kein_delete BEFORE DELETE ON kunde FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
             "MESSAGE_TEXT='gesperrt'");
        boxes.clear();
        k.Name = "neu";
        EXPECT_EQ(c.write(k), 0);
        if (!c.told)
        {
            EXPECT_TRUE(boxes.empty()) << boxes.front();
        }
        else
        {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], *c.told + "\n\nDer Datenbankserver meldet: gesperrt");
        }
        // One row, the old name and Nummer still 0: neither "neu" nor the 9 of the direct
        // statement reached the table.
        EXPECT_EQ(value("SELECT CONCAT(COUNT(*), Name, Nummer) FROM kunde"), "1alt0");
        // Dropping the table drops its triggers too, so the next case can create them under the
        // same names.
        exec("DROP TABLE kunde");
    }
}

TEST_F(TabelleDbTest, BrokenUtf8IsTakenAsTheWindowsCodePage)
{
    CKunde k;
    ASSERT_EQ(k.Exists(1), 1);
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the "e" is one.
    const std::string cp1252 = "Gr\xFC\xDF"
                               "e an M\xFC"
                               "ller \x80";
    k.Name = cp1252;
    k.Kurz = "\xC4rger";
    const unsigned id = k.QuickInsert(false);
    ASSERT_NE(id, 0u);
    // In code page 1252 the byte FC is ü, DF is ß, C4 is Ä and 80 is the euro sign; none of them
    // is valid UTF-8 where it stands here.
    EXPECT_EQ(value("SELECT CONCAT(Name, '|', Kurz) FROM kunde"), "Grüße an Müller €|Ärger");
    // A lookup with the same bytes finds the row written under them.
    CKunde r;
    MYSQL_RES* res =
        r.NewQuery("SELECT * FROM %s WHERE Name='%s'", r.GetFullTableName(), Escape(cp1252).c_str());
    EXPECT_EQ(r.GetRowCount(res), 1u);
    // No cursor is bound to r, so the result is freed by hand.
    r.FreeResult(res);
    EXPECT_TRUE(boxes.empty());
}
