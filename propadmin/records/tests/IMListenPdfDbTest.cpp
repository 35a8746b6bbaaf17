// The unit list's landscape reports read back from the written PDF: the yearly notice lists,
// the rent list, the price list and the reservation list. Page size with pdfinfo, words at
// their columns with pdftotext -bbox, the grey line bands and rules with pdftoppm.

#include "core/Global.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "propadmin/records/IMMeldungslisten.h"
#include "propadmin/records/IMMietenliste.h"
#include "propadmin/records/IMPreisliste.h"
#include "propadmin/records/IMReservierungsliste.h"
#include "propadmin/records/tests/PropadminFixture.h"
#include "testsupport/LockedStatementKiller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using kvtest::FindWord;
using kvtest::PdfWord;
using kvtest::PdfWords;

namespace
{
// The lowest point of a word lies this far below its base line, for 10 and 8 point text.
constexpr double kUnterlaenge10 = 2.2, kUnterlaenge8 = 1.8;

// Both callers search this text for a label, so output without that label reads as a wrong page
// size or as zero pages. The single quotes keep a file name with blanks together as one argument.
std::string info(const std::string& file)
{
    return kvtest::runCommand("pdfinfo '" + file + "' 2>/dev/null");
}

// Compares the label, its padding and both numbers as one string, so the layout of pdfinfo's line
// is part of the check. A portrait page, 555 x 812, gives false.
bool seitengroesse(const std::string& file)
{
    return info(file).find("Page size:       812 x 555 pts") != std::string::npos;
}

// Zero stands for "no page count found", which fails the comparisons with an expected count
// instead of stopping the test here.
int seiten(const std::string& file)
{
    const std::string text = info(file);
    const size_t pos = text.find("Pages:");
    // The 6 skips the letters of "Pages:". atoi then passes over the padding blanks and stops
    // behind the digits.
    return pos == std::string::npos ? 0 : std::atoi(text.c_str() + pos + 6);
}

// The words whose base line lies at y (within 2 points), left to right.
std::vector<PdfWord> aufZeile(const std::vector<PdfWord>& words, double y, double unterlaenge)
{
    std::vector<PdfWord> auf;
    // Adding the descent to the lowest point gives the base line: a 10 point word with yMin 472.8
    // counts as standing at 475. The window of 2 points on either side keeps even two-line titles
    // apart, whose lines lie only 4 points from each other.
    for (const PdfWord& w : words)
        if (std::abs(w.yMin + unterlaenge - y) < 2)
            auf.push_back(w);
    // The tests compare whole lines as lists of words, so the result must not depend on the order
    // in which the words were read from the PDF.
    std::sort(auf.begin(), auf.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    return auf;
}

// The result points into words, so the vector must outlive it; callers keep the page's words in a
// local variable for that reason. With the same text twice on a line the first in reading order is
// returned, wherever it stands. Null means that no such word stands on the line.
const PdfWord* wortAuf(const std::vector<PdfWord>& words, const std::string& text, double y,
                       double unterlaenge)
{
    for (const PdfWord& w : words)
        if (w.text == text && std::abs(w.yMin + unterlaenge - y) < 2)
            return &w;
    return nullptr;
}

// How a word stands at its column: begins at, is centred on, or ends at x.
enum Lage
{
    kBeginnt,
    kMitte,
    kEndet
};

// The two outer cases take an edge of the word's box. The centre is the mean of both edges, so a
// word from 20 to 40 is centred on 30.
double punkt(const PdfWord& w, Lage lage)
{
    return lage == kBeginnt ? w.xMin : lage == kEndet ? w.xMax : (w.xMin + w.xMax) / 2;
}

// An expected word with its column position in points. Right-aligned numbers are given by their
// right edge, because their left edge moves with the number of digits.
struct Spalte
{
    std::string text;
    double x;
    Lage lage;
};

// Checks each expected word on the line at y at its column.
void spaltenPruefen(const std::vector<PdfWord>& words, double y, double unterlaenge,
                    const std::vector<Spalte>& spalten)
{
    // The line is given by its base line, and the descent must match the type size of the text, or
    // the search looks in the wrong place.
    for (const Spalte& s : spalten)
    {
        const PdfWord* w = wortAuf(words, s.text, y, unterlaenge);
        // The assertion leaves only this helper. After a missing word the remaining columns go
        // unchecked, while the calling test runs on.
        ASSERT_NE(w, nullptr) << "\"" << s.text << "\" on the line at " << y;
        EXPECT_NEAR(punkt(*w, s.lage), s.x, 1.5) << "\"" << s.text << "\" at " << y;
    }
}

// The tolerance of 6 leaves the band colour clearly apart from white, which differs by at least 33
// in each component.
bool grau(const kvtest::Rgb& c)
{
    return kvtest::Near(c, 220, 219, 222, 6);
}

bool weiss(const kvtest::Rgb& c)
{
    return kvtest::Near(c, 255, 255, 255, 3);
}

// Tests a relation instead of one fixed colour, since a thin rule can mix with its background when
// the page is turned into pixels. The grey band fails it with 222 - 220 = 2, white with a
// difference of 0.
bool dunkelBlau(const kvtest::Rgb& c)
{
    return c.b - c.r > 50 && c.r < 170;
}

// Fixture for the reports of this suite. It lays down buildings, addresses and persons under fixed
// numbers, so that the tests can write those numbers straight into their rows, and it wraps the
// writing of a document so that a test gets back the file to read.
class IMListenPdfDbTest : public PropadminDbTest
{
  protected:
    void SetUp() override
    {
        PropadminDbTest::SetUp();
        // A skip or a fatal failure in the base set-up ends only that function. Without this check
        // the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CGlobal().Exists(1), 1);
        // Building 1 has bank 40 and building 2 has none, which gives the notice lists one line
        // with a bank and one without.
        exec("INSERT INTO imobjekte (ID, Objekt, Strasse, Plz, Ort, IDABank) VALUES "
             "(1, 'Haus A', 'Parkweg  1', '10115', 'Berlin', 40), (2, 'Haus B', 'Ring 2', '20095', "
             "'Hamburg', 0)");
        // The search term and the company name differ for 40 and 42. The roles are fixed by the
        // tests: 40 is a bank, 41 a buyer, 42 a tenant, 44 a sales partner, and 43, 45 and 46 are
        // prospects.
        exec("INSERT INTO adressen (ID, Suchbegriff, FirmenName) VALUES (40, 'Sparkasse', 'Sparkasse "
             "Berlin'), "
             "(41, 'Käufer KG', 'Käufer KG'), (42, 'Mieterin', 'Mieterin Meier'), (43, 'Anna Interessent', "
             "'Anna Interessent'), (44, 'Vertrieb Plus', 'Vertrieb Plus'), (45, 'Bernd Zweiter', "
             "'Bernd Zweiter'), (46, 'Alt Interessent', 'Alt Interessent')");
        // Both persons belong to address 44. The second has a surname too wide for the sales
        // manager's column, which the test of cut names needs.
        exec("INSERT INTO personen (ID, IDAdr, Vorname, Name) VALUES (30, 44, 'Vera', 'Vogel'), "
             "(31, 44, 'Max', 'Maximilian-Alexander-Mustermann')");
    }

    // Works for each document class that offers MakePdfFile and GetFileName. The result is checked
    // with EXPECT because ASSERT cannot be used in a function that returns a value; after a
    // failure the name is still returned and the test goes on.
    template <typename Doc> std::string schreiben(Doc& doc, const char* name)
    {
        EXPECT_TRUE(doc.MakePdfFile(name, false));
        return doc.GetFileName();
    }
    std::string verkaufsliste(const std::string& jahr)
    {
        CIMVerkaufsmeldungsliste liste;
        // The year has to be set before the document is written, since it selects the lines and
        // stands in the heading.
        liste.m_strJahr = jahr;
        return schreiben(liste, "Verkaufsmeldungsliste");
    }
    std::string ankaufsliste(const std::string& jahr)
    {
        CIMAnkaufsmeldungsliste liste;
        liste.m_strJahr = jahr;
        return schreiben(liste, "Ankaufsmeldungsliste");
    }
    // A unit sold (and bought) in 2009, numbered n.
    int verkauft(int n, const std::string& name = "", int objekt = 1)
    {
        // With n = 2 the row reads 1, 'WE 2', 2, 1, 2, 2, 20090315, 20090110, 100000. The first of
        // each pair of numbers follows n, so the order of the lines can be steered, and both dates
        // fall in 2009.
        return einheit("IDIMObjekt, Einheit, VKN1, VKN2, EKN1, EKN2, PVDatum, PADatum, VkObjekt",
                       num(objekt) + ", '" + (name.empty() ? "WE " + num(n) : name) + "', " + num(n) +
                           ", 1, " + num(n) + ", 2, 20090315, 20090110, 100000");
    }
};
} // namespace

// --- yearly notice lists ---------------------------------------------------------------------

TEST_F(IMListenPdfDbTest, NoticeListOfAYearWithoutNoticesHasHeadAndClosingRule)
{
    // This unit was sold and bought in 2009. An empty list for 1999 therefore shows that the year
    // selects the lines, not that the table held nothing.
    verkauft(1);
    struct Case
    {
        const char* name;
        bool verkauf;
        const char* titel;
        const char* ersteSpalte;
    };
    for (const Case& c : {Case{"sale", true, "Verkaufsmeldungsliste", "V-Nummer"},
                          Case{"purchase", false, "Ankaufsmeldungsliste", "E-Nummer"}})
    {
        SCOPED_TRACE(c.name);
        const std::string file = c.verkauf ? verkaufsliste("1999") : ankaufsliste("1999");
        ASSERT_FALSE(file.empty());
        EXPECT_TRUE(seitengroesse(file)) << info(file);
        EXPECT_EQ(seiten(file), 1);
        const auto words = PdfWords(file);
        // The heading is 16 points high, and its descent is taken as 0.22 of the size, the same
        // share that gives 2.2 for 10 point text.
        const PdfWord* titel = wortAuf(words, c.titel, 520, 16 * 0.22);
        ASSERT_NE(titel, nullptr);
        EXPECT_NEAR(titel->xMin, 20, 1);
        EXPECT_NE(wortAuf(words, "1999", 520, 16 * 0.22), nullptr);
        const PdfWord* stand = FindWord(words, "Stand");
        ASSERT_NE(stand, nullptr);
        EXPECT_NEAR(stand->yMin + 8 * 0.22, 520, 1.5);
        // The stamp's last word is a date or time that the test does not know in advance, so the
        // right edge is measured as the largest xMax of the page.
        double rechts = 0;
        for (const PdfWord& w : words)
            rechts = std::max(rechts, w.xMax);
        EXPECT_NEAR(rechts, 797, 1) << "the stamp ends at the right edge";
        // The titles of the two price columns are checked at their right edge, because the amounts
        // below them are right-aligned; the other titles start where their values start.
        spaltenPruefen(words, 500, kUnterlaenge10,
                       {{c.ersteSpalte, 20, kBeginnt},
                        {"Standort", 90, kBeginnt},
                        {"Objekt", 190, kBeginnt},
                        {"Einheit", 320, kBeginnt},
                        {"Vertrieb", 360, kBeginnt},
                        {"Kunde", 420, kBeginnt},
                        {"Kauf", 480, kBeginnt},
                        {"Kaufpreis", 590, kEndet},
                        {"Verkauf", 600, kBeginnt},
                        {"Verkaufspr.", 715, kEndet},
                        {"Bank", 725, kBeginnt}});
        EXPECT_TRUE(aufZeile(words, 475, kUnterlaenge10).empty()) << "no line";
        // The rule under the titles at 495 and the closing rule one line above the first line.
        kvtest::PdfPicture bild(file);
        EXPECT_TRUE(dunkelBlau(bild.at(400, 495)));
        // Without lines the next base line is still 475, and the rule is drawn 10 points above it.
        // After a full page the same distance puts it at 65, below the last line at 75.
        EXPECT_TRUE(dunkelBlau(bild.at(400, 485)));
        // A first line would have a grey band here, so white shows that neither text nor shading
        // was printed.
        EXPECT_TRUE(weiss(bild.at(400, 475)));
    }
}

TEST_F(IMListenPdfDbTest, NoticeListLineShowsEachValueAtItsColumn)
{
    // VKN1 = 8 and VKN2 = 4 are printed side by side and followed by the year of the sale, which
    // gives V84/09. The purchase lies in 2008, so this unit appears only in the sale list of 2009.
    const int id = einheit("IDIMObjekt, Einheit, VKN1, VKN2, PVDatum, PADatum, VkObjekt, EkObjekt, "
                           "IDVertriebsleiter, IDErwerber1",
                           "1, 'WE 07', 8, 4, 20090315, 20080110, 200000, 120000, 30, 41");
    // The garage raises the sale price to 200.000 + 15.000 = 215.000, while the purchase price
    // stays at 120.000.
    garage(id, "TG", 0, 15000);
    // Sold in 2009, bought in 2009, without sales manager and buyer.
    einheit("IDIMObjekt, Einheit, VKN1, VKN2, EKN1, EKN2, PVDatum, PADatum",
            "2, 'WE 09', 9, 1, 3, 1, 0, 20090601");

    const auto verkauf = PdfWords(verkaufsliste("2009"));
    spaltenPruefen(verkauf, 475, kUnterlaenge10,
                   {{"V84/09", 20, kBeginnt},
                    {"Berlin", 90, kBeginnt},
                    {"Haus", 190, kBeginnt},
                    {"WE", 320, kBeginnt},
                    {"Vogel", 360, kBeginnt},
                    {"Käufer", 420, kBeginnt},
                    {"10.01.2008", 480, kBeginnt},
                    {"120.000,00", 590, kEndet},
                    {"15.03.2009", 600, kBeginnt},
                    {"215.000,00", 715, kEndet},
                    {"Sparkasse", 725, kBeginnt}});
    // The second unit has the sale number 9 but a sale date of 0, so the date decides about the
    // line and not the number.
    EXPECT_TRUE(aufZeile(verkauf, 455, kUnterlaenge10).empty()) << "one unit sold in 2009";

    // In the purchase list the unsold unit has no sale date, no manager, buyer or bank.
    const auto ankauf = PdfWords(ankaufsliste("2009"));
    // The whole line is compared, so a "0,00" for a price that was not set, or an empty date
    // printed as text, would show up as an extra word. EKN1 = 3 and EKN2 = 1 give E31/09.
    std::vector<std::string> zeile;
    for (const PdfWord& w : aufZeile(ankauf, 475, kUnterlaenge10))
        zeile.push_back(w.text);
    EXPECT_EQ(zeile, (std::vector<std::string>{"E31/09", "Hamburg", "Haus", "B", "WE", "09", "01.06.2009"}));
}

TEST_F(IMListenPdfDbTest, NoticeListOrdersByTheIntegerNumbersAndCutsLongNames)
{
    // Inserted in falling order, so that the order of insertion cannot pass for a sorted list.
    // Sorted as text, 10 would come before 2 and 9.
    verkauft(10);
    verkauft(9);
    verkauft(2);
    // Only this unit gets a sales manager, so below the title every word found in that column
    // belongs to the long name.
    exec("UPDATE imeinheiten SET IDVertriebsleiter=31 WHERE VKN1=9");
    const auto words = PdfWords(verkaufsliste("2009"));
    std::vector<std::string> reihenfolge;
    for (double y : {475, 455, 435})
    {
        const auto zeile = aufZeile(words, y, kUnterlaenge10);
        // The words of a line are number, town, "Haus", "A", "WE" and the figure, so the unit
        // stands at the indexes 4 and 5. A shorter line yields "-" and fails the comparison
        // instead of reading past the end.
        reihenfolge.push_back(zeile.size() < 6 ? "-" : zeile[4].text + " " + zeile[5].text);
    }
    // "WE 10" sorts after "WE 9" by number, not by text.
    EXPECT_EQ(reihenfolge, (std::vector<std::string>{"WE 2", "WE 9", "WE 10"}));
    // The long name stays inside its box of 55 points; the rest is dropped, not wrapped below.
    for (const PdfWord& w : words)
        if (w.xMin >= 359 && w.xMin < 420)
        {
            // The box starts at 360 and is 55 points wide, so it ends at 415; half a point is left
            // for rounding.
            EXPECT_LE(w.xMax, 415.5) << w.text;
            // "WE 9" is the second line, at 455. A wrapped remainder would lie a text line lower,
            // below the limit of 450.
            EXPECT_GT(w.yMin, 455 - 5) << w.text << " below its line";
        }
}

TEST_F(IMListenPdfDbTest, NoticeListBreaksBelow90AndShadesFromEachPagesFirstLine)
{
    // From 475 to 75 in steps of 20 there are 21 lines, so sixty units fill two pages and put 18
    // lines on a third.
    for (int n = 1; n <= 60; ++n)
        verkauft(n);
    const std::string file = verkaufsliste("2009");
    // Lines at 475, 455, ... the line at 75 is the last of a page: 21 a page.
    EXPECT_EQ(seiten(file), 3);
    const auto seite1 = PdfWords(file, 1);
    EXPECT_NE(wortAuf(seite1, "21", 75, kUnterlaenge10), nullptr);
    const auto seite2 = PdfWords(file, 2);
    // The next page starts again at 475 below repeated titles, unlike the price list, whose blocks
    // run on without them.
    EXPECT_NE(wortAuf(seite2, "22", 475, kUnterlaenge10), nullptr);
    EXPECT_NE(wortAuf(seite2, "V-Nummer", 500, kUnterlaenge10), nullptr);
    for (int seite : {1, 2})
    {
        // The picture is probed at x = 17 because the text starts at 20, so a letter cannot be hit
        // instead of the band.
        kvtest::PdfPicture bild(file, seite);
        // The band of a line reaches from 4 below to 13 above its base line; left of the text.
        EXPECT_TRUE(grau(bild.at(17, 475 + 8))) << "first line of page " << seite;
        EXPECT_TRUE(weiss(bild.at(17, 455 + 8))) << "second line of page " << seite;
        EXPECT_TRUE(grau(bild.at(17, 435 + 8))) << "third line of page " << seite;
    }
    // Page 1 closes with the rule a line below its last line.
    EXPECT_TRUE(dunkelBlau(kvtest::PdfPicture(file, 1).at(400, 65)));
}

TEST_F(IMListenPdfDbTest, NoticeListTakesOnlyAFourDigitYear)
{
    // This unit would appear if one of the strings below were shortened to 2009, or taken as part
    // of the query's condition.
    verkauft(1);
    for (const char* jahr : {"09", "2009 OR 1=1", "2009'", "20090"})
    {
        const std::string file = verkaufsliste(jahr);
        EXPECT_TRUE(aufZeile(PdfWords(file), 475, kUnterlaenge10).empty()) << jahr;
    }
    // An unusable year gives a list without lines and leaves nothing in boxes.
    EXPECT_TRUE(boxes.empty());
}

// --- rent list -------------------------------------------------------------------------------

namespace
{
// Written as year, month and day in one number, 1 June 2024, the same form as the dates in the
// inserted rows.
const long kStichtag = 20240601;

// Keeps the order of the words. Applied to the result of aufZeile it gives a line from left to
// right, ready to be compared as a whole.
std::vector<std::string> texte(const std::vector<PdfWord>& words)
{
    std::vector<std::string> t;
    for (const PdfWord& w : words)
        t.push_back(w.text);
    return t;
}
} // namespace

TEST_F(IMListenPdfDbTest, RentListShowsTheRowInForceAtTheKeyDateAndTheSums)
{
    // The two areas differ on purpose: 80 is the one printed and summed, 75,5 the one that the
    // rent per square metre is divided by.
    const int a1 =
        einheit("IDIMObjekt, Einheit, Wohnflaeche, WohnflaecheMV, NKVorauszahlung", "1, 'A1', 75.5, 80, 150");
    // Without WohnflaecheMV the line shows the living area of 50 instead.
    const int a2 = einheit("IDIMObjekt, Einheit, Wohnflaeche", "1, 'A2', 50");
    miete(a1, 0, 20240201, 0, 700);
    // Begins on the key date: in force.
    const int inKraft = miete(a1, 0, kStichtag, 0, 755, 42);
    // The remark belongs to the row that begins on the key date, so "Staffel" on the line confirms
    // which of the two rows was taken.
    exec("UPDATE immieten SET Text='Staffel' WHERE ID=" + num(inKraft));
    // Begins a day later: the unit has no row in force.
    miete(a2, 0, 20240602, 1, 500, 42);

    CIMMietenliste liste;
    liste.m_Stichtag = CDatum(kStichtag);
    for (int id : {a1, a2, a1})
        liste.AddEinheit(id);
    // Collects the buildings of the units in the list, so it has to follow the last AddEinheit and
    // come before the document is written.
    liste.SammleObjekte();
    const std::string file = schreiben(liste, "Mietenliste");
    EXPECT_TRUE(seitengroesse(file)) << info(file);
    const auto words = PdfWords(file);

    spaltenPruefen(words, 504, 14 * 0.22, {{"Objektübersicht", 15, kBeginnt}});
    EXPECT_NE(wortAuf(words, "01.06.2024", 504, 14 * 0.22), nullptr);
    // Two-line titles: the upper line 10 points above the lower.
    spaltenPruefen(
        words, 490, kUnterlaenge8,
        {{"WFL", 255, kEndet}, {"Netto-", 290, kEndet}, {"NK", 319, kEndet}, {"Brutto-", 450, kEndet}});
    spaltenPruefen(words, 480, kUnterlaenge8,
                   {{"WE-Nr.", 15, kBeginnt},
                    {"m²", 252, kEndet},
                    {"miete", 289, kEndet},
                    {"Vorausz.", 330, kEndet},
                    {"UST", 410, kEndet},
                    {"ab", 520, kEndet},
                    {"Mieter", 545, kBeginnt},
                    {"Status", 605, kBeginnt},
                    {"Bemerkung", 645, kBeginnt}});
    // The contract area under "WFL", the rent per m² on the living area: 755 / 75,5.
    spaltenPruefen(words, 460, kUnterlaenge8,
                   {{"A1", 30, kMitte},
                    {"Parkweg", 45, kBeginnt},
                    {"80,00", 255, kEndet},
                    {"755,00", 290, kEndet},
                    {"150,00", 330, kEndet},
                    {"10,00", 487, kEndet},
                    {"01.06.2024", 535, kEndet},
                    {"Mieterin", 545, kBeginnt},
                    {"Ist-Miete", 605, kBeginnt},
                    {"Staffel", 645, kBeginnt}});
    // No row in force: the empty row's values and its status.
    EXPECT_EQ(texte(aufZeile(words, 444, kUnterlaenge8)),
              (std::vector<std::string>{"A2", "Parkweg", "1", "50,00", "Ist-Miete"}));
    // The line after 444 would stand at 428. The sums stand at 424, which is outside the 2 point
    // window and cannot be mistaken for a third line.
    EXPECT_TRUE(aufZeile(words, 428, kUnterlaenge8).empty()) << "a unit added twice is listed once";
    // The sums below the closing rule, then twelve times the net rent.
    spaltenPruefen(words, 424, kUnterlaenge8,
                   {{"130,00", 255, kEndet}, {"755,00", 290, kEndet}, {"150,00", 330, kEndet}});
    // 755 times 12 is 9.060. The mark "p.a." starts 2 points to the right of the amount's edge,
    // outside the column.
    spaltenPruefen(words, 412, kUnterlaenge8, {{"9.060,00", 290, kEndet}, {"p.a.", 292, kBeginnt}});
    kvtest::PdfPicture bild(file);
    EXPECT_TRUE(grau(bild.at(17, 460 + 6)));
    EXPECT_TRUE(weiss(bild.at(17, 444 + 6)));
    // The closing rule lies 8 points below the last line, 444 - 8 = 436, and the sums follow 12
    // points below the rule.
    EXPECT_TRUE(dunkelBlau(bild.at(400, 436)));
}

TEST_F(IMListenPdfDbTest, RentListNamesTheFirstBuildingAndTitlesAllOfThem)
{
    struct Case
    {
        const char* objekt;
        const char* name;
    };
    // Asterisks are dropped from the name. Two blanks in a row are removed altogether, not
    // narrowed to one, so "Haus  A" becomes "HausA". An empty name stays empty and is not replaced
    // by that of the second building.
    for (const Case& c :
         {Case{"Haus A", "Haus A"}, Case{"*Haus* A*", "Haus A"}, Case{"Haus  A", "HausA"}, Case{"", ""}})
    {
        exec(std::string("UPDATE imobjekte SET Objekt='") + c.objekt + "' WHERE ID=1");
        CIMMietenliste liste;
        liste.AddEinheit(einheit("IDIMObjekt, Einheit", "1, 'A1'"));
        liste.AddEinheit(einheit("IDIMObjekt, Einheit", "2, 'B1'"));
        liste.SammleObjekte();
        EXPECT_EQ(liste.GetObjektName(), c.name) << c.objekt;
    }
    // A list without units has no first building, and its name must come back empty.
    CIMMietenliste leer;
    leer.SammleObjekte();
    EXPECT_EQ(leer.GetObjektName(), "");

    // The last case above left the name empty, and the title checked below needs it again.
    exec("UPDATE imobjekte SET Objekt='Haus A' WHERE ID=1");
    CIMMietenliste liste;
    // The elements of a braced list are evaluated from left to right, so the unit of building 2 is
    // the first one added.
    for (int id : {einheit("IDIMObjekt", "2"), einheit("IDIMObjekt", "1"), einheit("IDIMObjekt", "2")})
        liste.AddEinheit(id);
    liste.SammleObjekte();
    // Buildings are kept in the order in which they first appear, each once. This order also
    // decides which one GetObjektName uses.
    EXPECT_EQ(liste.m_Objekte, (std::vector<int>{2, 1}));
    // The names follow that order, while postcode and town are those of building 1, which is the
    // last in the list here.
    EXPECT_EQ(liste.GetTitel(), "Objektübersicht Haus B, Haus A, 10115 Berlin");
}

// --- price list ------------------------------------------------------------------------------
// A block head at 488, titles at 468, the first line at 448 and 16 points a line.

TEST_F(IMListenPdfDbTest, PriceListStampShowsTheKeyDateOnlyWhenItIsNotToday)
{
    const int id = einheit("IDIMObjekt, Einheit", "1, 'A1'");
    struct Case
    {
        long stichtag;
        bool mitStichtag;
    };
    // Three cases: today's date, a different date, and 0 for no date set. Only the second has
    // something to tell the reader beyond the stamp itself.
    for (const Case& c : {Case{tag(0), false}, Case{kStichtag, true}, Case{0, false}})
    {
        CIMPreisliste liste;
        liste.m_Stichtag = CDatum(c.stichtag);
        liste.AddEinheit(id);
        const std::string file = schreiben(liste, "Preisliste");
        EXPECT_TRUE(seitengroesse(file));
        const auto words = PdfWords(file);
        const PdfWord* stand = FindWord(words, "Stand");
        ASSERT_NE(stand, nullptr);
        // The base line is taken from the word "Stand" itself, so the check does not depend on
        // where in the page the stamp is placed.
        const auto zeile = texte(aufZeile(words, stand->yMin + kUnterlaenge8, kUnterlaenge8));
        const bool hatStichtag = std::find(zeile.begin(), zeile.end(), "Stichtag:") != zeile.end();
        EXPECT_EQ(hatStichtag, c.mitStichtag) << c.stichtag;
        if (c.mitStichtag)
        {
            // The words run from left to right, so the last one is the date that follows
            // "Stichtag:".
            EXPECT_EQ(zeile.back(), "01.06.2024");
        }
        EXPECT_NE(wortAuf(words, "Preisliste", 520, 14 * 0.22), nullptr);
    }
}

TEST_F(IMListenPdfDbTest, PriceListBlocksPerRunOfABuildingWithSumsAndYearlyRents)
{
    const int a1 = einheit("IDIMObjekt, Einheit, Gebauede, Stockwerk, Zimmer, Wohnflaeche, VkObjekt, "
                           "NKVorauszahlung, Wohngeld",
                           "1, 'A1', 'VH', '2. OG', '3 Zi.', 80, 100000, 120, 45");
    const int a2 = einheit("IDIMObjekt, Einheit, Stockwerk, Wohnflaeche", "1, 'A2', 'EG', 50");
    const int a3 = einheit("IDIMObjekt, Einheit, Wohnflaeche, VkObjekt", "1, 'A3', 40, 50000");
    const int b1 = einheit("IDIMObjekt, Einheit", "2, 'B1'");
    miete(a1, 0, 20240101, 0, 500);
    // A vacancy in force is not let.
    miete(a2, 0, 20240101, 3, 0);
    miete(a3, 0, 20240101, 0, 250);

    CIMPreisliste liste;
    liste.m_Stichtag = CDatum(kStichtag);
    // b1 splits the units of building 1 into two runs, which gives three blocks. The repeated a1
    // at the end must be dropped, or it would add a line to the last block.
    for (int id : {a1, b1, a2, a3, a1})
        liste.AddEinheit(id);
    const auto words = PdfWords(schreiben(liste, "Preisliste"));

    // Block of A1 alone: head, titles, the line, no sum line but its yearly rent.
    EXPECT_EQ(texte(aufZeile(words, 488, 12 * 0.22)),
              (std::vector<std::string>{"Parkweg", "1", "in", "10115", "Berlin"}));
    spaltenPruefen(words, 488, 12 * 0.22, {{"Parkweg", 15, kBeginnt}});
    spaltenPruefen(words, 476, kUnterlaenge8,
                   {{"WFL", 210, kEndet}, {"TG/StP/", 357, kEndet}, {"NK", 599, kEndet}});
    spaltenPruefen(words, 468, kUnterlaenge8,
                   {{"WE-Nr.", 30, kMitte},
                    {"Lage", 50, kBeginnt},
                    {"Art", 120, kBeginnt},
                    {"m²", 207, kEndet},
                    {"GA-Preis", 360, kEndet},
                    {"Wohngeld", 660, kEndet},
                    {"vermietet", 695, kMitte},
                    {"Rendite", 765, kEndet}});
    // The derived values of A1: 100.000 / 80 = 1.250 for the price per square metre, 500 / 80 =
    // 6,25 for the rent, and 500 * 12 / 100.000 = 6 percent for the yield.
    spaltenPruefen(words, 448, kUnterlaenge8,
                   {{"A1", 30, kMitte},
                    {"VH,", 50, kBeginnt},
                    {"3", 120, kBeginnt},
                    {"80,00", 210, kEndet},
                    {"100.000,00", 260, kEndet},
                    {"1.250,00", 310, kEndet},
                    {"500,00", 410, kEndet},
                    {"6,25", 460, kEndet},
                    {"120,00", 610, kEndet},
                    {"45,00", 660, kEndet},
                    {"Ja", 695, kMitte},
                    {"6,00%", 765, kEndet}});
    // Closing rule at 440, the yearly line at 428 (no sum line for one unit).
    spaltenPruefen(words, 428, kUnterlaenge8, {{"6.000,00", 410, kEndet}, {"p.a.", 412, kBeginnt}});
    // The amount 500,00 does stand on the page, at 448. Only its repetition as a sum is ruled out,
    // and the yearly rent moves up into the place of the sum line.
    EXPECT_EQ(wortAuf(words, "500,00", 428, kUnterlaenge8), nullptr);

    // Then the block of building B, then building A again with A2 and A3.
    std::vector<const PdfWord*> kopfWorte;
    // Each head contains exactly one of these two street names, so the hits can be counted as
    // blocks.
    for (const PdfWord& w : words)
        if (w.text == "Parkweg" || w.text == "Ring")
            kopfWorte.push_back(&w);
    // The y axis points upwards, so the larger yMin comes first to read the page from top to
    // bottom.
    std::sort(kopfWorte.begin(), kopfWorte.end(),
              [](const PdfWord* a, const PdfWord* b) { return a->yMin > b->yMin; });
    std::vector<std::string> koepfe;
    for (const PdfWord* w : kopfWorte)
        koepfe.push_back(w->text);
    // Has to stop the test on a difference, because the position of the last block is derived from
    // the last entry below.
    ASSERT_EQ(koepfe, (std::vector<std::string>{"Parkweg", "Ring", "Parkweg"}));

    // The second A block: A2 (vacant, "EG" only, no yield at price 0) and A3, then the sums.
    const double erste = kopfWorte.back()->yMin + 12 * 0.22 - 40;
    spaltenPruefen(words, erste, kUnterlaenge8,
                   {{"A2", 30, kMitte}, {"EG", 50, kBeginnt}, {"Nein", 695, kMitte}});
    EXPECT_EQ(texte(aufZeile(words, erste, kUnterlaenge8)),
              (std::vector<std::string>{"A2", "EG", "50,00", "Nein"}));
    spaltenPruefen(words, erste - 16, kUnterlaenge8, {{"A3", 30, kMitte}, {"Ja", 695, kMitte}});
    // The sums cover only this run of the building: 50 + 40 = 90 for the area, and A1's 100.000
    // and 500 are left out although it has the same address.
    spaltenPruefen(words, erste - 16 - 20, kUnterlaenge8,
                   {{"90,00", 210, kEndet}, {"50.000,00", 260, kEndet}, {"250,00", 410, kEndet}});
    // 250 * 12 = 3.000, 12 points below the sum line.
    spaltenPruefen(words, erste - 16 - 32, kUnterlaenge8,
                   {{"3.000,00", 410, kEndet}, {"p.a.", 412, kBeginnt}});
    EXPECT_EQ(std::count_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "A1"; }), 1)
        << "the unit selected twice";
}

TEST_F(IMListenPdfDbTest, PriceListBlockContinuesOnTheNextPageWithoutANewHead)
{
    CIMPreisliste liste;
    liste.m_Stichtag = CDatum(kStichtag);
    // Thirty lines are more than the first page takes: from 448 to 128 in steps of 16 there is
    // room for 21.
    for (int n = 1; n <= 30; ++n)
        liste.AddEinheit(einheit("IDIMObjekt, Einheit, Wohnflaeche", "1, 'P" + num(n) + "', 10"));
    const std::string file = schreiben(liste, "Preisliste");
    ASSERT_EQ(seiten(file), 2);
    const auto seite1 = PdfWords(file, 1);
    // Lines from 448 down by 16; the one at 128 is the last above 120.
    EXPECT_NE(wortAuf(seite1, "P21", 128, kUnterlaenge8), nullptr);
    const auto seite2 = PdfWords(file, 2);
    EXPECT_NE(wortAuf(seite2, "P22", 504, kUnterlaenge8), nullptr) << "right below the page head";
    EXPECT_EQ(FindWord(seite2, "Parkweg"), nullptr);
    EXPECT_EQ(FindWord(seite2, "Lage"), nullptr);
    // The shading goes on: P22 is the block's 22nd line and stays white, P23 is grey.
    kvtest::PdfPicture bild(file, 2);
    // The count belongs to the block and not to the page. In the notice lists the first line of
    // each page is grey instead.
    EXPECT_TRUE(weiss(bild.at(17, 504 + 5)));
    EXPECT_TRUE(grau(bild.at(17, 488 + 5)));
    // The sums of all thirty lines close the block.
    EXPECT_NE(FindWord(seite2, "300,00"), nullptr);
}

// --- reservation list ------------------------------------------------------------------------

class IMReservierungslisteDbTest : public IMListenPdfDbTest
{
  protected:
    // The days are given in the same number form as the other dates. A sales partner of 0 means
    // that none is recorded.
    void reservierung(int idEinheit, long von, long bis, int idAdr, int idVertrieb = 0)
    {
        exec("INSERT INTO imreservierungen (IDIMEinheit, IDAdr, IDAdrVertrieb, Datum, Bis) VALUES (" +
             num(idEinheit) + "," + num(idAdr) + "," + num(idVertrieb) + "," + num(von) + "," + num(bis) +
             ")");
    }
    // R1 reserved now and again afterwards (the 15 February example moved to today), R2 sold,
    // R3 with an expired reservation only.
    void SetUp() override
    {
        IMListenPdfDbTest::SetUp();
        // The base set-up may have returned early without inserting the buildings and addresses
        // that these rows refer to.
        if (IsSkipped() || HasFatalFailure())
            return;
        r1 = einheit("IDIMObjekt, Einheit, Wohnflaeche, VkObjekt", "1, 'R1', 60, 150000");
        r2 = einheit("IDIMObjekt, Einheit, PVDatum", "1, 'R2', 20240101");
        r3 = einheit("IDIMObjekt, Einheit", "1, 'R3'");
        // The days are counted from today, so the first reservation is in force whenever the test
        // runs, and the second begins the day after it ends.
        reservierung(r1, tag(-45), tag(45), 43, 44);
        reservierung(r1, tag(46), tag(136), 45);
        // R2 is sold and also has a reservation in force, so its status shows which of the two
        // takes precedence.
        reservierung(r2, tag(-5), tag(5), 43);
        reservierung(r3, tag(-100), tag(-10), 46);
    }
    std::string liste(bool eingeschraenkt)
    {
        CIMReservierungsliste l;
        l.m_bEingeschraenkt = eingeschraenkt;
        // r1 is added twice to check that it gets a single line.
        for (int id : {r1, r2, r3, r1})
            l.AddEinheit(id);
        return schreiben(l, "Reservierungsliste");
    }
    // Gives the date in the form in which it is printed, so that it can be searched for as a word.
    // The offsets must match those used for the reservations in SetUp.
    static std::string datum(int tage)
    {
        CDatum d;
        d.Today();
        d += tage;
        return d.StandardText();
    }
    int r1 = 0, r2 = 0, r3 = 0;
};

TEST_F(IMReservierungslisteDbTest, ShowsTodaysReservationTheCountAndTheNextProspect)
{
    const std::string file = liste(false);
    EXPECT_TRUE(seitengroesse(file));
    const auto words = PdfWords(file);
    EXPECT_NE(wortAuf(words, "Reservierungsliste", 520, 14 * 0.22), nullptr);
    // The building head names the building; the titles at 464, two-line titles 4 above and below.
    EXPECT_EQ(texte(aufZeile(words, 488, 12 * 0.22)),
              (std::vector<std::string>{"Haus", "A", "in", "10115", "Berlin"}));
    spaltenPruefen(words, 468, kUnterlaenge8, {{"Wfl", 100, kMitte}, {"Anzahl", 470, kMitte}});
    spaltenPruefen(words, 464, kUnterlaenge8,
                   {{"WE-Nr.", 30, kMitte},
                    {"WE-KPreis", 210, kEndet},
                    {"Status", 300, kMitte},
                    {"Interessent", 500, kBeginnt},
                    {"Vertrieb", 580, kBeginnt},
                    {"Weiterer", 660, kBeginnt}});
    spaltenPruefen(words, 460, kUnterlaenge8, {{"m²", 100, kMitte}, {"Nachres.", 470, kMitte}});

    // The 1 counts the reservations that follow the present one, without the present one itself.
    // Anna holds the unit today, and Bernd from the 46th day on is the next prospect.
    spaltenPruefen(words, 440, kUnterlaenge8,
                   {{"R1", 30, kMitte},
                    {"60,00", 100, kMitte},
                    {"150.000,00", 210, kEndet},
                    {"reserviert", 300, kMitte},
                    {datum(-45), 350, kMitte},
                    {datum(45), 410, kMitte},
                    {"1", 470, kMitte},
                    {"Anna", 500, kBeginnt},
                    {"Vertrieb", 580, kBeginnt},
                    {"Bernd", 660, kBeginnt}});
    // The sale wins over the reservation that is still running.
    spaltenPruefen(words, 424, kUnterlaenge8, {{"R2", 30, kMitte}, {"verkauft", 300, kMitte}});
    // Only an expired reservation: no dates, 0 later ones, and nobody follows.
    EXPECT_EQ(texte(aufZeile(words, 408, kUnterlaenge8)), (std::vector<std::string>{"R3", "frei", "0"}));
    // The prospect of the expired reservation must not turn up in another line or in the column
    // for the next one either.
    EXPECT_EQ(FindWord(words, "Alt"), nullptr);
    EXPECT_TRUE(aufZeile(words, 392, kUnterlaenge8).empty()) << "R1 once";
}

TEST_F(IMReservierungslisteDbTest, RestrictionLeavesOutTheNameColumns)
{
    struct Case
    {
        bool eingeschraenkt;
        bool namen;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}})
    {
        const auto words = PdfWords(liste(c.eingeschraenkt));
        // The words cover both the titles and the names below them, so a column left with a title
        // but no content, or the reverse, is noticed.
        for (const char* wort : {"Interessent", "Vertrieb", "Weiterer", "Anna", "Plus", "Bernd"})
            EXPECT_EQ(FindWord(words, wort) != nullptr, c.namen)
                << wort << (c.eingeschraenkt ? " restricted" : " full");
        // The columns to the left keep their place when the name columns are left out.
        EXPECT_NE(wortAuf(words, "reserviert", 440, kUnterlaenge8), nullptr);
    }
}

TEST_F(IMReservierungslisteDbTest, ADroppedConnectionLeavesTheDocumentWhole)
{
    // A WRITE lock makes a SELECT from another session wait, so the report is held in the middle
    // of its read. The pattern picks out that waiting statement on the test's own connection.
    kvtest::LockedStatementKiller killer(mysql_thread_id(connection()),
                                         "`" + databaseName() + "`.imreservierungen WRITE",
                                         "INFO LIKE 'SELECT%imreservierungen%'");
    // Without the lock the read would pass straight through and the test would prove nothing, so
    // it ends here.
    ASSERT_TRUE(killer.locked()) << killer.error();
    const std::string file = liste(false);
    killer.join();
    // Confirms that the connection was really cut; otherwise a complete document would say nothing
    // about the repeated read.
    EXPECT_TRUE(killer.killed());
    const auto words = PdfWords(file);
    for (const char* einheit : {"R1", "R2", "R3"})
        EXPECT_NE(FindWord(words, einheit), nullptr) << einheit;
    // The unit numbers alone do not suffice. This name depends on the reservations, the very read
    // that was interrupted.
    EXPECT_NE(wortAuf(words, "Anna", 440, kUnterlaenge8), nullptr);
}

// A connection lost while the rent list or the notice list reads: the read runs again on the
// new connection and the document holds every line.
TEST_F(IMListenPdfDbTest, ADroppedConnectionDuringAReportLeavesItWhole)
{
    // One set of units serves both reports: sale date and number bring them into the notice list
    // of 2009, and the rents below into the rent list.
    const int a1 = einheit("IDIMObjekt, Einheit, PVDatum, VKN1", "1, 'A1', 20090315, 1");
    const int a2 = einheit("IDIMObjekt, Einheit, PVDatum, VKN1", "1, 'A2', 20090401, 2");
    miete(a1, 0, 20240101, 0, 755);
    miete(a2, 0, 20240101, 0, 500);
    struct Case
    {
        const char* name;
        const char* tabelle;
        // Stored as a function so that the report runs only once the table is locked, not while
        // the cases are being set up.
        std::function<std::string()> schreiben;
        std::vector<std::string> worte;
    };
    const Case faelle[] = {
        {"rent list",
         "immieten",
         [&] {
             CIMMietenliste liste;
             liste.m_Stichtag = CDatum(kStichtag);
             liste.AddEinheit(a1);
             liste.AddEinheit(a2);
             return schreiben(liste, "Mietenliste");
         },
         {"A1", "A2", "755,00", "500,00"}},
        {"sale notice list", "imeinheiten", [&] { return verkaufsliste("2009"); }, {"A1", "A2"}},
    };
    for (const Case& c : faelle)
    {
        SCOPED_TRACE(c.name);
        // Built anew for each case with the current thread id, because the connection of the case
        // before was cut and replaced by another one.
        kvtest::LockedStatementKiller killer(mysql_thread_id(connection()),
                                             "`" + databaseName() + "`." + c.tabelle + " WRITE",
                                             std::string("INFO LIKE 'SELECT%") + c.tabelle + "%'");
        ASSERT_TRUE(killer.locked()) << killer.error();
        const std::string file = c.schreiben();
        killer.join();
        EXPECT_TRUE(killer.killed());
        const auto words = PdfWords(file);
        // The rent case also looks for both amounts, which come from the locked table; the unit
        // numbers come from a different one.
        for (const std::string& wort : c.worte)
            EXPECT_NE(FindWord(words, wort), nullptr) << wort;
    }
}
