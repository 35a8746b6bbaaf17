// The HTML proposal as the user sees it: written by the report functions, shown in the
// program's browser, its chapter commands jumping to the pages, and printed to PDF.
#include "controls/HtmlOutputView.h"
#include "controls/resource.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ReportPages.h"
#include "immoass/property/ReportProperty.h"
#include "immoass/property/tests/BeispielImmobilie.h"
#include "platform/afx/Frame.h"
#include "family/kvimmoass/records/ReportOutput.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/RunCommand.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <wx/toplevel.h>
#include <wx/webview.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
// The sample proposal written as the print options write it; its path.
std::string vorschlagSchreiben(const std::filesystem::path& dir)
{
    // Every page function below gets only the handle, so the inputs have to be set on the object
    // behind that handle before the first page is written.
    const int handle = CreateProperty();
    CImmobilie& i = *ReportProperty(handle);
    proptest::clearInputs(i);
    proptest::beispielImmobilie(i);
    i.Bezeichnung = "Lindenstraße 4";
    i.AnzahlSeiten = 8;
    const std::string pfad = (dir / "Finanzierungsvorschlag.html").string();
    // The page functions take no file, so this call has to come before the first of them and
    // CloseOutpuFile after the last. The check is an EXPECT because gtest's ASSERT macros need a
    // function that returns void, and this one returns the path.
    const int datei = OpenOutpuFile(pfad.c_str());
    EXPECT_NE(datei, 0);
    Deckblatt(handle);
    KostenUndDarlehensbedarf(handle);
    Bemessungsgrundlage(handle);
    // Two years give two tax pages in the same file, between the calculation bases and the table.
    // The jump list in the first test relies on this page order.
    SteuerlicheBetrachtung(handle, 2025);
    SteuerlicheBetrachtung(handle, 2026);
    GesamtTabelle(handle);
    Hinweise(handle);
    CloseOutpuFile(datei);
    DeleteProperty(handle);
    return pfad;
}
// The file in the program's HTML view inside a frame of its own, once it has loaded.
void zeigen(const std::string& pfad, CMDIFrameWnd*& frame, CHtmlOutputView*& view)
{
    // The results come back through the reference parameters because the ASSERT macros need a void
    // function. view is set in the last line only, so it stays null when a step before it fails,
    // and the callers test for that.
    frame = new CMDIFrameWnd;
    frame->SetTitle("Vorschlagsansicht korvane");
    ASSERT_TRUE(frame->LoadFrame(IDR_HTMLTYPE));
    frame->GetWx()->SetSize(40, 40, 900, 700);
    frame->ShowWindow(SW_SHOW);
    auto* vorlage = new CMultiDocTemplate(IDR_HTMLTYPE, RUNTIME_CLASS(CHtmlDoc), RUNTIME_CLASS(CMDIChildWnd),
                                          RUNTIME_CLASS(CHtmlOutputView));
    CDocManager::Get().AddDocTemplate(vorlage);
    // Opening with a null name makes a new, untitled document with its frame and view. It gets its
    // address afterwards, and only UpdateAllViews tells the view about it, so these steps have to
    // keep this order.
    auto* doc = static_cast<CHtmlDoc*>(vorlage->OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    doc->m_strAddress = pfad.c_str();
    doc->UpdateAllViews(nullptr);
    POSITION pos = doc->GetFirstViewPosition();
    auto* v = static_cast<CHtmlOutputView*>(doc->GetNextView(pos));
    ASSERT_NE(v, nullptr);
    const std::string name = std::filesystem::path(pfad).filename().string();
    // Not being busy is no proof by itself, since a view that has not begun to load is not busy
    // either. The file name in the location shows that this page is the one that was loaded.
    ASSERT_TRUE(kvtest::waitFor(
        [&] { return !v->GetBusy() && v->GetLocationURL().str().find(name) != std::string::npos; }))
        << v->GetLocationURL().str();
    view = v;
}

long scrollYVon(CHtmlOutputView* view)
{
    // The script's answer comes as text, and stol keeps its whole part, so "412.5" gives 412. When
    // the script fails the result is -1, which is below every real scroll position.
    wxString result;
    if (!view->GetBrowser()->RunScript("window.scrollY", &result))
        return -1L;
    return std::stol(result.ToStdString());
}

// The printed PDF's text, as pdftotext reads it; empty when printing failed.
std::string alsPdfText(CHtmlOutputView* view, const std::filesystem::path& pdf)
{
    // Three states share this number: -1 while the callback has not run, then 0 for a failed and 1
    // for a finished print. The wait ends at either answer, and only 1 leads to reading the file.
    int ergebnis = -1;
    EXPECT_TRUE(view->PrintToPdf(pdf.c_str(), [&](bool ok) { ergebnis = ok; }));
    EXPECT_TRUE(kvtest::waitFor([&] { return ergebnis != -1; }, 60)) << "printing never finished";
    EXPECT_EQ(ergebnis, 1);
    // The "-" sends the text to standard output, and 2>&1 adds the tool's error messages to it, so
    // a failed call shows up in the test's output. The quotes keep a path with blanks in one
    // piece.
    return ergebnis == 1 ? kvtest::runCommand("pdftotext '" + pdf.string() + "' - 2>&1") : "";
}

// Closes the frame with its view, waits until the toolkit has deleted its window and removes
// the folder.
void schliessen(CMDIFrameWnd* frame, const std::filesystem::path& dir)
{
    CDocManager::Get().RemoveAll();
    // The window pointer is fetched while the frame still has its window. Afterwards it is only
    // compared with the entries of the toolkit's list and never followed, because wxWidgets
    // deletes top-level windows some time after the call to destroy them.
    wxWindow* fenster = frame->GetWx();
    frame->DestroyWindow();
    EXPECT_TRUE(kvtest::waitFor([fenster] { return !wxTopLevelWindows.Find(fenster); })) << "the frame stays";
    std::error_code error;
    // With the error code passed in, a folder that cannot be removed throws no exception and does
    // not fail the test.
    std::filesystem::remove_all(dir, error);
}
} // namespace

TEST(ProposalHtml, IsShownJumpsToItsPagesAndPrints)
{
    const std::filesystem::path dir = kvtest::uniqueTempDir("kv-vorschlag");
    ASSERT_FALSE(dir.empty());
    // Set before the first window is made, so that whatever goes to the user's configuration
    // folder lands in the test's own folder and is removed with it.
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    const std::string pfad = vorschlagSchreiben(dir);

    CMDIFrameWnd* frame = nullptr;
    CHtmlOutputView* view = nullptr;
    zeigen(pfad, frame, view);
    // A failed ASSERT inside zeigen leaves only that function, so the test has to stop here by
    // itself.
    ASSERT_NE(view, nullptr);
    auto scrollY = [&] { return scrollYVon(view); };
    wxString text;
    // The text is read again at each try, and the last reading stays in the variable for the check
    // of the address below.
    ASSERT_TRUE(kvtest::waitFor([&] {
        return view->GetBrowser()->RunScript("document.body.innerText", &text) &&
               text.ToStdString(wxConvUTF8).find("Gesamtkosten") != std::string::npos;
    }));
    EXPECT_NE(text.ToStdString(wxConvUTF8).find("Lindenstraße 4"), std::string::npos);

    // Each chapter command jumps to its page, further down the longer the proposal gets.
    struct Sprung
    {
        UINT befehl;
        const char* anker;
    };
    // The first five anchors follow the order in which the pages were written, so each must lie
    // lower than the one before. The cover comes last because it is the one jump back up.
    const Sprung spruenge[] = {{30035, "#KostenUndDarlehensbedarf"},
                               {30029, "#Bemessungsgrundlagen"},
                               {30037, "#SteuerlicheBetrachtung"},
                               {30038, "#Tabellen"},
                               {30033, "#Hinweise"},
                               {30031, "#Deckblatt"}};
    // Starting from -1, the first jump passes at any real position, even 0. From the second on,
    // the page must have moved down.
    long vorher = -1;
    for (const Sprung& s : spruenge)
    {
        // A menu command carries its number in the low word and 0 in the high word.
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(s.befehl, 0), 0);
        ASSERT_TRUE(kvtest::waitFor([&] { return view->GetLocationURL().str().ends_with(s.anker); }, 5))
            << s.anker << " " << view->GetLocationURL().str();
        // The address can change before the page has moved, so the position gets a wait of its
        // own. For the cover it must be smaller than before and also less than 300 pixels from the
        // top.
        if (std::string(s.anker) == "#Deckblatt")
            EXPECT_TRUE(kvtest::waitFor([&] { return scrollY() < vorher && scrollY() < 300; }, 5)) << scrollY();
        else
            EXPECT_TRUE(kvtest::waitFor([&] { return scrollY() > vorher; }, 5)) << s.anker << " " << scrollY();
        vorher = scrollY();
    }

    const std::string gedruckt = alsPdfText(view, dir / "Vorschlag.pdf");
    ASSERT_FALSE(gedruckt.empty());
    EXPECT_NE(gedruckt.find("Gesamtkosten"), std::string::npos) << gedruckt.substr(0, 400);
    EXPECT_NE(gedruckt.find("Wohnfläche"), std::string::npos);
    EXPECT_NE(gedruckt.find("Lindenstraße 4"), std::string::npos);

    schliessen(frame, dir);
}

TEST(ProposalHtml, ThePartnerVariantIsShownJumpsToItsCalculationBasesAndPrints)
{
    const std::filesystem::path dir = kvtest::uniqueTempDir("kv-partner");
    ASSERT_FALSE(dir.empty());
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    const int handle = CreateProperty();
    CImmobilie& i = *ReportProperty(handle);
    proptest::clearInputs(i);
    proptest::beispielImmobilie(i);
    i.Bezeichnung = "Lindenstraße 4";
    i.ZQDRente.Jahre = 20;
    i.ZQDRente.Zinssatz = 5;
    const std::string pfad = (dir / "Partnervorschlag.html").string();
    const int datei = OpenOutpuFile(pfad.c_str());
    ASSERT_NE(datei, 0);
    // One call writes the whole partner variant, where the first test calls a function for each
    // page. The output file has to be open around it in the same way.
    EXPECT_EQ(ZQD(handle, 0, 1), 1);
    CloseOutpuFile(datei);
    DeleteProperty(handle);

    CMDIFrameWnd* frame = nullptr;
    CHtmlOutputView* view = nullptr;
    zeigen(pfad, frame, view);
    ASSERT_NE(view, nullptr);
    wxString text;
    ASSERT_TRUE(kvtest::waitFor([&] {
        return view->GetBrowser()->RunScript("document.body.innerText", &text) &&
               text.ToStdString(wxConvUTF8).find("Risikohinweise") != std::string::npos;
    }));
    // The pension offer comes first, so the calculation bases lie further down.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_GOTO_BERECHNUNGSGRUNDLAGEN, 0), 0);
    ASSERT_TRUE(kvtest::waitFor([&] { return view->GetLocationURL().str().ends_with("#Berechnungsgrundlagen"); }, 5))
        << view->GetLocationURL().str();
    // The cover in the first test has to end up above 300 pixels, so a position beyond that shows
    // that the page really left its top.
    EXPECT_TRUE(kvtest::waitFor([&] { return scrollYVon(view) > 300; }, 5)) << scrollYVon(view);

    // When printing fails the text is empty, and each of the searches below then fails too.
    const std::string gedruckt = alsPdfText(view, dir / "Partner.pdf");
    EXPECT_NE(gedruckt.find("Prognoseberechnung"), std::string::npos) << gedruckt.substr(0, 400);
    EXPECT_NE(gedruckt.find("Erläuterungen zur Prognoseberechnung"), std::string::npos);
    EXPECT_NE(gedruckt.find("Lindenstraße 4"), std::string::npos);
    EXPECT_NE(gedruckt.find("Instandhaltungsrücklage"), std::string::npos);

    schliessen(frame, dir);
}
