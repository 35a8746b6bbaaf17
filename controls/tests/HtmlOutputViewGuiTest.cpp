/*
 * Runs a report through the real window: CHtmlReport writes a page, the navigator set in SetUp
 * puts its path into the HTML document, and UpdateAllViews makes the browser view load it. The
 * fixture holds the frame, template and document that the window tests share; the document exists
 * only once a report has been shown. Loading, scrolling and painting finish later than the calls
 * that start them, so the tests poll with waitFor instead of checking at once. One test needs no
 * window and checks only the table from command numbers to anchors.
 */
#include "controls/HtmlOutputView.h"
#include "controls/HtmlReport.h"
#include "controls/resource.h"
#include "core/Escape.h"
#include "platform/afx/Frame.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/RunCommand.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/webview.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
class HtmlOutput : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_dir = kvtest::uniqueTempDir("kv-htmloutput");
        ASSERT_FALSE(m_dir.empty());
        // Set before the frame exists, so that settings are looked up in the empty scratch folder;
        // the report test relies on finding no output path there.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_frame = new CMDIFrameWnd;
        m_frame->SetTitle("Berichtsansicht korvane");
        ASSERT_TRUE(m_frame->LoadFrame(IDR_HTMLTYPE));
        m_frame->GetWx()->SetSize(40, 40, 800, 600);
        m_frame->ShowWindow(SW_SHOW);
        m_template = new CMultiDocTemplate(IDR_HTMLTYPE, RUNTIME_CLASS(CHtmlDoc), RUNTIME_CLASS(CMDIChildWnd),
                                           RUNTIME_CLASS(CHtmlOutputView));
        CDocManager::Get().AddDocTemplate(m_template);
        // Reports go where the main frame would send them: into the one HTML document.
        m_previous = SetHtmlReportNavigator([this](const CString& path) {
            // The document is opened with the first report and reused for later ones. The ASSERT
            // below leaves only this lambda, not the test, so a test must check m_doc again after
            // Show().
            if (!m_doc)
                m_doc = static_cast<CHtmlDoc*>(m_template->OpenDocumentFile(nullptr));
            ASSERT_NE(m_doc, nullptr);
            m_doc->m_strAddress = path;
            m_doc->UpdateAllViews(nullptr);
        });
    }
    void TearDown() override
    {
        // The lambda installed in SetUp holds this fixture's pointer, so it has to go before the
        // fixture does.
        SetHtmlReportNavigator(m_previous);
        CDocManager::Get().RemoveAll();
        // Fetched before DestroyWindow; afterwards the pointer is only looked up in the toolkit's
        // list of pending deletions, not followed.
        wxWindow* frame = m_frame->GetWx();
        m_frame->DestroyWindow();
        // The toolkit deletes the frame and its browser when idle; they go before their folder.
        kvtest::waitFor([&] { return !wxTheApp->IsScheduledForDestruction(frame); });
        std::error_code error;
        std::filesystem::remove_all(m_dir, error);
    }
    CHtmlOutputView* view()
    {
        // Needs a document, so call it only after a report was shown. GetNextView returns the view
        // at pos, here the first one, and moves pos on.
        POSITION pos = m_doc->GetFirstViewPosition();
        return static_cast<CHtmlOutputView*>(m_doc->GetNextView(pos));
    }
    long scrollY()
    {
        // A failed script gives -1, which stays below the limit polled for, so the wait simply
        // goes on. stol stops at a decimal point: "512.5" counts as 512.
        wxString result;
        if (!view()->GetBrowser()->RunScript("window.scrollY", &result))
            return -1;
        return std::stol(result.ToStdString());
    }

    std::filesystem::path m_dir;
    CMDIFrameWnd* m_frame = nullptr;
    CMultiDocTemplate* m_template = nullptr;
    // Null until the navigator receives its first report.
    CHtmlDoc* m_doc = nullptr;
    HtmlReportNavigator m_previous;
};
} // namespace

TEST(HtmlOutputCommands, ChapterCommandsJumpToTheProposalsAnchors)
{
    struct Case
    {
        UINT command;
        const char* anchor;
    };
    // The anchors are compared literally, including the blank in the one for 30034. 30040, one
    // past the last command, must give a null pointer and not a neighbour's anchor.
    const Case cases[] = {
        {30029, "#Bemessungsgrundlagen"},
        {30030, "#Berechnungsgrundlagen"},
        {30031, "#Deckblatt"},
        {30032, "#Grafiken"},
        {30033, "#Hinweise"},
        {30034, "#Sparkonto Depotwertentwicklung"},
        {30035, "#KostenUndDarlehensbedarf"},
        {30036, "#Kurzbetrachtung"},
        {30037, "#SteuerlicheBetrachtung"},
        {30038, "#Tabellen"},
        {30039, "#Vermoegenszuwachsbetrachtung"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CHtmlOutputView::AnchorOf(c.command), c.anchor) << c.command;
    EXPECT_EQ(CHtmlOutputView::AnchorOf(30040), nullptr);
}

TEST_F(HtmlOutput, TemplateCarriesDocumentStringAndMenu)
{
    CString name, filter, ext;
    m_template->GetDocString(name, CDocTemplate::docName);
    m_template->GetDocString(filter, CDocTemplate::filterName);
    m_template->GetDocString(ext, CDocTemplate::filterExt);
    EXPECT_EQ(name.str(), "Html");
    EXPECT_EQ(filter.str(), "Dateityp Html (*.html)");
    EXPECT_EQ(ext.str(), ".html");
    CMenu* menu = m_template->GetSharedMenu();
    ASSERT_NE(menu, nullptr);
    // An ASSERT, because the lookup below takes position 4, the last of five entries.
    ASSERT_EQ(menu->GetMenuItemCount(), 5u);
    CString last;
    menu->GetMenuString(4, last, MF_BYPOSITION);
    EXPECT_EQ(last.str(), "Be&rechnung");
}

// A report written by the report writer opens the window, which shows the home page first
// and then the report; a chapter command jumps into it; the screen shows it.
TEST_F(HtmlOutput, ReportIsShownAndChapterCommandsScroll)
{
    CHtmlReport report;
    report.title = "Monatsbericht Größen";
    CString chapters;
    // Three chapters of 40 rows make the page much taller than the 600 pixel frame, so a jump to
    // the second chapter has to scroll visibly.
    for (const char* chapter : {"Deckblatt", "Sparkonto Depotwertentwicklung", "Tabellen"})
    {
        CHtmlTabelle table;
        for (int i = 0; i < 40; ++i)
        {
            CHtmlZeile row;
            // Cells pass their text on as markup. Unescaped, "<3>" would not come back as text
            // from innerText below.
            row.AddCell(
                CHtmlZelle(CString(EscapeHtml(std::string(chapter) + " Zeile <" + std::to_string(i) + ">"))));
            row.AddCell(CHtmlZelle("1.234,56 €"));
            table.AddRow(row);
        }
        report.AddTable(CString("<a name=\"") + chapter + "\"></a><h2>" + chapter + "</h2>" +
                        table.GetHtml());
    }
    report.Show();
    ASSERT_NE(m_doc, nullptr);
    CHtmlOutputView* v = view();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->GetOutputPath().IsEmpty()) << "no user setting names an output file here";
    std::string reportName = std::filesystem::path(report.path.str()).filename().string();
    // Being idle is not enough, since the home page loaded first ends in that state too; the title
    // tells the two apart.
    ASSERT_TRUE(kvtest::waitFor([&] { return !v->GetBusy() && m_doc->GetTitle() == report.title; }))
        << "the report never showed; title " << m_doc->GetTitle().str();
    EXPECT_NE(v->GetLocationURL().str().find(reportName), std::string::npos);
    wxString text;
    ASSERT_TRUE(v->GetBrowser()->RunScript("document.body.innerText", &text));
    std::string shownText = text.ToStdString(wxConvUTF8);
    EXPECT_NE(shownText.find("Tabellen Zeile <3>"), std::string::npos)
        << "data texts are shown, not run as markup";
    EXPECT_NE(shownText.find("1.234,56 €"), std::string::npos);

    // Without an output path the chapter commands jump inside the page shown.
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(30034, 0), 0);
    // The browser scrolls some time after the command returns, hence the wait. The anchor's blank
    // appears as %20 in the address.
    ASSERT_TRUE(kvtest::waitFor([&] { return scrollY() > 300; }, 5)) << "scrolled to " << scrollY();
    EXPECT_NE(v->GetLocationURL().str().find("#Sparkonto%20Depotwertentwicklung"), std::string::npos);

    // An update with an empty address leaves the page shown.
    CString shown = v->GetLocationURL();
    m_doc->m_strAddress.Empty();
    m_doc->UpdateAllViews(nullptr);
    // The page must not change: only a fixed wait shows that.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(v->GetLocationURL(), shown);

    std::filesystem::path artefacts = std::filesystem::path(KV_BINARY_DIR) / "test-artifacts";
    std::filesystem::create_directories(artefacts);
    std::filesystem::path shot = artefacts / "htmloutputview.png";
    // A picture left by an earlier run must not pass for this one.
    std::filesystem::remove(shot);
    m_frame->GetWx()->Raise();
    ASSERT_TRUE(kvtest::waitForPainted(m_frame->GetWx()));
    // The frame's title carries the document's; find the window by its start.
    std::string tree = kvtest::runCommand("timeout 10 xwininfo -root -tree 2>&1");
    size_t at = tree.find("\"Berichtsansicht korvane");
    ASSERT_NE(at, std::string::npos) << "the window is not on the display";
    // If the match is on the first line, rfind returns npos and adding 1 wraps to 0, the start of
    // the text. From a line such as '  0x1a00003 "Berichtsansicht' the next steps keep
    // "0x1a00003", the part from "0x" up to the following blank.
    size_t lineStart = tree.rfind('\n', at) + 1;
    std::string id = tree.substr(lineStart, at - lineStart);
    id = id.substr(id.find("0x"), id.find(' ', id.find("0x")) - id.find("0x"));
    std::string colours;
    // The web view draws its page on its own, after the frame: capture until the page shows.
    kvtest::waitFor(
        [&] {
            // Removed before each try, so a failed capture leaves no file and colours stays empty,
            // which atoi reads as 0. "%k" prints the number of different colours in the picture.
            std::filesystem::remove(shot);
            kvtest::runCommand("timeout 20 import -window " + id + " '" + shot.string() + "' 2>&1");
            colours = std::filesystem::exists(shot)
                          ? kvtest::runCommand("convert '" + shot.string() + "' -format %k info: 2>&1")
                          : "";
            return std::atoi(colours.c_str()) > 4;
        },
        10);
    ASSERT_TRUE(std::filesystem::exists(shot)) << "import could not capture the window";
    EXPECT_GT(std::atoi(colours.c_str()), 4) << "the page is drawn, not an empty window: " << colours;
    report.CloseAndDelete();
}
