/*
 * Turns Windows dialog controls into toolkit widgets and gives the wrapper classes their behaviour
 * over them. CreateControl picks a wx widget from a control's kind and style bits, and
 * BindNotifications ties that widget's events to CWnd::Notify, so user actions arrive as Windows
 * notification codes. The Create methods of the static, button, edit and spin classes fill a
 * ControlTemplate, go through the same CreateControl and hand the result to SetWx. Later calls on
 * these, the lists and the progress bar reach the widget by dynamic_cast on m_pWnd, so with no
 * widget or one of another type they fall back to a default. What the widget cannot hold, such as
 * item data or a progress bar's lower limit, lives in the wrapper and must change in step with it.
 */
#include "platform/afx/Controls.h"
#include "platform/afx/Dc.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Toolkit.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <utility>

#include <algorithm>

namespace kvafx
{
namespace
{
// Windows' up-down control counts in steps of one between its limits.
struct SpinBuddy : wxObject
{
};

// The toolkit's spin control is a text field of its own; an up-down control of a template
// without a tab stop takes no focus, so Tab from its buddy goes on to the next field and what
// is typed there is not lost in the arrows.
class TemplateSpinButton : public wxSpinButton
{
  public:
    TemplateSpinButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style, bool tabStop)
        : wxSpinButton(parent, id, pos, size, style), m_tabStop(tabStop)
    {
        // GTK decides for itself what a click or Tab focuses, so the widget is told here as well
        // as through AcceptsFocus, which only the wx side asks. m_widget is null when the widget
        // could not be made.
        if (!tabStop && m_widget)
            gtk_widget_set_can_focus(m_widget, FALSE);
    }
    bool AcceptsFocus() const override { return m_tabStop && wxSpinButton::AcceptsFocus(); }

  private:
    bool m_tabStop;
};

// A check box or radio button with a ground colour of its own (a dialog's ground, a filter's
// colour) keeps the theme's indicator: the toolkit's style for a coloured control matches
// every node of the button, the indicator too, so a checked mark drawn in the theme's light
// colour vanished on a light ground. Colours and font go to the label; only the button's own
// node takes the ground.
template <typename Button> class IndicatorButton : public Button
{
  public:
    // Made here, not in the toolkit's constructor: the style applied while the button is made
    // must already take this class's way, the toolkit's one stays on the button for good.
    template <typename... Args> explicit IndicatorButton(Args&&... args)
    {
        // Two-step creation: by the time this body runs the base is built and m_ground is null, so
        // a style applied inside Create already reaches the DoApplyWidgetStyle below.
        this->Create(std::forward<Args>(args)...);
    }
    ~IndicatorButton() override
    {
        // Drops the reference that came from gtk_css_provider_new; the style context holds one of
        // its own.
        if (m_ground)
            g_object_unref(m_ground);
    }

  protected:
    // Replaces the toolkit's way of styling the button. It can run many times in a widget's life,
    // so one provider is made on first use and its sheet is reloaded on each call.
    void DoApplyWidgetStyle(GtkRcStyle* style) override
    {
        GtkWidget* button = this->m_widget;
        if (!button)
            return;
        // The label is the button's only child in GTK's tree and takes font and colours; the
        // indicator is a CSS node of the button itself and so is left alone.
        if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(button)))
            this->GTKApplyStyle(label, style);
        // Stays empty when no background colour is set. Loading the empty sheet below replaces the
        // previous one, so a ground set earlier goes away again.
        std::string css;
        if (this->UseBgCol() && this->m_backgroundColour.IsOk())
            css = "checkbutton, radiobutton { background-color: " +
                  this->m_backgroundColour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString() +
                  "; background-image: none; }";
        if (!m_ground)
        {
            m_ground = gtk_css_provider_new();
            gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(m_ground),
                                           GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        }
        gtk_css_provider_load_from_data(m_ground, css.c_str(), -1, nullptr);
    }

  private:
    GtkCssProvider* m_ground = nullptr;
};

// The style sheet of template windows gives a read-only edit the dialog's ground.
void MarkReadOnly(wxWindow* w, bool readOnly)
{
    if (!w->m_widget)
        return;
    GtkStyleContext* context = gtk_widget_get_style_context(w->m_widget);
    if (readOnly)
        gtk_style_context_add_class(context, "kv-read-only");
    else
        gtk_style_context_remove_class(context, "kv-read-only");
}

// Finds and loads the picture a template names, either by number ("#107") or by resource name.
// Each failure, be it an unknown id, a missing file or an unreadable image, gives an invalid
// bitmap, so callers must test IsOk before using its size.
wxBitmap pictureFor(const CString& text, bool icon)
{
    CString file;
    // A lone "#" has no number after it and is looked up as a name.
    if (text.GetLength() > 1 && text[0] == '#')
    {
        int id = std::atoi(text.Mid(1));
        const auto& map = icon ? Resources().icons : Resources().bitmaps;
        auto it = map.find(id);
        if (it == map.end())
        {
            // An id missing from the expected table is tried in the other one, so a picture
            // control whose style says icon still shows a bitmap of that id, and the reverse.
            const auto& other = icon ? Resources().bitmaps : Resources().icons;
            it = other.find(id);
            if (it == other.end())
                return wxBitmap();
        }
        file = it->second;
    }
    else
    {
        auto it = Resources().namedFiles.find(CString(icon ? "ICON/" : "BITMAP/") + text);
        if (it == Resources().namedFiles.end())
            return wxBitmap();
        file = it->second;
    }
    auto path = FindResourceFile(file.str());
    kvafx::EnsureImageHandlers();
    wxImage image;
    if (!path || !image.LoadFile(ToWx(CString(*path))))
        return wxBitmap();
    return wxBitmap(image);
}

void notifyCommand(wxWindow* w, int code)
{
    CWnd::Notify(w, WM_COMMAND, code);
}

// A choice the user made in a combo box: confirmed first, then changed, as Windows reports a
// selection made in the open list.
void notifySelection(wxWindow* w)
{
    notifyCommand(w, CBN_SELENDOK);
    notifyCommand(w, CBN_SELCHANGE);
}
} // namespace

bool IsStaticControl(const wxWindow* w)
{
    return dynamic_cast<const wxStaticText*>(w) || dynamic_cast<const wxGenericStaticText*>(w) ||
           dynamic_cast<const wxStaticBitmap*>(w) ||
           dynamic_cast<const wxStaticBox*>(w) || dynamic_cast<const wxStaticLine*>(w);
}

// Rewrites the ampersands of a template text for the toolkit. One before a letter, a digit or a
// character above 127 stays a mnemonic mark; one before anything else, or at the end, is doubled
// so that it shows. "&Open" stays as it is, "A & B" becomes "A && B".
wxString TemplateLabel(const wxString& text)
{
    wxString label;
    for (auto it = text.begin(); it != text.end(); ++it)
    {
        if (*it != '&')
        {
            label += *it;
            continue;
        }
        auto next = std::next(it);
        if (next != text.end() && *next == '&')
        {
            // An already doubled pair is copied whole, and the iterator moves onto its second half
            // so that the loop does not take that one for a new mark.
            label += "&&";
            it = next;
        }
        else if (next != text.end() && (wxIsalnum(*next) || *next > 127))
            label += '&';
        else
            label += "&&";
    }
    return label;
}

// Narrower than IsStaticControl: only the static controls that carry text, without bitmaps and
// lines.
bool IsLabelText(const wxWindow* w)
{
    return dynamic_cast<const wxStaticText*>(w) || dynamic_cast<const wxGenericStaticText*>(w) ||
           dynamic_cast<const wxStaticBox*>(w);
}

// Connects a widget's events to the notification codes its Windows counterpart sends. The type
// tests run in order and the first match wins; in wxGTK a wxComboBox is also a wxChoice, so the
// combo test must stay ahead of the choice test or edit and drop-down events would go unreported.
// A type without a branch gets no handlers.
void BindNotifications(wxWindow* w)
{
    // Binds both focus events with the codes of the control's class. The events are skipped so
    // that the toolkit's own focus handling still runs, and NoteFocus comes before the
    // notification so that a handler of it already finds the new focus recorded.
    auto focus = [w](int setCode, int killCode) {
        w->Bind(wxEVT_SET_FOCUS, [w, setCode](wxFocusEvent& e) {
            e.Skip();
            NoteFocus(w);
            notifyCommand(w, setCode);
        });
        w->Bind(wxEVT_KILL_FOCUS, [w, killCode](wxFocusEvent& e) {
            e.Skip();
            notifyCommand(w, killCode);
        });
    };
    if (auto* b = dynamic_cast<wxButton*>(w))
    {
        b->Bind(wxEVT_BUTTON, [w](wxCommandEvent&) { notifyCommand(w, BN_CLICKED); });
        focus(BN_SETFOCUS, BN_KILLFOCUS);
    }
    else if (dynamic_cast<wxCheckBox*>(w))
    {
        w->Bind(wxEVT_CHECKBOX, [w](wxCommandEvent&) { notifyCommand(w, BN_CLICKED); });
        focus(BN_SETFOCUS, BN_KILLFOCUS);
    }
    else if (dynamic_cast<wxRadioButton*>(w))
    {
        w->Bind(wxEVT_RADIOBUTTON, [w](wxCommandEvent&) { notifyCommand(w, BN_CLICKED); });
        focus(BN_SETFOCUS, BN_KILLFOCUS);
    }
    else if (dynamic_cast<wxTextCtrl*>(w))
    {
        w->Bind(wxEVT_TEXT, [w](wxCommandEvent&) { notifyCommand(w, EN_CHANGE); });
        focus(EN_SETFOCUS, EN_KILLFOCUS);
    }
    else if (dynamic_cast<wxComboBox*>(w))
    {
        w->Bind(wxEVT_COMBOBOX, [w](wxCommandEvent&) { notifySelection(w); });
        w->Bind(wxEVT_TEXT, [w](wxCommandEvent&) { notifyCommand(w, CBN_EDITCHANGE); });
        w->Bind(wxEVT_COMBOBOX_DROPDOWN, [w](wxCommandEvent& e) {
            notifyCommand(w, CBN_DROPDOWN);
            e.Skip();
        });
        focus(CBN_SETFOCUS, CBN_KILLFOCUS);
    }
    else if (dynamic_cast<wxChoice*>(w))
    {
        w->Bind(wxEVT_CHOICE, [w](wxCommandEvent&) { notifySelection(w); });
        focus(CBN_SETFOCUS, CBN_KILLFOCUS);
    }
    else if (dynamic_cast<wxListBox*>(w))
    {
        w->Bind(wxEVT_LISTBOX, [w](wxCommandEvent&) { notifyCommand(w, LBN_SELCHANGE); });
        w->Bind(wxEVT_LISTBOX_DCLICK, [w](wxCommandEvent&) { notifyCommand(w, LBN_DBLCLK); });
        focus(LBN_SETFOCUS, LBN_KILLFOCUS);
    }
    else if (auto* spin = dynamic_cast<wxSpinButton*>(w))
    {
        spin->Bind(wxEVT_SPIN, [w](wxSpinEvent& e) {
            // The notification goes out before the buddy's text is changed. SetValue raises a text
            // event in turn, so an edit bound by this function also reports EN_CHANGE.
            CWnd::Notify(w, WM_NOTIFY, UDN_DELTAPOS);
            // A buddy edit shows the position when the script asked for it.
            if (auto* buddy = static_cast<wxWindow*>(w->GetClientData()))
                if (auto* edit = dynamic_cast<wxTextCtrl*>(buddy))
                    edit->SetValue(wxString::Format("%d", e.GetPosition()));
            e.Skip();
        });
    }
    else if (dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxGenericStaticText*>(w) ||
             dynamic_cast<wxStaticBitmap*>(w))
    {
        w->Bind(wxEVT_LEFT_DOWN, [w](wxMouseEvent& e) {
            e.Skip();
            notifyCommand(w, STN_CLICKED);
        });
        w->Bind(wxEVT_LEFT_DCLICK, [w](wxMouseEvent& e) {
            e.Skip();
            notifyCommand(w, STN_DBLCLK);
        });
    }
}

// Makes the widget for one control and binds its notifications. The same style bit means different
// things for different kinds (0x20 is right alignment for a check box, a password field for an
// edit), so each case reads the bits by itself. border is used only for edits and for the kinds
// passed to CreateCommonControl; afterRadio only for radio buttons.
wxWindow* CreateControl(wxWindow* parent, const ControlTemplate& c, int id, const wxString& text,
                        const wxPoint& pos, const wxSize& size, long border, bool afterRadio)
{
    wxWindow* w = nullptr;
    DWORD s = c.style;
    switch (c.kind)
    {
    case ControlKind::Static: {
        // The low two bits choose the alignment: 1 centres, 2 aligns right, 0 and 3 fall to the
        // left. Without wxST_NO_AUTORESIZE the label would change its size with each new text.
        long align = (s & 0x3) == 0x1   ? wxALIGN_CENTRE_HORIZONTAL
                     : (s & 0x3) == 0x2 ? wxALIGN_RIGHT
                                        : wxALIGN_LEFT;
        w = new wxStaticText(parent, id, text, pos, size, align | wxST_NO_AUTORESIZE);
        // A wrapping label's least height is that of its narrowest width, one word a line; asked
        // for its template width it keeps the template's height as Windows does.
        gtk_widget_set_size_request(w->GetHandle(), size.x, -1);
        break;
    }
    case ControlKind::Picture: {
        // The low five bits equal to 3 make pictureFor look among the icons first.
        bool icon = (s & 0x1F) == 0x3;
        wxBitmap bmp = pictureFor(c.text, icon);
        // A picture larger than its box is shown smaller, in proportion: drawn at its own size it
        // would spill over the controls beside it.
        if (c.cx && bmp.IsOk() && (bmp.GetWidth() > size.x || bmp.GetHeight() > size.y))
        {
            // The smaller of the two ratios fits both sides: a 200x100 picture in a 50x50 box gets
            // min(0.25, 0.5) = 0.25 and becomes 50x25. The floor of 1 keeps a very thin picture
            // from being scaled to a height or width of zero.
            const double scale = std::min(double(size.x) / bmp.GetWidth(), double(size.y) / bmp.GetHeight());
            const int width = std::max(1, int(bmp.GetWidth() * scale));
            const int height = std::max(1, int(bmp.GetHeight() * scale));
            bmp = wxBitmap(bmp.ConvertToImage().Scale(width, height, wxIMAGE_QUALITY_HIGH));
        }
        // A control with no width in its template takes the picture's own size.
        w = new wxStaticBitmap(parent, id, bmp, pos, c.cx ? size : wxDefaultSize);
        break;
    }
    case ControlKind::Frame:
        // The low five bits 0x10 and 0x11 are drawn as lines two pixels thick, whatever thickness
        // the template gives. Other values become a box, which shows its text only if the low four
        // bits are 7.
        if ((s & 0x1F) == 0x10)
            w = new wxStaticLine(parent, id, pos, wxSize(size.x, 2), wxLI_HORIZONTAL);
        else if ((s & 0x1F) == 0x11)
            w = new wxStaticLine(parent, id, pos, wxSize(2, size.y), wxLI_VERTICAL);
        else
            // Group boxes and framed or filled rectangles alike: a box draws its border in its
            // parent's window and takes no input, so the controls inside it stay reachable.
            w = new wxStaticBox(parent, id, (s & 0xF) == 0x7 ? text : wxString(), pos, size);
        break;
    case ControlKind::PushButton:
        w = new wxButton(parent, id, text, pos, size);
        break;
    case ControlKind::CheckBox: {
        // Only the values 5 and 6 of the low four bits give a third state, which the user can then
        // reach by clicking as well.
        long style =
            ((s & 0xF) == 0x5 || (s & 0xF) == 0x6) ? wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER : 0;
        if (s & 0x20)
            style |= wxALIGN_RIGHT;
        w = new IndicatorButton<wxCheckBox>(parent, id, text, pos, size, style);
        break;
    }
    case ControlKind::RadioButton:
        // A radio button starts a new group if no radio button came before it or if it has
        // WS_GROUP; without wxRB_GROUP it joins the group begun before it. Of three in a row where
        // only the third has WS_GROUP, the first two exclude each other and the third stands
        // apart.
        w = new IndicatorButton<wxRadioButton>(parent, id, text, pos, size, (!afterRadio || (s & WS_GROUP)) ? wxRB_GROUP : 0);
        break;
    case ControlKind::Edit: {
        long style = 0;
        if (s & 0x4)
            style |= wxTE_MULTILINE;
        if (s & 0x20)
            style |= wxTE_PASSWORD;
        if (s & 0x800)
            style |= wxTE_READONLY;
        if ((s & 0x3) == 0x2)
            style |= wxTE_RIGHT;
        else if ((s & 0x3) == 0x1)
            style |= wxTE_CENTER;
        // The edit starts empty; the text argument is not used for this kind.
        w = new wxTextCtrl(parent, id, wxString(), pos, size, style | border);
        MarkReadOnly(w, style & wxTE_READONLY);
        break;
    }
    case ControlKind::ComboBox: {
        // The template height includes the dropped-down list.
        wxSize one(size.x, -1);
        long sort = (s & 0x100) ? wxCB_SORT : 0;
        // Low two bits of 3 mean a list to choose from without typing, which is wxChoice. The
        // other values get an editable wxComboBox, and 1 adds wxCB_SIMPLE.
        if ((s & 0x3) == 0x3)
            w = new wxChoice(parent, id, pos, one, 0, nullptr, sort);
        else
            w = new wxComboBox(parent, id, wxString(), pos, one, 0, nullptr,
                               sort | ((s & 0x3) == 1 ? wxCB_SIMPLE : 0));
        break;
    }
    case ControlKind::ListBox: {
        // Multiple selection by 0x8 wins over extended selection by 0x800 when both bits are set.
        long style = (s & 0x2) ? wxLB_SORT : 0;
        if (s & 0x8)
            style |= wxLB_MULTIPLE;
        else if (s & 0x800)
            style |= wxLB_EXTENDED;
        w = new wxListBox(parent, id, pos, size, 0, nullptr, style);
        break;
    }
    case ControlKind::SpinButton: {
        auto* spin = new TemplateSpinButton(parent, id, pos, size,
                                            ((s & 0x40) ? wxSP_HORIZONTAL : wxSP_VERTICAL) |
                                                ((s & 0x1) ? wxSP_WRAP : 0),
                                            (s & 0x10000) != 0);
        // Holds until CSpinButtonCtrl::SetRange is called.
        spin->SetRange(0, 100);
        // UDS_AUTOBUDDY: the control made just before is the buddy.
        if ((s & 0x10) && (s & 0x2) && parent->GetChildren().size() > 1)
            spin->SetClientData(*std::prev(parent->GetChildren().end(), 2));
        w = spin;
        break;
    }
    case ControlKind::Progress:
        w = new wxGauge(parent, id, 100, pos, size, (s & 0x4) ? wxGA_VERTICAL : wxGA_HORIZONTAL);
        break;
    case ControlKind::Slider:
        w = new wxSlider(parent, id, 0, 0, 100, pos, size, (s & 0x2) ? wxSL_VERTICAL : wxSL_HORIZONTAL);
        break;
    case ControlKind::ScrollBar:
        w = new wxScrollBar(parent, id, pos, size, (s & 0x1) ? wxSB_VERTICAL : wxSB_HORIZONTAL);
        break;
    case ControlKind::ListView:
    case ControlKind::DateTime:
    case ControlKind::Tab:
    case ControlKind::Custom:
        w = CreateCommonControl(parent, c, id, pos, size, border);
        break;
    }
    if (w)
        BindNotifications(w);
    return w;
}
} // namespace kvafx

// CStatic

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& r, CWnd* parent, UINT id)
{
    if (!parent || !parent->GetWx())
        return FALSE;
    kvafx::ControlTemplate c;
    // Style types 0xE and 0x3 in the low five bits make a picture, for which text names the
    // resource; any other type makes a label.
    c.kind = (style & 0x1F) == 0xE || (style & 0x1F) == 0x3 ? kvafx::ControlKind::Picture
                                                            : kvafx::ControlKind::Static;
    c.text = text;
    c.style = style;
    // The id 0xffff stands for "no id of its own" and lets the toolkit choose one. A label's
    // ampersands are escaped so that they show as written: "R&D" is passed on as "R&&D".
    wxWindow* w = kvafx::CreateControl(
        parent->GetWx(), c, id == 0xffff ? wxID_ANY : int(id),
        c.kind == kvafx::ControlKind::Static ? wxControl::EscapeMnemonics(kvafx::ToWx(text))
                                             : kvafx::ToWx(text),
        wxPoint(r.left, r.top), wxSize(r.right - r.left, r.bottom - r.top), 0, false);
    SetWx(w, false);
    m_dwStyle = style;
    // The toolkit creates controls shown, so one made without WS_VISIBLE has to be hidden
    // afterwards.
    if (!(style & WS_VISIBLE))
        w->Hide();
    return TRUE;
}

// CButton

BOOL CButton::Create(LPCTSTR text, DWORD style, const RECT& r, CWnd* parent, UINT id)
{
    if (!parent || !parent->GetWx())
        return FALSE;
    kvafx::ControlTemplate c;
    // The low four bits choose the kind: 2 and 3 a check box, 4 and 9 a radio button, 7 a group
    // box, and the rest a push button.
    c.kind = (style & 0xF) == 0x2 || (style & 0xF) == 0x3   ? kvafx::ControlKind::CheckBox
             : (style & 0xF) == 0x4 || (style & 0xF) == 0x9 ? kvafx::ControlKind::RadioButton
             : (style & 0xF) == 0x7                         ? kvafx::ControlKind::Frame
                                                            : kvafx::ControlKind::PushButton;
    c.style = style;
    wxWindow* w = kvafx::CreateControl(parent->GetWx(), c, int(id), kvafx::ToWx(text), wxPoint(r.left, r.top),
                                       wxSize(r.right - r.left, r.bottom - r.top), 0, false);
    SetWx(w, false);
    m_dwStyle = style;
    if (!(style & WS_VISIBLE))
        w->Hide();
    return TRUE;
}

// The third state is asked for only if the box has one. Push buttons and a missing widget report
// BST_UNCHECKED.
int CButton::GetCheck() const
{
    if (auto* b = dynamic_cast<wxCheckBox*>(m_pWnd))
        return b->Is3State() && b->Get3StateValue() == wxCHK_UNDETERMINED ? BST_INDETERMINATE
               : b->GetValue()                                            ? BST_CHECKED
                                                                          : BST_UNCHECKED;
    if (auto* r = dynamic_cast<wxRadioButton*>(m_pWnd))
        return r->GetValue() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

// A box with two states takes any nonzero value, BST_INDETERMINATE included, as checked. Setting
// the value from code raises no toolkit event, so no BN_CLICKED follows.
void CButton::SetCheck(int check)
{
    if (auto* b = dynamic_cast<wxCheckBox*>(m_pWnd))
    {
        if (b->Is3State())
            b->Set3StateValue(check == BST_INDETERMINATE ? wxCHK_UNDETERMINED
                              : check                    ? wxCHK_CHECKED
                                                         : wxCHK_UNCHECKED);
        else
            b->SetValue(check != 0);
    }
    else if (auto* r = dynamic_cast<wxRadioButton*>(m_pWnd))
        r->SetValue(check != 0);
}

// CEdit

BOOL CEdit::Create(DWORD style, const RECT& r, CWnd* parent, UINT id)
{
    if (!parent || !parent->GetWx())
        return FALSE;
    kvafx::ControlTemplate c;
    c.kind = kvafx::ControlKind::Edit;
    c.style = style;
    // With WS_BORDER the edit keeps the toolkit's default border; without it the border is
    // switched off explicitly.
    wxWindow* w = kvafx::CreateControl(parent->GetWx(), c, int(id), wxString(), wxPoint(r.left, r.top),
                                       wxSize(r.right - r.left, r.bottom - r.top),
                                       (style & WS_BORDER) ? 0 : wxBORDER_NONE, false);
    SetWx(w, false);
    m_dwStyle = style;
    if (!(style & WS_VISIBLE))
        w->Hide();
    return TRUE;
}

namespace
{
// wxTextEntry is the text interface that text fields and editable combo boxes share. It is not a
// window class itself, hence the cast across the hierarchy, which gives null for other widgets and
// for a null pointer.
wxTextEntry* entry(wxWindow* w)
{
    return dynamic_cast<wxTextEntry*>(w);
}
// Windows counts in bytes of the text here, and so do we: positions are UTF-8 offsets.
long toChars(const wxString& text, int bytes)
{
    // A negative offset means the end of the text.
    if (bytes < 0)
        return long(text.length());
    // Cuts the UTF-8 text at the offset and counts the characters of what is left: in "aéb", where
    // é takes two bytes, offset 3 keeps "aé" and gives 2.
    CString s = kvafx::FromWx(text);
    return long(kvafx::ToWx(s.Left(bytes)).length());
}
// The way back from toChars: 2 characters of "aéb" are 3 bytes.
int toBytes(const wxString& text, long chars)
{
    return kvafx::FromWx(text.Left(size_t(chars))).GetLength();
}
} // namespace

// The pair 0, -1 selects everything and a start of -1 removes the selection. Other pairs are byte
// offsets, converted against the current text; an end of -1 after a later start reaches to the end
// of the text.
void CEdit::SetSel(int start, int end, BOOL)
{
    if (auto* e = entry(m_pWnd))
    {
        wxString v = e->GetValue();
        if (start == 0 && end == -1)
            e->SelectAll();
        else if (start == -1)
            e->SelectNone();
        else
            e->SetSelection(toChars(v, start), toChars(v, end));
    }
}

// Both results are set to zero first, so a widget without text leaves them defined. An empty
// selection gives the caret position twice.
void CEdit::GetSel(int& start, int& end) const
{
    start = end = 0;
    if (auto* e = entry(m_pWnd))
    {
        long a = 0, b = 0;
        e->GetSelection(&a, &b);
        wxString v = e->GetValue();
        start = toBytes(v, a);
        end = toBytes(v, b);
    }
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL)
{
    // WriteText replaces the selection, or inserts at the caret if nothing is selected.
    if (auto* e = entry(m_pWnd))
        e->WriteText(kvafx::ToWx(text));
}

void CEdit::SetLimitText(UINT max)
{
    if (auto* e = entry(m_pWnd))
        e->SetMaxLength(max);
}

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    // Two parts must agree: the widget's own editable flag and the style class that gives a
    // read-only field its ground. CreateControl sets the same class for fields that start
    // read-only.
    if (auto* e = entry(m_pWnd))
        e->SetEditable(!readOnly);
    if (m_pWnd)
        kvafx::MarkReadOnly(m_pWnd, readOnly);
    return TRUE;
}

int CEdit::GetLineCount() const
{
    auto* t = dynamic_cast<wxTextCtrl*>(m_pWnd);
    return t ? t->GetNumberOfLines() : 0;
}

// Combo and list boxes share the item container of the toolkit.

namespace
{
// Common base of choices, combo boxes and list boxes; null for anything else.
wxControlWithItems* items(wxWindow* w)
{
    return dynamic_cast<wxControlWithItems*>(w);
}

// Looks for an entry equal to the whole text, ignoring case, and returns its index or -1.
int findExact(wxWindow* w, int start, LPCTSTR text)
{
    auto* c = items(w);
    if (!c)
        return -1;
    wxString t = kvafx::ToWx(text);
    int n = int(c->GetCount());
    for (int k = 0; k < n; ++k)
    {
        // Starts behind start and wraps round, so start itself comes last: with 4 entries and
        // start 1 the order is 2, 3, 0, 1. A negative start searches from the top. An empty list
        // never enters the loop, so the remainder by n is not taken with n at zero.
        int i = (start + 1 + k) % n;
        if (start < 0)
            i = k;
        if (c->GetString(unsigned(i)).CmpNoCase(t) == 0)
            return i;
    }
    return -1;
}
} // namespace

int CItemListWnd::AddString(LPCTSTR text)
{
    return InsertString(-1, text);
}
int CItemListWnd::InsertString(int index, LPCTSTR text)
{
    auto* c = items(m_pWnd);
    if (!c)
        return CB_ERR;
    int pos;
    // An index outside the list appends instead of failing; AddString relies on this with -1.
    if (index < 0 || unsigned(index) >= c->GetCount())
        pos = c->Append(kvafx::ToWx(text));
    else
        pos = c->Insert(kvafx::ToWx(text), unsigned(index));
    // m_data runs parallel to the entries, one value for each, zero until SetItemData. The slot
    // goes where the toolkit really put the entry, since a sorted list chooses the place itself:
    // "b" added to "a", "c" returns 1, so the data of "c" moves to 2 with it.
    m_data.insert(m_data.begin() + std::min<size_t>(size_t(pos), m_data.size()), 0);
    return pos;
}
int CItemListWnd::DeleteString(UINT index)
{
    auto* c = items(m_pWnd);
    if (!c || index >= c->GetCount())
        return CB_ERR;
    // The entry and its data slot go together; otherwise later entries would answer with the data
    // of their neighbours. The result is the number of entries left.
    c->Delete(index);
    if (index < m_data.size())
        m_data.erase(m_data.begin() + index);
    return int(c->GetCount());
}
void CItemListWnd::ResetContent()
{
    if (auto* c = items(m_pWnd))
        c->Clear();
    m_data.clear();
}
int CItemListWnd::GetCount() const
{
    auto* c = items(m_pWnd);
    return c ? int(c->GetCount()) : 0;
}
int CItemListWnd::GetCurSel() const
{
    auto* c = items(m_pWnd);
    // With nothing selected the toolkit returns -1, the same value as CB_ERR.
    return c ? c->GetSelection() : CB_ERR;
}
int CItemListWnd::FindStringExact(int start, LPCTSTR text) const
{
    return findExact(m_pWnd, start, text);
}
int CItemListWnd::SetItemData(int index, DWORD_PTR data)
{
    if (index < 0 || size_t(index) >= m_data.size())
        return CB_ERR;
    m_data[size_t(index)] = data;
    return 0;
}
// An index outside the list gives -1 in the unsigned type, which a caller cannot tell from a
// stored -1.
DWORD_PTR CItemListWnd::GetItemData(int index) const
{
    return index < 0 || size_t(index) >= m_data.size() ? DWORD_PTR(-1) : m_data[size_t(index)];
}
// On success returns the length of the text as CString counts it; on failure text is left as it
// was.
int CItemListWnd::GetItemText(int index, CString& text) const
{
    auto* c = items(m_pWnd);
    if (!c || index < 0 || unsigned(index) >= c->GetCount())
        return CB_ERR;
    text = kvafx::FromWx(c->GetString(unsigned(index)));
    return text.GetLength();
}

int CComboBox::SetCurSel(int index)
{
    auto* c = items(m_pWnd);
    if (!c)
        return CB_ERR;
    if (index < 0 || unsigned(index) >= c->GetCount())
    {
        // An index outside the list, -1 included, clears the choice and returns CB_ERR. The edit
        // field is emptied separately, by ChangeValue, because SetValue would raise a text event
        // and so a CBN_EDITCHANGE.
        c->SetSelection(wxNOT_FOUND);
        if (auto* cb = dynamic_cast<wxComboBox*>(m_pWnd))
            cb->ChangeValue(wxString());
        return CB_ERR;
    }
    c->SetSelection(index);
    return index;
}
int CComboBox::SelectString(int start, LPCTSTR text)
{
    auto* c = items(m_pWnd);
    if (!c)
        return CB_ERR;
    // Both sides are lowered, so case does not matter: "ber" selects "Berlin". Only the beginning
    // has to match, unlike in findExact, and the search runs from start + 1 to the last entry.
    wxString prefix = kvafx::ToWx(text).Lower();
    for (unsigned i = start < 0 ? 0 : unsigned(start + 1); i < c->GetCount(); ++i)
        if (c->GetString(i).Lower().StartsWith(prefix))
            return SetCurSel(int(i));
    return CB_ERR;
}

int CListBox::SetCurSel(int index)
{
    auto* c = items(m_pWnd);
    if (!c)
        return LB_ERR;
    // An index outside the list removes the selection.
    c->SetSelection(index < 0 || unsigned(index) >= c->GetCount() ? wxNOT_FOUND : index);
    return index;
}

// CSpinButtonCtrl

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& r, CWnd* parent, UINT id)
{
    if (!parent || !parent->GetWx())
        return FALSE;
    kvafx::ControlTemplate c;
    c.kind = kvafx::ControlKind::SpinButton;
    c.style = style;
    wxWindow* w = kvafx::CreateControl(parent->GetWx(), c, int(id), wxString(), wxPoint(r.left, r.top),
                                       wxSize(r.right - r.left, r.bottom - r.top), 0, false);
    SetWx(w, false);
    m_dwStyle = style;
    if (!(style & WS_VISIBLE))
        w->Hide();
    return TRUE;
}

void CSpinButtonCtrl::SetRange(int lower, int upper)
{
    // The limits may come in either order, while the toolkit wants the smaller first: 10, 0
    // becomes 0 to 10, and GetRange then reports them in that order.
    if (auto* s = dynamic_cast<wxSpinButton*>(m_pWnd))
        s->SetRange(std::min(lower, upper), std::max(lower, upper));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    auto* s = dynamic_cast<wxSpinButton*>(m_pWnd);
    lower = s ? s->GetMin() : 0;
    upper = s ? s->GetMax() : 0;
}

int CSpinButtonCtrl::SetPos(int pos)
{
    auto* s = dynamic_cast<wxSpinButton*>(m_pWnd);
    if (!s)
        return 0;
    // Read before the change, because callers get the previous position back.
    int old = s->GetValue();
    s->SetValue(pos);
    return old;
}

int CSpinButtonCtrl::GetPos() const
{
    auto* s = dynamic_cast<wxSpinButton*>(m_pWnd);
    return s ? s->GetValue() : 0;
}

// CProgressCtrl

void CProgressCtrl::SetRange32(int lower, int upper)
{
    // The toolkit's gauge counts from zero, so it is given only the width of the range, and SetPos
    // and GetPos shift by m_lower. For 50 to 150 the gauge runs to 100 and position 80 is stored
    // as 30. Equal limits still give a range of 1.
    m_lower = lower;
    m_upper = upper;
    if (auto* g = dynamic_cast<wxGauge*>(m_pWnd))
        g->SetRange(std::max(upper - lower, 1));
}

int CProgressCtrl::SetPos(int pos)
{
    auto* g = dynamic_cast<wxGauge*>(m_pWnd);
    if (!g)
        return 0;
    int old = g->GetValue() + m_lower;
    // Limits the position before shifting it, so the gauge never gets a value below zero.
    // std::clamp requires m_lower not to be above m_upper.
    g->SetValue(std::clamp(pos, m_lower, m_upper) - m_lower);
    return old;
}

int CProgressCtrl::GetPos() const
{
    auto* g = dynamic_cast<wxGauge*>(m_pWnd);
    return g ? g->GetValue() + m_lower : 0;
}

// Advances by m_step and returns the position before the step. What goes past the upper limit is
// carried over from the lower one: in 0 to 100 with step 10, 95 leads to 105 and so to 5, while 90
// stops at exactly 100.
int CProgressCtrl::StepIt()
{
    int old = GetPos();
    int next = old + m_step;
    if (next > m_upper)
        next = m_lower + (next - m_upper);
    SetPos(next);
    return old;
}

int CProgressCtrl::SetStep(int step)
{
    int old = m_step;
    m_step = step;
    return old;
}

// CToolTipCtrl

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    // Makes no window: tips are set on the controls themselves. The parent is only remembered, and
    // AddTool refuses to work until it is set.
    m_parent = parent;
    m_style = style;
    return parent != nullptr;
}

BOOL CToolTipCtrl::AddTool(CWnd* control, LPCTSTR text)
{
    if (!m_parent || !control || !control->GetWx())
        return FALSE;
    control->GetWx()->SetToolTip(kvafx::ToWx(text));
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* control)
{
    if (control && control->GetWx())
        control->GetWx()->SetToolTip(kvafx::ToWx(text));
}

CString CToolTipCtrl::GetToolText(CWnd* control) const
{
    // Read back from the control's widget, since no list of tools is kept here.
    return control && control->GetWx() ? kvafx::FromWx(control->GetWx()->GetToolTipText()) : CString();
}

void CToolTipCtrl::SetDelayTime(DWORD which, int ms)
{
    switch (which)
    {
    case TTDT_INITIAL:
        m_initial = ms;
        break;
    case TTDT_RESHOW:
        m_reshow = ms;
        break;
    case TTDT_AUTOPOP:
        m_autopop = ms;
        break;
    default:
        // Any other selector sets all three times from one value: 500 gives 500 initially, 100 for
        // reshowing and 5000 for staying up.
        m_initial = ms, m_reshow = ms / 5, m_autopop = ms * 10;
    }
}

int CToolTipCtrl::GetDelayTime(DWORD which) const
{
    return which == TTDT_INITIAL ? m_initial : which == TTDT_RESHOW ? m_reshow : m_autopop;
}

void CToolTipCtrl::Activate(BOOL active)
{
    m_active = active != 0;
}
