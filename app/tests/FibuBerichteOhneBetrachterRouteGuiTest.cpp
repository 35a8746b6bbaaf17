// The bookkeeping reports on a machine where no program shows HTML pages: each report says
// where its page went instead of vanishing without a word.
#include "fibu/BerichteRes.h"
#include "fibu/FibuView.h"
#include "fibu/resource.h"
#include "fibu/tests/FibuGui.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/TempDir.h"
#include "app/tests/FibuStartFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using kvafx::TestScript;

namespace
{
namespace fs = std::filesystem;

// The real way to the desktop, with a stand-in xdg-open on the path that, as on a busy machine
// without any viewer, searches longer than the program waits and then finds nothing.
class NoViewer
{
  public:
    NoViewer() : m_dir(kvtest::uniqueTempDir("noviewer"))
    {
        const fs::path script = m_dir / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nsleep 3\nexit 3\n";
        // Without the execute bit the search along PATH would not run the script.
        fs::permissions(script, fs::perms::owner_all);
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        // Put in front so that this xdg-open is found before an installed one. The old path stays
        // behind it because the script itself needs sleep.
        setenv("PATH", (m_dir.string() + ":" + m_path).c_str(), 1);
        if (const char* off = std::getenv("KV_NO_DESKTOP_OPEN"))
            m_off = off;
        unsetenv("KV_NO_DESKTOP_OPEN");
        m_previous = SetDesktopOpenHandler(nullptr);
    }
    // The folder goes last, once PATH no longer names it.
    ~NoViewer()
    {
        SetDesktopOpenHandler(m_previous);
        setenv("PATH", m_path.c_str(), 1);
        if (!m_off.empty())
            setenv("KV_NO_DESKTOP_OPEN", m_off.c_str(), 1);
        fs::remove_all(m_dir);
    }
    // A copy would restore the environment and delete the folder a second time.
    NoViewer(const NoViewer&) = delete;
    NoViewer& operator=(const NoViewer&) = delete;

  private:
    fs::path m_dir;
    std::string m_path, m_off;
    DesktopOpenHandler m_previous;
};

// Compares the whole text with each message box shown so far, so a message that merely contains
// the text does not count.
bool shown(const std::string& text)
{
    for (const CString& t : TestScript::MessageBoxTexts())
        if (t.str() == text)
            return true;
    return false;
}
} // namespace

class FibuBerichteOhneBetrachter : public kvtest::FibuStart
{
};

TEST_F(FibuBerichteOhneBetrachter, EachReportSaysWhereItsPageWentWhenNoProgramShowsIt)
{
    PrivateDocuments docs;
    CFibuView* view = openFibuWith([](CDatenstamm& d) {
        d.CompanyName = "Prüf GmbH";
        d.WirtschaftsjahrVon = "01.01.2026";
        d.WirtschaftsjahrBis = "31.12.2026";
    });
    ASSERT_NE(view, nullptr);
    fibutest::konto("1000", "Kasse");
    fibutest::konto("8400", "Erlöse");
    ASSERT_NE(fibutest::buchen("8400", "1000", 119, 0, "05.02.2026"), 0u);
    // Made only after the view is open, and undone at the end of the test, also when an assertion
    // leaves it early.
    NoViewer desktop;

    const struct
    {
        int link;
        UINT dialog;
        const char* page;
    } reports[] = {
        {IDC_FIBU_SUMMEN_SALDEN, IDD_SUMMEN_SALDEN_LISTE, "SummenSaldenListe.htm"},
        {IDC_FIBU_GEWINN_VERLUST, IDD_GEWINN_VERLUST, "GewinnVerlust.htm"},
        {IDC_FIBU_UMSATZSTEUER, IDD_UMSATZSTEUERVORANMELDUNG, "Umsatzsteuervoranmeldung.htm"},
    };
    for (const auto& r : reports)
    {
        const std::string meldung = "Kein Programm konnte die Datei öffnen. Sie wurde gespeichert unter:\n" +
                                    PrivateTempDir() + "/" + r.page;
        // Both answers are registered before the click, since the click is what opens the dialog.
        TestScript::OnDialog(r.dialog, [](CDialog& d) { TestScript::Click(d, IDOK); });
        TestScript::OnMessageBox(IDOK, meldung.c_str());
        TestScript::Click(*view, r.link);
        KV_EXPECT_SOON(shown(meldung)) << r.page;
        // The message is only of use if the page is still there after the failed attempt to show
        // it.
        EXPECT_TRUE(fs::is_regular_file(PrivateTempDir() + "/" + r.page)) << r.page;
    }
}
