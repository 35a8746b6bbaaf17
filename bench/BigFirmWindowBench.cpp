// What a user of the big firm (scripts/big-firm.sql) waits for in the window: the real windows
// opened on a display (an X server: run it under xvfb-run when there is no desktop), each timed
// from the user's action to the first paint of its list with rows on it. The action is the call
// the click runs (the menu's module pane or dialog being made), a click through the screen
// where the window is already open. Against it the bare statements that the window needs for
// those rows, run through the C API on the same server: the whole result, or the first page of
// a list that the window reads page by page.
//
// After the usual report a table gives each path's window and bare milliseconds, their ratio
// and the goal of the window's time; then the machine's load.
#include "BigFirmDatabase.h"
#include "RatioReport.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/ListeQuery.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvimmoass/records/Konto.h"
#include "fibu/Kontoauszug.h"
#include "fibu/KontoauszugDaten.h"
#include "fibu/resource.h"
#include "platform/afx/Frame.h"
#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/records/IMListAbfrage.h"
#include "propadmin/resource.h"
#include "shell/AdminDlgRes.h"
#include "shell/AdresseSuchen.h"
#include "telemarketing/AdminRes.h"
#include "telemarketing/PoolAbfrage.h"
#include "telemarketing/TelefonmarketingAdmin.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
// The rows a list reads first, as the lists read them.
constexpr int kPageRows = 50;

// Runs the toolkit's events until the condition holds or the time is up.
bool pumpUntil(const std::function<bool()>& done, int seconds = 60)
{
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    wxEventLoopBase* running = wxEventLoopBase::GetActive();
    wxEventLoop loop;
    wxEventLoopActivator activate(running ? running : &loop);
    while (!done())
    {
        if (Clock::now() > until)
            return false;
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        if (!done())
            wxMilliSleep(1);
    }
    return true;
}

// Hears every event before it is handled: the first paint of the list with the control id that
// has rows ends the measurement, once that paint is over (the next event the toolkit hands
// out). A click through the screen arrives later than the call that makes it: with the clicked
// window given, only a paint after the click's release counts, not one of the rows shown before.
class RowsDrawn : public wxEventFilter
{
  public:
    RowsDrawn() { wxEvtHandler::AddFilter(this); }
    ~RowsDrawn() override { wxEvtHandler::RemoveFilter(this); }

    void Arm(int listId, wxWindow* clicked = nullptr)
    {
        m_listId = listId;
        m_clicked = clicked;
        m_inPaint = false;
        m_done = false;
    }
    bool Done() const { return m_done; }
    Clock::time_point When() const { return m_when; }
    // When the click's press reached the window.
    Clock::time_point ClickArrived() const { return m_clickArrived; }

    int FilterEvent(wxEvent& e) override
    {
        if (m_done || m_listId == 0)
            return Event_Skip;
        if (m_clicked)
        {
            if (e.GetEventType() == wxEVT_LEFT_DOWN && e.GetEventObject() == m_clicked)
                m_clickArrived = Clock::now();
            if (e.GetEventType() == wxEVT_LEFT_UP && e.GetEventObject() == m_clicked)
                m_clicked = nullptr;
            return Event_Skip;
        }
        if (m_inPaint)
        {
            m_when = Clock::now();
            m_done = true;
            m_inPaint = false;
            return Event_Skip;
        }
        if (e.GetEventType() == wxEVT_PAINT)
            if (auto* w = dynamic_cast<wxWindow*>(e.GetEventObject()))
                for (wxWindow* at = w; at && !m_inPaint; at = at->IsTopLevel() ? nullptr : at->GetParent())
                    if (auto* list = dynamic_cast<wxListCtrl*>(at))
                        m_inPaint = int(kvafx::FromWxId(list->GetId())) == m_listId && list->GetItemCount() > 0;
        return Event_Skip;
    }

  private:
    int m_listId = 0;
    wxWindow* m_clicked = nullptr;
    bool m_inPaint = false;
    bool m_done = false;
    Clock::time_point m_when;
    Clock::time_point m_clickArrived;
};

struct Display
{
    std::unique_ptr<CKvApp> app;
    std::unique_ptr<RowsDrawn> drawn;
    CFrameWnd* frame = nullptr;
    std::filesystem::path profile;
};

// The toolkit, the application object on a profile of its own and a main window for the panes.
Display& display()
{
    static Display d;
    if (d.app)
        return d;
    kvbench::BigFirm();
    char tmpl[] = "/tmp/kvwindowbench.XXXXXX";
    if (!mkdtemp(tmpl))
        throw std::runtime_error("mkdtemp");
    d.profile = tmpl;
    setenv("XDG_CONFIG_HOME", tmpl, 1);
    setenv("GDK_BACKEND", "x11", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    static int argc = 1;
    static char name[] = "BigFirmWindowBench";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        throw std::runtime_error("the window toolkit did not start (no display?)");
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxLog::SetLogLevel(wxLOG_Warning);
    kvafx::InstallToolkitHandlers();
    // Dialogs run modal through the script, so the benchmark can wait in them for the rows.
    kvafx::TestScript::Start([](const std::string& failure) { std::fprintf(stderr, "%s\n", failure.c_str()); });
    d.app = std::make_unique<CKvApp>("korvane desk");
    d.drawn = std::make_unique<RowsDrawn>();
    d.frame = new CFrameWnd;
    if (!d.frame->Create(nullptr, "korvane", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1600, 1100)))
        throw std::runtime_error("no main window");
    d.frame->ShowWindow(SW_SHOW);
    pumpUntil([&] { return d.frame->GetWx()->IsShownOnScreen(); });
    return d;
}

double ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Times `act` until the list `listId` has been drawn with rows; -1 when it never was. An act that
// clicks through the screen names the window it clicks.
double untilDrawn(int listId, const std::function<void()>& act, wxWindow* clicked = nullptr)
{
    Display& d = display();
    pumpUntil([] { return !wxTheApp->Pending(); }, 5);
    d.drawn->Arm(listId, clicked);
    const Clock::time_point start = Clock::now();
    act();
    const bool drawn = pumpUntil([&] { return d.drawn->Done(); });
    d.drawn->Arm(0);
    return drawn ? ms(start, d.drawn->When()) : -1;
}

// The same for a dialog that `open` runs modal: it is closed once its list is drawn.
double untilDrawnModal(UINT templateId, int listId, const std::function<void()>& open)
{
    Display& d = display();
    kvafx::TestScript::OnDialog(templateId, [&](CDialog& dlg) {
        pumpUntil([&] { return d.drawn->Done(); });
        dlg.EndDialog(IDCANCEL);
    });
    return untilDrawn(listId, open);
}

void record(benchmark::State& state, double took)
{
    if (took < 0)
        state.SkipWithError("the list was never drawn with rows");
    else
        state.SetIterationTime(took / 1e3);
}

// The statements run bare, each result fetched whole; of a list that the window reads page by
// page, the first page alone.
double bare(const std::vector<std::string>& statements)
{
    MYSQL* conn = kvbench::BigFirm().connection();
    size_t cells = 0;
    for (const std::string& whole : statements)
    {
        const CListeQuery query(whole);
        const std::string sql = query.IsPageable() ? query.Page(0, kPageRows) : whole;
        if (mysql_real_query(conn, sql.data(), sql.size()) != 0)
            throw std::runtime_error(mysql_error(conn));
        if (MYSQL_RES* res = mysql_store_result(conn))
        {
            const unsigned fields = mysql_num_fields(res);
            while (MYSQL_ROW r = mysql_fetch_row(res))
                for (unsigned f = 0; f < fields; ++f)
                    cells += r[f] ? 1 : 0;
            mysql_free_result(res);
        }
    }
    return double(cells);
}

CDatum heute()
{
    CDatum d;
    d.Today();
    return d;
}

// ---- the unit list

// The pane as the module makes it: all units, the state at today.
void BM_UnitListOpens(benchmark::State& state)
{
    Display& d = display();
    for (auto _ : state)
    {
        std::unique_ptr<CIMListDlg> dlg;
        record(state, untilDrawn(IDC_IML_LISTE, [&] {
                   dlg = std::make_unique<CIMListDlg>(d.frame);
                   dlg->ShowWindow(SW_SHOWNORMAL);
               }));
        dlg.reset();
    }
}
BENCHMARK(BM_UnitListOpens)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// "Alle anzeigen" clicked on the open list. Clicks of a user are apart: the test driver holds a
// click on the spot of the last one until the double-click time has passed (two clicks would
// be one double click), and that wait is no part of what the user waits for, so it passes
// before the clock starts.
void BM_UnitListReloads(benchmark::State& state)
{
    Display& d = display();
    CIMListDlg dlg(d.frame);
    dlg.ShowWindow(SW_SHOWNORMAL);
    pumpUntil([&] { return dlg.GetWx()->IsShownOnScreen(); });
    const int doubleClickMs = std::max(500, wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)) + 100;
    double clickMs = 0, pressMs = 0;
    Clock::time_point start, lastClick;
    for (auto _ : state)
    {
        state.PauseTiming();
        pumpUntil([&] { return Clock::now() > lastClick + std::chrono::milliseconds(doubleClickMs); });
        state.ResumeTiming();
        const double took = untilDrawn(
            IDC_IML_LISTE,
            [&] {
                start = Clock::now();
                kvafx::TestScript::Click(dlg, IDC_IML_ALLE_ANZEIGEN);
            },
            dlg.GetDlgItem(IDC_IML_ALLE_ANZEIGEN)->GetWx());
        lastClick = Clock::now();
        record(state, took);
        clickMs += ms(start, d.drawn->ClickArrived());
        pressMs += ms(d.drawn->ClickArrived(), d.drawn->When());
    }
    // Of the time, the part the click took through the display server to the window, and the
    // part from the press the window received to the drawn rows.
    state.counters["click_ms"] = clickMs / double(state.iterations());
    state.counters["press_to_rows_ms"] = pressMs / double(state.iterations());
}
BENCHMARK(BM_UnitListReloads)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UnitListBare(benchmark::State& state)
{
    CIMListAbfrage abfrage;
    abfrage.SetDatabase(&kvbench::BigFirm().db);
    // The statements the list runs for all units: the state tables it makes, none for this selection.
    const IMListStaende staende = CIMListAbfrage::Staende(IMListAuswahl());
    abfrage.StandLaden(heute().Long(), staende);
    const std::vector<std::string> statements = abfrage.StandStatements(heute().Long(), staende);
    // The list reads the IDs in order first, then its first page by them.
    const CListeQuery list(abfrage.ListQuery(IMListAuswahl()));
    const std::string key = "`E`.`ID`";
    MYSQL* conn = kvbench::BigFirm().connection();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(bare(statements));
        const std::string keys = list.Keys(key);
        if (mysql_real_query(conn, keys.data(), keys.size()) != 0)
            throw std::runtime_error(mysql_error(conn));
        std::vector<unsigned> ids;
        if (MYSQL_RES* res = mysql_store_result(conn))
        {
            while (MYSQL_ROW r = mysql_fetch_row(res))
                if (ids.size() < size_t(kPageRows))
                    ids.push_back(unsigned(std::strtoul(r[0], nullptr, 10)));
            mysql_free_result(res);
        }
        benchmark::DoNotOptimize(bare({list.Rows(key, ids)}));
    }
}
BENCHMARK(BM_UnitListBare)->Unit(benchmark::kMillisecond);

// ---- the address list: the address search as every module opens it

void BM_AddressListOpens(benchmark::State& state)
{
    for (auto _ : state)
        record(state, untilDrawnModal(IDD_ADRESSESUCHEN, IDC_ADR_LISTE, [] {
                   CAdresseSuchen suche(display().frame);
                   suche.DoModal();
               }));
}
BENCHMARK(BM_AddressListOpens)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AddressListBare(benchmark::State& state)
{
    display();
    CListeAdresse liste;
    const std::vector<std::string> statements{liste.Abfrage()};
    for (auto _ : state)
        benchmark::DoNotOptimize(bare(statements));
}
BENCHMARK(BM_AddressListBare)->Unit(benchmark::kMillisecond);

// ---- the account statement of the bank account (a tenth of all postings)

void BM_AccountStatementOpens(benchmark::State& state)
{
    for (auto _ : state)
        record(state, untilDrawnModal(IDD_KONTOAUSZUG, IDC_KONTOAUSZUG_LISTE, [] {
                   CKontoauszug auszug(display().frame);
                   auszug.SetKonto("1200");
                   auszug.DoModal();
               }));
}
BENCHMARK(BM_AccountStatementOpens)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AccountStatementBare(benchmark::State& state)
{
    display();
    CBuchung buchung;
    CKonto konto;
    KontoauszugAuswahl a;
    a.konto = "1200";
    a.sortierung = KontoauszugSortierung("Datum");
    const std::vector<std::string> statements{
        KontoauszugListQuery(a, buchung.GetFullTableName(), konto.GetFullTableName()),
        KontoauszugSummenQuery(a, buchung.GetFullTableName())};
    for (auto _ : state)
        benchmark::DoNotOptimize(bare(statements));
}
BENCHMARK(BM_AccountStatementBare)->Unit(benchmark::kMillisecond);

// ---- the prospect pool of the telemarketing administration

// The administration opens on the prospects; the appointments come with "Vermittler verwalten".
void BM_PoolOpens(benchmark::State& state, int modus)
{
    Display& d = display();
    for (auto _ : state)
    {
        std::unique_ptr<CTelefonmarketingAdmin> admin;
        double took = untilDrawn(IDC_TMA_POOL, [&] {
            admin = std::make_unique<CTelefonmarketingAdmin>(d.frame);
            admin->ShowWindow(SW_SHOW);
        });
        if (modus == 1 && took >= 0)
        {
            pumpUntil([&] { return admin->GetWx()->IsShownOnScreen() && !wxTheApp->Pending(); });
            took = untilDrawn(IDC_TMA_POOL,
                              [&] { kvafx::TestScript::Type(*admin, IDC_TMA_MODUS, "Vermittler verwalten"); });
        }
        record(state, took);
        // The window is free again once the list has read what it reads after the first screen.
        pumpUntil([] { return !wxTheApp->Pending(); }, 10);
        admin.reset();
    }
}
BENCHMARK_CAPTURE(BM_PoolOpens, prospects, 0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_PoolOpens, appointments, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PoolBare(benchmark::State& state, int modus)
{
    display();
    PoolAuswahl a;
    a.modus = modus;
    a.sperrtage = 90;
    a.heute = heute();
    a.order = modus == 0 ? "P.Name, P.Vorname" : "";
    const std::vector<std::string> statements{PoolQuery(a)};
    for (auto _ : state)
        benchmark::DoNotOptimize(bare(statements));
}
BENCHMARK_CAPTURE(BM_PoolBare, prospects, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PoolBare, appointments, 1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    struct Path
    {
        const char* window;
        const char* bare;
        const char* what;
        double goal; // ms
    };
    const std::vector<Path> paths = {
        {"BM_UnitListOpens/iterations:3/manual_time", "BM_UnitListBare", "unit list opens (10,000 units)", 1000},
        {"BM_UnitListReloads/iterations:3/manual_time", "BM_UnitListBare", "unit list reloads", 300},
        {"BM_AddressListOpens/iterations:3/manual_time", "BM_AddressListBare", "address list opens (100,000)", 300},
        {"BM_AccountStatementOpens/iterations:3/manual_time", "BM_AccountStatementBare",
         "account statement opens (100,000 postings)", 300},
        {"BM_PoolOpens/prospects/iterations:3/manual_time", "BM_PoolBare/prospects",
         "prospect pool opens (20,000)", 300},
        {"BM_PoolOpens/appointments/iterations:3/manual_time", "BM_PoolBare/appointments",
         "pool's appointments (40,000)", 300},
    };
    // The data set and the toolkit are no part of any path.
    display();
    const int status = kvbench::runWithRatios(argc, argv, {}, [&](const kvbench::RatioReporter& reporter) {
        std::printf("\n%-44s %8s %10s %10s %8s  %s\n", "path", "goal ms", "window ms", "bare ms", "ratio", "met");
        for (const Path& p : paths)
        {
            const double window = reporter.time(p.window), bareMs = reporter.time(p.bare);
            if (window == 0)
                continue;
            std::printf("%-44s %8.0f %10.1f %10.1f %8.2f  %s\n", p.what, p.goal, window, bareMs,
                        bareMs > 0 ? window / bareMs : 0.0, window < p.goal ? "met" : "NOT met");
        }
        std::printf("cores: %u\n", std::thread::hardware_concurrency());
        std::fflush(stdout);
        std::system("uptime");
    });
    kvafx::TestScript::Finish();
    std::error_code ignored;
    std::filesystem::remove_all(display().profile, ignored);
    return status;
}
