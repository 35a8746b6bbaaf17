// The report functions of the HTML proposal on their handles.
#include "BeispielImmobilie.h"
#include "HtmlCapture.h"
#include "PropertyFixture.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ReportPages.h"
#include "immoass/property/ReportProperty.h"
#include "platform/afxbase/CodePage.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

namespace
{
// Each name is the anchor its page writes as <a name="...">, and the tests search for it; the
// function may be spelled differently, as Bemessungsgrundlage is beside "Bemessungsgrundlagen". An
// entry added here also changes the page count of four in the first test.
const std::vector<std::pair<const char*, std::function<int(int)>>> kSeiten = {
    {"Deckblatt", Deckblatt},
    {"KostenUndDarlehensbedarf", KostenUndDarlehensbedarf},
    {"Hinweise", Hinweise},
    {"Bemessungsgrundlagen", Bemessungsgrundlage},
};
} // namespace

TEST(ReportPages, UnknownHandlesAndAMissingFileWriteNothing)
{
    // One live handle and one that was valid and then released. Together with 0 and a number that
    // was not handed out, they cover the ways a handle can name no record.
    const int handle = CreateProperty();
    proptest::clearInputs(*ReportProperty(handle));
    const int freigegeben = CreateProperty();
    DeleteProperty(freigegeben);
    for (const auto& [name, seite] : kSeiten)
    {
        // No report file open: nothing is written, wherever standard output goes.
        EXPECT_EQ(seite(handle), 0) << name;
        // The refused handles are tried again with a report open, so that an empty text proves the
        // handle was refused and not merely that no file was there to write to.
        std::string text = htmltest::aufzeichnen([&] {
            EXPECT_EQ(seite(0), 0) << name;
            EXPECT_EQ(seite(freigegeben), 0) << name;
            EXPECT_EQ(seite(987654), 0) << name;
        });
        EXPECT_EQ(text, "") << name;
        text = htmltest::aufzeichnen([&] { EXPECT_EQ(seite(handle), 1) << name; });
        EXPECT_NE(text.find(std::string("<a name=\"") + name + "\">"), std::string::npos) << name;
    }
    // One successful call for each of the four entries makes 4. The calls without an open report
    // used the same live handle and must not count; otherwise the value would be 8.
    EXPECT_EQ(ReportProperty(handle)->AktuelleSeite, 4);
    DeleteProperty(handle);
}

TEST(ReportPages, HostileDataAppearsEscapedAndWhole)
{
    const int handle = CreateProperty();
    CImmobilie& i = *ReportProperty(handle);
    proptest::clearInputs(i);
    proptest::sampleObject(i);
    // The percent sequences check that the text is not taken as a printf format, which would
    // swallow %s and %n. The tag and the ampersand check the HTML escaping in the same value.
    i.Bezeichnung = "<b>&%s%n";
    i.Vermittler = "100% <Vermittler>";
    CErwerber* e = proptest::addBuyer(i, 100);
    e->Person.Name = "O'Neil <x>";
    CTexte hinweis;
    hinweis.Text = "<script>alert(1)</script>";
    i.Hinweistexte.push_back(hinweis);
    // All pages go into one captured text, because the altered fields appear on different pages.
    // The capture is converted from Windows-1252 to UTF-8 before it is searched.
    const std::string text = Cp1252ToUtf8(htmltest::aufzeichnen([&] {
        for (const auto& [name, seite] : kSeiten)
            seite(handle);
    }));
    EXPECT_NE(text.find("&lt;b&gt;&amp;%s%n"), std::string::npos);
    EXPECT_NE(text.find("O&#39;Neil &lt;x&gt;"), std::string::npos);
    EXPECT_NE(text.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(text.find("100% &lt;Vermittler&gt;"), std::string::npos);
    // Finding the escaped form shows only that one place escapes the value. These two searches
    // make sure that no other place writes it raw.
    EXPECT_EQ(text.find("<script>alert"), std::string::npos);
    EXPECT_EQ(text.find("<x>"), std::string::npos);
    DeleteProperty(handle);
}

TEST(ReportPages, TheSamplePropertyAsAWholeProposal)
{
    const int handle = CreateProperty();
    CImmobilie& i = *ReportProperty(handle);
    proptest::clearInputs(i);
    proptest::beispielImmobilie(i);
    i.Finanzierungsvorschlag = "Finanzierungsvorschlag Lindenstraße";
    i.Bezeichnung = "Lindenstraße 4";
    i.Einheit = "Wohnung 3";
    i.Vermittler = "Jörg Berater";
    proptest::erwerberBenennen(i);
    // The driver counts the pages it is about to write: cover, costs, bases, three tax years,
    // the overall table, two layout tables and the hints.
    i.AktuelleSeite = 0;
    i.AnzahlSeiten = 10;
    const std::vector<std::vector<const char*>> layouts = {
        {"Mieteinnahmen", "Zinsen", "Tilgung", "Aufwand p.a.", "Aufwand p.m."},
        {"Objektwert", "Restschuld", "Steuerersparnis", "Gewinn / Verlust"}};
    // Everything is captured in one go, since page numbers, forced breaks and the navigation list
    // depend on which pages of the same record came before.
    std::string text = htmltest::aufzeichnen([&] {
        EXPECT_EQ(Deckblatt(handle), 1);
        EXPECT_EQ(KostenUndDarlehensbedarf(handle), 1);
        EXPECT_EQ(Bemessungsgrundlage(handle), 1);
        for (int jahr = 2025; jahr <= 2027; ++jahr)
            EXPECT_EQ(SteuerlicheBetrachtung(handle, jahr), 1);
        EXPECT_EQ(GesamtTabelle(handle), 1);
        for (const auto& spalten : layouts)
        {
            // Columns stay with the record from one table to the next. Without this call the
            // second table would get 5 + 4 = 9 columns instead of its own four.
            EXPECT_EQ(DeleteAllTableColumns(handle), 1);
            for (const char* titel : spalten)
                EXPECT_EQ(AddTableColumn(handle, titel), 1);
            EXPECT_EQ(Tabellen(handle), 1);
        }
        EXPECT_EQ(Hinweise(handle), 1);
    });
    EXPECT_EQ(i.AktuelleSeite, i.AnzahlSeiten);
    // Only the first page starts without a forced break.
    const std::string umbruch = "<h1 class=umbruch style=\"page-break-before:always\">";
    // Both searches must stop at the same place: the first heading of this class is the one
    // without a style. If a forced break came first, the shorter pattern would match earlier than
    // the full one.
    EXPECT_EQ(text.find("<h1 class=umbruch>"), text.find("<h1 class=umbruch"));
    size_t umbrueche = 0;
    for (size_t p = text.find(umbruch); p != std::string::npos; p = text.find(umbruch, p + 1))
        ++umbrueche;
    // Ten pages less the first leave nine forced breaks. This also rules out a text without any
    // heading, for which both searches above would agree on npos.
    EXPECT_EQ(umbrueche, 9u);
    const std::vector<std::string> anker = {"Deckblatt", "KostenUndDarlehensbedarf", "Bemessungsgrundlagen",
                                            "SteuerlicheBetrachtung", "SteuerlicheBetrachtung",
                                            "SteuerlicheBetrachtung", "Tabellen", "Tabellen", "Tabellen",
                                            "Hinweise"};
    // The list follows the order of the calls and keeps repeats. GesamtTabelle enters itself as
    // "Tabellen" too, so that name appears three times: once for the overall table and once for
    // each layout.
    EXPECT_EQ(*i.NavigationList(), anker);
    // The cover counts as page 1 but does not print its number, so the first number to be seen is
    // 2.
    EXPECT_EQ(text.find("Seite 1 von 10"), std::string::npos);
    EXPECT_NE(text.find("Seite 2 von 10"), std::string::npos);
    EXPECT_NE(text.find("Seite 10 von 10"), std::string::npos);
    // The hints page carries today's date.
    text = std::regex_replace(text, std::regex("\\d\\d\\.\\d\\d\\.\\d{4}<br>\n<p align=right"), "@HEUTE@<br>\n<p align=right");
    // This must come after the date has been replaced by the marker; with the day's date in it the
    // text would differ from one day to the next.
    htmltest::golden("beispiel.html", text);
    DeleteProperty(handle);
}

TEST(ReportPages, AnEmptyPropertyWritesEveryPageWithoutBrokenNumbers)
{
    struct Fall
    {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; they work
        // only on the record handed to them.
        void (*vorbereiten)(CImmobilie&);
    };
    const Fall faelle[] = {
        {"nothing at all", [](CImmobilie& i) { i.Wohnflaeche = 0; }},
        {"a price but no loans and no buyers", [](CImmobilie& i) { proptest::sampleObject(i); }},
        {"all equity",
         [](CImmobilie& i) {
             proptest::sampleObject(i);
             // The object has to be filled first, because the equity is set to the total cost
             // computed from it. That leaves nothing to be financed by loans.
             i.SetEigenkapital(i.Gesamtaufwand(), 0, 0);
         }},
        {"a December purchase with a zero area",
         [](CImmobilie& i) {
             proptest::sampleObject(i);
             // With a purchase on 20 December only the last days of the first year remain, so that
             // year's share is very small but not zero.
             proptest::setDates(i, "20.12.2024");
             i.Wohnflaeche = 0;
         }},
    };
    for (const Fall& f : faelle)
    {
        const int handle = CreateProperty();
        CImmobilie& i = *ReportProperty(handle);
        proptest::clearInputs(i);
        f.vorbereiten(i);
        // The range is read after the case has prepared the record, since the purchase date may
        // have changed there. The December case gives 2024 to 2026.
        i.TabellenVon = i.Kauf.year;
        i.TabellenBis = i.Kauf.year + 2;
        // Every column on offer is added by its title, so Tabellen has to work out each of them
        // for the incomplete data as well.
        for (const CITabellenSpalte& s : i.ITabellenSpalten)
            AddTableColumn(handle, s.Titel.c_str());
        const std::string text = htmltest::aufzeichnen([&] {
            for (const auto& [name, seite] : kSeiten)
                EXPECT_EQ(seite(handle), 1) << f.name << " " << name;
            EXPECT_EQ(SteuerlicheBetrachtung(handle, i.Kauf.year), 1);
            EXPECT_EQ(GesamtTabelle(handle), 1);
            EXPECT_EQ(Tabellen(handle), 1);
        });
        EXPECT_FALSE(htmltest::keineZahl(text)) << f.name;
        // An empty text would pass the check for broken numbers too; the anchor proves that pages
        // were really written.
        EXPECT_NE(text.find("<a name=\"Hinweise\">"), std::string::npos) << f.name;
        DeleteProperty(handle);
    }
}
