// The word search, the completion, the one-time index build and the statements of the item
// list and the category picker, on the test server.
#include "things/catalogue/ThingSearch.h"
#include "things/catalogue/tests/ThingsDb.h"

#include "core/Global.h"
#include "testsupport/ConnectionKiller.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using std::to_string;

namespace
{
// Adds to the database fixture the helpers that run a search or a list statement and give the IDs
// found as one string, so that results can be compared with a single expectation.
class ThingSearchDb : public ThingsDbTest
{
  protected:
    void SetUp() override
    {
        ThingsDbTest::SetUp();
        // A skip or a failed assertion in the base SetUp only returns from that function, so it is
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CGlobal().Exists(1), 1);
    }
    // The IDs of a statement's first column, sorted and joined by blanks.
    std::string ids(const std::string& sql)
    {
        CThing via;
        // The set also drops repeated IDs. A row that comes twice is therefore visible only
        // through listed().
        std::set<unsigned> sorted;
        for (unsigned id : ReadFirstColumn(via, sql))
            sorted.insert(id);
        std::string out;
        for (unsigned id : sorted)
            out += (out.empty() ? "" : " ") + to_string(id);
        return out;
    }
    // The IDs in list order, with repeats.
    std::string listed(const std::string& sql)
    {
        CThing via;
        std::string out;
        for (unsigned id : ReadFirstColumn(via, sql))
            out += (out.empty() ? "" : " ") + to_string(id);
        return out;
    }
    // Runs a search as the list does: Run collects the matches in the connection's temporary table
    // NewList, and the list query then reads them. "-" means that no search took place or that it
    // failed, an empty string that it ran and found nothing.
    std::string found(const std::string& text)
    {
        CThingsWordSearch search;
        if (!search.Run(things::SearchWordsOf(text)))
            return "-";
        return listed(things::SearchListQuery("T.ID", ""));
    }
    // The narrowing as first written: the whole index copied, then one join per word.
    std::string foundTheLongWay(const std::vector<std::string>& words)
    {
        // Temporary tables live as long as the connection, so the one of an earlier call has to go
        // first.
        exec("DROP TEMPORARY TABLE IF EXISTS RefOld");
        exec("CREATE TEMPORARY TABLE RefOld SELECT * FROM thingswords");
        for (const std::string& w : words)
        {
            // Each round keeps the rows of items that have a word containing w. For "Schraube M6"
            // the first round leaves the items with Schraube, the second those of them that also
            // have M6. The word goes in unescaped, so this suits plain words only.
            exec("DROP TEMPORARY TABLE IF EXISTS RefNew");
            exec("CREATE TEMPORARY TABLE RefNew SELECT O.* FROM RefOld O LEFT JOIN thingswords TW ON "
                 "TW.IDThing=O.IDThing LEFT JOIN words W ON W.ID=TW.IDWord WHERE W.Word LIKE '%" +
                 w + "%' GROUP BY O.ID");
            exec("DROP TEMPORARY TABLE RefOld");
            exec("CREATE TEMPORARY TABLE RefOld SELECT * FROM RefNew");
        }
        return ids("SELECT IDThing FROM RefOld");
    }
    unsigned category(const std::string& name, unsigned parent = 0)
    {
        CThing t;
        t.Name = name;
        // Parent = 1 makes the entry a category; its place in the tree comes from the link below.
        // Without a parent it stays at the top.
        t.Parent = 1;
        const unsigned id = unsigned(t.Insert());
        if (parent)
        {
            EXPECT_TRUE(CThingPC().Link(parent, id));
        }
        return id;
    }
    void place(unsigned parent, unsigned thing) { EXPECT_TRUE(CThingPC().Link(parent, thing)); }
};
} // namespace

TEST_F(ThingSearchDb, EveryWordMustMatchAndEachItemComesOnce)
{
    const unsigned sm6 = entry("Schraube M6", "verzinkt");
    const unsigned sm8 = entry("Schraube M8");
    const unsigned mm6 = entry("Mutter M6", "für Schraube");
    const unsigned m6m = entry("M6-Mutter");
    entry("Unterlegscheibe", "M6");
    const unsigned a = category("A");
    place(a, sm6);
    // The item lies in two categories, so a list that joined the placements without grouping would
    // show it twice.
    place(category("B"), sm6);

    struct Case
    {
        const char* text;
        std::string expected;
    };
    // Words match anywhere and in any order. "raub M" finds Schraube by its middle and M6, M8 or
    // Mutter by their beginning. The nut "Mutter M6" comes up for "Schraube M6" because its text
    // names the screw.
    const Case cases[] = {
        {"Schraube M6", to_string(sm6) + " " + to_string(mm6)},
        {"M6-Mutter", to_string(mm6) + " " + to_string(m6m)},
        {"schraube", to_string(sm6) + " " + to_string(sm8) + " " + to_string(mm6)},
        {"raub M", to_string(sm6) + " " + to_string(sm8) + " " + to_string(mm6)},
        {"Schraube Holz", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(found(c.text), c.expected) << c.text;
        // The matches are also compared with those of the slow way, which serves as the reference.
        EXPECT_EQ(ids("SELECT IDThing FROM NewList"), foundTheLongWay(things::SearchWordsOf(c.text)))
            << c.text;
    }
    EXPECT_EQ(found(", / - ( )"), "-") << "no words, no search";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ThingSearchDb, SearchTextsAreTakenLiterally)
{
    const unsigned quote = entry("O'Brien Kabel");
    const unsigned percent = entry("50% Rabatt");
    const unsigned format = entry("Wert %s %n");
    entry("Kabel blau");
    struct Case
    {
        std::string text;
        std::string expected;
    };
    // "%" finds the two entries that contain the character, not all four. The 500 percent signs
    // would match everything as wildcards, but no word contains them literally.
    const Case cases[] = {
        {"'", to_string(quote)},     {"%", to_string(percent) + " " + to_string(format)},
        {"50%", to_string(percent)}, {"%s", to_string(format)},
        {"%n", to_string(format)},   {"\\", ""},
        {std::string(500, 'x'), ""}, {std::string(500, '%'), ""},
    };
    // "_" separates words, so a search for it alone has no word.
    EXPECT_EQ(found("_"), "-");
    for (const Case& c : cases)
        EXPECT_EQ(found(c.text), c.expected) << c.text.substr(0, 20);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ThingSearchDb, ADroppedConnectionEndsTheSearchOnceAndTheNextOneWorks)
{
    const unsigned hammer = entry("Hammer");
    entry("Zange");
    // The dictionary answers slowly, so the search is still running when its connection dies.
    exec("RENAME TABLE words TO words_real");
    // The view takes the dictionary's name, so the search uses it unknowingly and sleeps half a
    // second for a row it reads. The condition is true afterwards, so no word is lost.
    exec("CREATE VIEW words AS SELECT * FROM words_real WHERE SLEEP(0.5)=0");
    const unsigned long thread = mysql_thread_id(m_db.GetMySQL());
    {
        kvtest::ConnectionKiller killer(thread, "INFO LIKE 'INSERT INTO `NewList`%'");
        EXPECT_EQ(found("Hammer"), "-");
        killer.join();
    }
    EXPECT_EQ(boxes.size(), 1u);
    // The view has to go first, as the table needs its name back.
    exec("DROP VIEW words");
    exec("RENAME TABLE words_real TO words");
    EXPECT_EQ(found("Hammer"), to_string(hammer)) << "the temporary tables are made again";
}

TEST_F(ThingSearchDb, CompletionPutsTheStoredWordInPlaceOfTheLastOne)
{
    entry("Schraube", "Holz 50%iger");
    struct Case
    {
        const char* typed;
        const char* shown;
    };
    // Only the last word is completed, and in its stored spelling. After a trailing blank no word
    // has been begun, so nothing is added. "5_%" would fit "50%iger" as a pattern but stays as
    // typed.
    const Case cases[] = {
        {"schr", "Schraube"}, {"Holz schr", "Holz Schraube"},
        {"Holz ", "Holz "},   {"", ""},
        {"xyz", "xyz"},       {"50%", "50%iger"},
        {"5_%", "5_%"},       {"'", "'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(things::CompleteWord(c.typed), c.shown) << c.typed;
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ThingSearchDb, TheIndexIsBuiltOnceAndAnInterruptedBuildIsTakenBack)
{
    const unsigned a = entry("Bohrer", "Stahl");
    // An index that lost its rows, as an old installation may have it.
    exec("DELETE FROM thingswords");
    exec("INSERT INTO words (Word) VALUES ('alt')");
    // LAST_INSERT_ID() is the ID of the word inserted just before on this connection, so the entry
    // is now linked to 'alt' alone. That makes the old index easy to tell from a new one.
    exec("INSERT INTO thingswords (IDThing, IDWord) VALUES (" + to_string(a) + ", LAST_INSERT_ID())");
    EXPECT_FALSE(things::IndexIsBuilt());

    // The connection dies half way: the old index and the unset flag stay.
    exec("CREATE TRIGGER slow_index BEFORE INSERT ON thingswords FOR EACH ROW "
         "SET NEW.IDWord=IF(SLEEP(5)=0,NEW.IDWord,NEW.IDWord)");
    const unsigned long thread = mysql_thread_id(m_db.GetMySQL());
    {
        kvtest::ConnectionKiller killer(thread, "INFO LIKE 'INSERT INTO%thingswords%'");
        EXPECT_FALSE(things::BuildIndex());
        killer.join();
    }
    exec("DROP TRIGGER slow_index");
    // The build had already begun to replace the index when it was cut off, so finding 'alt' again
    // shows that the whole of it was rolled back.
    EXPECT_EQ(wordsOf(a), "alt");
    EXPECT_FALSE(things::IndexIsBuilt());

    EXPECT_TRUE(things::BuildIndex());
    EXPECT_EQ(wordsOf(a), "Bohrer Stahl");
    EXPECT_EQ(count("words WHERE Word='alt'"), 0) << "the build starts from an empty dictionary";
    EXPECT_TRUE(things::IndexIsBuilt());
}

TEST_F(ThingSearchDb, ListStatementsShowEachModeAndCountDocumentsOnce)
{
    const unsigned top = category("Werkzeug");
    const unsigned sub = category("Zangen", top);
    const unsigned loose = entry("Lose Schraube");
    const unsigned twice = entry("Kombizange");
    place(top, twice);
    place(sub, twice);
    // One document on an entry with two placements: if the rows multiplied in the join, Docs would
    // be 2.
    CThingAtt att;
    att.IDParent = twice;
    att.QuickInsert(false);

    // Without the first flag the list shows one level. Level 0 holds the top category and the
    // entry placed nowhere; the next call shows what lies directly below top.
    EXPECT_EQ(ids(things::ListQuery(false, 0, "T.ID", "")), to_string(top) + " " + to_string(loose));
    EXPECT_EQ(ids(things::ListQuery(false, top, "T.ID", "")), to_string(sub) + " " + to_string(twice));
    // With the flag the whole catalogue is listed, categories before ordinary entries, and the
    // entry with two placements comes once.
    EXPECT_EQ(listed(things::ListQuery(true, 0, "T.ID", "")),
              to_string(top) + " " + to_string(sub) + " " + to_string(loose) + " " + to_string(twice));
    // RowCol is 1 for a category and 2 for an ordinary entry.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(ID, ':', RowCol, ':', Docs) ORDER BY ID) FROM (" +
                    things::ListQuery(true, 0, "T.ID", "") + ") L"),
              to_string(top) + ":1:0," + to_string(sub) + ":1:0," + to_string(loose) + ":2:0," +
                  to_string(twice) + ":2:1");

    // A sort that is not one of the list's own falls back to the number.
    EXPECT_EQ(listed(things::ListQuery(true, 0, "T.ID; DROP TABLE things", "")),
              listed(things::ListQuery(true, 0, "T.No", "")));
    EXPECT_EQ(count("things"), 4);
}

TEST_F(ThingSearchDb, OnlyTheListsOwnSortExpressionsAreTaken)
{
    struct Case
    {
        const char* sort;
        bool taken;
    };
    // The text has to match a known expression exactly: a second blank or small letters are enough
    // to refuse it, and so is a real column such as T.Text that the list does not sort by.
    const Case cases[] = {
        {"T.No", true}, {"T.Name DESC", true}, {"T.ForeignID*1", true},          {"Docs", true},
        {"T.ID", true}, {"T.Text", false},     {"T.No DESC, (SELECT 1)", false}, {"T.No  DESC", false},
        {"", false},    {"t.no", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(things::IsListSortColumn(c.sort), c.taken) << c.sort;
}

TEST_F(ThingSearchDb, ThePickerNeverOffersThePlacedEntryOrItsSubtree)
{
    // The tree is A over B over C, with D beside it. The item lies in A and D, the loose entry in
    // no category.
    const unsigned a = category("A");
    const unsigned b = category("B", a);
    const unsigned c = category("C", b);
    const unsigned d = category("D");
    const unsigned item = entry("Teil");
    place(a, item);
    place(d, item);
    const unsigned loose = entry("Einzeln");

    // The first argument adds ordinary entries to the categories, the second is the level shown,
    // with 0 for the top.
    EXPECT_EQ(ids(things::PickerQuery(false, 0, {})), to_string(a) + " " + to_string(d));
    EXPECT_EQ(ids(things::PickerQuery(true, 0, {})),
              to_string(a) + " " + to_string(d) + " " + to_string(loose));
    EXPECT_EQ(ids(things::PickerQuery(true, a, {})), to_string(b) + " " + to_string(item));
    EXPECT_EQ(ids(things::PickerQuery(true, d, {})), to_string(item)) << "listed under both categories";

    const std::vector<unsigned> subtree = things::SubtreeOf(b);
    // The subtree includes its own starting point, so excluding it also hides the category that is
    // being moved. Sets are compared because the order does not matter.
    EXPECT_EQ(std::set<unsigned>(subtree.begin(), subtree.end()), (std::set<unsigned>{b, c}));
    // B is the only category below A and is excluded, so nothing is left to offer.
    EXPECT_EQ(ids(things::PickerQuery(false, a, subtree)), "");
    EXPECT_EQ(ids(things::PickerQuery(false, 0, things::SubtreeOf(a))), to_string(d));
}
