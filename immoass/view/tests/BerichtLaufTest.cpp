// The two passes of the HTML report run over a layout's printed pages: the page total and the
// calls, both from the one title table, so they cannot disagree.
#include "immoass/view/BerichtLauf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records each call by the report function's name.
class CAufzeichnung : public CBerichtAufrufe
{
  public:
    // Holds the calls in arrival order. The tests compare the whole vector, so a missing, repeated
    // or swapped call fails them.
    std::vector<std::string> aufrufe;

    // Serves the titles whose page needs nothing but the handle. Function name and handle are
    // joined, so title function "Deckblatt" with handle 7 is logged as "Deckblatt(7)".
    int Seite(const BerichtTitel& titel, int handle) override
    {
        aufrufe.push_back(std::string(titel.funktion) + "(" + std::to_string(handle) + ")");
        return 1;
    }
    // Only the year is logged, since this function is expected once per tax year and the year is
    // what tells the calls apart.
    int SteuerlicheBetrachtung(int, int jahr) override
    {
        aufrufe.push_back("SteuerlicheBetrachtung " + std::to_string(jahr));
        return 1;
    }
    int GesamtTabelle(int) override
    {
        aufrufe.push_back("GesamtTabelle");
        return 1;
    }
    int DeleteAllTableColumns(int) override
    {
        aufrufe.push_back("DeleteAllTableColumns");
        return 1;
    }
    // The column title goes into the log so that a test can see which table's columns follow which
    // DeleteAllTableColumns.
    int AddTableColumn(int, const char* titel) override
    {
        aufrufe.push_back(std::string("AddTableColumn ") + titel);
        return 1;
    }
    int Tabellen(int) override
    {
        aufrufe.push_back("Tabellen");
        return 1;
    }
};

// A layout that mixes the kinds of title: two written by one plain call, one repeated per tax
// year, and one spread over the overall table and two tables with their own columns.
BerichtDaten beispiel()
{
    BerichtDaten d;
    d.seiten = {"Deckblatt", "steuerliche Betrachtung", "Tabellen", "Grafiken"};
    d.gesamttabelle = true;
    d.tabellen = {{"Jahr", "Zinsen"}, {"Tilgung"}};
    d.steuerVon = 2024;
    d.steuerBis = 2026;
    d.grafiken = 3;
    return d;
}
} // namespace

TEST(BerichtLauf, CallsFollowTheLayoutAndTheTotalCountsOnlyWrittenPages)
{
    BerichtDaten d = beispiel();
    CAufzeichnung a;
    BerichtSeitenSchreiben(d, 7, a);
    // For each single table the columns are cleared, added and only then written, so "Jahr" and
    // "Zinsen" do not carry over into the table with "Tilgung". The overall table comes first and
    // gets no columns from here.
    const std::vector<std::string> erwartet = {
        "Deckblatt(7)",         "SteuerlicheBetrachtung 2024", "SteuerlicheBetrachtung 2025",
        "SteuerlicheBetrachtung 2026", "GesamtTabelle",        "DeleteAllTableColumns",
        "AddTableColumn Jahr",  "AddTableColumn Zinsen",       "Tabellen",
        "DeleteAllTableColumns", "AddTableColumn Tilgung",     "Tabellen", "Grafiken(7)",
    };
    EXPECT_EQ(a.aufrufe, erwartet);
    // 1 cover + 3 tax years + overall table and two tables + three charts on two pages.
    EXPECT_EQ(BerichtSeitenZaehlen(d), 1 + 3 + 3 + 2);

    // Each call writes at least one page, and a title without calls counts nothing.
    for (const BerichtTitel& t : BerichtTitelTabelle())
    {
        // The data stays that of the full example and only the page list shrinks to one title, so
        // a difference between the two passes points to that title.
        BerichtDaten einzeln = d;
        einzeln.seiten = {t.titel};
        CAufzeichnung b;
        BerichtSeitenSchreiben(einzeln, 1, b);
        // Only zero against non-zero is compared, because one call may write several pages:
        // Grafiken(7) is one call but counts two pages for three charts.
        if (b.aufrufe.empty())
        {
            EXPECT_EQ(BerichtSeitenZaehlen(einzeln), 0) << t.titel;
        }
        else
        {
            EXPECT_GT(BerichtSeitenZaehlen(einzeln), 0) << t.titel;
        }
    }
}

TEST(BerichtLauf, CountingRulesOfTheTitles)
{
    // The rules as they stand for a title whose page is written.
    const BerichtTitel steuer{"x", BerichtZaehlung::JeSteuerjahr, "x", nullptr};
    const BerichtTitel tabellen{"x", BerichtZaehlung::Tabellen, "x", nullptr};
    // The unary plus turns the captureless lambda into a plain function pointer, which both titles
    // below share. The two titles above have nullptr in that place and are still counted from the
    // data alone.
    auto eins = +[](int) { return 1; };
    const BerichtTitel prognose{"x", BerichtZaehlung::Prognose, "x", eins};
    const BerichtTitel grafiken{"x", BerichtZaehlung::Grafiken, "x", eins};
    struct Fall
    {
        const BerichtTitel* titel;
        BerichtDaten daten;
        int seiten;
        const char* warum;
    };
    BerichtDaten d;
    // Takes the record by value, changes the copy and returns it. The shared d keeps its defaults,
    // and each case shows only the fields that matter to it.
    auto mit = [](BerichtDaten x, auto f) {
        f(x);
        return x;
    };
    // The edges of each rule: 2024 to 2026 is three pages, but 2026 to 2024 would give -1 by plain
    // subtraction and must be 0. A table without columns still counts, so {{"a"}, {}} is two.
    const Fall faelle[] = {
        {&steuer, mit(d, [](BerichtDaten& x) { x.steuerVon = 2024, x.steuerBis = 2026; }), 3, "both years included"},
        {&steuer, mit(d, [](BerichtDaten& x) { x.steuerVon = 2026, x.steuerBis = 2024; }), 0, "a reversed range"},
        {&tabellen, mit(d, [](BerichtDaten& x) { x.tabellen = {{"a"}, {}}; }), 2, "no overall table"},
        {&tabellen, mit(d, [](BerichtDaten& x) { x.gesamttabelle = true; }), 1, "the overall table alone"},
        {&prognose, mit(d, [](BerichtDaten& x) { x.prognoseJahre = 15; }), 2, "ten years to a page, rounded up"},
        {&prognose, mit(d, [](BerichtDaten& x) { x.prognoseJahre = 20; }), 2, "exactly two pages"},
        {&prognose, mit(d, [](BerichtDaten& x) { x.prognoseJahre = -3; }), 0, "a range before the purchase"},
        {&grafiken, mit(d, [](BerichtDaten& x) { x.grafiken = 3; }), 2, "two charts to a page"},
        {&grafiken, mit(d, [](BerichtDaten& x) { x.grafiken = 0; }), 0, "no chart flagged"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(BerichtSeitenVon(*f.titel, f.daten), f.seiten) << f.warum;
}

TEST(BerichtLauf, PdfPagesCountNothingBetweenTheHtmlPages)
{
    BerichtDaten d;
    d.seiten = {"Anlage V", "Kaufvertragsdaten", "Tilgungspläne", "Kurzbetrachtung", "Prognoseberechnung"};
    d.prognoseJahre = 15;
    CAufzeichnung a;
    BerichtSeitenSchreiben(d, 1, a);
    EXPECT_EQ(a.aufrufe, (std::vector<std::string>{"Kurzbetrachtung(1)", "Prognoseberechnung(1)"}));
    // One page for Kurzbetrachtung and two for a forecast of 15 years; the other three titles add
    // nothing to the total, just as they add no call above.
    EXPECT_EQ(BerichtSeitenZaehlen(d), 3);
    // Such a title is absent from the table altogether, so a caller of the lookup has to expect a
    // null pointer.
    EXPECT_EQ(FindeBerichtTitel("Anlage V"), nullptr);
}

TEST(BerichtLauf, EveryHtmlTitleHasItsPageFunction)
{
    for (const BerichtTitel& t : BerichtTitelTabelle())
        EXPECT_TRUE(t.vorhanden()) << t.titel;
    // The last but one and the third pair matter most: there the printed title and the function
    // name differ, so neither can be derived from the other.
    const std::vector<std::pair<const char*, const char*>> namen = {
        {"Berechnungsgrundlagen", "Berechnungsgrundlagen"},
        {"Kurzbetrachtung", "Kurzbetrachtung"},
        {"Sparkonto Depotwertentwicklung", "Investmentfondsverlauf"},
        {"Vermögenszuwachsbetrachtung", "Ergebnis"},
        {"Prognoseberechnung", "Prognoseberechnung"}};
    for (const auto& [titel, funktion] : namen)
    {
        const BerichtTitel* t = FindeBerichtTitel(titel);
        // Has to be an ASSERT, as the next line dereferences the pointer.
        ASSERT_NE(t, nullptr) << titel;
        EXPECT_STREQ(t->funktion, funktion);
    }
}
