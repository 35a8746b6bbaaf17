// The few things wxWidgets does not offer and GTK does. GTK is already loaded with the
// toolkit; its functions are looked up there, so the build needs no GTK headers.
#include "platform/afx/Toolkit.h"

#include <wx/fontutil.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>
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

bool WidgetVisible(wxWindow* window)
{
    using Visible = int (*)(void* widget);
    static auto visible = reinterpret_cast<Visible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
    return window && window->m_widget && (!visible || visible(window->m_widget));
}

wxSize MinimumSize(wxWindow* control)
{
    using Preferred = void (*)(void* widget, int* minimum, int* natural);
    using PreferredFor = void (*)(void* widget, int size, int* minimum, int* natural);
    static auto width = reinterpret_cast<Preferred>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_width"));
    static auto heightFor =
        reinterpret_cast<PreferredFor>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_height_for_width"));
    if (!control || !control->m_widget || !width || !heightFor)
        return wxSize(0, 0);
    // A label that wraps needs its least height at the width it has, not at its narrowest.
    int minimumWidth = 0, minimumHeight = 0, natural = 0;
    width(control->m_widget, &minimumWidth, &natural);
    heightFor(control->m_widget, std::max(control->GetSize().x, minimumWidth), &minimumHeight, &natural);
    return wxSize(minimumWidth, minimumHeight);
}

namespace
{
// The toolkit's caption inside a check box or radio button; null where it holds none of its own.
void* captionOf(wxWindow* w)
{
    using Child = void* (*)(void* bin);
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void* instance, unsigned long type);
    static auto child = reinterpret_cast<Child>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    static auto binType = reinterpret_cast<TypeOf>(dlsym(RTLD_DEFAULT, "gtk_bin_get_type"));
    static auto isA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    if (!w->m_widget || !child || !binType || !isA || !isA(w->m_widget, binType()))
        return nullptr;
    return child(w->m_widget);
}

// The size of the text laid out as the toolkit's caption lays it out: at the given font, or
// without one at the font the caption has taken so far. Empty where the toolkit offers no measure.
wxSize captionText(void* caption, const wxString& text, const wxFont* font = nullptr)
{
    using NewLayout = void* (*)(void* widget, const char* text);
    using SetFont = void (*)(void* layout, const void* description);
    using PixelSize = void (*)(void* layout, int* width, int* height);
    using Unref = void (*)(void* object);
    static auto newLayout = reinterpret_cast<NewLayout>(dlsym(RTLD_DEFAULT, "gtk_widget_create_pango_layout"));
    static auto setFont = reinterpret_cast<SetFont>(dlsym(RTLD_DEFAULT, "pango_layout_set_font_description"));
    static auto pixelSize = reinterpret_cast<PixelSize>(dlsym(RTLD_DEFAULT, "pango_layout_get_pixel_size"));
    static auto unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    if (!caption || !newLayout || !setFont || !pixelSize || !unref || (font && !font->IsOk()))
        return wxSize();
    void* layout = newLayout(caption, text.utf8_str());
    if (!layout)
        return wxSize();
    if (font)
        setFont(layout, font->GetNativeFontInfo()->description);
    int width = 0, height = 0;
    pixelSize(layout, &width, &height);
    unref(layout);
    return wxSize(width, height);
}
} // namespace

// The size a check box or radio button needs for its caption at the control's font: the text
// and all the box draws beside it (mark, gap, the caption's own margins). The toolkit's least
// size of the box takes a font just set only at its next pass: what it adds to the text is
// taken from its measure at the font it has so far. Empty where the toolkit offers no measure.
wxSize CheckBoxSize(wxWindow* w, const wxString& text)
{
    void* caption = captionOf(w);
    const wxFont font = w->GetFont();
    const wxSize now = captionText(caption, text, &font);
    const wxSize before = captionText(caption, text);
    if (now.x <= 0 || before.x <= 0)
        return wxSize();
    // The size the window was given stands as the box's least size to the toolkit: the box's
    // own is measured without it.
    using GetRequest = void (*)(void* widget, int* width, int* height);
    using SetRequest = void (*)(void* widget, int width, int height);
    static auto getRequest = reinterpret_cast<GetRequest>(dlsym(RTLD_DEFAULT, "gtk_widget_get_size_request"));
    static auto setRequest = reinterpret_cast<SetRequest>(dlsym(RTLD_DEFAULT, "gtk_widget_set_size_request"));
    if (!getRequest || !setRequest)
        return wxSize();
    int width = -1, height = -1;
    getRequest(w->m_widget, &width, &height);
    setRequest(w->m_widget, -1, -1);
    const wxSize least = MinimumSize(w);
    setRequest(w->m_widget, width, height);
    // Across, the mark stands beside the text; upright, the taller of the mark and the caption
    // with its own margins counts.
    using PreferredHeight = void (*)(void* widget, int* minimum, int* natural);
    static auto preferredHeight =
        reinterpret_cast<PreferredHeight>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_height"));
    int captionHeight = before.y, natural = 0;
    if (preferredHeight)
        preferredHeight(caption, &captionHeight, &natural);
    return wxSize(now.x + least.x - before.x, std::max(now.y + captionHeight - before.y, least.y));
}

namespace
{
// Windows draws an edit, a button or a combo box of a dialog in the 12 to 14 dialog units
// (20 to 23 px) the template gives it; the GTK theme asks 34 px. The templates' rows are laid
// for the former, so inside template windows the controls lose the theme's spare room. A
// read-only edit shows the dialog's ground, as on Windows, so it does not look typeable.
const char* const templateCss = R"(
.kv-template entry, .kv-template spinbutton { min-height: 0; padding-top: 0; padding-bottom: 0;
  padding-left: 3px; padding-right: 3px; }
.kv-template button { min-height: 0; min-width: 0; padding: 0 4px; }
.kv-template spinbutton { padding: 0; }
.kv-template spinbutton button { min-height: 0; min-width: 0; padding: 0; border-width: 0; }
.kv-template spinbutton text, .kv-template spinbutton entry { min-width: 0; padding: 0; margin: 0; }
.kv-template combobox button { padding: 0 3px; }
.kv-template check, .kv-template radio { min-width: 13px; min-height: 13px; margin: 0 4px 0 0; }
.kv-template checkbutton, .kv-template radiobutton { padding: 0; min-height: 0; }
.kv-template scrollbar.vertical slider { min-height: 8px; }
.kv-template scrollbar.horizontal slider { min-width: 8px; }
.kv-template entry.kv-read-only { background-color: @theme_bg_color; background-image: none; }
)";
} // namespace

void UseTemplateSizes(wxWindow* window)
{
    using Fn0 = void* (*)();
    using LoadData = int (*)(void* provider, const char* data, long length, void** error);
    using AddForScreen = void (*)(void* screen, void* provider, unsigned priority);
    using StyleContext = void* (*)(void* widget);
    using AddClass = void (*)(void* context, const char* name);
    static auto styleContext = reinterpret_cast<StyleContext>(dlsym(RTLD_DEFAULT, "gtk_widget_get_style_context"));
    static auto addClass = reinterpret_cast<AddClass>(dlsym(RTLD_DEFAULT, "gtk_style_context_add_class"));
    static bool installed = [] {
        auto newProvider = reinterpret_cast<Fn0>(dlsym(RTLD_DEFAULT, "gtk_css_provider_new"));
        auto load = reinterpret_cast<LoadData>(dlsym(RTLD_DEFAULT, "gtk_css_provider_load_from_data"));
        auto screen = reinterpret_cast<Fn0>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
        auto add = reinterpret_cast<AddForScreen>(dlsym(RTLD_DEFAULT, "gtk_style_context_add_provider_for_screen"));
        if (!newProvider || !load || !screen || !add || !screen())
            return false;
        void* provider = newProvider();
        if (!load(provider, templateCss, -1, nullptr))
            return false;
        // Above the theme (GTK_STYLE_PROVIDER_PRIORITY_APPLICATION), below the user's own settings.
        add(screen(), provider, 600);
        return true;
    }();
    if (installed && window && window->m_widget && styleContext && addClass)
        addClass(styleContext(window->m_widget), "kv-template");
}
} // namespace kvafx
