#include "platform/afx/Screen.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kvafx::screen
{
namespace
{
using Clock = std::chrono::steady_clock;

Display* xDisplay()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return nullptr;
    return gdk_x11_display_get_xdisplay(display);
}

// Runs what the toolkit has pending, without waiting for more.
void runPending()
{
    wxEventLoopBase* running = wxEventLoopBase::GetActive();
    wxEventLoop loop;
    wxEventLoopActivator activate(running ? running : &loop);
    for (int i = 0; i < 10000 && wxTheApp->Pending(); ++i)
        wxTheApp->Dispatch();
    wxTheApp->ProcessPendingEvents();
}

// Sends what was asked of the server and runs the events it answered with.
void syncAndRun(Display* d)
{
    XSync(d, False);
    runPending();
}

bool waitUntil(const std::function<bool()>& done, int milliseconds)
{
    const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done())
    {
        if (Clock::now() >= until)
            return done();
        if (Display* d = xDisplay())
            XSync(d, False);
        runPending();
        if (!done())
            wxMilliSleep(1);
    }
    return true;
}

// Counts the presses and keys the display hands to this program before the toolkit routes
// them (its own popups included), so a driver knows when what it sent through the server has
// arrived. The toolkit's own event loop sets the plain handler back after a yield, so the
// waits set the counting one again as they go.
int s_presses = 0;
int s_releases = 0;
int s_keys = 0;
int s_counting = 0;

void plainHandler(GdkEvent* e, gpointer)
{
    gtk_main_do_event(e);
}

void countingHandler(GdkEvent* e, gpointer)
{
    if (e->type == GDK_BUTTON_PRESS)
        ++s_presses;
    else if (e->type == GDK_BUTTON_RELEASE)
        ++s_releases;
    else if (e->type == GDK_KEY_PRESS && !e->key.is_modifier)
        ++s_keys;
    gtk_main_do_event(e);
}

struct Arrivals
{
    Arrivals() : m_presses(s_presses), m_releases(s_releases), m_keys(s_keys)
    {
        ++s_counting;
        Keep();
    }
    ~Arrivals()
    {
        if (--s_counting == 0)
            gdk_event_handler_set(plainHandler, nullptr, nullptr);
    }
    Arrivals(const Arrivals&) = delete;
    Arrivals& operator=(const Arrivals&) = delete;
    static void Keep() { gdk_event_handler_set(countingHandler, nullptr, nullptr); }
    bool Pressed() const
    {
        Keep();
        return s_presses > m_presses;
    }
    // A button acts on its release, which a busy machine may hand over later than the press.
    bool Released(int n) const
    {
        Keep();
        return s_releases - m_releases >= n;
    }
    // The key itself, not a modifier pressed with it before: the modifier arrives ahead of
    // its key, which then has not been handled yet.
    bool Keyed() const
    {
        Keep();
        return s_keys > m_keys;
    }

  private:
    int m_presses;
    int m_releases;
    int m_keys;
};

// Two single clicks at one spot within the double-click time are a double click to the
// toolkit; a user's separate clicks are further apart, so the second waits that long. After a
// double click the toolkit takes a press within twice that time as a triple click, which
// swallows the double click it starts.
//
// The toolkit measures the gap between the times the display server stamped on the presses. A
// busy server stamps a press when it gets round to it, which can be well after it was sent, so
// the gap is counted from when the last click had come back to this program, which is never
// earlier than its stamp.
struct LastClick
{
    Clock::time_point arrived;
    wxPoint at{-100, -100};
    bool doubleClick = false;
} s_lastClick;

void keepClicksApart(const wxPoint& at, bool doubleClick)
{
    LastClick& last = s_lastClick;
    gint interval = 400;
    gint distance = 5;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &interval, "gtk-double-click-distance",
                 &distance, nullptr);
    const int wait = (last.doubleClick ? 2 * interval : interval) + 50;
    const auto apart = last.arrived + std::chrono::milliseconds(wait);
    if (std::abs(at.x - last.at.x) <= distance && std::abs(at.y - last.at.y) <= distance &&
        Clock::now() < apart)
        waitUntil([&] { return Clock::now() >= apart; }, wait);
    // Until it is known to have come back, the click counts from now.
    last.arrived = Clock::now();
    last.at = at;
    last.doubleClick = doubleClick;
}

// The click sent after keepClicksApart has come back from the server.
void clickArrived()
{
    s_lastClick.arrived = Clock::now();
}

void collect(wxWindow* w, std::unordered_map<GtkWidget*, wxWindow*>& map)
{
    if (w->m_widget)
        map.emplace(w->m_widget, w);
    if (w->m_wxwindow)
        map.emplace(w->m_wxwindow, w);
    for (wxWindow* child : w->GetChildren())
        collect(child, map);
}

// The window whose client area a press lands in hands it to the first shown child without a
// window of its own that contains the point; a static box only takes its border band.
wxWindow* routeToChild(wxWindow* win, wxPoint at)
{
    for (wxWindow* child : win->GetChildren())
    {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        const wxRect r(child->m_x, child->m_y, child->m_width, child->m_height);
        if (child->GTKIsTransparentForMouse())
        {
            const bool band = r.Contains(at) && (at.x <= r.x + 10 || at.x >= r.GetRight() - 10 ||
                                                 at.y <= r.y + 10 || at.y >= r.GetBottom() - 1);
            if (band)
                return child;
            continue;
        }
        if (!child->m_wxwindow && at.x >= r.x && at.y >= r.y && at.x <= r.x + r.width &&
            at.y <= r.y + r.height)
            return child;
    }
    return win;
}

// A combo box with a text field is clicked where its text is, not on its arrow.
wxPoint textPartOffset(wxWindow* control)
{
    auto* combo = dynamic_cast<wxComboBox*>(control);
    if (!combo || !combo->m_widget || !GTK_IS_BIN(combo->m_widget))
        return wxPoint();
    GtkWidget* entry = gtk_bin_get_child(GTK_BIN(combo->m_widget));
    if (!entry)
        return wxPoint();
    GtkAllocation whole, text;
    gtk_widget_get_allocation(combo->m_widget, &whole);
    gtk_widget_get_allocation(entry, &text);
    return wxPoint(text.x + text.width / 2 - (whole.x + whole.width / 2), 0);
}

bool mapped(wxWindow* top)
{
    if (!top || !top->m_widget || !gtk_widget_get_mapped(top->m_widget))
        return false;
    GdkWindow* g = gtk_widget_get_window(top->m_widget);
    return g && gdk_window_is_viewable(g) && !(gdk_window_get_state(g) & GDK_WINDOW_STATE_WITHDRAWN);
}

unsigned modifierKeysym(int modifier)
{
    return modifier == wxMOD_SHIFT ? XK_Shift_L : modifier == wxMOD_CONTROL ? XK_Control_L : XK_Alt_L;
}

// A key code that gives the keysym, and whether Shift is needed for it; 0 when the keyboard
// has none (the caller then lends it a spare key).
KeyCode keycodeFor(Display* d, KeySym sym, bool& shift)
{
    KeyCode code = XKeysymToKeycode(d, sym);
    if (!code)
        return 0;
    shift = XkbKeycodeToKeysym(d, code, 0, 0) != sym && XkbKeycodeToKeysym(d, code, 0, 1) == sym;
    return code;
}

// A key without keysyms, lent out for characters the keyboard map does not hold (umlauts on a
// bare virtual display), as a user's keyboard layout would offer them.
KeyCode spareKeycode(Display* d)
{
    static KeyCode spare = 0;
    if (spare)
        return spare;
    int low = 0, high = 0;
    XDisplayKeycodes(d, &low, &high);
    int per = 0;
    KeySym* map = XGetKeyboardMapping(d, KeyCode(low), high - low + 1, &per);
    for (int code = high; code >= low && !spare; --code)
    {
        bool empty = true;
        for (int i = 0; i < per; ++i)
            empty = empty && map[(code - low) * per + i] == NoSymbol;
        if (empty)
            spare = KeyCode(code);
    }
    XFree(map);
    return spare;
}

KeySym keysymFor(wxUniChar c)
{
    const wxUint32 v = c.GetValue();
    switch (v)
    {
    case '\n':
    case '\r':
        return XK_Return;
    case '\t':
        return XK_Tab;
    case '\b':
        return XK_BackSpace;
    default:
        return v < 0x100 ? KeySym(v) : KeySym(0x01000000 | v);
    }
}

void fakeKey(Display* d, KeyCode code, bool down)
{
    XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime);
}

// Sends one key with its modifiers and waits until the toolkit has it.
bool sendKey(Display* d, KeySym sym, int modifiers, std::string& error)
{
    bool shift = false;
    KeyCode code = keycodeFor(d, sym, shift);
    if (!code)
    {
        code = spareKeycode(d);
        if (!code)
        {
            error = "keine freie Taste für das Zeichen " + std::to_string(sym);
            return false;
        }
        KeySym syms[2] = {sym, sym};
        XChangeKeyboardMapping(d, code, 2, syms, 1);
        // The toolkit reads the new map when the server tells it of the change.
        GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
        waitUntil(
            [&] {
                GdkKeymapKey* keys = nullptr;
                gint n = 0;
                const bool known = gdk_keymap_get_entries_for_keyval(keymap, guint(sym), &keys, &n) && n > 0;
                g_free(keys);
                return known;
            },
            3000);
    }
    std::vector<KeyCode> held;
    for (int m : {wxMOD_CONTROL, wxMOD_ALT, wxMOD_SHIFT})
        if ((modifiers & m) || (m == wxMOD_SHIFT && shift))
            held.push_back(XKeysymToKeycode(d, modifierKeysym(m)));
    Arrivals arrivals;
    for (KeyCode m : held)
        fakeKey(d, m, true);
    fakeKey(d, code, true);
    fakeKey(d, code, false);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        fakeKey(d, *it, false);
    if (!waitUntil([&] { return arrivals.Keyed(); }, 5000))
    {
        error = "die Taste kam bei keinem Fenster des Programms an (Tastaturfokus fehlt)";
        return false;
    }
    syncAndRun(d);
    return true;
}

// The keyboard goes to the top-level the user worked in last; a key meant for another
// top-level first activates it, as a click on it would.
bool activate(wxWindow* into, std::string& error)
{
    wxWindow* top = into ? wxGetTopLevelParent(into) : nullptr;
    if (!top || !WaitShown(top))
    {
        error = "das Fenster für die Taste ist nicht auf dem Bildschirm";
        return false;
    }
    // The toolkit's own view: under a window manager the server's focus may sit on a child
    // window the toolkit keeps for it, not on the top-level itself.
    auto* gtkTop = GTK_WINDOW(top->m_widget);
    if (gtk_window_is_active(gtkTop))
        return true;
    Display* d = xDisplay();
    GdkWindow* g = gtk_widget_get_window(top->m_widget);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    // Without a window manager the server's focus follows the pointer; a window that holds it
    // is told so by the server itself.
    if (focus == PointerRoot)
    {
        wxPoint centre;
        if (VisibleCentre(top, centre))
        {
            XTestFakeMotionEvent(d, -1, centre.x, centre.y, CurrentTime);
            syncAndRun(d);
        }
        return true;
    }
    gdk_window_focus(g, gdk_x11_get_server_time(g));
    const Window own = GDK_WINDOW_XID(g);
    auto holds = [&] {
        if (gtk_window_is_active(gtkTop))
            return true;
        Window f = 0;
        XGetInputFocus(d, &f, &revert);
        // The focus may rest on a child window that the toolkit keeps inside the top-level.
        for (Window w = f; w && w != PointerRoot;)
        {
            if (w == own)
                return true;
            Window root = 0, parent = 0, *children = nullptr;
            unsigned n = 0;
            if (!XQueryTree(d, w, &root, &parent, &children, &n))
                break;
            if (children)
                XFree(children);
            w = parent == root ? 0 : parent;
        }
        return false;
    };
    if (!waitUntil(holds, 3000))
    {
        error = "das Fenster \"" + std::string(top->GetLabel().utf8_str()) + "\" bekommt die Tastatur nicht";
        return false;
    }
    return true;
}
} // namespace

bool Available()
{
    static int available = -1;
    if (available < 0)
    {
        Display* d = xDisplay();
        int event = 0, err = 0, major = 0, minor = 0;
        available = d && XTestQueryExtension(d, &event, &err, &major, &minor) ? 1 : 0;
    }
    return available == 1;
}

bool WaitShown(wxWindow* window, int seconds)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top)
        return false;
    return waitUntil([top] { return mapped(top); }, seconds * 1000);
}

bool VisibleCentre(wxWindow* control, wxPoint& centre)
{
    if (!control || !control->IsShownOnScreen())
        return false;
    wxRect visible = control->GetScreenRect();
    for (wxWindow* p = control->GetParent(); p; p = p->GetParent())
    {
        wxRect client(p->ClientToScreen(wxPoint(0, 0)), p->GetClientSize());
        visible.Intersect(client);
        if (p->IsTopLevel())
            break;
    }
    if (visible.IsEmpty())
        return false;
    centre = wxPoint(visible.x + visible.width / 2, visible.y + visible.height / 2);
    return true;
}

wxWindow* WindowAt(const wxPoint& onScreen)
{
    Display* d = xDisplay();
    if (!d)
        return nullptr;
    XTestFakeMotionEvent(d, -1, onScreen.x, onScreen.y, CurrentTime);
    syncAndRun(d);
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    int wx = 0, wy = 0;
    GdkWindow* g = pointer ? gdk_device_get_window_at_position(pointer, &wx, &wy) : nullptr;
    if (!g)
        return nullptr;
    gpointer data = nullptr;
    gdk_window_get_user_data(g, &data);
    std::unordered_map<GtkWidget*, wxWindow*> windows;
    for (wxWindow* top : wxTopLevelWindows)
        collect(top, windows);
    for (auto* widget = static_cast<GtkWidget*>(data); widget; widget = gtk_widget_get_parent(widget))
    {
        auto it = windows.find(widget);
        if (it == windows.end())
            continue;
        wxWindow* win = it->second;
        // A press in a window's client area is routed on to its children without windows.
        if (win->m_wxwindow && gtk_widget_get_window(win->m_wxwindow) == g)
        {
            int ox = 0, oy = 0;
            gdk_window_get_origin(g, &ox, &oy);
            return routeToChild(win, wxPoint(onScreen.x - ox, onScreen.y - oy));
        }
        return win;
    }
    return nullptr;
}

bool Reaches(wxWindow* hit, wxWindow* control)
{
    for (wxWindow* w = hit; w; w = w->GetParent())
    {
        if (w == control)
            return true;
        if (w->IsTopLevel())
            break;
    }
    return false;
}

std::string Describe(wxWindow* window)
{
    if (!window)
        return "kein Fenster des Programms";
    wxString text = window->GetLabel();
    if (text.length() > 40)
        text = text.Left(40) + "...";
    std::string s = std::string(wxString(window->GetClassInfo()->GetClassName()).utf8_str()) + " " +
                    std::to_string(window->GetId()) + " \"" + std::string(text.utf8_str()) + "\"";
    if (wxWindow* top = wxGetTopLevelParent(window); top && top != window)
        s += " in \"" + std::string(top->GetLabel().utf8_str()) + "\"";
    return s;
}

namespace
{
// Under a window manager a window just shown is placed in steps (its frame added, the title
// bar allowed for, sometimes back again) for a moment after it is on the screen; on a busy
// machine the steps come later. A press sent between two steps lands a title bar's height off,
// on whatever lies there. So the place must have held still a while before a press.
bool underWindowManager()
{
    GdkScreen* screen = gdk_screen_get_default();
    return screen && GDK_IS_X11_SCREEN(screen) &&
           std::string(gdk_x11_screen_get_window_manager_name(screen)) != "unknown";
}

// When the top-level was last mapped, moved or sized, noted from its own events; the note lives
// and dies with the window.
struct LastPlaced
{
    Clock::time_point at = Clock::now();
};

gboolean notePlaced(GtkWidget*, GdkEvent*, gpointer data)
{
    static_cast<LastPlaced*>(data)->at = Clock::now();
    return FALSE;
}

// Waits until the control's top-level has stood still for `still` milliseconds; true when it
// had to wait. A window first watched now waits once.
bool waitPlaceHeld(wxWindow* control, int still = 250)
{
    if (!underWindowManager())
        return false;
    wxWindow* top = wxGetTopLevelParent(control);
    if (!top || !top->m_widget)
        return false;
    GObject* widget = G_OBJECT(top->m_widget);
    auto* last = static_cast<LastPlaced*>(g_object_get_data(widget, "kv-last-placed"));
    if (!last)
    {
        last = new LastPlaced;
        g_object_set_data_full(widget, "kv-last-placed", last, [](gpointer p) { delete static_cast<LastPlaced*>(p); });
        g_signal_connect(widget, "configure-event", G_CALLBACK(notePlaced), last);
        g_signal_connect(widget, "map-event", G_CALLBACK(notePlaced), last);
    }
    auto held = [&] { return Clock::now() - last->at >= std::chrono::milliseconds(still); };
    if (held())
        return false;
    waitUntil(held, 5000);
    return true;
}
} // namespace

// A control shown for the first time gets its place from the toolkit's next layout pass; until
// then it holds none, and a press where the program put it goes to the window below.
static bool placedByToolkit(wxWindow* control)
{
    GtkAllocation a;
    gtk_widget_get_allocation(control->m_widget, &a);
    return !(a.x == -1 && a.y == -1 && a.width == 1 && a.height == 1);
}

bool Reachable(wxWindow* control, wxPoint& at, std::string& error, wxPoint offset)
{
    if (!xDisplay() || !Available())
    {
        error = "die Anzeige bietet kein XTest";
        return false;
    }
    if (!WaitShown(control))
    {
        error = Describe(control) + " ist nicht auf dem Bildschirm";
        return false;
    }
    // A window just shown or moved is laid out and placed a moment later (the toolkit's
    // layout pass, the window manager): wait until the control is there.
    wxWindow* hit = nullptr;
    bool visible = false, placed = false;
    auto there = [&] {
        visible = VisibleCentre(control, at);
        placed = visible && placedByToolkit(control);
        if (!placed)
            return false;
        at += offset + textPartOffset(control);
        hit = WindowAt(at);
        return Reaches(hit, control);
    };
    // On a loaded desktop a window can take seconds to get its place and size from the window
    // manager, and another window over it may be on its way out: a user waits for both. A
    // control covered inside its own window stays covered: that is told after two seconds.
    if (!waitUntil(there, 2000) &&
        !(placed && hit && wxGetTopLevelParent(hit) == wxGetTopLevelParent(control)))
        waitUntil(there, 8000);
    if (Reaches(hit, control) && waitPlaceHeld(control))
        waitUntil(there, 2000);
    if (!visible)
    {
        error = Describe(control) + " ist nicht sichtbar (außerhalb seines Fensters)";
        return false;
    }
    if (!placed)
    {
        error = Describe(control) + " hat vom Toolkit noch keinen Platz bekommen";
        return false;
    }
    if (!Reaches(hit, control))
    {
        error = Describe(control) + " liegt bei (" + std::to_string(at.x) + "," + std::to_string(at.y) +
                ") unter " + Describe(hit);
        return false;
    }
    return true;
}

bool Click(wxWindow* control, std::string& error, bool doubleClick, wxPoint offset)
{
    wxPoint at;
    if (!Reachable(control, at, error, offset))
        return false;
    Display* d = xDisplay();
    keepClicksApart(at, doubleClick);
    Arrivals arrivals;
    for (int i = 0; i < (doubleClick ? 2 : 1); ++i)
    {
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
    }
    // A window manager may hold the press until it has raised the window; it comes then.
    if (!waitUntil([&] { return arrivals.Pressed(); }, 5000))
    {
        error = "der Klick auf " + Describe(control) + " kam nicht an";
        return false;
    }
    waitUntil([&] { return arrivals.Released(doubleClick ? 2 : 1); }, 5000);
    syncAndRun(d);
    clickArrived();
    return true;
}

bool ClickSpinArrow(wxWindow* spin, bool up, std::string& error)
{
    // The toolkit draws "+" right of "-", or above it when the arrows stand on end.
    const wxSize size = spin ? spin->GetSize() : wxSize();
    wxPoint offset((up ? 1 : -1) * size.x / 4, 0);
    if (spin && spin->m_widget && GTK_IS_ORIENTABLE(spin->m_widget) &&
        gtk_orientable_get_orientation(GTK_ORIENTABLE(spin->m_widget)) == GTK_ORIENTATION_VERTICAL)
        offset = wxPoint(0, (up ? -1 : 1) * size.y / 4);
    return Click(spin, error, false, offset);
}

namespace
{
// The display to type on, with the keyboard given to `into`'s top-level; null when it cannot be.
Display* keyboardFor(wxWindow* into, std::string& error)
{
    Display* d = xDisplay();
    if (!d || !Available())
    {
        error = "die Anzeige bietet kein XTest";
        return nullptr;
    }
    return activate(into, error) ? d : nullptr;
}
} // namespace

bool PressKeysym(wxWindow* into, unsigned long keysym, int modifiers, std::string& error)
{
    Display* d = keyboardFor(into, error);
    return d && sendKey(d, KeySym(keysym), modifiers, error);
}

bool TypeText(wxWindow* into, const wxString& text, std::string& error)
{
    Display* d = keyboardFor(into, error);
    if (!d)
        return false;
    for (size_t i = 0; i < text.length(); ++i)
    {
        // A line break written "\r\n" is one press of Return.
        if (text[i] == '\n' && i > 0 && text[i - 1] == '\r')
            continue;
        // A key may have opened and closed a dialog of its own: the keyboard goes back to
        // the window being typed in before the next key, as it does when a dialog closes.
        if (i > 0 && !activate(into, error))
            return false;
        if (!sendKey(d, keysymFor(text[i]), 0, error))
            return false;
    }
    return true;
}

namespace
{
// The centre of a GTK widget on the screen; menu items have no window of their own.
bool widgetCentre(GtkWidget* widget, wxPoint& centre)
{
    if (!widget || !gtk_widget_get_mapped(widget))
        return false;
    GdkWindow* g = gtk_widget_get_window(widget);
    if (!g || !gdk_window_is_viewable(g))
        return false;
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    int ox = 0, oy = 0;
    gdk_window_get_origin(g, &ox, &oy);
    centre = wxPoint(ox + a.x + a.width / 2, oy + a.y + a.height / 2);
    return a.width > 0 && a.height > 0;
}

bool clickWidget(GtkWidget* widget, const std::string& name, std::string& error)
{
    Display* d = xDisplay();
    wxPoint at;
    if (!waitUntil([&] { return widgetCentre(widget, at); }, 3000))
    {
        error = "der Menüpunkt \"" + name + "\" erscheint nicht auf dem Bildschirm";
        return false;
    }
    XTestFakeMotionEvent(d, -1, at.x, at.y, CurrentTime);
    syncAndRun(d);
    keepClicksApart(at, false);
    Arrivals arrivals;
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    if (!waitUntil([&] { return arrivals.Pressed(); }, 5000))
    {
        error = "der Klick auf den Menüpunkt \"" + name + "\" kam nicht an";
        return false;
    }
    waitUntil([&] { return arrivals.Released(1); }, 5000);
    syncAndRun(d);
    clickArrived();
    return true;
}

std::string menuText(const wxString& label)
{
    return std::string(wxMenuItem::GetLabelText(label).utf8_str());
}
} // namespace

bool ChooseMenu(wxWindow* frame, int commandId, std::string& error)
{
    auto* f = dynamic_cast<wxFrame*>(frame);
    wxMenuBar* bar = f ? f->GetMenuBar() : nullptr;
    if (!bar)
    {
        error = "das Fenster hat keine Menüleiste";
        return false;
    }
    wxMenu* menu = nullptr;
    wxMenuItem* item = bar->FindItem(commandId, &menu);
    if (!item)
    {
        error = "kein Menüpunkt hat den Befehl " + std::to_string(commandId);
        return false;
    }
    if (!Available() || !WaitShown(frame))
    {
        error = "die Menüleiste ist nicht auf dem Bildschirm";
        return false;
    }
    // The way down from the bar: the title, then each submenu's item, then the item.
    std::vector<wxMenuItem*> path{item};
    wxMenu* top = menu;
    while (top->GetParent())
    {
        wxMenu* parent = top->GetParent();
        for (wxMenuItem* i : parent->GetMenuItems())
            if (i->GetSubMenu() == top)
                path.insert(path.begin(), i);
        top = parent;
    }
    GtkWidget* title = top->m_owner;
    std::string titleText;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        if (bar->GetMenu(i) == top)
            titleText = menuText(bar->GetMenuLabel(i));
    std::string error2;
    if (!clickWidget(title, titleText, error))
        return false;
    for (wxMenuItem* step : path)
    {
        const std::string name = menuText(step->GetItemLabel());
        // The menu updates its items as it opens; a grey one cannot be chosen.
        if (!waitUntil([&] { return step->GetMenuItem() && gtk_widget_get_mapped(step->GetMenuItem()); },
                       3000))
        {
            error = "der Menüpunkt \"" + name + "\" erscheint nicht";
            PressKeysym(frame, XK_Escape, 0, error2);
            return false;
        }
        if (!step->IsEnabled())
        {
            error = "der Menüpunkt \"" + name + "\" ist grau";
            PressKeysym(frame, XK_Escape, 0, error2);
            PressKeysym(frame, XK_Escape, 0, error2);
            return false;
        }
        if (!clickWidget(step->GetMenuItem(), name, error))
            return false;
    }
    return true;
}

namespace
{
// A context menu runs a loop of its own until it closes: what chooses its item must run inside
// that loop, so it is a source of the main context that looks for the menu as it comes up.
struct ContextMenuChoice
{
    std::string item;
    bool byKey = false;
    Clock::time_point until;
    bool shown = false;
    bool found = false;
    bool done = false;
};

std::string plainLabel(const char* label)
{
    std::string text;
    for (const char* c = label ? label : ""; *c; ++c)
        if (*c != '_')
            text += *c;
    return text;
}

// The mapped popup menu's items; empty while none is shown.
std::vector<GtkWidget*> shownMenuItems()
{
    std::vector<GtkWidget*> items;
    GList* tops = gtk_window_list_toplevels();
    for (GList* t = tops; t && items.empty(); t = t->next)
    {
        auto* window = GTK_WIDGET(t->data);
        if (!gtk_widget_get_mapped(window) || gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_POPUP)
            continue;
        GtkWidget* menu = gtk_bin_get_child(GTK_BIN(window));
        if (!menu || !GTK_IS_MENU(menu))
            continue;
        GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
        for (GList* c = children; c; c = c->next)
            if (GTK_IS_MENU_ITEM(c->data) && gtk_widget_get_visible(GTK_WIDGET(c->data)))
                items.push_back(GTK_WIDGET(c->data));
        g_list_free(children);
    }
    g_list_free(tops);
    return items;
}

void fakeKey(Display* d, KeySym sym)
{
    const KeyCode code = XKeysymToKeycode(d, sym);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
}

gboolean chooseInShownMenu(gpointer data)
{
    auto* choice = static_cast<ContextMenuChoice*>(data);
    Display* d = xDisplay();
    const std::vector<GtkWidget*> items = shownMenuItems();
    int index = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (plainLabel(gtk_menu_item_get_label(GTK_MENU_ITEM(items[i]))) == choice->item)
            index = int(i);
    wxPoint at;
    if (!items.empty())
        choice->shown = true;
    // The item is taken once the menu stands on the screen where a pointer can reach it.
    if (index >= 0 && widgetCentre(items[size_t(index)], at))
    {
        choice->found = true;
        if (choice->byKey)
        {
            for (int i = 0; i <= index; ++i)
                fakeKey(d, XK_Down);
            fakeKey(d, XK_Return);
        }
        else
        {
            XTestFakeMotionEvent(d, -1, at.x, at.y, CurrentTime);
            XTestFakeButtonEvent(d, 1, True, CurrentTime);
            XTestFakeButtonEvent(d, 1, False, CurrentTime);
        }
        XFlush(d);
        choice->done = true;
        return G_SOURCE_REMOVE;
    }
    if (Clock::now() >= choice->until || (choice->shown && index < 0))
    {
        if (choice->shown)
        {
            fakeKey(d, XK_Escape);
            XFlush(d);
        }
        choice->done = true;
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}
} // namespace

bool ChooseContextMenu(wxWindow* control, const std::string& item, bool byKey, std::string& error, wxPoint offset)
{
    wxPoint at;
    if (!Reachable(control, at, error, offset))
        return false;
    Display* d = xDisplay();
    keepClicksApart(at, false);
    ContextMenuChoice choice;
    choice.item = item;
    choice.byKey = byKey;
    choice.until = Clock::now() + std::chrono::seconds(5);
    const guint source = g_timeout_add(20, chooseInShownMenu, &choice);
    XTestFakeButtonEvent(d, 3, True, CurrentTime);
    XTestFakeButtonEvent(d, 3, False, CurrentTime);
    const bool ended = waitUntil([&] { return choice.done; }, 6000);
    if (!ended)
        g_source_remove(source);
    if (choice.shown)
        clickArrived();
    // The menu's loop ends with the choice; what the item did has run once the events are in.
    waitUntil([&] { return shownMenuItems().empty(); }, 3000);
    syncAndRun(d);
    if (!choice.shown)
        error = "der Rechtsklick auf " + Describe(control) + " öffnet kein Kontextmenü";
    else if (!choice.found)
        error = "das Kontextmenü hat keinen Punkt \"" + item + "\"";
    return choice.found;
}
} // namespace kvafx::screen
