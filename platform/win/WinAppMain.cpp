// The toolkit side of the application object: the main loop and its start and end.
#include "platform/afx/Dialog.h"
#include "platform/afx/Toolkit.h"
#include "platform/afx/Wnd.h"
#include "platform/win/WinApp.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <glib-unix.h>

#include <csignal>

namespace
{
class AppBridge : public wxApp
{
  public:
    AppBridge(CWinApp& app, int& exitCode) : m_app(app), m_exitCode(exitCode) {}

    bool OnInit() override
    {
        kvafx::InstallToolkitHandlers();
        // Handled inside the toolkit's main loop, not in signal context.
        m_signal = g_unix_signal_add(SIGTERM, &AppBridge::OnTerminate, this);
        m_starting = true;
        BOOL started = m_app.InitInstance();
        m_starting = false;
        if (m_cancelTicks)
            g_source_remove(m_cancelTicks);
        m_cancelTicks = 0;
        if (started)
        {
            // Asked to stop while starting: the main loop closes the window at once.
            if (m_terminate)
                CallAfter([this] { m_app.CloseMainWindow(); });
            return true;
        }
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        m_exitCode = m_app.ExitInstance();
        removeSignal();
        return false;
    }

    int OnExit() override
    {
        m_exitCode = m_app.ExitInstance();
        removeSignal();
        return wxApp::OnExit();
    }

  private:
    static gboolean OnTerminate(gpointer self)
    {
        auto* bridge = static_cast<AppBridge*>(self);
        // A modal dialog (the login at start, or any other) is cancelled first, so nothing
        // is destroyed under its feet.
        bridge->cancelModalDialogs();
        if (bridge->m_starting)
        {
            // The start-up still runs on this stack: it ends by itself after the cancel, or
            // the window is closed once it is done.
            // A dialog the start-up opens later is cancelled as soon as it runs.
            bridge->m_terminate = true;
            if (!bridge->m_cancelTicks)
                bridge->m_cancelTicks = g_timeout_add(100, &AppBridge::OnCancelTick, bridge);
            return G_SOURCE_CONTINUE;
        }
        bridge->m_app.CloseMainWindow();
        // A window goes in idle time, which a raw GLib callback does not schedule by itself.
        wxWakeUpIdle();
        return G_SOURCE_CONTINUE;
    }

    static gboolean OnCancelTick(gpointer self)
    {
        static_cast<AppBridge*>(self)->cancelModalDialogs();
        return G_SOURCE_CONTINUE;
    }

    void cancelModalDialogs()
    {
        for (wxWindow* w : wxTopLevelWindows)
        {
            auto* dialog = dynamic_cast<wxDialog*>(w);
            if (!dialog || !dialog->IsModal())
                continue;
            if (auto* d = dynamic_cast<CDialog*>(CWnd::FromWxAttached(dialog)))
                d->EndDialog(IDCANCEL);
            else
                dialog->EndModal(wxID_CANCEL);
        }
    }

    void removeSignal()
    {
        if (m_signal)
            g_source_remove(m_signal);
        m_signal = 0;
    }

    CWinApp& m_app;
    int& m_exitCode;
    guint m_signal = 0;
    bool m_starting = false;
    bool m_terminate = false;
    guint m_cancelTicks = 0;
};
} // namespace

void CWinApp::CloseMainWindow()
{
    wxWindow* main = m_pMainWnd ? m_pMainWnd->GetWx() : nullptr;
    if (main)
        main->Close();
    else if (wxTheApp)
        wxTheApp->ExitMainLoop();
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    int exitCode = 0;
    wxApp::SetInstance(new AppBridge(*app, exitCode));
    wxEntry(argc, argv);
    return exitCode;
}
