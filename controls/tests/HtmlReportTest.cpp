/*
 * Follows a report from its parts to the written file. Cells are copied into rows, rows into
 * tables, and a table's markup goes into CHtmlReport as a fragment; Show() then completes the file
 * and hands its path to the navigator, or to the desktop when none is set. The fixture swaps the
 * navigator and the message box for recorders, so a test can see what was shown or reported
 * without a window. Reports that are not given a name lie outside the fixture's folder and are
 * removed by their own test.
 */
#include "controls/HtmlReport.h"
#include "core/Escape.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Binary mode keeps the \r\n line ends that the page tests compare. A file that is missing reads
// as an empty string.
std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// A scratch folder per test, and a navigator that only records what it was handed.
class HtmlReportFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Process number and test name keep parallel runs apart; what an earlier process with the
        // same number left behind is removed first.
        dir = fs::temp_directory_path() / ("kv-htmlreport-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        previousNavigator =
            SetHtmlReportNavigator([this](const CString& path) { shown.push_back(path.str()); });
        // Answers at once with IDOK, so a failing report cannot stop the run with a dialog.
        previousBox = SetMessageBoxHandler([this](HWND, const CString& text, const CString&, UINT) {
            messages.push_back(text.str());
            return IDOK;
        });
    }
    void TearDown() override
    {
        // Both handlers point into this fixture and must be taken out before it is destroyed.
        SetHtmlReportNavigator(previousNavigator);
        SetMessageBoxHandler(previousBox);
        fs::remove_all(dir);
    }

    fs::path dir;
    std::vector<std::string> shown;
    std::vector<std::string> messages;
    HtmlReportNavigator previousNavigator;
    MessageBoxHandler previousBox;
};

// The defaults match a fresh CHtmlZelle, left aligned with colspan 1, so a case names only what
// differs.
CHtmlZelle cell(const char* text, const char* align = "left", const char* valign = "", const char* width = "",
                int colspan = 1, int small = 0)
{
    CHtmlZelle c;
    c.SetText(text);
    c.align = align;
    c.valign = valign;
    c.width = width;
    c.colspan = colspan;
    c.small = small;
    return c;
}
} // namespace

TEST(HtmlZelle, RendersItsAttributesInTheFixedForm)
{
    // align and colspan are written even at their defaults, valign and width only when set. An
    // empty text becomes &nbsp;, whether it was set, passed to the constructor or never given. The
    // text is taken as markup and not as a format string, so "<b>" and "%s" pass unchanged.
    struct Case
    {
        const char* name;
        CHtmlZelle cell;
        const char* expected;
    } cases[] = {
        {"default cell", cell("Summe"), "\t\t<td align=\"left\" colspan=1>\n\t\t\tSumme\n\t\t</td>\n"},
        {"valign and width", cell("Summe", "left", "top", "30%"),
         "\t\t<td align=\"left\" valign=\"top\" colspan=1 width=\"30%\">\n\t\t\tSumme\n\t\t</td>\n"},
        {"small and spanning", cell("1.234,50", "right", "", "", 3, 1),
         "\t\t<td align=\"right\" colspan=3>\n\t\t\t<small>1.234,50</small>\n\t\t</td>\n"},
        {"empty text", cell(""), "\t\t<td align=\"left\" colspan=1>\n\t\t\t&nbsp;\n\t\t</td>\n"},
        {"fresh cell", CHtmlZelle(), "\t\t<td align=\"left\" colspan=1>\n\t\t\t&nbsp;\n\t\t</td>\n"},
        {"empty text constructor", CHtmlZelle(CString("")),
         "\t\t<td align=\"left\" colspan=1>\n\t\t\t&nbsp;\n\t\t</td>\n"},
        {"percent and markup pass unchanged", cell("<b>5 %s %d</b>"),
         "\t\t<td align=\"left\" colspan=1>\n\t\t\t<b>5 %s %d</b>\n\t\t</td>\n"},
    };
    for (auto& c : cases)
    {
        EXPECT_STREQ(c.cell.GetHtml(), c.expected) << c.name;
        // Rendering must not add to the cell's state: a second call has to give the same text and
        // not a doubled one.
        EXPECT_STREQ(c.cell.GetHtml(), c.expected) << c.name << " (rendered twice)";
    }
}

TEST(HtmlZeile, RendersItsClassUnquotedAndItsCellsInOrder)
{
    CHtmlZeile empty;
    EXPECT_STREQ(empty.GetHtml(), "\t<tr>\n\t</tr>\n");

    CHtmlZeile row;
    row.cssclass = "lightgray";
    row.AddCell(cell("A"));
    row.AddCell(cell("B", "right"));
    const char* expected = "\t<tr class=lightgray>\n"
                           "\t\t<td align=\"left\" colspan=1>\n\t\t\tA\n\t\t</td>\n"
                           "\t\t<td align=\"right\" colspan=1>\n\t\t\tB\n\t\t</td>\n"
                           "\t</tr>\n";
    EXPECT_STREQ(row.GetHtml(), expected);
    EXPECT_STREQ(row.GetHtml(), expected);
}

TEST(HtmlZeile, KeepsCopiesOfItsCells)
{
    CHtmlZeile row;
    CHtmlZelle c("vorher");
    row.AddCell(c);
    // Changes made after AddCell must stay with the caller's cell, which lets one cell object
    // serve several rows.
    c.SetText("nachher");
    c.align = "right";
    ASSERT_EQ(row.cells.size(), 1u);
    EXPECT_STREQ(row.cells[0].text, "vorher");
    EXPECT_STREQ(row.cells[0].align, "left");
}

TEST(HtmlTabelle, RendersItsAttributesAndRows)
{
    CHtmlTabelle table;
    // The defaults of a table without rows. Below, a border or spacing of 0 is written out as "0"
    // and not dropped.
    EXPECT_STREQ(table.GetHtml(), "<table border=\"1\" align=\"center\" cellpadding=\"4\" cellspacing=\"4\" "
                                  "width=\"95%\">\n</table>\n");

    table.width = "100%";
    table.border = 0;
    table.cellpadding = 2;
    table.cellspacing = 0;
    CHtmlZeile row;
    row.AddCell(cell("x"));
    table.AddRow(row);
    const char* expected =
        "<table border=\"0\" align=\"center\" cellpadding=\"2\" cellspacing=\"0\" width=\"100%\">\n"
        "\t<tr>\n\t\t<td align=\"left\" colspan=1>\n\t\t\tx\n\t\t</td>\n\t</tr>\n"
        "</table>\n";
    EXPECT_STREQ(table.GetHtml(), expected);
    EXPECT_STREQ(table.GetHtml(), expected);
}

TEST(HtmlTabelle, AddRowEmptiesTheRowButKeepsItsClass)
{
    CHtmlTabelle table;
    CHtmlZeile row;
    row.cssclass = "lightgray";
    row.AddCell(cell("1"));
    row.AddCell(cell("2"));
    // AddRow moves the cells on and leaves the row empty, so the caller can fill the same object
    // again. The class stays: whoever wants the next row without it has to clear it.
    table.AddRow(row);
    EXPECT_TRUE(row.cells.empty());
    EXPECT_STREQ(row.cssclass, "lightgray");

    row.AddCell(cell("3"));
    table.AddRow(row);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].cells.size(), 2u);
    ASSERT_EQ(table.rows[1].cells.size(), 1u);
    EXPECT_STREQ(table.rows[1].cells[0].text, "3");
    EXPECT_STREQ(table.rows[1].cssclass, "lightgray");

    // A later change of the caller's row does not reach the rows already added.
    row.cssclass = "";
    EXPECT_STREQ(table.rows[1].cssclass, "lightgray");
}

// Whole pages are compared with stored files, so any change to the page frame, a line end or an
// attribute needs new golden files.
TEST_F(HtmlReportFixture, WritesThePageByteForByte)
{
    struct Case
    {
        const char* golden;
        std::function<void(CHtmlReport&)> fill;
    } cases[] = {
        {"EmptyReport.html", [](CHtmlReport& report) { report.title = "Leere Liste"; }},
        {"InterestReport.html",
         [](CHtmlReport& report) {
             report.title = "korvane - Zinsberechnung %s %d";
             CHtmlTabelle table;
             table.width = "70%";
             table.align = "left";
             table.border = 0;
             table.cellpadding = 2;
             table.cellspacing = 0;
             CHtmlZeile row;
             CHtmlZelle left("<b>Zeitraum</b>"), right("<b>Betrag</b>");
             left.width = "70%";
             right.width = "30%";
             right.align = "right";
             row.cssclass = "lightgray";
             row.AddCell(left);
             row.AddCell(right);
             table.AddRow(row);
             // Needed because AddRow emptied only the cells; otherwise the following rows would be
             // grey too.
             row.cssclass = "";
             CHtmlZelle note("<small>Zinsen 5 % für März</small>");
             note.valign = "top";
             note.colspan = 2;
             row.AddCell(note);
             table.AddRow(row);
             // left and right keep the width and alignment set above and only change their text.
             // The heading row is not affected, as it holds copies.
             left.SetText("");
             right.SetText("1.234,50");
             row.AddCell(left);
             row.AddCell(right);
             table.AddRow(row);
             report.AddTable("Müller GmbH, Köln");
             report.AddTable("<BR>");
             report.AddTable("<b><big><big>Zinsberechnung 100%</b></big></big>");
             report.AddTable(table.GetHtml());
         }},
    };
    for (const auto& c : cases)
    {
        fs::path file = dir / c.golden;
        {
            CHtmlReport report(file.string().c_str());
            c.fill(report);
            report.Show();
            // Text added after Show() is dropped. EmptyReport.html proves it: the symbolic link
            // test expects the same file from a report without this late call.
            report.AddTable("<p>zu spät</p>");
        }
        EXPECT_EQ(readFile(file), readFile(fs::path(KV_SOURCE_DIR) / "controls/tests/golden" / c.golden))
            << c.golden;
    }
    // One entry for each report, in the order of the Show() calls.
    EXPECT_EQ(shown, (std::vector<std::string>{(dir / "EmptyReport.html").string(),
                                               (dir / "InterestReport.html").string()}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(HtmlReportFixture, StoresCharactersForABrowserThatAssumesCodePage1252)
{
    // Characters of code page 1252 become single bytes: ö is F6, ß is DF, € is 80. Others become
    // numeric entities, such as Ł as &#321;. A broken UTF-8 byte turns into "?", and a lone line
    // feed into \r\n. The literals are split after \xDF and \xF3 because the "e" or "d" that
    // follows would be read as a further hex digit.
    struct Case
    {
        const char* fragment;
        std::string stored;
    } cases[] = {
        {"Größe: 5 €", "Gr\xF6\xDF"
                       "e: 5 \x80\r\n"},
        {"Łódź", "&#321;\xF3"
                 "d&#378;\r\n"},
        {"zwei\nZeilen", "zwei\r\nZeilen\r\n"},
        {"kaputt \xC3(", "kaputt ?(\r\n"},
    };
    for (const auto& c : cases)
    {
        fs::path file = dir / "zeichen.htm";
        CHtmlReport report(file.string().c_str());
        report.AddTable(c.fragment);
        report.Show();
        std::string page = readFile(file);
        // 8 is the length of "<body>\r\n" and 18 that of "</body>\r\n</html>\r\n", so substr keeps
        // just what the fragment produced. The report object still exists here, so Show() must
        // already have written everything.
        size_t body = page.find("<body>\r\n") + 8;
        EXPECT_EQ(page.substr(body, page.size() - body - 18), c.stored) << c.fragment;
    }
}

TEST_F(HtmlReportFixture, PutsABareNameIntoTheCurrentFolder)
{
    fs::path previous = fs::current_path();
    // The current folder belongs to the whole process, so it is set back before TearDown deletes
    // this one. The report fixes its full path in the constructor; a later change of folder does
    // not move it.
    fs::current_path(dir);
    {
        CHtmlReport report("GewinnVerlust.htm");
        EXPECT_EQ(report.path.str(), (dir / "GewinnVerlust.htm").string());
        report.Show();
    }
    fs::current_path(previous);
    EXPECT_TRUE(fs::exists(dir / "GewinnVerlust.htm"));
    EXPECT_EQ(shown, std::vector<std::string>{(dir / "GewinnVerlust.htm").string()});
}

TEST_F(HtmlReportFixture, ReplacesWhatLiesAtThePathWithoutFollowingLinks)
{
    fs::path victim = dir / "fremd.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // link is made.
    std::ofstream(victim) << "bleibt";
    fs::path link = dir / "Bericht.htm";
    fs::create_symlink(victim, link);
    {
        CHtmlReport report(link.string().c_str());
        report.title = "Leere Liste";
        report.Show();
    }
    EXPECT_EQ(readFile(victim), "bleibt");
    // The link itself must be replaced by a regular file holding the page, while its target keeps
    // its content.
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(readFile(link), readFile(fs::path(KV_SOURCE_DIR) / "controls/tests/golden/EmptyReport.html"));
}

TEST_F(HtmlReportFixture, NamelessReportLiesInThePrivateFolder)
{
    std::string path;
    {
        CHtmlReport first, second;
        path = first.path.str();
        EXPECT_NE(first.path, second.path);
        first.Show();
        second.CloseAndDelete();
        // CloseAndDelete removes the file at once, whereas the file of first, which was shown,
        // must outlive its object: it is examined after this block.
        EXPECT_FALSE(fs::exists(second.path.str()));
    }
    fs::path file(path);
    EXPECT_EQ(file.parent_path().string(), PrivateTempDir());
    EXPECT_TRUE(file.filename().string().starts_with("~kv")) << path;
    EXPECT_EQ(file.extension(), ".html");
    struct stat st;
    ASSERT_EQ(stat(file.parent_path().c_str(), &st), 0);
    // The folder must have exactly the owner's rights. For the file only the bits of group and
    // others are tested, so the owner's may vary.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(shown, std::vector<std::string>{path});
    fs::remove(file);
    // A folder made for this test program only goes with it; a shared runtime folder stays.
    if (file.parent_path().filename().string().starts_with("korvane-"))
    {
        // remove() deletes only an empty folder; with the error code, one still in use stays
        // without an exception.
        std::error_code notEmpty;
        fs::remove(file.parent_path(), notEmpty);
    }
}

TEST_F(HtmlReportFixture, AFileThatCannotBeMadeShowsNothingButSaysSo)
{
    // The parent folder is missing, yet neither the constructor nor AddTable may throw. In the end
    // there is exactly one message and no navigation.
    CHtmlReport report((dir / "fehlt" / "Liste.htm").string().c_str());
    report.AddTable("<p>x</p>");
    report.Show();
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("konnte nicht angelegt werden"), std::string::npos) << messages[0];
}

TEST_F(HtmlReportFixture, ShowsOnceAndDeletesOnRequest)
{
    fs::path file = dir / "Liste.htm";
    CHtmlReport report(file.string().c_str());
    report.Show();
    // A second call does nothing: no further navigation, and no error message either. Deleting
    // still works after it.
    report.Show();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(messages.empty());
    report.CloseAndDelete();
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(HtmlReportFixture, WithoutANavigatorTheDesktopOpensTheReport)
{
    std::vector<std::string> opened;
    // The handler writes to the local list, so it is taken out again before the list goes out of
    // scope.
    DesktopOpenHandler previousOpener = SetDesktopOpenHandler([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    // Null selects the desktop route. TearDown puts back the navigator saved in SetUp, not this
    // one.
    SetHtmlReportNavigator(nullptr);
    {
        CHtmlReport report((dir / "Liste.html").string().c_str());
        report.Show();
    }
    {
        // The name ends in .sh, so the report must not reach the opener; only the .html path is
        // expected in the list.
        CHtmlReport notAPage((dir / "Liste.sh").string().c_str());
        notAPage.Show();
    }
    SetDesktopOpenHandler(previousOpener);
    EXPECT_EQ(opened, std::vector<std::string>{(dir / "Liste.html").string()});
}

TEST_F(HtmlReportFixture, EscapedDataStaysTextInTheCell)
{
    // The cell does no escaping of its own, so data has to pass EscapeHtml before it goes in. Here
    // that keeps the closing tags from ending the table early.
    CHtmlZelle c(CString(EscapeHtml("</td></tr></table><script>x()</script>")));
    EXPECT_STREQ(c.GetHtml(), "\t\t<td align=\"left\" colspan=1>\n\t\t\t&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;"
                              "&lt;script&gt;x()&lt;/script&gt;\n\t\t</td>\n");
}
