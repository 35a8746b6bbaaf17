// Print layouts: default pages, copies, page and column order, the print iteration.
#include "core/tests/CoreDb.h"
#include "core/tests/ZweiterArbeitsplatz.h"
#include "immoass/property/ImmoLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace
{
// Shared helpers turn the pages, tables and columns of a layout into one string each, so a test
// compares content and order together. Pages count from position 0, columns from 1.
class ImmoLayoutDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // MySQL cuts GROUP_CONCAT at 1024 bytes by default. The page and column lists can grow
        // beyond that, and two lists cut at the same place would compare as equal.
        exec("SET SESSION group_concat_max_len = 1000000");
        ASSERT_EQ(CImmoLayout().Exists(1), 1);
        ASSERT_EQ(CImmoPages().Exists(1), 1);
        ASSERT_EQ(CImmoassTab().Exists(1), 1);
        ASSERT_EQ(CImmoassTabSpalte().Exists(1), 1);
    }

    // position:title:printed:html:pdf of every page, in print order.
    std::string seiten(unsigned layout)
    {
        return value("SELECT GROUP_CONCAT(CONCAT_WS(':', Reihenfolge, Title, Drucken, HTML, PDF) ORDER BY "
                     "Reihenfolge SEPARATOR '|') FROM immopages WHERE IDLayout=" +
                     std::to_string(layout));
    }
    // name(print,subtext)[columns in order] of every table of the layout, in id order.
    std::string tabellen(unsigned layout)
    {
        // The inner select lists the columns of one table. Its IFNULL matters: a table without
        // columns would otherwise make the whole CONCAT NULL and vanish from the list.
        return value(
            "SELECT GROUP_CONCAT(CONCAT(t.Tabellenname, '(', t.ToPrint, ',', t.SubText, ')[', "
            "IFNULL((SELECT GROUP_CONCAT(CONCAT(s.Reihenfolge, '=', s.Spaltentitel) ORDER BY "
            "s.Reihenfolge) FROM immoasstabspalte s WHERE s.IDImmoassTab=t.ID), ''), ']') ORDER BY t.ID "
            "SEPARATOR '|') FROM immoasstab t WHERE t.IDLayout=" +
            std::to_string(layout));
    }
    std::string spalten(unsigned tab)
    {
        return value("SELECT GROUP_CONCAT(CONCAT(Reihenfolge, '=', Spaltentitel) ORDER BY Reihenfolge) FROM "
                     "immoasstabspalte WHERE IDImmoassTab=" +
                     std::to_string(tab));
    }
    // Builds the expected string from the program's own default list, so it follows changes there.
    // The position is simply the index in that list.
    std::string standardSeiten()
    {
        std::string s;
        int pos = 0;
        for (const auto& p : CImmoPages::kDefaultPages)
        {
            if (pos)
                s += "|";
            // Two reasons leave a page unticked at first: it is the brokerage order, or there is
            // no template for it.
            const bool ungedruckt =
                std::string(p.title) == "Vermittlungsauftrag" || !CImmoPages::HatVorlage(p.title);
            s += std::to_string(pos++) + ":" + p.title + ":" + (ungedruckt ? "0" : "1") + ":" +
                 std::to_string(p.html) + ":" + std::to_string(p.pdf);
        }
        return s;
    }
    unsigned seite(unsigned layout, const std::string& title)
    {
        CImmoPages p;
        return p.Get(title, layout);
    }
    // New() creates the row first, then the name is written to it by an update. The columns are
    // added in the order given and so get the positions 1, 2, 3 and so on.
    unsigned tabelleMitSpalten(unsigned layout, const std::string& name, std::vector<std::string> titel)
    {
        CImmoassTab tab;
        const unsigned id = tab.New(layout);
        tab.Tabellenname = name;
        tab.QuickUpdate();
        CImmoassTabSpalte spalte;
        for (const std::string& t : titel)
            spalte.Add(id, t);
        return id;
    }
    // The two tables a layout gets when it is created by Add() without an existing source, in the
    // format of tabellen().
    static constexpr const char* kStdTabellen =
        "Kosten / Einnahmen(1,0)[1=Zinsen,2=Tilgung,3=Instandhaltung,4=Verwaltung,5=Mieteinnahmen,"
        "6=Steuerersparnis,7=Aufwand p.a.,8=Aufwand p.m.]|steuerliche "
        "Betrachtung(1,0)[1=Einkommen,2=Steuerlast,"
        "3=Steuerlicher Verlust,4=AfA,5=Einkommen neu,6=Steuerlast neu,7=Steuerersparnis,8=Aufwand p.m.]";
};
} // namespace

// GetLayout() creates a layout only when the user has none; the second call must return the same
// id and add neither a layout nor pages.
TEST_F(ImmoLayoutDb, FirstLayoutOfAUserIsStandardWithTheDefaultPagesAndNoTable)
{
    CImmoLayout a;
    const unsigned id = a.GetLayout(7);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(a.Name, "Standard");
    EXPECT_EQ(seiten(id), standardSeiten());
    EXPECT_EQ(value("SELECT COUNT(*) FROM immopages WHERE IDLayout=" + std::to_string(id)), "26");
    EXPECT_EQ(tabellen(id), "");

    CImmoLayout b;
    EXPECT_EQ(b.GetLayout(7), id);
    EXPECT_EQ(value("SELECT COUNT(*) FROM immolayout WHERE IDUser=7"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM immopages"), "26");
    // Another user gets a layout of his own.
    EXPECT_NE(CImmoLayout().GetLayout(8), id);
}

// The alphabetically first name is inserted second, so neither the first nor the last row would
// pass. Since the user has layouts already, no "Standard" is added.
TEST_F(ImmoLayoutDb, FirstLayoutByNameIsReturned)
{
    for (const char* name : {"Zweites", "Aktuell", "Mein"})
    {
        CImmoLayout l;
        l.IDUser = 3;
        l.Name = name;
        l.QuickInsert();
    }
    CImmoLayout l;
    l.GetLayout(3);
    EXPECT_EQ(l.Name, "Aktuell");
    EXPECT_EQ(value("SELECT COUNT(*) FROM immolayout"), "3");
}

TEST_F(ImmoLayoutDb, AddOfAnExistingLayoutCopiesPagesTablesAndColumns)
{
    CImmoLayout quelle;
    const unsigned src = quelle.GetLayout(1);
    quelle.Gesamttabelle = 1;
    quelle.TextGesamttabelle = "Unter der Tabelle\r\nzweite Zeile";
    // Has to be stored before the copy, because Add() is given only the id of the source.
    ASSERT_TRUE(quelle.QuickUpdate());
    // The user's choices: a page moved and a page not printed.
    CImmoPages p;
    // Moves one page and unticks another, so the source differs from the defaults in both order
    // and print choice.
    p.Get("Tabellen", src);
    p.MoveUp(src);
    p.Get("Deckblatt", src);
    p.Drucken = 0;
    p.QuickUpdate();
    tabelleMitSpalten(src, "Erste", {"Zinsen", "Tilgung", "AfA"});
    tabelleMitSpalten(src, "Zweite", {"Depotwert", "Einkommen", "Restschuld"});

    CImmoLayout kopie;
    const unsigned neu = kopie.Add(2, src);
    ASSERT_NE(neu, 0u);
    ASSERT_NE(neu, src);
    // Read into a fresh record, so the checks see what was stored and not what the copying record
    // holds in memory.
    CImmoLayout gelesen;
    ASSERT_TRUE(gelesen.Seek(int(neu)));
    EXPECT_EQ(gelesen.Name, "unbenannt");
    EXPECT_EQ(gelesen.IDUser, 2u);
    EXPECT_EQ(gelesen.Gesamttabelle, 1);
    EXPECT_EQ(gelesen.TextGesamttabelle, "Unter der Tabelle\r\nzweite Zeile");
    EXPECT_EQ(seiten(neu), seiten(src));
    // Guards the comparison above: if the copy and its source both had the default pages, equality
    // would prove nothing.
    EXPECT_NE(seiten(neu), standardSeiten());
    EXPECT_EQ(tabellen(neu),
              "Erste(1,0)[1=Zinsen,2=Tilgung,3=AfA]|Zweite(1,0)[1=Depotwert,2=Einkommen,3=Restschuld]");
    EXPECT_EQ(tabellen(src), tabellen(neu));
    // The source is untouched.
    EXPECT_EQ(value("SELECT COUNT(*) FROM immoasstab WHERE IDLayout=" + std::to_string(src)), "2");
}

TEST_F(ImmoLayoutDb, AddOfAMissingLayoutCreatesTheDefaults)
{
    CImmoLayout l;
    // No layout has the id 999, so there is nothing to copy and the new one is filled with the
    // default pages and both default tables.
    const unsigned neu = l.Add(4, 999);
    ASSERT_NE(neu, 0u);
    EXPECT_EQ(l.Name, "unbenannt");
    EXPECT_EQ(l.Gesamttabelle, 0);
    EXPECT_EQ(seiten(neu), standardSeiten());
    EXPECT_EQ(tabellen(neu), kStdTabellen);
    // Default tables are made once only.
    CImmoassTab().CreateStdTabellen(neu);
    // Layout id 0 gets no tables; the total of 2 below would show them.
    CImmoassTab().CreateStdTabellen(0);
    EXPECT_EQ(tabellen(neu), kStdTabellen);
    EXPECT_EQ(value("SELECT COUNT(*) FROM immoasstab"), "2");
}

// Each case starts from a fresh default layout and applies its moves one after the other. A move
// exchanges the positions of two neighbours; at either end nothing changes.
TEST_F(ImmoLayoutDb, PageMovesSwapNeighboursAndStopAtTheEnds)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, bool>> schritte; // title, true = up
        std::vector<const char*> ersteDrei;                 // first three titles afterwards
        const char* letzter;
    } cases[] = {
        {"first page up",
         {{"Deckblatt", true}},
         {"Deckblatt", "Wer zahlt was?", "Berechnungsgrundlagen"},
         "Vermittlungsauftrag"},
        {"last page down",
         {{"Vermittlungsauftrag", false}},
         {"Deckblatt", "Wer zahlt was?", "Berechnungsgrundlagen"},
         "Vermittlungsauftrag"},
        {"second page up",
         {{"Wer zahlt was?", true}},
         {"Wer zahlt was?", "Deckblatt", "Berechnungsgrundlagen"},
         "Vermittlungsauftrag"},
        {"first page down",
         {{"Deckblatt", false}},
         {"Wer zahlt was?", "Deckblatt", "Berechnungsgrundlagen"},
         "Vermittlungsauftrag"},
        {"down then up",
         {{"Wer zahlt was?", false}, {"Wer zahlt was?", true}},
         {"Deckblatt", "Wer zahlt was?", "Berechnungsgrundlagen"},
         "Vermittlungsauftrag"},
        {"last page up",
         {{"Vermittlungsauftrag", true}},
         {"Deckblatt", "Wer zahlt was?", "Berechnungsgrundlagen"},
         "Tilgung in 12 Jahren"},
    };
    for (const Case& c : cases)
    {
        CImmoLayout l;
        // Source id 0 names no layout, so this one starts with the defaults.
        const unsigned id = l.Add(1, 0);
        for (auto [titel, hoch] : c.schritte)
        {
            // A new record for each step, so the second move of "down then up" starts from the
            // position the first one stored.
            CImmoPages p;
            const unsigned seiteId = p.Get(titel, id);
            // The page's id comes back even when it is already at the end and stays where it is,
            // so the result does not tell whether it moved.
            EXPECT_EQ(hoch ? p.MoveUp(id) : p.MoveDown(id), seiteId) << c.name;
        }
        std::string erwartet;
        for (const char* t : c.ersteDrei)
            erwartet += std::string(erwartet.empty() ? "" : ",") + t;
        EXPECT_EQ(
            value("SELECT GROUP_CONCAT(Title ORDER BY Reihenfolge) FROM (SELECT Title, Reihenfolge FROM "
                  "immopages WHERE IDLayout=" +
                  std::to_string(id) + " ORDER BY Reihenfolge LIMIT 3) x"),
            erwartet)
            << c.name;
        // Position 25 is the last of the 26 pages. After "last page up" it holds "Tilgung in 12
        // Jahren", which traded places with the brokerage order.
        EXPECT_EQ(
            value("SELECT Title FROM immopages WHERE Reihenfolge=25 AND IDLayout=" + std::to_string(id)),
            c.letzter)
            << c.name;
        // Positions stay 0 .. 25 without gaps.
        EXPECT_EQ(
            value("SELECT CONCAT(COUNT(DISTINCT Reihenfolge), '/', MIN(Reihenfolge), '/', MAX(Reihenfolge)) "
                  "FROM immopages WHERE IDLayout=" +
                  std::to_string(id)),
            "26/0/25")
            << c.name;
    }
}

TEST_F(ImmoLayoutDb, ColumnsKeepTheirPositionsWithoutGaps)
{
    CImmoLayout l;
    const unsigned layout = l.Add(1, 0);
    const unsigned tab = tabelleMitSpalten(layout, "T", {"Zinsen", "Tilgung", "AfA"});
    ASSERT_EQ(spalten(tab), "1=Zinsen,2=Tilgung,3=AfA");

    CImmoassTabSpalte s;
    s.Add(tab, "Tilgung");
    EXPECT_EQ(spalten(tab), "1=Zinsen,2=Tilgung,3=AfA") << "a title the table holds is not added again";
    // Table id 0 means no table; the column must not be stored without an owner.
    s.Add(0, "Depotwert");
    EXPECT_EQ(value("SELECT COUNT(*) FROM immoasstabspalte WHERE IDImmoassTab=0"), "0");

    // The moves run one after the other on the same table, so each expected list is also the start
    // of the next case. The first two try to pass the ends and change nothing.
    struct Case
    {
        const char* titel;
        bool hoch;
        bool bewegt;
        const char* danach;
    } moves[] = {
        {"Zinsen", true, false, "1=Zinsen,2=Tilgung,3=AfA"},
        {"AfA", false, false, "1=Zinsen,2=Tilgung,3=AfA"},
        {"AfA", true, true, "1=Zinsen,2=AfA,3=Tilgung"},
        {"AfA", false, true, "1=Zinsen,2=Tilgung,3=AfA"},
        {"Zinsen", false, true, "1=Tilgung,2=Zinsen,3=AfA"},
        {"Zinsen", true, true, "1=Zinsen,2=Tilgung,3=AfA"},
    };
    for (const Case& c : moves)
    {
        CImmoassTabSpalte m;
        ASSERT_NE(m.Get(tab, c.titel), 0u) << c.titel;
        // Unlike the pages' moves, these answer whether the column moved: false at the ends.
        EXPECT_EQ(c.hoch ? m.MoveUp() : m.MoveDown(), c.bewegt) << c.titel << (c.hoch ? " up" : " down");
        EXPECT_EQ(spalten(tab), c.danach) << c.titel << (c.hoch ? " up" : " down");
    }

    CImmoassTabSpalte mitte;
    ASSERT_NE(mitte.Get(tab, "Tilgung"), 0u);
    // Deleting the middle column closes the gap, so "AfA" goes from position 3 to 2.
    mitte.Delete();
    EXPECT_EQ(spalten(tab), "1=Zinsen,2=AfA");
    CImmoassTabSpalte gone;
    EXPECT_EQ(gone.Get(tab, "Tilgung"), 0u);
    // Answers with the id of the column that holds the title, not just yes or no.
    EXPECT_EQ(gone.IsAlreadyInTable(tab, "AfA"),
              unsigned(std::stoul(
                  value("SELECT ID FROM immoasstabspalte WHERE Spaltentitel='AfA' AND IDImmoassTab=" +
                        std::to_string(tab)))));
}

// Another desk renames a column after this desk read it; this desk then moves the column: only
// the order of the two columns that trade places is written, so the new title stays.
TEST_F(ImmoLayoutDb, AColumnMoveWritesOnlyTheOrderOverWhatThisDeskRead)
{
    // A second connection to the same database plays the other desk.
    kvtest::ZweiterArbeitsplatz arbeitsplatz(databaseName());
    ASSERT_TRUE(arbeitsplatz.Offen()) << arbeitsplatz.Fehler();
    CImmoLayout l;
    const unsigned layout = l.Add(1, 0);
    struct Case
    {
        bool hoch;
        const char* danach;
    } const faelle[] = {
        {true, "1=Tilgung neu,2=Zinsen,3=AfA"},
        {false, "1=Zinsen,2=AfA,3=Tilgung neu"},
    };
    for (const Case& c : faelle)
    {
        SCOPED_TRACE(c.hoch ? "up" : "down");
        // Each direction gets a table of its own, so both start from the order 1, 2, 3 and the
        // first rename does not reach the second case.
        const unsigned tab = tabelleMitSpalten(layout, c.hoch ? "hoch" : "runter", {"Zinsen", "Tilgung", "AfA"});
        CImmoassTabSpalte hier;
        // Read before the other desk renames the column, so this record holds the old title when
        // it moves. Writing the whole record back would undo the rename.
        ASSERT_NE(hier.Get(tab, "Tilgung"), 0u);
        CImmoassTabSpalte dort;
        ASSERT_TRUE(arbeitsplatz.Lesen(dort, hier.ID));
        dort.Spaltentitel = "Tilgung neu";
        ASSERT_EQ(dort.UpdateChanged(), 1);

        EXPECT_TRUE(c.hoch ? hier.MoveUp() : hier.MoveDown());
        EXPECT_EQ(spalten(tab), c.danach);
        // After the move the record has taken over the stored title, so a later save from it does
        // not bring the old one back.
        EXPECT_EQ(hier.Spaltentitel, "Tilgung neu") << "the record holds the row as it is now";
    }
}

TEST_F(ImmoLayoutDb, AllColumnsAreTheRecordsReportColumnsAndTableDeleteTakesThem)
{
    CImmoLayout l;
    const unsigned layout = l.Add(1, 0);
    CImmoassTab tab;
    tab.New(layout);
    CImmoassTabSpalte s;
    // Added by hand first, to show that AddAllColumns() neither doubles a title already there nor
    // leaves it at position 1.
    s.Add(tab.ID, "Zinsen");
    tab.AddAllColumns();
    const std::string alle = spalten(tab.ID);
    // rfind with start 0 tests whether the list begins with this text. "AfA" at position 1 shows
    // that the column added by hand was moved.
    EXPECT_EQ(alle.rfind("1=AfA,2=AfA Altbau,", 0), 0u) << alle;
    EXPECT_NE(alle.find("=Zinsen"), std::string::npos);
    EXPECT_EQ(value("SELECT COUNT(*) FROM immoasstabspalte WHERE IDImmoassTab=" + std::to_string(tab.ID) +
                    " AND Spaltentitel='Zinsen'"),
              "1");
    // Takes the table and its columns together; the columns are linked only by the table's id and
    // would otherwise stay behind.
    tab.DeleteComplete();
    EXPECT_EQ(value("SELECT COUNT(*) FROM immoasstabspalte WHERE IDImmoassTab=" + std::to_string(tab.ID)),
              "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM immoasstab WHERE ID=" + std::to_string(tab.ID)), "0");
    EXPECT_EQ(tabellen(layout), kStdTabellen) << "the layout's other tables stay";
}

TEST_F(ImmoLayoutDb, InitOnAnOlderLayoutAppendsTheMissingPagesAndKeepsTheUsersChoices)
{
    CImmoLayout alt;
    alt.IDUser = 1;
    alt.Name = "Alt";
    // A plain insert stores only the layout row, without pages, so the loop below can build the
    // older state itself.
    const unsigned layout = alt.QuickInsert();
    // An older layout: the first 20 pages, shown in reverse, the user printing only a few, and
    // flags of an older version.
    for (int i = 0; i < 20; ++i)
    {
        CImmoPages p;
        p.IDLayout = layout;
        p.Title = CImmoPages::kDefaultPages[i].title;
        // Reverses the order: page 0 goes to position 19 and page 19 to position 0.
        p.Reihenfolge = 19 - i;
        // Ticks pages 0, 3, 6 and so on up to 18, a pattern that the defaults would not produce.
        p.Drucken = i % 3 == 0 ? 1 : 0;
        p.HTML = 1;
        p.PDF = 0;
        ASSERT_NE(p.QuickInsert(), 0u);
    }
    CImmoPages().Init(layout);
    std::string erwartet;
    for (int pos = 0; pos < 26; ++pos)
    {
        // Maps a position back to the default list: 0 gives page 19 and 19 gives page 0. The six
        // missing pages follow from 20 to 25 in their default order.
        const int i = pos < 20 ? 19 - pos : pos;
        const auto& d = CImmoPages::kDefaultPages[i];
        // New pages: the brokerage order and the pages without template unticked.
        const int drucken =
            pos < 20 ? (i % 3 == 0 ? 1 : 0) : (i == 25 || !CImmoPages::HatVorlage(d.title) ? 0 : 1);
        // The HTML and PDF flags come from the default list for the old pages too: Init()
        // refreshes them, while order and ticks stay the user's.
        erwartet += std::string(pos ? "|" : "") + std::to_string(pos) + ":" + d.title + ":" +
                    std::to_string(drucken) + ":" + std::to_string(d.html) + ":" + std::to_string(d.pdf);
    }
    EXPECT_EQ(seiten(layout), erwartet);
    // Running it again changes nothing.
    CImmoPages().Init(layout);
    EXPECT_EQ(seiten(layout), erwartet);
}

TEST_F(ImmoLayoutDb, NamesWithQuotesPercentBackslashAndEmojiRoundTrip)
{
    // A quote, a percent sign, a backslash, a four-byte UTF-8 character and format specifiers.
    // Each would damage the text or the statement if it went into SQL unescaped or through a
    // format string a second time.
    const std::string heikel = "Kunde's 100% C:\\Pfad \xF0\x9F\x8F\xA0 %s %d";
    CImmoLayout l;
    const unsigned layout = l.Add(1, 0);
    l.Name = heikel;
    ASSERT_TRUE(l.QuickUpdate());
    CImmoLayout gelesen;
    // This is the user's only layout, so GetLayout() has to find it under its new name.
    gelesen.GetLayout(1);
    EXPECT_EQ(gelesen.Name, heikel);

    CImmoPages p;
    p.AddPage(heikel, 1, 0, layout);
    CImmoPages q;
    const unsigned id = q.Get(heikel, layout);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(q.Title, heikel);
    // The default pages hold positions 0 to 25, so an added page goes to 26.
    EXPECT_EQ(q.Reihenfolge, 26);
    // Adding it again refreshes the same row.
    p.AddPage(heikel, 0, 1, layout);
    EXPECT_EQ(q.Get(heikel, layout), id);
    EXPECT_EQ(q.PDF, 1);
    // Exchanges the page with its neighbour at 25, which puts the brokerage order at 26.
    q.MoveUp(layout);
    EXPECT_EQ(
        value("SELECT Title FROM immopages WHERE Reihenfolge=26 AND IDLayout=" + std::to_string(layout)),
        "Vermittlungsauftrag");

    const unsigned tab = tabelleMitSpalten(layout, heikel, {heikel, "Zinsen"});
    CImmoassTabSpalte s;
    // The title has to be recognised as already there despite its special characters; otherwise a
    // third column would appear.
    s.Add(tab, heikel);
    EXPECT_EQ(spalten(tab), "1=" + heikel + ",2=Zinsen");
    EXPECT_NE(s.Get(tab, heikel), 0u);
    EXPECT_EQ(s.Spaltentitel, heikel);
    EXPECT_EQ(value("SELECT Tabellenname FROM immoasstab WHERE ID=" + std::to_string(tab)), heikel);
}

// Another desk stores a page's print choice and place while the layout's pages are refreshed,
// between the refresh's read of the page and its write: only the flags are written, over the
// page as read. The other desk's choice stays; a page it deleted is told and not written.
TEST_F(ImmoLayoutDb, RefreshingAPageKeepsAnotherDesksPrintChoice)
{
    struct Case
    {
        const char* name;
        const char* aenderung; // the other desk's statement, up to the page's ID
        const char* danach;    // position:printed:html:pdf, "" when the page is gone
        const char* gemeldet;
    } const cases[] = {
        {"print choice and place", "UPDATE immopages SET Drucken=0, Reihenfolge=40 WHERE ID=", "40:0:0:1",
         ""},
        {"deleted", "DELETE FROM immopages WHERE ID=", "",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    // One layout serves both cases. The case that deletes the page has to come last, since the one
    // before it still needs the row.
    CImmoLayout l;
    const unsigned layout = l.Add(1, 0);
    const unsigned seite = CImmoPages().Get("Deckblatt", layout);
    ASSERT_NE(seite, 0u);
    const std::string id = std::to_string(seite);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Restores the flags before each case. HTML is 1 here and the refresh asks for 0, so there
        // is a change to write.
        exec("UPDATE immopages SET Drucken=1, HTML=1, PDF=1 WHERE ID=" + id);
        // The pattern matches an UPDATE or a SELECT ... FOR UPDATE on immopages but not a plain
        // read, which places the other desk's statement after the refresh has read the page.
        kvtest::AenderungDazwischen dazwischen(
            databaseName(), connection(), {c.aenderung + id},
            "INFO LIKE '%immopages%' AND (INFO LIKE 'UPDATE%' OR INFO LIKE '%FOR UPDATE')");
        ASSERT_TRUE(dazwischen.Bereit()) << dazwischen.Fehler();
        CImmoPages().AddPage("Deckblatt", 0, 1, layout);
        EXPECT_TRUE(dazwischen.Abwarten()) << "the refresh's write was to follow the other desk's";
        // MAX returns a row even when the page is gone; its NULL then becomes the empty string the
        // "deleted" case expects.
        EXPECT_EQ(
            value("SELECT IFNULL(MAX(CONCAT_WS(':', Reihenfolge, Drucken, HTML, PDF)), '') FROM immopages "
                  "WHERE ID=" +
                  id),
            c.danach);
        kvtest::expectToldOnly(boxes, c.gemeldet);
    }
}

TEST_F(ImmoLayoutDb, DeletingALayoutLeavesNoRowOfItInAnyTable)
{
    // A second layout of the same user, which has to come through the deletion unchanged.
    CImmoLayout bleibt;
    const unsigned andere = bleibt.Add(1, 0);
    CImmoLayout l;
    const unsigned layout = l.Add(1, 0);
    // Adds a table beside the two default ones, so the deletion has to cover more than the
    // standard set.
    tabelleMitSpalten(layout, "Eigene", {"Zinsen"});
    l.DeleteComplete();
    const std::string id = std::to_string(layout);
    EXPECT_EQ(value("SELECT COUNT(*) FROM immolayout WHERE ID=" + id), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM immopages WHERE IDLayout=" + id), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM immoasstab WHERE IDLayout=" + id), "0");
    // Looks for columns whose table no longer exists. They carry no layout id, so this join is the
    // way to find any left behind.
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM immoasstabspalte s LEFT JOIN immoasstab t ON t.ID=s.IDImmoassTab WHERE "
              "t.ID IS NULL"),
        "0");
    EXPECT_EQ(seiten(andere), standardSeiten());
    EXPECT_EQ(tabellen(andere), kStdTabellen);
}

TEST_F(ImmoLayoutDb, OperationsOnRowsDeletedElsewhereChangeNothing)
{
    CImmoLayout l;
    const unsigned layout = l.Add(1, 0);
    CImmoPages p;
    // Page and column are read while the layout still exists; both records then keep ids and
    // positions of rows that are about to go.
    p.Get("Tabellen", layout);
    const unsigned tab = tabelleMitSpalten(layout, "T", {"Zinsen", "Tilgung"});
    CImmoassTabSpalte s;
    s.Get(tab, "Tilgung");
    // Another session deletes the layout.
    CImmoLayout anderswo;
    // A separate record does the deleting, so the ones loaded above learn nothing of it.
    anderswo.Seek(int(layout));
    anderswo.DeleteComplete();

    p.MoveUp(layout);
    p.MoveDown(layout);
    EXPECT_FALSE(s.MoveUp());
    s.Delete();
    s.Add(tab, "AfA");
    // Filling in missing pages must not bring any back for a layout that is gone; the same goes
    // for a new table in the next line, which answers 0.
    CImmoPages().Init(layout);
    EXPECT_EQ(CImmoassTab().New(layout), 0u);
    // This was the only layout, so the tables as a whole must be empty. Counting every row also
    // catches one written under a wrong layout id.
    EXPECT_EQ(value("SELECT COUNT(*) FROM immopages"), "0");
    EXPECT_EQ(p.GetPageToPrint(layout), "");
    EXPECT_EQ(p.GetPdfPage(layout), nullptr);
    EXPECT_EQ(p.PdfPageCount(layout), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM immoasstabspalte"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM immoasstab"), "0");
}

TEST_F(ImmoLayoutDb, PagesToPrintComeInOrderAndTheIterationStartsAgain)
{
    CImmoLayout l;
    const unsigned layout = l.GetLayout(1);
    CImmoPages p;
    std::vector<std::string> erste, zweite;
    // An empty title marks the end of the list. It also resets the iteration, so the second loop
    // gets the whole list again from the same record.
    for (std::string t; !(t = p.GetPageToPrint(layout)).empty();)
        erste.push_back(t);
    for (std::string t; !(t = p.GetPageToPrint(layout)).empty();)
        zweite.push_back(t);
    // All but the brokerage order and the four pages without template.
    ASSERT_EQ(erste.size(), 21u);
    EXPECT_EQ(erste.front(), "Deckblatt");
    EXPECT_EQ(erste.back(), "Angebot Mietschutzpolice");
    for (const char* ohne : {"Beratungsprotokoll", "Auftragsbest. TÜV Wohnungsabnahme",
                             "Auftragsbestätigung Erstvermietung", "Tilgung in 12 Jahren"})
    {
        EXPECT_FALSE(CImmoPages::HatVorlage(ohne)) << ohne;
        EXPECT_EQ(std::count(erste.begin(), erste.end(), ohne), 0) << ohne;
    }
    EXPECT_EQ(zweite, erste);

    int pdf = 0;
    // The iteration hands out the record itself, filled with the next page. A caller who needs a
    // page's values after the next call has to copy them first.
    while (CImmoPages* seite = p.GetPdfPage(layout))
    {
        EXPECT_EQ(seite, &p);
        EXPECT_EQ(seite->PDF, 1) << seite->Title;
        ++pdf;
    }
    // This iteration goes by the PDF flag and not by the tick: 25 of the 26 pages have the flag,
    // including unticked ones.
    EXPECT_EQ(pdf, 25);
    EXPECT_EQ(p.PdfPageCount(layout), 25);
    // Counts pages that are both ticked and PDF pages. Of the 21 ticked ones, a single page lacks
    // the PDF flag.
    EXPECT_EQ(p.CountPdfPageToPrint(layout), 20);

    // Mixing the two iterations never answers one with the other's rows.
    EXPECT_EQ(p.GetPdfPage(layout)->Title, "Deckblatt");
    p.GetPdfPage(layout);
    // The record stands on the second PDF page here; asking for the other kind of list has to
    // start that one from its first page.
    EXPECT_EQ(p.GetPageToPrint(layout), "Deckblatt");

    p.SelectNone(layout);
    // A fresh record without loaded rows, so it sees the ticks as stored.
    CImmoPages leer;
    EXPECT_EQ(leer.GetPageToPrint(layout), "");
    EXPECT_EQ(leer.CountPdfPageToPrint(layout), 0);
    // "All" leaves out the four pages without template.
    p.SelectAll(layout);
    // One more than the 20 before, because selecting all also ticks the brokerage order, which is
    // unticked by default.
    EXPECT_EQ(leer.CountPdfPageToPrint(layout), 21);
}

TEST_F(ImmoLayoutDb, ShortTitlesForNarrowPlaces)
{
    // The two long titles have a short form; any other, such as "Tabellen", comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Kosten- und Darlehensbedarfsrechnung", "Kosten- und Darlehensbedarf"},
        {"Gesprächsprotokoll / SCHUFA-Klausel", "Gesprächsprotokoll / SCHUFA"},
        {"Tabellen", "Tabellen"},
    };
    for (auto [titel, kurz] : cases)
    {
        CImmoPages p;
        p.Title = titel;
        EXPECT_EQ(p.ShortTitle(), kurz);
    }
}

TEST_F(ImmoLayoutDb, APageTakenOverFromAnotherKeepsItsOwnId)
{
    CImmoLayout l;
    const unsigned layout = l.GetLayout(1);
    CImmoPages quelle;
    ASSERT_NE(quelle.Get("Anlage V", layout), 0u);
    CImmoPages ziel;
    ziel.ID = 4711;
    ziel.SetOwnerID(3);
    // Assigning from a pointer takes over the source's fields but keeps the target's ID, so a
    // later save still goes to the target's own row. The owner set just before is replaced by the
    // source's.
    ziel = &quelle;
    EXPECT_EQ(ziel.ID, 4711u);
    EXPECT_EQ(ziel.Title, "Anlage V");
    EXPECT_EQ(ziel.IDOwner, quelle.IDOwner);
    // Positions count from 0, so this is the thirteenth page.
    EXPECT_EQ(ziel.Reihenfolge, 12);
    EXPECT_EQ(ziel.HTML, 0);
    EXPECT_EQ(ziel.PDF, 1);
    EXPECT_EQ(ziel.IDLayout, layout);
    // A copy iterates on its own.
    EXPECT_EQ(quelle.GetPageToPrint(layout), "Deckblatt");
    // Unlike the assignment, the copy constructor takes the ID as well. The place in the iteration
    // is not shared: the copy begins with the first page, while the source goes on with its
    // second.
    CImmoPages kopie(quelle);
    EXPECT_EQ(kopie.ID, quelle.ID);
    EXPECT_EQ(kopie.GetPageToPrint(layout), "Deckblatt");
    EXPECT_EQ(quelle.GetPageToPrint(layout), "Wer zahlt was?");
}
