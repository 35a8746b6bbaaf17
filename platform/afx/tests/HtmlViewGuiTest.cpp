/*
 * Checks how addresses become URLs, which needs no window, and then loading, anchors, the home
 * page and printing with a real frame on the display. The fixture writes a generated report into a
 * fresh folder and hosts the view in a frame. Navigation finishes later than the call that starts
 * it, so a test navigates, waits in loaded() until the last URL recorded by the view subclass
 * matches, and only then looks at title, scroll position or PDF.
 */
#include "platform/afx/HtmlView.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/RunCommand.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/webview.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
class CTestHtmlView : public CHtmlView
{
  public:
    std::vector<std::string> completed;
    // The overrides below hand out the current value at each call, so a test can change
    // orientation or home between two calls on the same view.
    CString orientation;
    CString home;

    void OnNavigateComplete2(LPCTSTR url) override { completed.push_back(url); }

  protected:
    CString GetHomePage() const override { return home; }
    CString GetPrintOrientation() const override { return orientation; }
};

// A page as our reports lie on disk: code page 1252, no character set named, CR LF.
std::string chapterPage()
{
    // The literals are split after \xDF because a hex escape takes in all hex digits that follow:
    // unsplit, the "e" would become part of it. In code page 1252 \xF6 is ö and \xDF is ß; read as
    // UTF-8 these bytes would be invalid.
    std::string page = "<html><head><title>Gr\xF6\xDF"
                       "enbericht</title>\r\n"
                       "<script>document.title = 'Skript lief';</script></head><body>\r\n"
                       "<h1 id=\"top\">Stra\xDF"
                       "e</h1>\r\n";
    for (const char* chapter : {"Deckblatt", "Sparkonto Depotwertentwicklung", "Tabellen"})
    {
        page += std::string("<a name=\"") + chapter + "\"></a><h2>" + chapter + "</h2>\r\n";
        // Sixty paragraphs per chapter make the page far taller than the 500 pixel frame, so a
        // jump to a later chapter has to scroll.
        for (int i = 0; i < 60; ++i)
            page += "<p>Zeile " + std::to_string(i) + "</p>\r\n";
    }
    return page + "</body></html>\r\n";
}

class HtmlView : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_dir = kvtest::uniqueTempDir("kv-htmlview");
        ASSERT_FALSE(m_dir.empty());
        // A blank in the folder name: file URLs must carry it encoded.
        m_dir /= "mit Leerzeichen";
        std::filesystem::create_directories(m_dir);
        m_page = m_dir / "Bericht.html";
        // Binary mode keeps the bytes and CR LF as built. The temporary stream closes the file at
        // the end of the statement, before a test loads it.
        std::ofstream(m_page, std::ios::binary) << chapterPage();

        m_frame = new wxFrame(nullptr, wxID_ANY, "Browseransicht korvane", wxPoint(30, 30), wxSize(700, 500));
        m_host.Attach(m_frame);
        m_view = new CTestHtmlView;
        ASSERT_TRUE(m_view->Create(&m_host, 1, nullptr));
        m_frame->Show();
        ASSERT_TRUE(kvtest::waitForPainted(m_frame));
    }
    void TearDown() override
    {
        m_host.Detach();
        m_frame->Destroy();
        // The toolkit deletes the frame and its browser when idle; they go before their folder.
        kvtest::waitFor([&] { return !wxTheApp->IsScheduledForDestruction(m_frame); });
        std::error_code error;
        // m_dir is the subfolder with the blank, so its parent is removed to take the whole
        // temporary folder. With the error code a failed removal does not throw.
        std::filesystem::remove_all(m_dir.parent_path(), error);
    }
    // Waits until the latest completed URL contains urlPart and the view is idle. The part must be
    // in encoded form and must not occur in the URL completed before, or the wait can end on that
    // old entry.
    bool loaded(const std::string& urlPart)
    {
        return kvtest::waitFor([&] {
            return !m_view->completed.empty() &&
                   m_view->completed.back().find(urlPart) != std::string::npos && !m_view->GetBusy();
        });
    }
    long scrollY()
    {
        wxString result;
        // A page offset is not negative, so the -1 of a failed script fails the check for 0 as
        // well as those for larger values.
        if (!m_view->GetBrowser()->RunScript("window.scrollY", &result))
            return -1;
        return std::stol(result.ToStdString());
    }

    std::filesystem::path m_dir;
    std::filesystem::path m_page;
    wxFrame* m_frame = nullptr;
    CWnd m_host;
    CTestHtmlView* m_view = nullptr;
};
} // namespace

TEST(HtmlViewUrl, AddressesBecomeUrlsTheBrowserLoads)
{
    struct Case
    {
        const char* name;
        const char* address;
        // URL of the page shown. It matters for a bare anchor, which replaces the one there:
        // "#Deckblatt" on a.html#Tabellen gives a.html#Deckblatt.
        const char* current;
        const char* expected;
    };
    const Case cases[] = {
        {"a web address stays", "https://example.org/a b", "", "https://example.org/a b"},
        {"about pages stay", "about:blank", "", "about:blank"},
        {"a path becomes a file URL", "/tmp/x/Bericht.html", "", "file:///tmp/x/Bericht.html"},
        {"blanks and umlauts are encoded", "/tmp/Ä b.html", "", "file:///tmp/%C3%84%20b.html"},
        {"a percent sign in a file name is a character", "/tmp/100%.html", "", "file:///tmp/100%25.html"},
        {"an anchor with a blank", "/tmp/a.html#Sparkonto Depotwertentwicklung", "",
         "file:///tmp/a.html#Sparkonto%20Depotwertentwicklung"},
        {"a bare anchor goes into the page shown", "#Deckblatt", "file:///tmp/a.html#Tabellen",
         "file:///tmp/a.html#Deckblatt"},
        {"a bare anchor with nothing shown", "#Deckblatt", "", "about:blank#Deckblatt"},
        {"nothing stays nothing", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHtmlView::ToUrl(c.address, c.current).str(), c.expected) << c.name;
}

TEST_F(HtmlView, ReportFileShowsInCodePage1252WithoutScripts)
{
    m_view->Navigate2(m_page.c_str());
    ASSERT_TRUE(loaded("Bericht.html")) << "the page never finished loading";
    EXPECT_EQ(m_view->completed.back(),
              "file://" + m_dir.string().substr(0, m_dir.string().find(' ')) + "%20Leerzeichen/Bericht.html");
    // The page title proves both: 1252 bytes read as such, and the page's script did not run.
    EXPECT_TRUE(kvtest::waitFor([&] { return m_view->GetLocationName() == "Größenbericht"; }, 5))
        << m_view->GetLocationName().str();
    wxString body;
    ASSERT_TRUE(m_view->GetBrowser()->RunScript("document.getElementById('top').textContent", &body));
    EXPECT_EQ(body.ToStdString(wxConvUTF8), "Straße");
}

TEST_F(HtmlView, AnchorsScrollToTheirChapterAndBackReturns)
{
    m_view->Navigate2(m_page.c_str());
    ASSERT_TRUE(loaded("Bericht.html"));
    EXPECT_EQ(scrollY(), 0);
    m_view->Navigate2((m_page.string() + "#Sparkonto Depotwertentwicklung").c_str());
    ASSERT_TRUE(loaded("#Sparkonto%20Depotwertentwicklung"))
        << "a jump inside the page is reported; now at " << m_view->GetLocationURL().str() << " scrolled "
        << scrollY() << " reported " << m_view->completed.size();
    // Polled because the scroll may come after the navigation is reported. The chapter lies below
    // the 60 paragraphs of "Deckblatt", hence well past 500.
    ASSERT_TRUE(kvtest::waitFor([&] { return scrollY() > 500; }, 5)) << "scrolled to " << scrollY();
    long chapter = scrollY();
    m_view->Navigate2("#Tabellen");
    ASSERT_TRUE(loaded("#Tabellen"));
    ASSERT_TRUE(kvtest::waitFor([&] { return scrollY() > chapter; }, 5));
    m_view->GoBack();
    ASSERT_TRUE(loaded("#Sparkonto%20Depotwertentwicklung")) << "back returns to the chapter before";
}

TEST_F(HtmlView, HomeIsBlankUnlessASettingNamesAPage)
{
    // A report is loaded first so that about:blank has to come from GoHome; home is still empty at
    // that point.
    m_view->Navigate2(m_page.c_str());
    ASSERT_TRUE(loaded("Bericht.html"));
    m_view->GoHome();
    ASSERT_TRUE(loaded("about:blank"));
    std::filesystem::path other = m_dir / "Start.html";
    std::ofstream(other, std::ios::binary) << "<html><head><title>Start</title></head></html>";
    m_view->home = other.c_str();
    m_view->GoHome();
    ASSERT_TRUE(loaded("Start.html"));
    // The title may come a moment after the load.
    EXPECT_TRUE(kvtest::waitFor([&] { return m_view->GetLocationName() == "Start"; }, 5))
        << m_view->GetLocationName().str();
}

TEST_F(HtmlView, PrintsThePageIntoAPdfInThePageSetupsOrientation)
{
    m_view->Navigate2(m_page.c_str());
    ASSERT_TRUE(loaded("Bericht.html"));
    struct Case
    {
        const char* name;
        const char* orientation;
        bool landscape;
    };
    const Case cases[] = {{"portrait", "1", false}, {"landscape", "2", true}};
    for (const Case& c : cases)
    {
        m_view->orientation = c.orientation;
        std::filesystem::path pdf = m_dir / (std::string(c.name) + ".pdf");
        // -1 means the callback has not run yet. It then becomes 1 for success or 0 for failure,
        // so a failed print is told apart from an unfinished one.
        int result = -1;
        ASSERT_TRUE(m_view->PrintToPdf(pdf.c_str(), [&](bool ok) { result = ok; })) << c.name;
        ASSERT_TRUE(kvtest::waitFor([&] { return result != -1; }, 60)) << c.name << ": printing never finished";
        ASSERT_EQ(result, 1) << c.name;
        ASSERT_TRUE(std::filesystem::exists(pdf)) << c.name;
        std::string info = kvtest::runCommand("pdfinfo '" + pdf.string() + "' 2>&1");
        double width = 0, height = 0;
        size_t at = info.find("Page size:");
        ASSERT_NE(at, std::string::npos) << c.name << ": " << info;
        // Both numbers must convert. A page of 595 x 842 makes width > height false, which is
        // portrait; 842 x 595 makes it true.
        ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height), 2) << info;
        EXPECT_EQ(width > height, c.landscape) << c.name << ": " << info;
        std::string text = kvtest::runCommand("pdftotext '" + pdf.string() + "' - 2>&1");
        EXPECT_NE(text.find("Sparkonto Depotwertentwicklung"), std::string::npos) << c.name;
    }
}
