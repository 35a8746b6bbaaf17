// The frame of the HTML proposal pages: document head, rows, footer, and the writer under them.
#include "HtmlCapture.h"
#include "PropertyFixture.h"
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilieHtml.h"
#include "platform/afxbase/CodePage.h"

#include <gtest/gtest.h>

using htmltest::aufzeichnen;
using htmltest::golden;

namespace
{
// Fills the texts that the heading shows, with one buyer whose name holds a letter outside ASCII,
// so that the encoding of the output is exercised too.
CImmobilie kopfRecord()
{
    CImmobilie i = proptest::letFlat();
    i.Finanzierungsvorschlag = "Vorschlag 7";
    i.Bezeichnung = "Parkhaus";
    i.Einheit = "WE 3";
    i.Zusatztext = "3. OG links";
    i.Wohnflaeche = 72.5;
    CErwerber* e = proptest::addBuyer(i, 100);
    e->Person.Anrede = "Frau";
    e->Person.Vorname = "Jana";
    e->Person.Name = "Groß";
    return i;
}
} // namespace

TEST(ImmobilieHtml, HeadOverPrintHeadingPartnerFirstPageAndRule)
{
    // Five switches with two values each give 32 heads, collected in one text for one golden file.
    // The HTML comment in front of each head names its combination, so a difference can be traced
    // to the switches.
    std::string alle;
    for (int print = 0; print <= 1; ++print)
        for (int head = 0; head <= 1; ++head)
            for (int zqd = 0; zqd <= 1; ++zqd)
                for (int erste = 0; erste <= 1; ++erste)
                    for (int linie = 0; linie <= 1; ++linie)
                    {
                        // HTMLKopf resets ErsteSeite and may empty the navigation list, so each
                        // combination needs a new record.
                        CImmobilie i = kopfRecord();
                        i.ZQDVariante = zqd;
                        i.ErsteSeite = static_cast<unsigned char>(erste);
                        i.noLine = linie;
                        // One anchor is put in beforehand, which makes it visible whether the list
                        // was emptied or kept.
                        i.Navigationsanker = {"Deckblatt"};
                        alle += Format("<!-- print %d head %d zqd %d erste %d noLine %d -->\n", print, head, zqd,
                                       erste, linie);
                        alle += aufzeichnen([&] { i.HTMLKopf(print, head); });
                        EXPECT_EQ(i.ErsteSeite, 0);
                        // The first page of an output starts a new navigation list.
                        EXPECT_EQ(i.Navigationsanker.size(), erste ? 0u : 1u);
                    }
    golden("htmlkopf.html", alle);
}

TEST(ImmobilieHtml, HeadingBlockRowsFollowTheAreasAndParking)
{
    struct Fall
    {
        double wohnflaeche, selbst, grund;
        int garagen;
        const char* erwartet;
        const char* fehlt;
    };
    // A living area of 0 still gets its row with 0,00, whereas the rows for plot area and parking
    // and the self-used part appear only with a value above 0.
    const Fall faelle[] = {
        {72.5, 0, 0, 0, "72,50 m&sup2;\n", "Grundfläche"},
        {0, 0, 0, 0, "<b>Wohnfläche: </b>\n\t\t</td>\n\t\t<td width=420 valign=\"top\">\n\t\t\t0,00 m&sup2;\n",
         "Garagen"},
        {80, 20, 0, 0, "80,00 m&sup2;, davon 20,00 m&sup2; selbstgenutzt", "Grundfläche"},
        {80, 0, 312.4, 0, "\t\t\t312,40 m&sup2;\n", "selbstgenutzt"},
        {80, 0, 0, 2, "Garagen / Stellpl", "Grundfläche"},
    };
    for (const Fall& f : faelle)
    {
        CImmobilie i = kopfRecord();
        i.Wohnflaeche = f.wohnflaeche;
        i.FlaecheSelbstgenutzt = f.selbst;
        i.Grundflaeche = f.grund;
        i.AnzahlGarage = f.garagen;
        // The recorded bytes are in code page 1252, while the literals here are UTF-8. Without the
        // conversion a text with an umlaut would not be found, and a check for its absence would
        // pass for the wrong reason.
        const std::string text = Cp1252ToUtf8(aufzeichnen([&] { i.HTMLKopf(0, 1); }));
        EXPECT_NE(text.find(f.erwartet), std::string::npos) << f.erwartet;
        EXPECT_EQ(text.find(f.fehlt), std::string::npos) << f.fehlt;
    }
}

TEST(ImmobilieHtml, AnEmptyTitleBecomesTheDefaultAndStays)
{
    CImmobilie i = kopfRecord();
    i.Finanzierungsvorschlag = "";
    const std::string text = aufzeichnen([&] { i.HTMLKopf(0, 1); });
    EXPECT_NE(text.find("<h1><u>Finanzierungsvorschlag</u></h1>"), std::string::npos);
    // The default is written back into the record, so HTMLKopf changes the data and does not
    // merely print a substitute.
    EXPECT_EQ(i.Finanzierungsvorschlag, "Finanzierungsvorschlag");
}

TEST(ImmobilieHtml, RowsOfEveryLayoutAndTheRule)
{
    std::string text = aufzeichnen([] {
        // "nie" marks the arguments that a layout must leave out: layout 1 writes the first one,
        // layout 2 the first two. Layout 4 is unknown and writes nothing. The percent sign in the
        // second row must come out as plain text.
        table_row("<h1>Titel</h1>", "nie", "nie", 1);
        table_row("<b>Objekt: </b>", "Haus 100% fertig", "nie", 2);
        table_row("Kaufpreis", "123.457,--", "EUR", 3);
        table_row("vier", "fünf", "sechs", 4);
        table_row("null", "", "", 0);
    });
    golden("table_row.html", text);
    EXPECT_EQ(text.find("nie"), std::string::npos);
    EXPECT_EQ(text.find("vier"), std::string::npos);
    // A long row is still written whole.
    const std::string lang(100000, 'x');
    // The closing tags are part of the searched text, so the row must be complete to its very end
    // and not cut off somewhere in the middle.
    EXPECT_NE(aufzeichnen([&] { table_row(lang, "", "", 1); }).find(lang + "\n\t\t</td>\n\t</tr>\n"),
              std::string::npos);
    golden("line_row.html", aufzeichnen([] { line_row(7); }));
}

TEST(ImmobilieHtml, FooterWithAndWithoutPageNumber)
{
    CImmobilie mit, ohne;
    mit.AktuelleSeite = ohne.AktuelleSeite = 2;
    mit.AnzahlSeiten = ohne.AnzahlSeiten = 5;
    // Only this record switches the page number off; the other keeps the default of
    // SeitenzahlDrucken.
    ohne.SeitenzahlDrucken = 0;
    const std::string text = aufzeichnen([&] {
        // A null record is allowed and gives a footer without a page number.
        printed_by_korvane(nullptr);
        printed_by_korvane(&ohne);
        printed_by_korvane(&mit);
    });
    golden("printed_by_korvane.html", text);
    EXPECT_NE(text.find("Seite 2 von 5"), std::string::npos);
    // The first and the last hit are the same place, so the page number occurs exactly once in the
    // three footers.
    EXPECT_EQ(text.find("Seite 2 von 5"), text.rfind("Seite 2 von 5"));
}

TEST(ImmobilieHtml, TheWriterWritesCodePage1252AndReferencesAndNothingWithoutAFile)
{
    struct Fall
    {
        const char* text;
        const char* bytes;
    };
    // Characters of code page 1252 become one byte, such as the euro sign as 0x80. Others become
    // decimal references: Ł is U+0141, hence &#321;. A byte that is not valid UTF-8 becomes a
    // question mark. Some literals are split because a hex escape takes in all hex digits that
    // follow, and "\xDFe" would be read as one number.
    const Fall faelle[] = {
        {"Größe 5 m²", "Gr\xF6\xDF"
                       "e 5 m\xB2"},
        {"10 € – fertig", "10 \x80 \x96 fertig"},
        {"Łódź ☃", "&#321;\xF3"
                   "d&#378; &#9731;"},
        {"100% %s %n", "100% %s %n"},
        {"kaputt \xC3 und \xFF ganz", "kaputt ? und ? ganz"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(aufzeichnen([&] { immohtml::schreibe(f.text); }), f.bytes);
    // The recording has ended, so no report file is open and a write must fail with false.
    EXPECT_FALSE(ReportFileOpen());
    EXPECT_FALSE(ReportWrite("ins Leere"));
}

TEST(ImmobilieHtml, DataTextsAreEscapedInTheHeading)
{
    CImmobilie i = kopfRecord();
    // The data holds markup and format specifiers at once. The markup must be escaped, and %s%n
    // must appear as typed, which would not happen if the text were used as a format string.
    i.Bezeichnung = "<b>&%s%n";
    i.Finanzierungsvorschlag = "100% <i>";
    i.GetErwerber(0)->Person.Name = "O'Neil <x>";
    const std::string text = aufzeichnen([&] { i.HTMLKopf(0, 1); });
    EXPECT_NE(text.find("&lt;b&gt;&amp;%s%n, WE 3"), std::string::npos);
    EXPECT_NE(text.find("<h1><u>100% &lt;i&gt;</u></h1>"), std::string::npos);
    EXPECT_NE(text.find("O&#39;Neil &lt;x&gt;"), std::string::npos) << text;
}

TEST(ImmobilieHtml, BuyersBehindAFreedSlotAreListed)
{
    CImmobilie i = kopfRecord();
    // The second buyer is completed before the first one is deleted, so the list then has a gap in
    // front of its remaining entry. The functions below must step over the gap and not stop at it.
    CErwerber* zweiter = proptest::addBuyer(i, 100);
    zweiter->Person.Anrede = "Herr";
    zweiter->Person.Name = "O'Neil <x>";
    zweiter->Adresse.Ort = "Köln & Bonn";
    i.delErwerber(i.GetErwerber(0));
    // Argument 0 gives the name on one line, argument 1 adds the address with <BR> between the
    // parts. The Html form escapes the data but not the <BR> tags, and the plain form leaves the
    // data as it is. The empty first name leaves no double space.
    EXPECT_EQ(i.listErwerber(0), "Herr O'Neil <x>");
    EXPECT_EQ(i.listErwerberHtml(0), "Herr O&#39;Neil &lt;x&gt;");
    EXPECT_EQ(i.listErwerberHtml(1), "Herr<BR>O&#39;Neil &lt;x&gt;<BR>Köln &amp; Bonn<BR>");
    EXPECT_EQ(i.listErwerber(1), "Herr<BR>O'Neil <x><BR>Köln & Bonn<BR>");
}
