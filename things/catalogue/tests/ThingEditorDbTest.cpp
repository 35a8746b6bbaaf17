// What the entry editor lists beside an entry: the stock places and units offered, the
// entry's documents, categories, related entries and pictures in their order, and the stored
// pictures deleted once no entry places them.
#include "core/tests/StatementRows.h"
#include "things/catalogue/ThingEditor.h"
#include "things/catalogue/tests/ThingsDb.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
class ThingEditorDbTest : public ThingsDbTest
{
  protected:
    // The rows as one text, with semicolons between rows and bars between columns; an empty last
    // column leaves its bar, as in "vorn|".
    std::string zeilen(const std::string& sql, const std::vector<const char*>& spalten)
    {
        return kvtest::statementRows(sql, spalten);
    }
    std::string n(unsigned id) { return std::to_string(id); }
};
} // namespace

TEST_F(ThingEditorDbTest, StockAndUnitBoxesOfferEachUsedTextOnce)
{
    const unsigned a = entry("A");
    const unsigned b = entry("B");
    entry("C");
    exec("UPDATE things SET Lager='Halle 2', ME='Stk' WHERE ID=" + n(a));
    exec("UPDATE things SET Lager='Halle 1', ME='Stk' WHERE ID=" + n(b));
    // The unit both entries share comes back once, the places come sorted although Halle 2 was
    // stored first, and entry C, which has neither, adds no blank choice.
    EXPECT_EQ(kvtest::commaJoined(things::Lagerorte()), "Halle 1,Halle 2");
    EXPECT_EQ(kvtest::commaJoined(things::Mengeneinheiten()), "Stk");
}

// The rows go in against the expected order, so a list that just returned them as stored would
// fail. The rows of the second entry are there to show that each list keeps to its own entry.
TEST_F(ThingEditorDbTest, ListsShowTheEntrysOwnRowsInTheirOrder)
{
    const unsigned thing = entry("Stuhl");
    const unsigned other = entry("Tisch");
    const unsigned moebel = entry("Möbel");
    const unsigned holz = entry("Holz");
    CThingPC pc;
    ASSERT_TRUE(pc.Link(moebel, thing));
    ASSERT_TRUE(pc.Link(holz, thing));
    ASSERT_TRUE(pc.Link(moebel, other));
    CThingRelated rel;
    rel.Link(thing, other);
    rel.Link(thing, holz);
    exec("INSERT INTO thingatt (IDParent, IDAtt, Pos, Name) VALUES (" + n(thing) + ", 1, 2, 'Zwei'), (" +
         n(thing) + ", 2, 1, 'Eins'), (" + n(other) + ", 3, 1, 'Fremd')");

    struct Case
    {
        const char* liste;
        std::string sql;
        std::vector<const char*> spalten;
        std::string zeilen;
    };
    // Documents follow Pos, so Eins at 1 comes before Zwei at 2. Categories and related entries
    // sort by name: Möbel and Tisch were linked first, yet Holz leads both lists.
    const Case cases[] = {
        {"Dokumente", things::DokumenteSql(thing), {"Name"}, "Eins;Zwei"},
        {"Kategorien", things::KategorienSql(thing), {"Name"}, "Holz;Möbel"},
        {"Verwandte", things::VerwandteSql(thing), {"Name"}, "Holz;Tisch"},
        {"ohne Zeilen", things::DokumenteSql(moebel), {"Name"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zeilen(c.sql, c.spalten), c.zeilen) << c.liste;
}

TEST_F(ThingEditorDbTest, PictureListMarksTheShopsThumbnail)
{
    const unsigned thing = entry("Stuhl");
    exec("INSERT INTO thingpic (IDParent, IDPicture, Pos, Name) VALUES (" + n(thing) +
         ", 7, 2, 'hinten'), (" + n(thing) + ", 8, 1, 'vorn')");
    struct Case
    {
        const char* deal;
        const char* zeilen;
    };
    // Picture 8 is "vorn" and picture 7 "hinten". The deal names the thumbnail by its picture ID:
    // "7, 0" marks 7 as "also" shown, "8, 1" marks 8 as "only" a thumbnail, and without a deal
    // neither is marked.
    const Case cases[] = {
        {nullptr, "vorn|;hinten|"},
        {"7, 0", "vorn|;hinten|also"},
        {"8, 1", "vorn|only;hinten|"},
    };
    for (const Case& c : cases)
    {
        // The old deal goes first, so the entry has one at most and a mark cannot come from the
        // case before.
        exec("DELETE FROM thingdeal");
        if (c.deal)
            exec("INSERT INTO thingdeal (IDParent, IDThumb, OnlyThumb) VALUES (" + n(thing) + ", " + c.deal +
                 ")");
        EXPECT_EQ(zeilen(things::BilderSql(thing), {"Name", "Thumb"}), c.zeilen)
            << (c.deal ? c.deal : "ohne");
    }
}

TEST_F(ThingEditorDbTest, ReleasedPicturesGoOnlyWhenNoEntryPlacesThem)
{
    const unsigned thing = entry("Stuhl");
    exec("INSERT INTO xpicture (ID, Path) VALUES (1, 'a.png'), (2, 'b.png'), (3, 'c.png')");
    exec("INSERT INTO thingpic (IDParent, IDPicture) VALUES (" + n(thing) + ", 2)");
    // Picture 1 is unplaced and goes, 2 is placed by the entry and stays, and 9 does not exist and
    // does no harm. Picture 3 is unplaced too but was not named, so it stays: the call looks at
    // the given IDs alone.
    things::UnbenutzteBilderLoeschen({1, 2, 9});
    EXPECT_EQ(value("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM xpicture"), "2,3");
    things::UnbenutzteBilderLoeschen({});
    EXPECT_EQ(count("xpicture"), 2);
}

TEST_F(ThingEditorDbTest, CataloguesAreListedInTheChosenOrderWithTheirEntries)
{
    exec("INSERT INTO thingsel (Name, Kunde, Projekt, Status) VALUES ('B', 'Zoe', 'P2', 'neu'), "
         "('A', 'Anna', 'P3', 'alt'), ('C', 'Max', 'P1', 'fertig')");
    struct Case
    {
        const char* spalte;
        const char* richtung;
        const char* namen;
    };
    // Each column gives the three rows a different sequence, so a wrong column shows: Projekt runs
    // P1, P2, P3 and gives C;B;A, while Status runs alt, fertig, neu and gives A;C;B.
    const Case cases[] = {
        {"Name", "", "A;B;C"},
        {"Name", "DESC", "C;B;A"},
        {"Projekt", "", "C;B;A"},
        {"Kunde", "DESC", "B;C;A"},
        {"Status", "", "A;C;B"},
        // Any other text sorts by name, any other direction ascending.
        {"Text; DROP TABLE thingsel", "", "A;B;C"},
        {"Name", "ASC; --", "A;B;C"},
    };
    CThingSel sel;
    for (const Case& c : cases)
        EXPECT_EQ(zeilen(sel.ListeSql(c.spalte, c.richtung), {"Name"}), c.namen)
            << c.spalte << " " << c.richtung;

    const unsigned stuhl = entry("Stuhl");
    const unsigned tisch = entry("Tisch");
    CXSelection link;
    // Tisch is added before Stuhl, against both name order and entry ID, so the order of adding
    // alone explains the result. Catalogue 8 holds Stuhl as well and must not show up in 7;
    // catalogue 9 has no rows.
    link.Add(7, tisch);
    link.Add(7, stuhl);
    link.Add(8, stuhl);
    EXPECT_EQ(zeilen(link.ListeSql(7), {"Name"}), "Tisch;Stuhl");
    EXPECT_EQ(link.Eintraege(7), (std::vector<unsigned>{tisch, stuhl}));
    EXPECT_TRUE(link.Eintraege(9).empty());
}
