// korvdesk's entry point. The application object takes over start-up; until then the program
// shows its main window and ends when the window is closed or the process is asked to stop.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <glib-unix.h>

#include <csignal>

namespace
{
class KorvdeskApp : public wxApp
{
  public:
    bool OnInit() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "korvane desk");
        m_frame->Maximize();
        m_frame->Show();
        // A session manager or a script asks us to stop with SIGTERM: close like the user would.
        // Handled inside the toolkit's main loop, not in signal context.
        g_unix_signal_add(SIGTERM, &KorvdeskApp::OnTerminate, this);
        return true;
    }

  private:
    static gboolean OnTerminate(gpointer self)
    {
        auto* app = static_cast<KorvdeskApp*>(self);
        if (app->m_frame)
            app->m_frame->Close();
        // The frame goes in idle time, which a raw GLib callback does not schedule by itself.
        wxWakeUpIdle();
        return G_SOURCE_CONTINUE;
    }

    wxWeakRef<wxFrame> m_frame;
};
} // namespace

wxIMPLEMENT_APP(KorvdeskApp);
