// Every dialog and form template the program links, opened as the window layer opens it and
// shown on the display: no two controls lie over each other (frames, group boxes and lines
// excepted), every control lies inside its window, and every label's text fits its control at
// the template's font. One failure lists every offender, so the list is the work list.
#include "platform/afx/Dialog.h"
#include "platform/afx/Frame.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Screen.h"
#include "platform/afx/Toolkit.h"
#include "platform/afx/View.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/LayoutCheck.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/tokenzr.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using kvafx::ControlKind;
using kvafx::ControlTemplate;
using kvafx::DialogTemplate;

// The template control a child window was made from: same id (or both without one) and,
// for controls with a text, the same text; taken in order, each once.
const ControlTemplate* templateOf(wxWindow* child, const DialogTemplate& t, std::vector<bool>& used)
{
    for (size_t i = 0; i < t.controls.size(); ++i)
    {
        const ControlTemplate& c = t.controls[i];
        if (used[i] || (c.id == -1 ? child->GetId() >= 0 : child->GetId() != c.id))
            continue;
        // A picture's text names its resource, not a label.
        if (c.id == -1 && c.kind != ControlKind::Picture && !c.text.IsEmpty() &&
            kvafx::ToWx(c.text) != child->GetLabel())
            continue;
        used[i] = true;
        return &c;
    }
    return nullptr;
}

std::string describe(const ControlTemplate* c, wxWindow* w)
{
    std::ostringstream s;
    if (!c)
        return "an unknown control";
    s << "line " << c->line << " id " << c->id;
    wxString label = w->GetLabel();
    label.Replace("\n", "\\n");
    if (!label.empty())
        s << " \"" << label.utf8_string() << "\"";
    wxRect r = w->GetRect();
    s << " [" << r.x << "," << r.y << " " << r.width << "x" << r.height << "]";
    return s.str();
}

bool stacked(const ControlTemplate& a, const ControlTemplate& b)
{
    auto holdsCentre = [](const ControlTemplate& outer, const ControlTemplate& inner) {
        int x = inner.x + inner.cx / 2, y = inner.y + inner.cy / 2;
        return x >= outer.x && x < outer.x + outer.cx && y >= outer.y && y < outer.y + outer.cy;
    };
    return holdsCentre(a, b) || holdsCentre(b, a);
}

struct Offenders
{
    std::vector<std::string> lines;
    void add(const DialogTemplate& t, const std::string& what)
    {
        std::ostringstream s;
        s << t.file << ":" << t.line << " ";
        if (t.name.IsEmpty())
            s << "dialog " << t.id;
        else
            s << "dialog \"" << t.name << "\"";
        s << ": " << what;
        lines.push_back(s.str());
    }
};

void checkLayout(const DialogTemplate& t, wxWindow* window, wxSize client, Offenders& out)
{
    struct Placed
    {
        wxWindow* w;
        const ControlTemplate* c;
        wxRect r;
    };
    std::vector<Placed> placed;
    std::vector<bool> used(t.controls.size(), false);
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            placed.push_back({child, templateOf(child, t, used), kvtest::DrawnRect(child)});

    // A press at the visible centre of every control that takes input reaches that control.
    for (const Placed& p : placed)
    {
        if (!p.c || !p.w->IsShown() || !p.w->IsEnabled() || p.c->kind == ControlKind::Frame)
            continue;
        // A text or picture without SS_NOTIFY lets presses through, as on Windows.
        const bool inert = p.c->kind == ControlKind::Static || p.c->kind == ControlKind::Picture;
        if (inert && !(p.c->style & 0x100))
            continue;
        auto alternative = [&p](const Placed& o) { return o.c && o.w != p.w && o.w->IsShown() && stacked(*o.c, *p.c); };
        if (std::any_of(placed.begin(), placed.end(), alternative))
            continue;
        // Waits the moment a window manager takes to place the window.
        wxPoint centre;
        std::string error;
        if (!kvafx::screen::Reachable(p.w, centre, error))
            out.add(t, describe(p.c, p.w) + " cannot be pressed: " + error);
    }

    const wxRect inside(wxPoint(0, 0), client);
    for (const Placed& p : placed)
        if (p.w->IsShown() && p.c && !inside.Contains(p.r))
            out.add(t, describe(p.c, p.w) + " reaches outside its window");

    auto templateFor = [&placed](wxWindow* w) -> const ControlTemplate* {
        for (const Placed& p : placed)
            if (p.w == w)
                return p.c;
        return nullptr;
    };
    kvtest::LayoutRules rules;
    rules.include = [&](wxWindow* w) { return templateFor(w) != nullptr; };
    // Controls the template stacks on one place are alternatives the dialog's code shows one at
    // a time; a bare template shows them all.
    rules.alternatives = [&](wxWindow* a, wxWindow* b) { return stacked(*templateFor(a), *templateFor(b)); };
    // SS_LEFTNOWORDWRAP, SS_SIMPLE and the ellipsis styles keep one line.
    rules.wraps = [&](wxWindow* w) {
        const DWORD style = templateFor(w)->style;
        return (style & 0x1F) <= 2 && !(style & 0xC000);
    };
    rules.describe = [&](wxWindow* w) { return describe(templateFor(w), w); };
    for (const std::string& finding : kvtest::CheckControls(window, rules))
        out.add(t, finding);
}

// The toolkit destroys a top-level window late; until then it may lie over the next one.
void waitGone(wxWindow* top)
{
    EXPECT_TRUE(kvtest::waitFor([top] { return !wxTopLevelWindows.Find(top); }));
}

// A template with WS_CHILD is a form: a view in a frame, as the program's modules show it.
void sweepForm(const DialogTemplate& t, Offenders& out)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, t.caption, WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 900)));
    CFormView* view = t.name.IsEmpty() ? new CFormView(UINT(t.id)) : new CFormView(t.name);
    ASSERT_TRUE(view->Create(frame, AFX_IDW_PANE_FIRST, nullptr)) << t.file << ":" << t.line;
    CRect size = view->MapDialogRect(CRect(0, 0, t.cx, t.cy));
    frame->GetWx()->SetClientSize(size.Width(), size.Height());
    frame->RecalcLayout();
    frame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(kvafx::screen::WaitShown(view->GetWx())) << t.file << ":" << t.line;
    checkLayout(t, view->GetWx(), wxSize(size.Width(), size.Height()), out);
    wxWindow* top = frame->GetWx();
    frame->DestroyWindow();
    waitGone(top);
}

void sweepDialog(const DialogTemplate& t, Offenders& out)
{
    CDialog dialog;
    BOOL made = t.name.IsEmpty() ? dialog.Create(UINT(t.id)) : dialog.Create(t.name);
    ASSERT_TRUE(made) << t.file << ":" << t.line;
    dialog.ShowWindow(SW_SHOW);
    ASSERT_TRUE(kvafx::screen::WaitShown(dialog.GetWx())) << t.file << ":" << t.line;
    checkLayout(t, dialog.GetWx(), dialog.GetWx()->GetClientSize(), out);
    wxWindow* top = dialog.GetWx();
    dialog.DestroyWindow();
    waitGone(top);
}

TEST(TemplateSweep, EveryControlShowsWhole)
{
    std::vector<const DialogTemplate*> templates;
    for (const auto& [id, t] : kvafx::Resources().dialogs)
        templates.push_back(&t);
    for (const auto& [name, t] : kvafx::Resources().namedDialogs)
        templates.push_back(&t);
    ASSERT_FALSE(templates.empty());
    ASSERT_TRUE(kvafx::screen::Available());

    Offenders out;
    for (const DialogTemplate* t : templates)
    {
        if (t->style & WS_CHILD)
            sweepForm(*t, out);
        else
            sweepDialog(*t, out);
        if (HasFatalFailure())
            return;
    }
    std::ostringstream list;
    for (const std::string& line : out.lines)
        list << "\n  " << line;
    EXPECT_TRUE(out.lines.empty()) << out.lines.size() << " offenders in " << templates.size() << " templates:"
                                   << list.str();
}

// The windows a new user met cut or covered: their templates show whole. The bank panels have
// a title and fit a screen 1000 pixels high.
TEST(TemplateSweep, TheWindowsOfTheBackOfficeShowWhole)
{
    const struct
    {
        const char* file;
        int id;
    } windows[] = {{"bank.rc", 603}, {"bank.rc", 605}, {"fibu.rc", 0}, {"kontenrahmen.rc", 389}, {"trade.rc", 0}};
    Offenders out;
    int swept = 0;
    for (const auto& w : windows)
        for (const auto& [id, t] : kvafx::Resources().dialogs)
        {
            if (std::filesystem::path(t.file.GetString()).filename() != w.file || (w.id && id != w.id) ||
                (!w.id && !(t.style & WS_CHILD)))
                continue;
            ++swept;
            if (t.style & WS_CHILD)
                sweepForm(t, out);
            else
                sweepDialog(t, out);
        }
    EXPECT_GE(swept, 5);
    std::ostringstream list;
    for (const std::string& line : out.lines)
        list << "\n  " << line;
    EXPECT_TRUE(out.lines.empty()) << list.str();

    for (int id : {603, 605})
    {
        CDialog dialog;
        ASSERT_TRUE(dialog.Create(UINT(id)));
        CString title;
        dialog.GetWindowText(title);
        EXPECT_FALSE(title.IsEmpty()) << id;
        CRect r;
        dialog.GetWindowRect(&r);
        EXPECT_LE(r.Height(), 1000 - 2 * 80) << id << ": with the bars of a desktop";
        dialog.DestroyWindow();
    }
}

// No window shows a typo or a word of the program's inside: every caption and control text of
// every template.
TEST(TemplateSweep, NoTemplateShowsATypoOrAnInternalWord)
{
    static const char* const words[] = {"Konterahmen", "Wirtschaftjahr", "Datein ", "Gehäussen", "Deckbaltt",
                                        "muß",         "RightClick",     "Check1",  "\"Close\"", "\"Next\"",
                                        "Sales Forecast", "Backorder",   "\"things\"",
                                        "\"Values\"",   "\"Copy\"",      "\"Up\"",     "\"Down\"",   "\"Reload\"",
                                        "Move / Copy"};
    std::vector<std::string> found;
    auto check = [&](const DialogTemplate& t, const CString& text) {
        const std::string quoted = "\"" + std::string(text.GetString()) + "\"";
        for (const char* w : words)
            if (quoted.find(w) != std::string::npos)
                found.push_back(std::string(t.file.GetString()) + ":" + std::to_string(t.line) + " " + quoted);
    };
    auto all = [&](const DialogTemplate& t) {
        check(t, t.caption);
        for (const ControlTemplate& c : t.controls)
            check(t, c.text);
    };
    for (const auto& [id, t] : kvafx::Resources().dialogs)
        all(t);
    for (const auto& [name, t] : kvafx::Resources().namedDialogs)
        all(t);
    std::ostringstream list;
    for (const std::string& line : found)
        list << "\n  " << line;
    EXPECT_TRUE(found.empty()) << list.str();
}
} // namespace
