#include "testsupport/LayoutCheck.h"

#include "platform/afx/Dialog.h"
#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"
#include "platform/afx/View.h"

#include <wx/bmpbuttn.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <memory>
#include <set>
#include <sstream>
#include <typeinfo>

namespace kvtest
{
namespace
{
// GTK is loaded with the toolkit; the few calls wx does not offer are looked up there.
struct GdkBox
{
    int x, y, width, height;
};
template <class Fn> Fn gtkCall(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

bool isFrame(wxWindow* w)
{
    return dynamic_cast<wxStaticBox*>(w) || dynamic_cast<wxStaticLine*>(w);
}

// A window of its own controls (a form inside another, a page), not a control.
bool isPanel(wxWindow* w)
{
    return dynamic_cast<wxPanel*>(w) != nullptr;
}

// A dialog of the program that another dialog shows over itself while it is open (not a pane of
// a view and not a page): what lies under it is covered as under any window put in front.
bool formOverDialog(wxWindow* w)
{
    auto* form = dynamic_cast<CDialog*>(CWnd::FromWxAttached(w));
    return form && form->GetTemplateId() && w->GetParent() &&
           dynamic_cast<CDialog*>(CWnd::FromWxAttached(w->GetParent()));
}

bool isLabel(wxWindow* w)
{
    return dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxGenericStaticText*>(w);
}

// A button that shows a picture instead of its text.
bool isPictureButton(wxWindow* w)
{
    auto* b = dynamic_cast<wxButton*>(w);
    return dynamic_cast<wxBitmapButton*>(w) || (b && b->GetBitmap().IsOk());
}

// A label without a text draws nothing a control over it could hide.
bool drawsNothing(wxWindow* w)
{
    return isLabel(w) && wxControl::RemoveMnemonics(w->GetLabel()).empty();
}

std::string className(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

std::string defaultDescribe(wxWindow* w)
{
    std::ostringstream s;
    s << wxString(w->GetClassInfo()->GetClassName()).utf8_string() << " " << kvafx::ControlId(w);
    wxString label = w->GetLabel();
    label.Replace("\n", "\\n");
    if (!label.empty())
        s << " \"" << label.utf8_string() << "\"";
    const wxRect r = w->GetRect();
    s << " [" << r.x << "," << r.y << " " << r.width << "x" << r.height << "]";
    return s.str();
}

wxSize textExtent(wxWindow* w, const wxString& text, const wxFont& font)
{
    int width = 0, height = 0;
    w->GetTextExtent(text.empty() ? wxString("M") : text, &width, &height, nullptr, nullptr, &font);
    return wxSize(text.empty() ? 0 : width, height);
}

wxSize multiLineExtent(wxWindow* w, const wxString& text, const wxFont& font)
{
    wxSize all;
    for (const wxString& line : wxSplit(text, '\n', '\0'))
    {
        const wxSize one = textExtent(w, line, font);
        all.x = std::max(all.x, one.x);
        all.y += one.y;
    }
    return all;
}

// A label breaks its text at spaces to the control's width; a word longer than the width is
// cut. The lines the text takes, or -1 when a line or word does not fit at all.
int wrappedLines(wxWindow* w, const wxString& text, int width, bool wrap)
{
    const wxFont font = w->GetFont();
    auto extent = [&](const wxString& s) { return textExtent(w, s, font).x; };
    int lines = 0;
    for (const wxString& paragraph : wxSplit(text, '\n', '\0'))
    {
        if (!wrap)
        {
            if (extent(paragraph) > width)
                return -1;
            ++lines;
            continue;
        }
        wxString line;
        ++lines;
        for (const wxString& word : wxSplit(paragraph, ' ', '\0'))
        {
            if (extent(word) > width)
                return -1;
            wxString longer = line.empty() ? word : line + " " + word;
            if (extent(longer) <= width)
                line = longer;
            else
            {
                ++lines;
                line = word;
            }
        }
    }
    return lines;
}

bool toolkitWraps(wxWindow* w)
{
    using LineWrap = int (*)(void* label);
    static auto lineWrap = gtkCall<LineWrap>("gtk_label_get_line_wrap");
    if (!dynamic_cast<wxStaticText*>(w) || !w->m_widget || !lineWrap)
        return true;
    return lineWrap(w->m_widget) != 0;
}

// The width an entry shows its text in: the toolkit's text area once the entry has its place,
// before that its width less the frame and padding of a template's entry.
int entryTextWidth(wxTextCtrl* edit)
{
    using TextArea = void (*)(void* entry, GdkBox* area);
    using AllocatedWidth = int (*)(void* widget);
    static auto textArea = gtkCall<TextArea>("gtk_entry_get_text_area");
    static auto allocatedWidth = gtkCall<AllocatedWidth>("gtk_widget_get_allocated_width");
    if (edit->m_widget && textArea && allocatedWidth && allocatedWidth(edit->m_widget) > 1)
    {
        GdkBox area{};
        textArea(edit->m_widget, &area);
        if (area.width > 0)
            return area.width;
    }
    return edit->GetSize().x - 8;
}

struct Finder
{
    const LayoutRules& rules;
    std::vector<std::string>& out;

    std::string name(wxWindow* w) const { return rules.describe ? rules.describe(w) : defaultDescribe(w); }

    // Against the room the layout gave the control: where the toolkit draws it larger, it
    // reaches over whatever lies beside it.
    void textFits(wxWindow* w)
    {
        const wxRect r = w->GetRect();
        const bool button = (dynamic_cast<wxButton*>(w) && !isPictureButton(w)) || dynamic_cast<wxCheckBox*>(w) ||
                            dynamic_cast<wxRadioButton*>(w);
        if (!button && !isLabel(w))
            return;
        const wxString text = wxControl::RemoveMnemonics(w->GetLabel());
        if (text.empty())
            return;
        bool fits = true;
        std::string needs;
        if (isLabel(w))
        {
            const bool wrap = rules.wraps ? rules.wraps(w) : toolkitWraps(w);
            const int lines = wrappedLines(w, text, r.width, wrap);
            fits = lines > 0 && lines * w->GetCharHeight() <= r.height;
        }
        else
        {
            // The toolkit's least width of the control itself holds its text with a button's frame
            // and padding or a check box's mark and gap (an empty box measured beside it would
            // ask for nothing while it is hidden). Upright the text itself must fit.
            const wxSize extent = multiLineExtent(w, text, w->GetFont());
            const wxSize need(std::max(extent.x, kvafx::MinimumSize(w).x), extent.y);
            fits = need.x <= r.width && need.y <= r.height;
            needs = ", needs " + std::to_string(need.x) + "x" + std::to_string(need.y);
        }
        if (!fits)
            out.push_back(name(w) + " does not show its text (" + std::to_string(r.width) + "x" +
                          std::to_string(r.height) + " px" + needs + ")");
    }

    void valueFits(wxWindow* w)
    {
        // What the user typed is the user's to scroll through; what the program put there must show.
        auto* edit = dynamic_cast<wxTextCtrl*>(w);
        if (!edit || edit->IsMultiLine() || edit->HasFlag(wxTE_PASSWORD) || edit->IsModified())
            return;
        const wxString value = edit->GetValue();
        if (value.empty())
            return;
        const int width = entryTextWidth(edit);
        const int needed = textExtent(edit, value, edit->GetFont()).x;
        if (needed > width)
            out.push_back(name(w) + " cuts its value \"" + value.utf8_string() + "\" (" + std::to_string(needed) +
                          " px in " + std::to_string(width) + " px)");
    }

    // A column title is drawn with a margin of five pixels on either side.
    void titlesFit(wxWindow* w)
    {
        auto* list = dynamic_cast<wxListCtrl*>(w);
        if (list && list->InReportView() && !list->HasFlag(wxLC_NO_HEADER))
        {
            const wxWindow* header = reinterpret_cast<wxWindow*>(list->m_headerWin);
            const wxFont font = header ? header->GetFont() : list->GetFont();
            for (int i = 0; i < list->GetColumnCount(); ++i)
            {
                wxListItem item;
                item.SetMask(wxLIST_MASK_TEXT);
                list->GetColumn(i, item);
                columnFits(w, item.GetText(), list->GetColumnWidth(i), font);
            }
        }
        if (auto* grid = dynamic_cast<wxGrid*>(w); grid && grid->GetColLabelSize() > 0)
            for (int i = 0; i < grid->GetNumberCols(); ++i)
                columnFits(w, grid->GetColLabelValue(i), grid->GetColSize(i), grid->GetLabelFont());
    }

    void columnFits(wxWindow* w, const wxString& title, int width, const wxFont& font)
    {
        // A column of no width is one the owner keeps out of sight.
        if (title.empty() || width <= 0)
            return;
        const int needed = multiLineExtent(w, title, font).x + 10;
        if (needed > width)
            out.push_back(name(w) + " cuts its column title \"" + title.utf8_string() + "\" (" +
                          std::to_string(needed) + " px in " + std::to_string(width) + " px)");
    }

    // `b` comes after `a` among their parent's children, so it is drawn above it.
    void overlap(wxWindow* a, const wxRect& ra, wxWindow* b, const wxRect& rb)
    {
        if (!ra.Intersects(rb) || drawsNothing(a) || drawsNothing(b))
            return;
        // A form laid over part of its window hides what lies wholly under it: out of sight.
        if (isPanel(b) && rb.Contains(ra))
            return;
        if (rules.alternatives && rules.alternatives(a, b))
            return;
        // A picture drawn first and reaching round a control is the window's ground.
        if (dynamic_cast<wxStaticBitmap*>(a) && ra.Contains(rb))
            return;
        // A form the program opens over its dialog lies over it as one window over another.
        if (formOverDialog(b))
            return;
        const bool frameA = isFrame(a), frameB = isFrame(b);
        // A group box or frame holds the controls wholly inside it; one that reaches over its
        // edge is crossed by the frame's line.
        if (frameA && ra.Contains(rb) && !dynamic_cast<wxStaticLine*>(a))
            return;
        if (frameB && rb.Contains(ra) && !dynamic_cast<wxStaticLine*>(b))
            return;
        if (frameA || frameB)
            out.push_back(name(a) + " and " + name(b) + " cross each other's edge");
        else
            out.push_back(name(a) + " overlaps " + name(b));
    }
};

bool shown(wxWindow* w)
{
    return w->IsShown() && kvafx::WidgetVisible(w);
}
} // namespace

wxRect DrawnRect(wxWindow* w)
{
    // Where the toolkit gave a control more room than its window, it did so for the control's
    // minimum. An allocation beyond that minimum is the control's old size that the toolkit's next
    // layout pass will take back (the window was just made smaller): not where it draws.
    using Allocation = void (*)(void* widget, GdkBox* box);
    using Requisition = struct
    {
        int width, height;
    };
    using PreferredSize = void (*)(void* widget, Requisition* minimum, Requisition* natural);
    static auto allocation = gtkCall<Allocation>("gtk_widget_get_allocation");
    static auto preferred = gtkCall<PreferredSize>("gtk_widget_get_preferred_size");
    wxRect r = w->GetRect();
    if (w->m_widget && allocation && preferred)
    {
        GdkBox a{};
        allocation(w->m_widget, &a);
        Requisition minimum{};
        preferred(w->m_widget, &minimum, nullptr);
        r.width = std::max(r.width, std::min(a.width, minimum.width));
        r.height = std::max(r.height, std::min(a.height, minimum.height));
    }
    return r;
}

std::vector<std::string> CheckControls(wxWindow* parent, const LayoutRules& rules)
{
    std::vector<std::string> out;
    Finder find{rules, out};
    std::vector<std::pair<wxWindow*, wxRect>> placed;
    for (wxWindow* child : parent->GetChildren())
        if (!child->IsTopLevel() && shown(child) && (!rules.include || rules.include(child)))
            placed.emplace_back(child, DrawnRect(child));
    for (const auto& [w, r] : placed)
    {
        find.textFits(w);
        find.valueFits(w);
        find.titlesFit(w);
    }
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
            find.overlap(placed[i].first, placed[i].second, placed[j].first, placed[j].second);
    return out;
}

namespace
{
// The window of the program that a container belongs to: the nearest dialog or view around it.
wxWindow* ownerOf(wxWindow* container)
{
    for (wxWindow* w = container; w; w = w->GetParent())
    {
        CWnd* wnd = CWnd::FromWxAttached(w);
        if (dynamic_cast<CDialog*>(wnd) || dynamic_cast<CView*>(wnd) || w->IsTopLevel())
            return w;
    }
    return container;
}

void walk(wxWindow* container, std::vector<std::string>& out)
{
    // A window that has no room yet (a frame before the display gave it its size) shows nothing
    // of what lies in it; it is checked once it is laid out in its room.
    const wxSize room = container->GetClientSize();
    if (room.x <= 0 || room.y <= 0)
        return;
    // A bar of a frame the window manager is still sizing (on the way to maximised it can pass
    // through a tiny size) is narrower than its bands need; it is checked once the frame has its size.
    if (wxSizer* sizer = container->GetSizer(); sizer && dynamic_cast<wxFrame*>(ownerOf(container)))
    {
        const wxSize need = sizer->GetMinSize();
        if (room.x < need.x || room.y < need.y)
            return;
    }
    // A frame lays out its bars and views itself; what a template placed lies in its views.
    if (!container->IsTopLevel() || dynamic_cast<wxDialog*>(container))
    {
        const std::string where = DescribeLayoutRoot(ownerOf(container)) + ": ";
        for (const std::string& finding : CheckControls(container))
            out.push_back(where + finding);
    }
    for (wxWindow* child : container->GetChildren())
    {
        if (child->IsTopLevel() || !shown(child))
            continue;
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(child))
        {
            if (wxWindow* page = book->GetCurrentPage(); page && shown(page))
                walk(page, out);
        }
        else if (dynamic_cast<wxPanel*>(child))
            walk(child, out);
    }
}
} // namespace

std::vector<std::string> CheckWindowLayout(wxWindow* root)
{
    std::vector<std::string> out;
    if (root && shown(root))
        walk(root, out);
    return out;
}

std::string DescribeLayoutRoot(wxWindow* root)
{
    std::ostringstream s;
    CWnd* wnd = CWnd::FromWxAttached(root);
    if (wnd)
        s << className(typeid(*wnd));
    else
        s << wxString(root->GetClassInfo()->GetClassName()).utf8_string();
    if (auto* dialog = dynamic_cast<CDialog*>(wnd); dialog && dialog->GetTemplateId())
        s << " (Vorlage " << dialog->GetTemplateId() << ")";
    wxWindow* top = wxGetTopLevelParent(root);
    if (top && !top->GetLabel().empty())
        s << " in \"" << top->GetLabel().utf8_string() << "\"";
    return s.str();
}
} // namespace kvtest

// The window tests' side: every dialog and view the program shows is checked once it is on the
// display, and again whenever a test's script acts on it. A finding fails the running test,
// once per test.
namespace kvtest
{
namespace
{
std::set<std::string>& reported()
{
    static std::set<std::string> findings;
    return findings;
}

void reportLayout(wxWindow* root)
{
    if (!root || !kvafx::TestScript::Active())
        return;
    for (const std::string& finding : CheckWindowLayout(root))
        if (reported().insert(finding).second)
            ADD_FAILURE() << "window not shown whole: " << finding;
}

bool onDisplay(wxWindow* w)
{
    using Mapped = int (*)(void* widget);
    static auto mapped = gtkCall<Mapped>("gtk_widget_get_mapped");
    wxWindow* top = wxGetTopLevelParent(w);
    return top && top->m_widget && mapped && mapped(top->m_widget) && w->IsShownOnScreen();
}

// Notes the program's windows as they are shown and checks them at the next idle time after
// they reached the display: by then the program has filled them and the toolkit placed them.
class LayoutWatch : public wxEventFilter
{
  public:
    int FilterEvent(wxEvent& event) override
    {
        if (m_checking)
            return Event_Skip;
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown())
        {
            auto* w = dynamic_cast<wxWindow*>(event.GetEventObject());
            if (w && CWnd::FromWxAttached(w))
                m_pending.emplace_back(w);
        }
        else if (type == wxEVT_IDLE && !m_pending.empty())
            checkPending();
        return Event_Skip;
    }

  private:
    void checkPending()
    {
        m_checking = true;
        std::vector<wxWeakRef<wxWindow>> waiting;
        for (const wxWeakRef<wxWindow>& w : m_pending)
        {
            if (!w || !w->IsShown())
                continue;
            if (!onDisplay(w))
                waiting.push_back(w);
            else
                reportLayout(w);
        }
        m_pending.swap(waiting);
        m_checking = false;
    }

    std::vector<wxWeakRef<wxWindow>> m_pending;
    bool m_checking = false;
};

LayoutWatch* s_watch = nullptr;
} // namespace

bool LayoutWatchWanted()
{
    // KV_LAYOUT_CHECK=0 switches it off for a diagnosis of something else.
    const char* wanted = std::getenv("KV_LAYOUT_CHECK");
    return !wanted || std::string(wanted) != "0";
}

void StartLayoutWatch()
{
    if (s_watch)
        return;
    s_watch = new LayoutWatch;
    wxEvtHandler::AddFilter(s_watch);
    kvafx::TestScript::SetLayoutCheck([](CWnd& window) { reportLayout(window.GetWx()); });
}

void StopLayoutWatch()
{
    if (!s_watch)
        return;
    kvafx::TestScript::SetLayoutCheck(nullptr);
    wxEvtHandler::RemoveFilter(s_watch);
    delete s_watch;
    s_watch = nullptr;
}

void ForgetLayoutFindings()
{
    reported().clear();
}
} // namespace kvtest
