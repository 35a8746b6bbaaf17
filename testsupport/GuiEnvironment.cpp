#include "testsupport/GuiEnvironment.h"
#include "testsupport/LayoutCheck.h"
#include "testsupport/ListRow.h"
#include "platform/afx/Screen.h"
#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"
#include "testsupport/Ci.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/debug.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvtest
{
namespace
{
pid_t s_ownServer = 0;

// A display server of this test program's own. Window programs run side by side on one display
// hand the keyboard focus to each other as their windows come and go, and a focus loss is what
// writes a field; on a display of its own a program sees only its own windows.
bool startOwnDisplay()
{
    int ready[2];
    if (pipe(ready) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0)
    {
        // The server ends with the test program, even when that crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    if (child < 0)
    {
        close(ready[0]);
        return false;
    }
    // The server writes its display number once it listens.
    std::string number;
    char c;
    while (read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    if (number.empty())
    {
        waitpid(child, nullptr, 0);
        return false;
    }
    s_ownServer = child;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    return true;
}

void stopOwnDisplay()
{
    if (!s_ownServer)
        return;
    kill(s_ownServer, SIGTERM);
    waitpid(s_ownServer, nullptr, 0);
    s_ownServer = 0;
}
} // namespace

void GuiEnvironment::SetUp()
{
    if (const char* own = std::getenv("KV_OWN_DISPLAY"); own && *own)
    {
        // Display servers started at the same moment can race for one number; the loser gives up.
        bool started = false;
        for (int attempt = 0; attempt < 3 && !started; ++attempt)
            started = startOwnDisplay();
        // Asked for and missing, the tests must not pass by skipping or by sharing a display.
        if (!started)
            FAIL() << "no display server of its own could be started (Xvfb)";
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    {
        if (underCi())
            FAIL() << "no display: window tests need one (run them through scripts/test.sh)";
        GTEST_SKIP() << "no display";
    }
    // The tests drive their own loop; the toolkit must not take over the process on errors.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(m_argc, m_argv) || !wxTheApp->CallOnInit())
    {
        if (underCi())
            FAIL() << "the window toolkit could not start on display " << std::getenv("DISPLAY");
        GTEST_SKIP() << "the window toolkit could not start";
    }
    m_started = true;
    // A toolkit error must show in the test output, not as a window nobody closes.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // A toolkit assertion is a fault of ours (a dead window used, a wrong call): it fails the
    // test instead of asking "Stop/Continue" in a window nobody answers.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
        ADD_FAILURE() << "Zusicherung des Toolkits: " << file.utf8_str() << ":" << line << " " << func.utf8_str()
                      << ": " << cond.utf8_str() << " " << msg.utf8_str();
    });
    kvafx::InstallToolkitHandlers();
    if (LayoutWatchWanted())
        StartLayoutWatch();
}

void GuiEnvironment::TearDown()
{
    StopLayoutWatch();
    if (m_started)
    {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
    stopOwnDisplay();
}

void ScriptListener::OnTestStart(const ::testing::TestInfo&)
{
    kvafx::TestScript::Start([](const std::string& message) { ADD_FAILURE() << message; });
    ForgetLayoutFindings();
}

void ScriptListener::OnTestEnd(const ::testing::TestInfo&)
{
    kvafx::TestScript::Finish();
}

void pumpEvents(int milliseconds)
{
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
    wxEventLoopBase* running = wxEventLoopBase::GetActive();
    wxEventLoop loop;
    wxEventLoopActivator activate(running ? running : &loop);
    // The idle work (update handlers of every bar and menu, the status bar's key lights) runs,
    // as in the program's own loop, after events and while a window asks for more; in a quiet
    // wait only now and then. Run every 2 ms it cost the window tests a tenth of their time.
    constexpr auto kQuietIdle = std::chrono::milliseconds(20);
    auto lastIdle = Clock::now() - kQuietIdle;
    bool moreIdle = false;
    do
    {
        bool handled = false;
        while (wxTheApp->Pending())
        {
            wxTheApp->Dispatch();
            handled = true;
        }
        if (wxTheApp->HasPendingEvents())
        {
            wxTheApp->ProcessPendingEvents();
            handled = true;
        }
        if (handled || moreIdle || Clock::now() - lastIdle >= kQuietIdle)
        {
            moreIdle = wxTheApp->ProcessIdle();
            lastIdle = Clock::now();
        }
        wxMilliSleep(2);
    } while (Clock::now() < until);
}

namespace
{
// Bound last, so it hears of the paint before the window's own handlers, which may not pass it on.
struct PaintWatch : wxEvtHandler
{
    bool painted = false;
    void OnPaint(wxPaintEvent& e)
    {
        painted = true;
        e.Skip();
    }
};
} // namespace

bool waitForPainted(wxWindow* window, int seconds)
{
    if (!window)
        return false;
    PaintWatch watch;
    window->Bind(wxEVT_PAINT, &PaintWatch::OnPaint, &watch);
    window->Refresh();
    bool painted = waitFor([&] { return watch.painted; }, seconds);
    window->Unbind(wxEVT_PAINT, &PaintWatch::OnPaint, &watch);
    return painted;
}
wxImage renderWindow(wxWindow* window)
{
    // GTK and cairo are loaded with the toolkit; their functions are looked up there.
    using SurfaceCreate = void* (*)(int format, int width, int height);
    using Create = void* (*)(void* surface);
    using Draw = void (*)(void* widget, void* cairo);
    using Release = void (*)(void*);
    using Data = unsigned char* (*)(void*);
    using Stride = int (*)(void*);
    static auto surfaceCreate = reinterpret_cast<SurfaceCreate>(dlsym(RTLD_DEFAULT, "cairo_image_surface_create"));
    static auto create = reinterpret_cast<Create>(dlsym(RTLD_DEFAULT, "cairo_create"));
    static auto draw = reinterpret_cast<Draw>(dlsym(RTLD_DEFAULT, "gtk_widget_draw"));
    static auto destroy = reinterpret_cast<Release>(dlsym(RTLD_DEFAULT, "cairo_destroy"));
    static auto flush = reinterpret_cast<Release>(dlsym(RTLD_DEFAULT, "cairo_surface_flush"));
    static auto surfaceDestroy = reinterpret_cast<Release>(dlsym(RTLD_DEFAULT, "cairo_surface_destroy"));
    static auto data = reinterpret_cast<Data>(dlsym(RTLD_DEFAULT, "cairo_image_surface_get_data"));
    static auto stride = reinterpret_cast<Stride>(dlsym(RTLD_DEFAULT, "cairo_image_surface_get_stride"));
    const wxSize size = window ? window->GetSize() : wxSize();
    wxImage image;
    if (!window || !window->m_widget || size.x <= 0 || size.y <= 0 || !surfaceCreate || !create || !draw ||
        !destroy || !flush || !surfaceDestroy || !data || !stride)
        return image;
    constexpr int kRgb24 = 1; // CAIRO_FORMAT_RGB24
    void* surface = surfaceCreate(kRgb24, size.x, size.y);
    void* cairo = create(surface);
    draw(window->m_widget, cairo);
    destroy(cairo);
    flush(surface);
    image.Create(size.x, size.y);
    const unsigned char* pixels = data(surface);
    const int rowBytes = stride(surface);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
        {
            // Native-endian 32-bit words: blue, green, red on little-endian machines.
            const unsigned char* p = pixels + y * rowBytes + x * 4;
            image.SetRGB(x, y, p[2], p[1], p[0]);
        }
    surfaceDestroy(surface);
    return image;
}

void pressLeftInList(wxListCtrl* list, const wxPoint& inList)
{
    for (wxWindow* child : list->GetChildren())
        if (static_cast<const void*>(child) == static_cast<const void*>(list->m_mainWin))
        {
            wxMouseEvent press(wxEVT_LEFT_DOWN);
            press.SetEventObject(child);
            press.SetPosition(inList - child->GetPosition());
            child->GetEventHandler()->ProcessEvent(press);
            return;
        }
    ADD_FAILURE() << "the list has no item area";
}

bool listRowOffset(wxListCtrl* list, int row, wxPoint& offset)
{
    // A list lays out rows loaded anew only when the program next goes idle, and until then
    // takes no click on them. A user's click always comes after that; a script running inside
    // one of the program's handlers gives the toolkit no idle time, so the layout is done here.
    if (list)
        list->Update();
    wxRect rect;
    wxPoint centre;
    if (!list || !list->GetItemRect(row, rect) || !kvafx::screen::VisibleCentre(list, centre))
        return false;
    wxWindow* items = nullptr;
    for (wxWindow* child : list->GetChildren())
        if (static_cast<const void*>(child) == static_cast<const void*>(list->m_mainWin))
            items = child;
    if (!items)
        return false;
    // The row's rectangle counts from the top of the toolkit's own header, when the list shows
    // one (the item area then starts below it); a header of the owner's own is not counted.
    if (list->InReportView() && !list->HasFlag(wxLC_NO_HEADER))
        rect.y -= items->GetPosition().y;
    offset = items->ClientToScreen(wxPoint(rect.x + 20, rect.y + rect.height / 2)) - centre;
    return true;
}

std::string cutColumnTitles(wxListCtrl* list)
{
    std::string cut;
    // The header draws a title between margins of a few pixels on each side.
    constexpr int kMargins = 12;
    for (int i = 0; list && i < list->GetColumnCount(); ++i)
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(i, item);
        const int need = list->GetTextExtent(item.GetText()).x + kMargins;
        if (list->GetColumnWidth(i) < need)
            cut += (cut.empty() ? "" : ", ") + item.GetText().utf8_string() + " (" +
                   std::to_string(list->GetColumnWidth(i)) + " < " + std::to_string(need) + ")";
    }
    return cut;
}

void clickListRow(wxListCtrl* list, int row, bool doubleClick)
{
    wxPoint offset;
    ASSERT_TRUE(listRowOffset(list, row, offset)) << "row " << row << " is not on the screen";
    std::string error;
    EXPECT_TRUE(kvafx::screen::Click(list, error, doubleClick, offset)) << error;
}
} // namespace kvtest
