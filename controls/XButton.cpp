#include "controls/XButton.h"
#include "platform/afx/Toolkit.h"

#include <wx/checkbox.h>
#include <wx/fontutil.h>
#include <wx/radiobut.h>
#include <wx/window.h>

#include <algorithm>
#include <dlfcn.h>
#include <unordered_map>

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

// The size a check box or radio button needs for its caption at the control's font: the text
// and all the box draws beside it (mark, gap, the caption's own margins). The toolkit's least
// size of the box takes a font just set only at its next pass: what it adds to the text is
// taken from its measure at the font it has so far. Empty where the toolkit offers no measure.
wxSize boxSize(wxWindow* w, const wxString& text)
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
    const wxSize least = kvafx::MinimumSize(w);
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

std::unordered_map<wxWindow*, CXButton*>& buttons()
{
    static std::unordered_map<wxWindow*, CXButton*> map;
    return map;
}
} // namespace

BEGIN_MESSAGE_MAP(CXButton, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CXButton::CXButton()
{
    m_XFont.Assign(this);
}

CXButton::~CXButton()
{
    for (auto it = buttons().begin(); it != buttons().end();)
        it = it->second == this ? buttons().erase(it) : std::next(it);
}

void CXButton::BindControlEvents()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    buttons()[w] = this;
    if (auto* host = dynamic_cast<CXHost*>(GetParent()))
    {
        m_XFont = *host->GetXFont();
        m_crText = host->GetTextColor();
    }
    PositionWindow();
    applyColours();
    static const char tag = 0;
    if (!BindOnce(&tag))
        return;
    w->Bind(wxEVT_KILL_FOCUS, [w](wxFocusEvent& e) {
        e.Skip();
        if (auto it = buttons().find(w); it != buttons().end())
            it->second->OnFocusLost();
    });
    w->Bind(wxEVT_DESTROY, [w](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == w)
            buttons().erase(w);
        e.Skip();
    });
}

void CXButton::SetFont(const CString& face, int size, int weight)
{
    m_XFont.Set(face, size, weight);
    PositionWindow();
}

void CXButton::SetText(const std::string& text)
{
    m_strText = text;
    SetWindowText(m_strText);
    PositionWindow();
}

COLORREF CXButton::SetTextColor(COLORREF color)
{
    std::swap(m_crText, color);
    applyColours();
    return color;
}

COLORREF CXButton::SetBackgroundcolor(COLORREF color)
{
    std::swap(m_crBackground, color);
    applyColours();
    return color;
}

CRect CXButton::SetAutosize(int autosize)
{
    m_nAutosize = autosize;
    return CRect();
}

// Colour 0 means none: the toolkit's own look comes back.
void CXButton::applyColours()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    w->SetForegroundColour(m_crText ? wxColour(GetRValue(m_crText), GetGValue(m_crText), GetBValue(m_crText))
                                    : wxNullColour);
    w->SetBackgroundColour(m_crBackground ? wxColour(GetRValue(m_crBackground), GetGValue(m_crBackground),
                                                     GetBValue(m_crBackground))
                                          : wxNullColour);
    w->Refresh();
}

CSize CXButton::GetCaptionSize()
{
    wxWindow* w = GetWx();
    if (!w)
        return CSize();
    wxString label = w->GetLabel();
    label.Replace("&&", "\x01");
    label.Replace("&", "");
    label.Replace("\x01", "&");
    int tw = 0, th = 0;
    w->GetTextExtent(label, &tw, &th);
    const wxSize frame = w->GetSize() - w->GetClientSize();
    int width = tw + frame.x + 20;
    int height = th + frame.y;
    // A check box's or radio button's mark and gap are the toolkit's. Lower than its mark the
    // toolkit cannot lay the box out: it warns and cuts the mark.
    if (dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w))
    {
        w->InvalidateBestSize();
        width = std::max(width, w->GetBestSize().x);
        height = std::max(height, kvafx::MinimumSize(w).y);
        const wxSize box = boxSize(w, label);
        width = std::max(width, box.x);
        height = std::max(height, box.y);
    }
    return CSize(width, height);
}

void CXButton::PositionWindow()
{
    wxWindow* w = GetWx();
    if (!w || !m_nAutosize)
        return;
    wxRect old = w->GetRect();
    if (wxWindow* parent = w->GetParent())
        parent->RefreshRect(old);
    const CSize size = GetCaptionSize();
    w->SetSize(old.x, old.y, size.cx, size.cy);
}

BOOL CXButton::OnClicked()
{
    m_bClicked = true;
    if (auto* host = dynamic_cast<CXHost*>(GetParent()))
        host->OnChangeHandler();
    return FALSE;
}

void CXButton::OnFocusLost()
{
    if (!m_bClicked)
        return;
    m_bClicked = false;
    if (auto* host = dynamic_cast<CXHost*>(GetParent()))
        host->OnKillFocusHandler();
}
