// What the print options read of the layouts: their two lists and the printed tables' columns.
#include "core/Query.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/LayoutAbfragen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Fixture with the layout, table, column and page tables in place. Its static helpers write one
// record each, so a test names just the rows that matter to it.
class LayoutAbfragenDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function, so without this
        // check the table calls below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CImmoLayout().Exists(1), 1);
        ASSERT_EQ(CImmoassTab().Exists(1), 1);
        ASSERT_EQ(CImmoassTabSpalte().Exists(1), 1);
        ASSERT_EQ(CImmoPages().Exists(1), 1);
    }
    // A page row with its print flag and the two output forms. The function returns void because
    // ASSERT_NE needs that; a failed insert leaves this helper but does not stop the calling test.
    static void seite(unsigned idLayout, int reihenfolge, const char* titel, int drucken, int html, int pdf)
    {
        CImmoPages p;
        p.IDLayout = idLayout;
        p.Reihenfolge = reihenfolge;
        p.Title = titel;
        p.Drucken = drucken;
        p.HTML = html;
        p.PDF = pdf;
        ASSERT_NE(p.QuickInsert(), 0u);
    }
    static unsigned layout(unsigned user, const char* name)
    {
        CImmoLayout l;
        l.IDUser = user;
        l.Name = name;
        return l.QuickInsert();
    }
    // Stores a table and then its columns, and returns the table's ID so that a test can ask for
    // this table's titles. An empty list leaves a table without columns.
    static unsigned tabelle(unsigned idLayout, const char* name, int drucken,
                            std::vector<std::string> spalten)
    {
        CImmoassTab tab;
        tab.IDLayout = idLayout;
        tab.Tabellenname = name;
        tab.ToPrint = drucken;
        const unsigned id = tab.QuickInsert();
        CImmoassTabSpalte spalte;
        // The columns are added one after another in the order of the list, which is the order the
        // title tests expect back.
        for (const std::string& titel : spalten)
            spalte.Add(id, titel);
        return id;
    }
    // The values of one column of every row a list statement gives, in its order.
    template <class Tabelle>
    static std::vector<std::string> zeilen(Tabelle& t, const std::string& sql, const char* spalte)
    {
        // Stays empty when the statement gives no result set, so a failed statement and one
        // without rows look alike to the caller.
        std::vector<std::string> werte;
        if (MYSQL_RES* res = t.Query(sql.c_str()))
        {
            while (MYSQL_ROW row = t.FetchRow(res))
                werte.push_back(t.GetField(row, spalte));
            t.FreeResult(res);
        }
        return werte;
    }
};

using Texte = std::vector<std::string>;
} // namespace

// The rows go in unsorted and "Aktuell" goes in twice: the list must sort by name, keep both equal
// names and leave out user 4's layout. User 5 has none and gets an empty list.
TEST_F(LayoutAbfragenDb, LayoutListShowsTheUsersLayoutsByName)
{
    layout(3, "Zweites");
    layout(4, "Fremdes");
    layout(3, "Aktuell");
    layout(3, "Aktuell");
    CImmoLayout l;
    EXPECT_EQ(zeilen(l, immolayout::LayoutListe(l, 3), "Name"), (Texte{"Aktuell", "Aktuell", "Zweites"}));
    EXPECT_EQ(zeilen(l, immolayout::LayoutListe(l, 4), "Name"), Texte{"Fremdes"});
    EXPECT_TRUE(zeilen(l, immolayout::LayoutListe(l, 5), "Name").empty());
}

// PrintSymbol is the stored print flag as text: "Betrachtung" has 1 and "Kosten" 0, and sorting by
// name puts "Betrachtung" first although it was stored second.
TEST_F(LayoutAbfragenDb, TableListShowsTheLayoutsTablesByNameWithTheirPrintSymbol)
{
    const unsigned id = layout(1, "Standard");
    tabelle(id, "Kosten", 0, {});
    tabelle(id, "Betrachtung", 1, {});
    tabelle(layout(1, "Anderes"), "Fremd", 1, {});
    CImmoassTab tab;
    const std::string sql = immolayout::TabellenListe(tab, id);
    EXPECT_EQ(zeilen(tab, sql, "Tabellenname"), (Texte{"Betrachtung", "Kosten"}));
    EXPECT_EQ(zeilen(tab, sql, "PrintSymbol"), (Texte{"1", "0"}));
}

// Pages come by Reihenfolge, not by the order they were stored in. The symbol is the print flag,
// plus 2 if the page lacks the form asked for, so 3 means marked for printing but not available in
// that form.
TEST_F(LayoutAbfragenDb, PageListAddsTwoForPagesWithoutTheListedForm)
{
    seite(1, 2, "Tabellen", 1, 1, 0);
    seite(1, 0, "Deckblatt", 0, 1, 1);
    seite(1, 1, "Exposé", 1, 0, 1);
    seite(2, 0, "Fremd", 1, 1, 1);
    struct Case
    {
        bool pdf;
        Texte symbole;
    };
    // "Exposé" has no HTML, so its symbol is 1 + 2 = 3 in the first case and 1 for PDF; "Tabellen"
    // has no PDF and goes the other way. "Deckblatt" has both forms and is not printed, so it
    // stays 0.
    const Case cases[] = {{false, {"0", "3", "1"}}, {true, {"0", "1", "3"}}};
    CImmoPages p;
    for (const Case& c : cases)
    {
        const std::string sql = immolayout::SeitenListe(p, 1, c.pdf);
        EXPECT_EQ(zeilen(p, sql, "Title"), (Texte{"Deckblatt", "Exposé", "Tabellen"})) << c.pdf;
        EXPECT_EQ(zeilen(p, sql, "PrintSymbol"), c.symbole) << c.pdf;
    }
}

// The tables come back by name, Erste, Leer, Zweite, and not as stored. "Leer" is marked for
// printing and keeps its place as an empty entry, while "Ungedruckt" and the other layout's table
// are missing.
TEST_F(LayoutAbfragenDb, PrintedTablesGiveTheirColumnTitlesInOrder)
{
    const unsigned id = layout(1, "Standard");
    tabelle(id, "Zweite", 1, {"Depotwert", "Einkommen"});
    tabelle(id, "Ungedruckt", 0, {"AfA"});
    tabelle(id, "Erste", 1, {"Zinsen", "Tilgung", "AfA"});
    tabelle(id, "Leer", 1, {});
    tabelle(layout(2, "Fremd"), "Fremde", 1, {"Restschuld"});
    const std::vector<Texte> erwartet = {{"Zinsen", "Tilgung", "AfA"}, {}, {"Depotwert", "Einkommen"}};
    EXPECT_EQ(immolayout::GedruckteTabellen(id), erwartet);
    EXPECT_TRUE(immolayout::GedruckteTabellen(id + 100).empty());
}

// Unlike the list of printed tables, the titles of a single table do not depend on ToPrint. A
// table without columns and an unknown ID both give an empty list.
TEST_F(LayoutAbfragenDb, ColumnTitlesOfATableFollowTheirOrderWhateverItsPrintFlag)
{
    const unsigned id = layout(1, "Standard");
    const unsigned ungedruckt = tabelle(id, "Ungedruckt", 0, {"AfA", "Zinsen"});
    const unsigned leer = tabelle(id, "Leer", 1, {});
    CImmoassTabSpalte spalte;
    // Get puts the "AfA" column into the record, and MoveDown then acts on it, so the stored order
    // turns from AfA, Zinsen into Zinsen, AfA.
    ASSERT_NE(spalte.Get(ungedruckt, "AfA"), 0u);
    ASSERT_TRUE(spalte.MoveDown());
    struct Case
    {
        unsigned tab;
        Texte titel;
    };
    const Case cases[] = {{ungedruckt, {"Zinsen", "AfA"}}, {leer, {}}, {leer + 100, {}}};
    for (const Case& c : cases)
        EXPECT_EQ(immolayout::SpaltenTitel(c.tab), c.titel) << c.tab;
}

// The column table is dropped first, while the tables themselves can still be read: both printed
// tables then remain as entries without titles. Once their own table is gone too, no entry is
// left.
TEST_F(LayoutAbfragenDb, UnreadableTablesOrColumnsGiveNothing)
{
    const unsigned id = layout(1, "Standard");
    tabelle(id, "Erste", 1, {"Zinsen"});
    tabelle(id, "Zweite", 1, {"AfA"});
    exec("DROP TABLE immoasstabspalte");
    EXPECT_EQ(immolayout::GedruckteTabellen(id), (std::vector<Texte>{{}, {}}));
    EXPECT_TRUE(immolayout::SpaltenTitel(1).empty());
    exec("DROP TABLE immoasstab");
    EXPECT_TRUE(immolayout::GedruckteTabellen(id).empty());
}
