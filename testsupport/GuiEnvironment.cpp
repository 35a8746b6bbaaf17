#include "testsupport/GuiEnvironment.h"
#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"
#include "testsupport/Ci.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <cstdlib>

namespace kvtest
{
void GuiEnvironment::SetUp()
{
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
    kvafx::InstallToolkitHandlers();
}

void GuiEnvironment::TearDown()
{
    if (m_started)
    {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
}

void ScriptListener::OnTestStart(const ::testing::TestInfo&)
{
    kvafx::TestScript::Start([](const std::string& message) { ADD_FAILURE() << message; });
}

void ScriptListener::OnTestEnd(const ::testing::TestInfo&)
{
    kvafx::TestScript::Finish();
}

void pumpEvents(int milliseconds)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    wxEventLoopBase* running = wxEventLoopBase::GetActive();
    wxEventLoop loop;
    wxEventLoopActivator activate(running ? running : &loop);
    do
    {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(2);
    } while (std::chrono::steady_clock::now() < until);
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
} // namespace kvtest
