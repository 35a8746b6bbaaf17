// The income-tax table: its rows from the normalised range, page breaks, shading, empty cells
// for no tax, and the figures against the tariff.
#include "PrivateFolder.h"
#include "immoass/calc/Einkommensteuer.h"
#include "immoass/property/EinkommensteuertabellePDF.h"
#include "platform/pdf/tests/PdfProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
// Writes an amount the way the table prints it, rounded to whole euros. A dot goes before a digit
// when the number of digits left is a multiple of 3: 102848 has three left at n = 3 and becomes
// "102.848,--". The test on n prevents a dot at the front. Meant for amounts that are not
// negative, as a minus sign would be counted as a digit.
std::string euro(double betrag)
{
    long long v = std::llround(betrag);
    std::string ziffern = std::to_string(v), out;
    for (size_t n = 0; n < ziffern.size(); ++n)
    {
        if (n && (ziffern.size() - n) % 3 == 0)
            out += '.';
        out += ziffern[n];
    }
    return out + ",--";
}

// Takes the page count from pdfinfo; 6 is the length of "Pages:", and atoi skips the blanks after
// it. -1 means that the tool gave no count.
int Seiten(const std::string& file)
{
    const std::string info = kvtest::runCommand("pdfinfo '" + file + "' 2>&1");
    const auto pos = info.find("Pages:");
    return pos == std::string::npos ? -1 : std::atoi(info.c_str() + pos + 6);
}

// One table row: the words right of the income column, by their right edge.
struct Zeile
{
    double y = 0;
    // The figures are aligned to the right, so the right edge names the column whatever the length
    // of the number. The tests use 100, 150, 200 and 372.
    std::map<int, std::string> spalten; // rounded right edge -> text
};

// The rows of a page (words whose right edge is at the income column start a row).
std::vector<Zeile> Zeilen(const std::string& file, int seite)
{
    // Works in two passes: the income cells fix the rows first, then every word at the same height
    // is added to its row, the income itself included. A tolerance of 1 point cannot mix up rows
    // that stand 12 points apart.
    std::vector<Zeile> zeilen;
    auto words = kvtest::PdfWords(file, seite);
    for (const auto& w : words)
        if (std::abs(w.xMax - 100) < 1 && w.text.find(",--") != std::string::npos)
            zeilen.push_back({w.yMin, {}});
    for (auto& z : zeilen)
        for (const auto& w : words)
            if (std::abs(w.yMin - z.y) < 1)
                z.spalten[int(std::lround(w.xMax))] = w.text;
    return zeilen;
}

struct Tabelle
{
    std::string datei;
    std::vector<Zeile> zeilen; // all pages
    // Stays -1 if pdfinfo gave no count; then no page is read and the table has no rows, which the
    // tests notice by the number of rows.
    int seiten = 0;
};

// The folder is not used in here; the parameter makes the caller hold one while the table is
// printed and read.
Tabelle Drucken(int jahr, double von, double bis, double schritt, pdftest::PrivateFolder&)
{
    CEinkommensteuertabellePDF d;
    d.Jahr = jahr;
    d.UnteresEinkommen = von;
    d.OberesEinkommen = bis;
    d.Schrittweite = schritt;
    EXPECT_TRUE(d.MakePdfFile("Tabelle", false));
    Tabelle t{d.GetFileName(), {}, Seiten(d.GetFileName())};
    for (int s = 1; s <= t.seiten; ++s)
        for (auto& z : Zeilen(t.datei, s))
            t.zeilen.push_back(std::move(z));
    return t;
}
} // namespace

// The last row is the last step that does not pass the upper end: from 7230 in steps of 100 up to
// 8000 that is 7930, as 8030 would be too much. An upper end that is hit exactly, such as 7664 +
// 72 = 7736, still gets its row.
TEST(Einkommensteuertabelle, TheRangeIsRepairedSoThatTheTableEnds)
{
    pdftest::PrivateFolder ordner("kvestab");
    const struct
    {
        const char* name;
        double von, bis, schritt;
        double erste, zweite, letzte;
    } cases[] = {
        {"lower 5000 starts at 7230", 5000, 8000, 100, 7230, 7330, 7930},
        {"upper below lower ends at lower + 10000", 20000, 1000, 1000, 20000, 21000, 30000},
        {"step 0 becomes 36", 10000, 10100, 0, 10000, 10036, 10072},
        {"upper reached exactly", 7664, 7736, 72, 7664, 7736, 7736},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Tabelle t = Drucken(2004, c.von, c.bis, c.schritt, ordner);
        // The checks below use the first, second and last row, which must exist.
        ASSERT_GE(t.zeilen.size(), 2u);
        EXPECT_EQ(t.zeilen.front().spalten.at(100), euro(c.erste));
        EXPECT_EQ(t.zeilen[1].spalten.at(100), euro(c.zweite));
        EXPECT_EQ(t.zeilen.back().spalten.at(100), euro(c.letzte));
    }
}

TEST(Einkommensteuertabelle, DefaultsFillPagesWhileYStaysAbove115WithTheTariffsFigures)
{
    pdftest::PrivateFolder ordner("kvestab");
    const Tabelle t = Drucken(2004, 7664, 102848, 72, ordner);
    // 95184 / 72 = 1322 steps without remainder, plus the first row: 1323 rows, the last at
    // exactly 102848.
    const int zeilen = (102848 - 7664) / 72 + 1;
    ASSERT_EQ(int(t.zeilen.size()), zeilen);
    // First row at 688, one line of 12 each, down to the last that stays at 115 or above.
    const int proSeite = 48;
    // Rounded up: 1323 rows at 48 per page need 28 pages, the last one only partly filled.
    EXPECT_EQ(t.seiten, (zeilen + proSeite - 1) / proSeite);
    // A sample of the rows is enough. 97 is two pages of 48 rows plus one, so each sample also
    // stands one row lower on its page than the one before.
    for (int n = 0; n < zeilen; n += 97)
    {
        const Zeile& z = t.zeilen[size_t(n)];
        const double e = 7664 + 72.0 * n;
        SCOPED_TRACE(e);
        ASSERT_EQ(z.spalten.at(100), euro(e));
        const long long grund = incometax::tariffTax(2004, e);
        // Splitting taxes half the income and doubles the result, so it can be 0 at incomes where
        // the basic tax is already due.
        const long long splitting = 2 * incometax::tariffTax(2004, e / 2);
        // An empty cell prints no word and so has no entry in the map; it is read as an empty
        // string.
        auto zelle = [&](int x) { return z.spalten.count(x) ? z.spalten.at(x) : std::string(); };
        EXPECT_EQ(zelle(150), grund ? euro(double(grund)) : "") << "an income tax of 0 leaves the cell empty";
        EXPECT_EQ(zelle(372), splitting ? euro(double(splitting)) : "");
        if (!grund)
        {
            EXPECT_EQ(zelle(200), "");
        }
    }
    EXPECT_EQ(t.zeilen.back().spalten.at(100), euro(102848));
    // Row positions of the first page.
    EXPECT_NEAR(t.zeilen[0].y, 688 - 2.1, 1.5);
    // The 48th row has its base line at 688 - 12 * 47 = 124; one more would be at 112, below the
    // limit of 115.
    EXPECT_NEAR(t.zeilen[proSeite - 1].y, 688 - 12 * (proSeite - 1) - 2.1, 1.5);
    EXPECT_GE(t.zeilen[proSeite - 1].y + 2.1, 115 - 0.5);

    // Every second row of a page is shaded, from the second row after the header on.
    for (int seite : {1, 2})
    {
        SCOPED_TRACE(seite);
        const kvtest::PdfPicture bild(t.datei, seite);
        const auto reihen = Zeilen(t.datei, seite);
        for (size_t n = 0; n < 6; ++n)
        {
            // The 2.1 leads from the word's foot back to the base line. The point lies just right
            // of the income column, whose figures end at 100, so it shows the background instead
            // of a digit.
            const kvtest::Rgb c = bild.at(110, reihen[n].y + 2.1 + 7);
            EXPECT_EQ(kvtest::Near(c, 220, 219, 222, 8), n % 2 == 1) << n;
        }
    }
    const std::string text = kvtest::PdfText(t.datei);
    EXPECT_NE(text.find("Einkommensteuertabelle 2004 gemäß §32a EStG"), std::string::npos);
    EXPECT_NE(text.find("Bitte klicken Sie hier, um Einkommensteuertabellen"), std::string::npos);
    // The number and its dashes are separate words, so they are joined with blanks before the
    // search.
    std::string zweite;
    for (const auto& w : kvtest::PdfWords(t.datei, 2))
        zweite += w.text + " ";
    EXPECT_NE(zweite.find("- 2 -"), std::string::npos) << "the page number in the footer bar";
    // pdfinfo reads the document's properties and not the page text, so this checks the title
    // stored in the file.
    EXPECT_NE(kvtest::runCommand("pdfinfo '" + t.datei + "'").find("Steuertabelle 2004"), std::string::npos);
}
