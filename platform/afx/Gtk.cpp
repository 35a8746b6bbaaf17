// The few things wxWidgets does not offer and GTK does. GTK is already loaded with the
// toolkit; its functions are looked up there, so the build needs no GTK headers.
#include "platform/afx/Toolkit.h"

#include <wx/toplevel.h>
#include <wx/utils.h>

#include <cstdint>
#include <dlfcn.h>

namespace kvafx
{
// A drag by the caption from a click anywhere: the window manager moves the window.
void BeginMoveDrag(wxWindow* window)
{
    using BeginMove = void (*)(void* gtkWindow, int button, int rootX, int rootY, std::uint32_t time);
    using EventTime = std::uint32_t (*)();
    static auto beginMove = reinterpret_cast<BeginMove>(dlsym(RTLD_DEFAULT, "gtk_window_begin_move_drag"));
    static auto eventTime = reinterpret_cast<EventTime>(dlsym(RTLD_DEFAULT, "gtk_get_current_event_time"));
    auto* top = dynamic_cast<wxTopLevelWindow*>(window ? wxGetTopLevelParent(window) : nullptr);
    if (!top || !top->m_widget || !beginMove)
        return;
    wxPoint at = wxGetMousePosition();
    beginMove(top->m_widget, 1, at.x, at.y, eventTime ? eventTime() : 0);
}

wxSize MinimumSize(wxWindow* control)
{
    struct Requisition
    {
        int width, height;
    };
    using PreferredSize = void (*)(void* widget, Requisition* minimum, Requisition* natural);
    static auto preferred =
        reinterpret_cast<PreferredSize>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_size"));
    if (!control || !control->m_widget || !preferred)
        return wxSize(0, 0);
    Requisition minimum{0, 0};
    preferred(control->m_widget, &minimum, nullptr);
    return wxSize(minimum.width, minimum.height);
}
} // namespace kvafx
