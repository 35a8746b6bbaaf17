/*
 * Runs the catalogue's record classes against a test database and checks by plain SQL what they
 * leave in the tables. The tests share the ThingsDbTest fixture: entry() creates an entry, exec()
 * prepares rows, count(), value(), column() and wordsOf() read them back, and boxes collects the
 * messages told to the user. The common path is to set up rows, call a record method and compare
 * table and object. Several tests also break the work on purpose, with triggers, a killed
 * connection or a second desk, and then check that nothing half done is left.
 */
#include "core/tests/ZweiterArbeitsplatz.h"
#include "things/catalogue/tests/ThingsDb.h"

#include "testsupport/ConnectionKiller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using std::to_string;

TEST_F(ThingsDbTest, TextsAreCutIntoWordsAndEachPairIsLinkedOnce)
{
    struct Case
    {
        const char* text;
        const char* words;
    };
    // The hyphen, brackets, comma, slash, quotes, underscore, tab and line break all separate
    // words. "M6-Mutter" therefore gives M6 and Mutter, and a text of blanks gives no word.
    const Case cases[] = {
        {"Schraube M6-Mutter (verzinkt)", "M6 Mutter Schraube verzinkt"},
        {"Rad, Rad/Rad \"Rad\"", "Rad"},
        {"a_b\tc\r\nd", "a b c d"},
        {"  ", ""},
    };
    for (const Case& c : cases)
    {
        // The entry starts with an empty name, so the words read below come from AddWords alone.
        const unsigned thing = entry("");
        CThingWord().AddWords(thing, c.text);
        EXPECT_EQ(wordsOf(thing), c.words) << c.text;
        // Counting the link rows shows repeats: "Rad" stands four times in the second text but may
        // leave one row.
        EXPECT_EQ(count("thingswords WHERE IDThing=" + to_string(thing)),
                  int(CThingWord::CutWords(c.words).size()))
            << c.text;
    }
}

// SetWords replaces the links of an entry while AddWords only adds to them. The dictionary rows in
// words are shared, so changing one entry must not take a word from another.
TEST_F(ThingsDbTest, SetWordsReplacesAndWordsAreSharedBetweenEntries)
{
    const unsigned a = entry("Bohrer Holz", "Spirale");
    const unsigned b = entry("Holz", "");
    EXPECT_EQ(count("words WHERE Word='Holz'"), 1) << "one row for a word of two entries";

    CThingWord words;
    words.SetWords(a, "");
    EXPECT_EQ(wordsOf(a), "") << "an empty name removes every link";
    words.AddWords(a, "Spirale lang");
    EXPECT_EQ(wordsOf(a), "lang Spirale");
    // Entry a gave up "Holz" above, but b still needs the shared word and its own link.
    EXPECT_EQ(wordsOf(b), "Holz");

    const int before = count("thingswords");
    words.AddWords(0, "Nichts hier");
    EXPECT_EQ(count("thingswords"), before) << "entry 0 writes nothing";
    // The dictionary must stay untouched too, or words would collect there that no entry uses.
    EXPECT_EQ(count("words WHERE Word='Nichts'"), 0);
}

// Save and QuickSave both have to refresh the word index, for a new record as well as for a
// changed one.
TEST_F(ThingsDbTest, SavesKeepTheIndexInStepWithNameAndText)
{
    CThing t;
    t.Name = "Kettensäge Profi";
    t.Text = "mit Kette\r\nund Öl";
    t.Save();
    ASSERT_NE(t.ID, 0u);
    // Name and text go into one index. "Kette" and "und" are separate words because the line break
    // between them cuts the text.
    EXPECT_EQ(wordsOf(t.ID), "Kette Kettensäge mit Öl Profi und");

    // The record has its ID from the first Save, so this one updates the same row. The count of
    // one entry below depends on that.
    t.Name = "Kettensäge";
    t.Text = "Kette";
    t.Save();
    EXPECT_EQ(wordsOf(t.ID), "Kette Kettensäge") << "a word removed from both fields no longer finds it";
    EXPECT_EQ(count("things"), 1);

    // QuickSave must also drop the link to the old text: "Kette" goes and "Schwert" comes.
    t.Text = "Schwert";
    t.QuickSave();
    EXPECT_EQ(wordsOf(t.ID), "Kettensäge Schwert");

    CThing quick;
    quick.Name = "Leiter";
    quick.QuickSave();
    ASSERT_NE(quick.ID, 0u);
    EXPECT_EQ(wordsOf(quick.ID), "Leiter");
}

// Name and description are indexed together: a word of both is linked once, a word of
// neither any more goes, and a save of known words sends the same few statements however many
// words it has.
TEST_F(ThingsDbTest, ASaveIndexesNameAndTextTogetherWithAFewStatements)
{
    // This entry fills the dictionary beforehand, so the saves below find their words already
    // known, "und" excepted.
    entry("Säge Öl O'Neil \"Profi\" Kette Griff Schiene Motor Zahn Glied Band Schutz");
    struct Case
    {
        const char* name;
        const char* text;
        const char* words;
        long statements; // at most, the save's transaction included
    };
    const Case cases[] = {
        // A new entry; "und" is a new word and is added on its own.
        {"Säge Öl", "Öl und Säge, O'Neil", "O'Neil Öl Säge und", 8},
        // Updates replace the links; the store reads the row under its lock and back after it,
        // so no other desk's fields are overwritten.
        {"Kette", "\"Profi\" Kette Griff Schiene Motor Zahn Glied Band Schutz",
         "Band Glied Griff Kette Motor Profi Schiene Schutz Zahn", 9},
        {"Säge", "", "Säge", 9},
    };
    // One record serves all cases: the first Save inserts it and the next two update it. The
    // expected words of a later case therefore also prove that the links of the case before are
    // gone.
    CThing t;
    for (const Case& c : cases)
    {
        t.Name = c.name;
        t.Text = c.text;
        // The mark is taken right before Save and the difference read right after it, so the
        // statements of the checks below don't count.
        const long vorher = statementMark();
        ASSERT_NE(t.Save(), 0) << c.name;
        const long gesendet = statementsSince(vorher);
        EXPECT_EQ(wordsOf(t.ID), c.words) << c.name;
        // In the first case "Säge" and "Öl" stand in both name and text, yet the entry gets four
        // links, not six.
        EXPECT_EQ(count("thingswords WHERE IDThing=" + to_string(t.ID)),
                  int(CThingWord::CutWords(c.words).size()))
            << c.name;
        EXPECT_LE(gesendet, c.statements) << c.name;
    }
}

TEST_F(ThingsDbTest, ASaveWhoseIndexFailsLeavesNothingHalfWritten)
{
    // The connection dies while the index rows go in: the layer says so once, and neither the
    // entry nor its words stay.
    exec("CREATE TRIGGER slow_index BEFORE INSERT ON thingswords FOR EACH ROW "
         "SET NEW.IDWord=IF(SLEEP(5)=0,NEW.IDWord,NEW.IDWord)");
    // The killer needs the server's ID of this very connection, so it is read while the connection
    // is still alive.
    const unsigned long thread = mysql_thread_id(m_db.GetMySQL());
    CThing t;
    t.Name = "Hammer";
    t.Text = "Stiel";
    {
        // The pattern names the index insert, so the connection is not cut at an earlier
        // statement. The entry's own row has to be written by then, because the links carry its
        // ID, and must be rolled back with them.
        kvtest::ConnectionKiller killer(thread, "INFO LIKE 'INSERT INTO%thingswords%'");
        EXPECT_EQ(t.Insert(), 0);
        killer.join();
    }
    EXPECT_EQ(boxes.size(), 1u);
    // The object must not claim a row that was rolled back. With an ID left over, a later save
    // would try to update an entry that does not exist.
    EXPECT_EQ(t.ID, 0u);
    EXPECT_FALSE(t.HasUndoData());
    EXPECT_EQ(count("things"), 0);
    EXPECT_EQ(count("words"), 0);
    // The trigger belongs to the database and outlives the killed connection, so it has to go
    // before the next insert.
    exec("DROP TRIGGER slow_index");
    EXPECT_NE(t.Insert(), 0) << "the next save works on the new connection";
    EXPECT_EQ(wordsOf(t.ID), "Hammer Stiel");

    // A refused index statement takes the update back as well.
    exec("DROP TABLE thingswords");
    t.Name = "Zange";
    EXPECT_EQ(t.Save(), 0);
    EXPECT_EQ(column("things", "Name", t.ID), "Hammer");
}

TEST_F(ThingsDbTest, PrefixFindsEscapeTheTextAndKeepTheBaseStatement)
{
    const unsigned n125 = entry("Zange", "", "125");
    entry("Säge", "", "130");
    const unsigned n12 = entry("Beil", "", "12");
    const unsigned pct = entry("50% Rabatt", "", "x");
    const unsigned quote = entry("O'Neil", "", "y");
    const unsigned under = entry("a_b", "", "z");
    entry("axb", "", "w");
    // Ordering by number decides between several matches: the prefix "12" fits both 12 and 125,
    // and 12 comes first.
    const std::string ordered = "SELECT T.* FROM things T WHERE 1 ORDER BY T.No";

    struct Case
    {
        const char* prefix;
        unsigned expected;
    };
    // No number begins with 9, which gives 0. An empty prefix fits every entry, so the first in
    // number order is found, again 12.
    const Case byNo[] = {{"12", n12}, {"125", n125}, {"9", 0}, {"", n12}};
    for (const Case& c : byNo)
    {
        CThing t;
        EXPECT_EQ(t.FindByNoPrefix(c.prefix, ordered), c.expected) << c.prefix;
    }
    // A lone "%" or "_" must find nothing, since no name begins with it; taken as a wildcard it
    // would match the first entry. "%s" and "%n%n%n" would do harm if the text ever passed through
    // a format string.
    const Case byName[] = {
        {"50%", pct}, {"%", 0}, {"%s", 0}, {"%n%n%n", 0}, {"O'", quote}, {"a_", under}, {"_", 0}, {"'", 0},
    };
    for (const Case& c : byName)
    {
        CThing t;
        EXPECT_EQ(t.FindByNamePrefix(c.prefix, "SELECT T.* FROM things T WHERE 1 ORDER BY T.ID"), c.expected)
            << c.prefix;
    }
    CThing t;
    // A prefix of 400 characters simply finds nothing; it must not be cut to a shorter one that
    // fits or end in an error.
    EXPECT_EQ(t.FindByNamePrefix(std::string(400, 'Z'), "SELECT * FROM things T WHERE 1"), 0u);
    // Zange, Säge and Beil have numbers beginning with 1. Zange was created first, so ordering by
    // ID puts it in front.
    EXPECT_EQ(t.FindByNamePrefix("Zan", "SELECT * FROM things T WHERE T.No LIKE '1%%%%' ORDER BY T.ID"), n125)
        << "a base text without the placeholder only gets LIMIT 1; its own %% is one wildcard";
    EXPECT_EQ(t.FindByName("O'Neil"), quote);
    // None of the odd prefixes above may have caused a database error, which would have been told
    // in a box.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ThingsDbTest, DeleteCascadeTakesIndexValuesDealAndPlacementsOnly)
{
    const unsigned category = entry("Werkzeug");
    const unsigned thing = entry("Hobel", "scharf");
    const unsigned child = entry("Messer");
    CThingPC pc;
    // The entry is placed below a category and has a child itself, so the delete has to remove
    // placements in both directions.
    ASSERT_TRUE(pc.Link(category, thing));
    ASSERT_TRUE(pc.Link(thing, child));
    CThingValue().Set(thing, 3, "rot");
    CThingDeal deal;
    deal.IDParent = thing;
    deal.Save();
    // Pictures, documents, relations and selections are written straight into their tables; these
    // rows are expected to survive the delete.
    exec("INSERT INTO thingpic (IDParent, IDPicture, Pos) VALUES (" + to_string(thing) + ", 4, 1)");
    exec("INSERT INTO thingatt (IDParent, IDAtt, Pos) VALUES (" + to_string(thing) + ", 4, 1)");
    exec("INSERT INTO thingsrelated (IDParent, IDRelated) VALUES (" + to_string(thing) + ", " +
         to_string(child) + ")");
    exec("INSERT INTO xselection (IDSel, IDThing) VALUES (1, " + to_string(thing) + ")");

    CThing t;
    // DeleteWithLinks works on the loaded record, so the entry has to be read first.
    ASSERT_EQ(t.Seek(int(thing)), 1);
    t.DeleteWithLinks();
    const std::string id = to_string(thing);
    EXPECT_EQ(count("things WHERE ID=" + id), 0);
    EXPECT_EQ(count("thingswords WHERE IDThing=" + id), 0);
    EXPECT_EQ(count("thingvalues WHERE IDParent=" + id), 0);
    EXPECT_EQ(count("thingdeal WHERE IDParent=" + id), 0);
    EXPECT_EQ(count("thingspc WHERE IDParent=" + id + " OR IDChild=" + id), 0);
    // These four tables are not part of the cascade. Their rows keep the ID of the deleted entry,
    // and a change to DeleteWithLinks that cleared them would show here.
    EXPECT_EQ(count("thingpic WHERE IDParent=" + id), 1);
    EXPECT_EQ(count("thingatt WHERE IDParent=" + id), 1);
    EXPECT_EQ(count("thingsrelated WHERE IDParent=" + id), 1);
    EXPECT_EQ(count("xselection WHERE IDThing=" + id), 1);
    EXPECT_EQ(count("things"), 2) << "category and child stay";

    // The undo is checked for the entry's own row, which must come back under its old ID.
    t.UndoChanges(false);
    EXPECT_EQ(count("things WHERE ID=" + id), 1) << "the entry's delete was recorded";
}

TEST_F(ThingsDbTest, CopyMakesOwnPictureAndDocumentRowsSharingTheStore)
{
    const unsigned source = entry("Tisch", "Eiche massiv");
    const unsigned category = entry("Möbel");
    for (int pos = 1; pos <= 4; ++pos)
        exec("INSERT INTO thingpic (IDParent, IDPicture, Pos, Name) VALUES (" + to_string(source) + ", " +
             to_string(10 + pos) + ", " + to_string(pos) + ", 'Bild " + to_string(pos) + "')");
    exec("INSERT INTO thingatt (IDParent, IDAtt, Pos, Name) VALUES (" + to_string(source) +
         ", 9, 1, 'plan.pdf')");
    CThingValue().Set(source, 5, "120 cm");
    CThing t;
    ASSERT_EQ(t.Seek(int(source)), 1);
    // The source gets a ForeignID first, so that the empty one in the copy below shows it is not
    // taken over.
    t.ForeignID = "EXT-1";
    t.Update("");

    const unsigned copy = t.Copy(category, true, true);
    ASSERT_NE(copy, 0u);
    EXPECT_EQ(t.ID, source) << "the object answers for the source again";
    // The query gives picture and position, here "11@1,12@2,13@3,14@4". Equal results mean the
    // copy's own rows point to the same stored pictures in the same order.
    const std::string picsOf =
        "SELECT GROUP_CONCAT(CONCAT(IDPicture, '@', Pos) ORDER BY Pos) FROM thingpic WHERE IDParent=";
    EXPECT_EQ(value(picsOf + to_string(copy)), value(picsOf + to_string(source)));
    EXPECT_EQ(count("thingpic WHERE IDParent=" + to_string(copy)), 4);
    EXPECT_EQ(count("thingatt WHERE IDParent=" + to_string(copy) + " AND IDAtt=9"), 1);
    EXPECT_EQ(column("things", "ForeignID", copy), "");
    EXPECT_EQ(column("things", "Name", copy), "Tisch");
    // The copy has to be indexed like any saved entry, or the word search would not find it.
    EXPECT_EQ(wordsOf(copy), "Eiche massiv Tisch");
    EXPECT_EQ(value("SELECT Value FROM thingvalues WHERE IDParent=" + to_string(copy) + " AND IDValDef=5"),
              "120 cm");
    // The first argument of Copy is the category under which the new entry is placed.
    EXPECT_EQ(count("thingspc WHERE IDParent=" + to_string(category) + " AND IDChild=" + to_string(copy)), 1);

    const int things = count("things");
    // A record that was never saved has no row to copy from, so Copy returns 0 and adds no entry.
    CThing unsaved;
    unsaved.Name = "neu";
    EXPECT_EQ(unsaved.Copy(category, true, true), 0u);
    EXPECT_EQ(count("things"), things);
}

// An entry with many pictures and documents is copied in a few statements; a refused picture
// row leaves no copy and is told once.
TEST_F(ThingsDbTest, ACopyOfManyPicturesAndDocumentsTakesAFewStatements)
{
    const unsigned source = entry("Regal", "Buche");
    // With 700 pictures and 700 documents, one statement per row would need at least 1400, far
    // beyond the limit of 40 below.
    const int n = 700;
    std::string pics, atts;
    for (int pos = 1; pos <= n; ++pos)
    {
        // The rows are joined into one VALUES list, with a comma before each row but the first, so
        // that two inserts fill the source.
        pics += (pos > 1 ? "," : "") + ("(" + to_string(source) + ", " + to_string(1000 + pos) + ", " +
                                        to_string(pos) + ", 'Bild " + to_string(pos) + "', 'vor', 'nach')");
        atts += (pos > 1 ? "," : "") +
                ("(" + to_string(source) + ", " + to_string(5000 + pos) + ", " + to_string(pos) + ", 'd.pdf')");
    }
    exec("INSERT INTO thingpic (IDParent, IDPicture, Pos, Name, BeforePic, AfterPic) VALUES " + pics);
    exec("INSERT INTO thingatt (IDParent, IDAtt, Pos, Name) VALUES " + atts);
    // Ordering by ID rather than by Pos also compares the order in which the copy's rows were
    // inserted.
    const std::string picsOf = "SELECT GROUP_CONCAT(CONCAT_WS('@', IDPicture, Pos, Name, BeforePic, AfterPic) "
                               "ORDER BY ID) FROM thingpic WHERE IDParent=";
    const std::string attsOf =
        "SELECT GROUP_CONCAT(CONCAT_WS('@', IDAtt, Pos, Name) ORDER BY ID) FROM thingatt WHERE IDParent=";
    CThing t;
    ASSERT_EQ(t.Seek(int(source)), 1);
    // The mark follows the Seek, so only the statements of Copy itself are counted.
    const long vorher = statementMark();
    const unsigned copy = t.Copy(0, true, true);
    ASSERT_NE(copy, 0u);
    EXPECT_LT(statementsSince(vorher), 40) << "statements for a copy with 700 pictures and 700 documents";
    EXPECT_EQ(value(picsOf + to_string(copy)), value(picsOf + to_string(source)));
    EXPECT_EQ(value(attsOf + to_string(copy)), value(attsOf + to_string(source)));

    // The refusal comes at position 500 of 700, when other rows of the copy may already have been
    // accepted. The unchanged counts below show that these are taken back as well, together with
    // the new entry.
    exec("CREATE TRIGGER pic_refused BEFORE INSERT ON thingpic FOR EACH ROW "
         "IF NEW.Pos=500 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF");
    const int things = count("things"), placed = count("thingpic"), attached = count("thingatt");
    boxes.clear();
    EXPECT_EQ(t.Copy(0, true, true), 0u);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(count("things"), things);
    EXPECT_EQ(count("thingpic"), placed);
    EXPECT_EQ(count("thingatt"), attached);
}

TEST_F(ThingsDbTest, DealThumbnailCyclesAndVat)
{
    const unsigned thing = entry("Lampe");
    CThingDeal deal;
    deal.IDParent = thing;
    // Three calls with the same picture go round once: the first sets the thumbnail, the second
    // also sets OnlyThumb, the third clears both.
    const std::pair<int, int> expected[] = {{7, 0}, {7, 1}, {0, 0}};
    for (auto [thumb, only] : expected)
    {
        deal.ToggleThumb(7);
        // A fresh record reads the row back, so the check sees what was stored and not what deal
        // still holds in memory.
        CThingDeal stored;
        ASSERT_NE(stored.LoadByParent(thing), 0u);
        EXPECT_EQ(int(stored.IDThumb), thumb);
        EXPECT_EQ(stored.OnlyThumb, only);
    }
    // The first toggle had to create the deal, as the entry had none; the later ones must update
    // that row.
    EXPECT_EQ(count("thingdeal"), 1);

    // The rate is 19 percent, rounded to cents: 9.99 becomes 11.8881 and so 11.89, while 0.01
    // becomes 0.0119 and stays 0.01.
    const std::pair<double, double> vat[] = {{100.0, 119.0}, {0.0, 0.0}, {9.99, 11.89}, {0.01, 0.01}};
    for (auto [vkb, gross] : vat)
    {
        deal.VKB = vkb;
        EXPECT_DOUBLE_EQ(deal.GetVKBWithVAT().value, gross) << vkb;
        EXPECT_EQ(deal.GetVKBWithVAT().decimals, 2);
    }
    EXPECT_EQ(CThingDeal().LoadByParent(0), 0u);
}

// The thumbnail's switch writes only its own columns over the deal as read: another desk's
// price stays; its own thumbnail choice or its delete is told, nothing is written (no new deal)
// and the record holds the deal as it now is.
TEST_F(ThingsDbTest, DealThumbnailKeepsAnotherDesksWorkOnTheDeal)
{
    struct Case
    {
        const char* name;
        // This is what the other desk does to the same deal after this desk has read it and before
        // it toggles the thumbnail.
        std::function<bool(CThingDeal&)> andererPlatz;
        const char* deal; // IDThumb, OnlyThumb and VKB afterwards; nullptr: no deal
        const char* meldung;
    } cases[] = {
        {"other column",
         [](CThingDeal& d) {
             d.VKB = 99;
             return d.UpdateChanged() == 1;
         },
         "7 0 99.00", ""},
        {"same column",
         [](CThingDeal& d) {
             d.IDThumb = 3;
             return d.UpdateChanged() == 1;
         },
         "3 0 50.00", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"deleted", [](CThingDeal& d) { return d.Delete() != 0; }, nullptr,
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    // The other desk needs a connection of its own to the same database, so that its changes
    // arrive behind the back of the record read here.
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The queries below read thingdeal without naming an entry, so each case must start with a
        // single deal.
        exec("DELETE FROM thingdeal");
        const unsigned thing = entry("Lampe");
        exec("INSERT INTO thingdeal (IDParent, VKB) VALUES (" + std::to_string(thing) + ", 50)");
        CThingDeal hier;
        ASSERT_NE(hier.LoadByParent(thing), 0u);
        CThingDeal dort;
        ASSERT_TRUE(zweiter.Lesen(dort, hier.ID));
        ASSERT_TRUE(c.andererPlatz(dort));
        // Cleared after the other desk's change, so that only the messages of ToggleThumb are
        // compared.
        boxes.clear();

        hier.ToggleThumb(7);
        if (c.deal)
        {
            // The row and the record in memory are compared with the same text, e.g. "7 0 99.00":
            // this desk's thumbnail together with the other desk's price.
            EXPECT_EQ(value("SELECT CONCAT_WS(' ',IDThumb,OnlyThumb,VKB) FROM thingdeal"), c.deal);
            EXPECT_EQ(Format("%u %d %.2f", hier.IDThumb, hier.OnlyThumb, hier.VKB.value), std::string(c.deal));
        }
        else
            EXPECT_EQ(count("thingdeal"), 0);
        kvtest::expectToldOnly(boxes, c.meldung);
    }
}

TEST_F(ThingsDbTest, RelationsAndCategoryQueries)
{
    // Entries 3 and 5 are related in both directions, 3 and 6 in one. DeleteBoth is called on the
    // row 3-5 and has to find 5-3 by itself.
    exec("INSERT INTO thingsrelated (IDParent, IDRelated) VALUES (3, 5), (5, 3), (3, 6)");
    CThingRelated r;
    ASSERT_NE(LoadFirstRow(r, "SELECT * FROM thingsrelated WHERE IDParent=3 AND IDRelated=5"), 0u);
    r.DeleteBoth();
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(IDParent, '-', IDRelated)) FROM thingsrelated"), "3-6");
    // The pair 3-6 exists already and 0 is no entry, so neither call may add a row.
    r.Link(3, 6);
    r.Link(0, 6);
    EXPECT_EQ(count("thingsrelated"), 1);

    const unsigned a = entry("A"), b = entry("B"), c = entry("C"), item = entry("Artikel");
    // Parent=1 marks A and B as categories. C stays an ordinary entry, although something is
    // placed below it as well.
    exec("UPDATE things SET Parent=1 WHERE ID IN (" + to_string(a) + "," + to_string(b) + ")");
    CThingPC pc;
    ASSERT_TRUE(pc.Link(a, b));
    // The order of these links matters: the item is put under B first, so B is its first parent
    // even though A has the lower ID.
    ASSERT_TRUE(pc.Link(b, item));
    ASSERT_TRUE(pc.Link(c, item));
    ASSERT_TRUE(pc.Link(a, item));
    EXPECT_TRUE(pc.Link(a, item)) << "an existing placement is no error";
    EXPECT_EQ(count("thingspc"), 4);
    CThing t;
    t.Seek(int(item));
    // The repeated link to A above must not count twice: the parents are A, B and C.
    EXPECT_EQ(t.CountParents(), 3);
    EXPECT_EQ(t.GetFirstParentID(), b);
    EXPECT_FALSE(t.HasChildren());
    t.Seek(int(a));
    EXPECT_TRUE(t.HasChildren());
    EXPECT_TRUE(t.HasChildCategories());
    t.Seek(int(b));
    EXPECT_FALSE(t.HasChildCategories()) << "only an article below B";
    t.Seek(int(item));
    // LoadParent replaces the contents of the object itself, so t is now B and the item has to be
    // sought again when needed.
    EXPECT_EQ(t.LoadParent(), b);
    EXPECT_EQ(t.Name, "B");
    t.Seek(int(a));
    EXPECT_EQ(t.LoadParent(), 0u);
    EXPECT_EQ(t.Name, "") << "no category leaves the object blank";
    pc.Unlink(c, item);
    EXPECT_EQ(count("thingspc WHERE IDParent=" + to_string(c)), 0);
}

TEST_F(ThingsDbTest, CategoriesCannotBePutIntoTheirOwnSubtree)
{
    entry("Angebote"); // ID 1 is the root of the offers; the cycle lies beside it
    const unsigned a = entry("A"), b = entry("B"), c = entry("C");
    CThingPC pc;
    ASSERT_TRUE(pc.Link(a, b));
    ASSERT_TRUE(pc.Link(b, c));
    const int before = count("thingspc");
    // Link has to look at the whole chain below the entry, not only its direct children: with A
    // over B over C, putting A under C would close a circle.
    EXPECT_FALSE(pc.Link(b, a)) << "A into its own child";
    EXPECT_FALSE(pc.Link(c, a)) << "A into its grandchild";
    EXPECT_FALSE(pc.Link(a, a)) << "A into itself";
    EXPECT_EQ(count("thingspc"), before);
    EXPECT_TRUE(pc.Link(a, c)) << "a second way down is no cycle";

    // A cycle planted by hand: the walkers still end.
    exec("INSERT INTO thingspc (IDParent, IDChild) VALUES (" + to_string(c) + ", " + to_string(a) + ")");
    exec("INSERT INTO thingvaldefs (ID, Pos, Name) VALUES (4, 1, 'Farbe')");
    // The value sits at A, so a walk from C reaches it only through the parents. Coming round the
    // circle again must not add the definition a second time.
    CThingValue().Set(a, 4, "x");
    CThing t;
    t.Seek(int(c));
    t.CollectValDefs();
    EXPECT_EQ(t.GetValDefCount(), 1);
    EXPECT_FALSE(t.IsDealItem());
    // The exports have nothing to check here; the test passes when they return instead of running
    // round the cycle for ever.
    t.ExportPictureFilesTree("/nonexistent/", 100, 100);
    t.ExportWebImagesTree("/nonexistent");
}

TEST_F(ThingsDbTest, DealItemsByPriceChildPriceOrTheOfferRoot)
{
    // The root of the offers is known by its ID, so it is inserted with ID 1 explicitly.
    exec("INSERT INTO things (ID, Name) VALUES (1, 'Angebote')");
    const unsigned under = entry("unter Angebote"), deep = entry("tief"), priced = entry("Preis");
    const unsigned cat = entry("Kategorie"), plain = entry("ohne");
    CThingPC pc;
    // One chain hangs below the root, 1 over under over deep. Beside it stands cat, whose child
    // alone has a price.
    pc.Link(1, under);
    pc.Link(under, deep);
    pc.Link(cat, priced);
    CThingDeal deal;
    deal.IDParent = priced;
    deal.VKB = 5.0;
    deal.Save();
    struct Case
    {
        unsigned id;
        bool deal;
    };
    // deep counts through its grandparent, priced through its own price and cat through the price
    // of its child. plain has none of these.
    const Case cases[] = {{1, true},      {under, true}, {deep, true},
                          {priced, true}, {cat, true},   {plain, false}};
    for (const Case& c : cases)
    {
        CThing t;
        t.Seek(int(c.id));
        EXPECT_EQ(t.IsDealItem(), c.deal) << c.id;
    }
    CThing t;
    t.Seek(int(priced));
    // HasDeal is narrower than IsDealItem: it looks at the entry's own deal, so cat has none
    // although it counts as a deal item.
    EXPECT_TRUE(t.HasDeal());
    t.Seek(int(cat));
    EXPECT_FALSE(t.HasDeal());
}

TEST_F(ThingsDbTest, ValuesTitlesAndDefinitionsThatGoWithTheirLastValue)
{
    // The unit TITLE makes definition 1 a heading. Set treats its empty values differently from
    // those of definition 2.
    exec("INSERT INTO thingvaldefs (ID, Pos, Name, Unit) VALUES (1, 1, 'Abschnitt', 'TITLE'), (2, 2, "
         "'Farbe', '')");
    const unsigned a = entry("A"), b = entry("B");
    CThingValue v;
    const unsigned title = v.Set(a, 1, "Maße");
    ASSERT_NE(title, 0u);
    EXPECT_EQ(v.Set(a, 1, ""), title) << "a title keeps its empty row";
    EXPECT_EQ(column("thingvalues", "Value", title), "");
    const unsigned colour = v.Set(a, 2, "rot");
    EXPECT_EQ(v.Set(a, 2, ""), 0u) << "other units delete the row";
    EXPECT_EQ(count("thingvalues WHERE ID=" + to_string(colour)), 0);
    // Emptying deletes only where a row exists. B had no value for the definition, so the same
    // call inserts one and returns its ID.
    EXPECT_NE(v.Set(b, 2, ""), 0u) << "an empty value without a row yet is inserted";
    EXPECT_EQ(v.Set(0, 2, "x"), 0u);

    CThing t;
    t.Seek(int(b));
    EXPECT_EQ(t.GetValue(2).IDValDef, 2u);
    // A missing value comes back as a blank record with ID 0, which callers can test.
    EXPECT_EQ(t.GetValue(1).ID, 0u);
    // A gets its value back, so the definition has two users. Removing it from B must leave the
    // definition; removing it from A then takes it away.
    v.Set(a, 2, "blau");
    t.RemoveValue(2);
    EXPECT_EQ(count("thingvaldefs WHERE ID=2"), 1) << "A still uses it";
    t.Seek(int(a));
    t.RemoveValue(2);
    EXPECT_EQ(count("thingvaldefs WHERE ID=2"), 0) << "gone with its last value";
}

TEST_F(ThingsDbTest, DefinitionsOfAnEntryComeFromItsCategoriesFirst)
{
    exec("INSERT INTO thingvaldefs (ID, Pos, Name) VALUES (2, 1, 'zwei'), (4, 2, 'vier'), (7, 1, 'sieben'), "
         "(9, 3, 'neun')");
    const unsigned a = entry("A"), b = entry("B"), item = entry("Artikel");
    CThingPC pc;
    pc.Link(a, b);
    pc.Link(b, item);
    CThingValue v;
    v.Set(a, 4, "x");
    v.Set(a, 2, "x");
    v.Set(b, 7, "x");
    v.Set(item, 2, "x");
    v.Set(item, 9, "x");
    CThing t;
    t.Seek(int(item));
    t.CollectValDefs();
    std::vector<unsigned> list;
    for (int i = 0; i < t.GetValDefCount(); ++i)
        list.push_back(t.GetValDef(i));
    // B as the nearest category gives 7. A gives 2 and 4, ordered by Pos although 4 was set first.
    // The item adds only 9, as its 2 is already listed.
    EXPECT_EQ(list, (std::vector<unsigned>{7, 2, 4, 9}));
    // An index just past the end gives 0 and must not read beyond the list.
    EXPECT_EQ(t.GetValDef(t.GetValDefCount()), 0u);

    CThing two;
    two.AddValDef(7);
    two.AddValDef(2);
    // The second 7 and the 0 are dropped, so the list is 7, 2. NextValDef gives both, then 0 as
    // the end mark, and after that starts again at 7.
    two.AddValDef(7);
    two.AddValDef(0);
    std::vector<unsigned> walk;
    for (int i = 0; i < 4; ++i)
        walk.push_back(two.NextValDef());
    EXPECT_EQ(walk, (std::vector<unsigned>{7, 2, 0, 7}));
}

TEST_F(ThingsDbTest, DocumentsAreAttachedOnceAndFoundByTheirName)
{
    const std::string dir = ::testing::TempDir();
    const unsigned thing = entry("Pumpe"), other = entry("Motor");
    struct Case
    {
        const char* file;
    };
    // The names contain quotes, wildcards and format marks, which must reach the table unchanged.
    const Case cases[] = {{"anleitung.pdf"}, {"O'Brien 100%.pdf"}, {"a_b%s%n.txt"}};
    for (const Case& c : cases)
    {
        const std::string path = dir + "/" + c.file;
        {
            // The file is closed before AddFile reads it, otherwise its content might still sit in
            // the buffer.
            FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fputs("Inhalt", f);
            std::fclose(f);
        }
        CThingAtt att;
        const unsigned link = att.AddFile(thing, path);
        ASSERT_NE(link, 0u) << c.file;
        EXPECT_EQ(att.Name, c.file);
        const std::string stored = column("thingatt", "IDAtt", link);
        CThingAtt again;
        EXPECT_EQ(again.Link(thing, unsigned(std::stoul(stored))), link)
            << "the same file twice gives the first link";
        // Another entry gets a link of its own to the same stored file, which makes two rows with
        // this name.
        EXPECT_NE(again.Link(other, unsigned(std::stoul(stored))), link);
        std::string literal = c.file;
        // Quotes are doubled for the SQL literal of the check, O'Brien becoming O''Brien.
        Replace(literal, "'", "''");
        EXPECT_EQ(count("thingatt WHERE Name='" + literal + "'"), 2) << c.file;
        std::remove(path.c_str());
    }
    // The repeated links took no position, so three files give 1, 2 and 3 without a gap.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Pos ORDER BY Pos) FROM thingatt WHERE IDParent=" + to_string(thing)),
              "1,2,3");
    EXPECT_EQ(CThingAtt().Link(thing, 999), 0u) << "a missing stored file";

    const std::string renamed = dir + "/neu.pdf";
    FILE* f = std::fopen(renamed.c_str(), "wb");
    std::fputs("neu", f);
    std::fclose(f);
    CThingAtt att;
    // The lowest ID is the first link of anleitung.pdf. Its stored file is linked from both
    // entries, so the new name must appear twice.
    att.Seek(int(std::stoul(value("SELECT MIN(ID) FROM thingatt"))));
    EXPECT_NE(att.UpdateFile(renamed), 0u);
    EXPECT_EQ(count("thingatt WHERE Name='neu.pdf'"), 2) << "every link of the stored file";
    std::remove(renamed.c_str());
}

TEST_F(ThingsDbTest, CataloguesListTheirEntriesOnceInTheOrderAdded)
{
    CXSelection sel;
    // The second 5 is ignored and the first keeps its place, which gives 12, 5, 9.
    for (unsigned thing : {12u, 5u, 9u, 5u})
        sel.Add(1, thing);
    // The same entry in another catalogue is no repeat.
    sel.Add(2, 12);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDThing ORDER BY ID) FROM xselection WHERE IDSel=1"), "12,5,9");
    EXPECT_NE(sel.Find(1, 9), 0u);
    EXPECT_EQ(sel.Find(1, 7), 0u);
    // Add and Find must not leave their arguments in the record, so one object can serve many
    // calls.
    EXPECT_EQ(sel.IDSel, 0u);
    EXPECT_EQ(sel.IDThing, 0u);

    CThingSel catalogue;
    catalogue.Name = "Frühjahr";
    catalogue.Kunde = "Müller";
    ASSERT_NE(catalogue.Insert(), 0);
    EXPECT_EQ(column("thingsel", "Zeit", catalogue.ID), "00:00:00");
}

TEST_F(ThingsDbTest, DeletingACataloguesEntriesLeavesTheOthersAndCanBeUndone)
{
    CXSelection sel;
    for (unsigned thing : {12u, 5u, 9u})
        sel.Add(1, thing);
    sel.Add(2, 12);
    // Catalogue 11 begins with the digit of catalogue 1, so a comparison by text prefix would
    // delete too much.
    sel.Add(11, 7);
    const std::string alle = "SELECT GROUP_CONCAT(CONCAT(IDSel, ':', IDThing) ORDER BY ID) FROM xselection";
    const std::string vorher = value(alle);

    CXSelection removed;
    removed.DeleteOfSelection(1);
    EXPECT_EQ(value(alle), "2:12,11:7");
    // Catalogue 3 has no entries. Deleting them must change nothing and must not lose the undo
    // data of the call before.
    removed.DeleteOfSelection(3);
    EXPECT_EQ(value("SELECT COUNT(*) FROM xselection"), "2");
    // The undo needs the object that did the deleting. The listing is ordered by ID, so the
    // restored rows must also sort where they were.
    CTabelle::UndoChanges(std::vector<CTabelle*>{&removed});
    EXPECT_EQ(value(alle), vorher);
}
