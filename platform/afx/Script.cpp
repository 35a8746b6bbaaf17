/*
 * Answers modal dialogs, message boxes and pickers from queues of expectations that a test
 * registers beforehand, and operates controls for the test. Start empties the shared state and
 * installs the message box handler, the On functions append expectations, the Run functions and
 * the handler use them up while the program runs, and Finish reports the leftovers and puts the
 * earlier handler back. Surprises and leftovers both go to the failure callback given to Start.
 * Typing, clicking and key presses normally go through the screen functions; while a CodeDriven
 * object lives, those that have an InCode twin send events straight to the control instead.
 */
#include "platform/afx/Script.h"
#include "platform/afx/ChoiceDialog.h"
#include "platform/afx/ColorDialog.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/PrintDialog.h"
#include "platform/afx/Screen.h"
#include "platform/afx/Toolkit.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

namespace kvafx
{
namespace
{
// An expected modal dialog. `match` decides whether a dialog is the one meant; `className` only
// serves the message Finish prints when the dialog never came.
struct DialogExpectation
{
    UINT templateId;
    std::string className;
    std::function<bool(CDialog&)> match;
    std::function<void(CDialog&)> action;
};
struct MessageExpectation
{
    int answer;
    // Text the message must contain; empty accepts every message.
    CString containing;
};

// One script's expectations and records. Start and Finish replace the whole object, so whatever
// must outlive a script cannot be kept here.
struct State
{
    bool active = false;
    TestScript::Failure fail;
    std::deque<DialogExpectation> dialogs;
    std::deque<MessageExpectation> messages;
    std::deque<std::function<int(CFileDialog&)>> files;
    std::deque<std::function<int(CColorDialog&)>> colours;
    std::deque<std::function<int(CChoiceDialog&)>> choices;
    std::deque<std::function<int(CPrintDialog&)>> prints;
    // Text of each message box that came up, expected or not, in order of appearance.
    std::vector<CString> texts;
    // The handler that was installed before the script's own; Finish restores it.
    MessageBoxHandler previous;
};

State& state()
{
    static State s;
    return s;
}

// Reports through the callback given to Start and is silent when there is none, as before Start or
// after Finish. The callback may return, so callers go on to hand back a fallback result.
void fail(const std::string& message)
{
    if (state().fail)
        state().fail(message);
}

const char* typeName(UINT type)
{
    // The mask drops icon and default-button bits, so MB_YESNO combined with an icon still reads
    // as "Ja/Nein".
    switch (type & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return "OK/Abbrechen";
    case MB_YESNO:
        return "Ja/Nein";
    case MB_YESNOCANCEL:
        return "Ja/Nein/Abbrechen";
    case MB_RETRYCANCEL:
        return "Wiederholen/Abbrechen";
    case MB_ABORTRETRYIGNORE:
        return "Abbrechen/Wiederholen/Ignorieren";
    default:
        return "OK";
    }
}

// Takes the place of the real message box: nothing is shown, and the program gets the next
// scripted answer at once. Boxes are answered strictly in the order they were registered, unlike
// dialogs, which are searched for a match.
int scriptedMessageBox(HWND, const CString& text, const CString& caption, UINT type)
{
    State& s = state();
    s.texts.push_back(text);
    UINT kind = type & MB_TYPEMASK;
    // The most negative answer the box offers, used when no answer was scripted: MB_YESNO gives
    // IDNO, MB_YESNOCANCEL gives IDCANCEL, and a plain OK box can only give IDOK.
    int cancel = kind == MB_OK                 ? IDOK
                 : kind == MB_YESNO            ? IDNO
                 : kind == MB_ABORTRETRYIGNORE ? IDABORT
                                               : IDCANCEL;
    if (s.messages.empty())
    {
        fail("unerwartetes Meldungsfenster [" + std::string(caption.str()) + ", " + typeName(type) + "]: \"" +
             text.str() + "\"");
        return cancel;
    }
    MessageExpectation e = s.messages.front();
    s.messages.pop_front();
    // A wrong text fails the test, but the entry is used up and its answer still returned, so
    // later boxes keep their place in the queue.
    if (!e.containing.IsEmpty() && text.Find(e.containing) < 0)
        fail("Meldungsfenster \"" + text.str() + "\" enthält nicht \"" + e.containing.str() + "\"");
    return e.answer;
}

// Kept apart from State so that the check survives Start and Finish and applies to each script
// until SetLayoutCheck replaces it.
std::function<void(CWnd&)>& layoutCheck()
{
    static std::function<void(CWnd&)> check;
    return check;
}

void checkLayout(CWnd& window)
{
    if (layoutCheck() && window.GetWx())
        layoutCheck()(window);
}

std::string describe(CDialog& d)
{
    // A dialog can be described before its window is created, as RunModal does for an unexpected
    // one; the caption is then left empty.
    CString caption = d.GetWx() ? d.GetWindowText() : CString();
    return "Vorlage " + std::to_string(d.GetTemplateId()) + " (" + typeid(d).name() + ") \"" + caption.str() +
           "\"";
}

// Looks up a control's toolkit window and fails the test when the control or its window is
// missing, so callers only need to return on nullptr.
wxWindow* control(CWnd& dialog, int id)
{
    CWnd* c = dialog.GetDlgItem(id);
    if (!c || !c->GetWx())
    {
        fail("der Dialog hat kein Steuerelement " + std::to_string(id));
        return nullptr;
    }
    return c->GetWx();
}
// Presses Cancel on the desktop's file picker that is up, as a user would.
void cancelShownFilePicker()
{
    GList* tops = gtk_window_list_toplevels();
    for (GList* t = tops; t; t = t->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(t->data) && gtk_widget_get_mapped(GTK_WIDGET(t->data)))
            gtk_dialog_response(GTK_DIALOG(t->data), GTK_RESPONSE_CANCEL);
    g_list_free(tops);
}
} // namespace

void TestScript::Start(Failure onFailure)
{
    State& s = state();
    // A test's own script replaces the one every window test gets; the desktop's message
    // box comes back at the end either way.
    MessageBoxHandler desktop = s.active ? s.previous : SetMessageBoxHandler(scriptedMessageBox);
    // Expectations and texts of a script that was still active are dropped here without being
    // reported.
    s = State();
    s.active = true;
    s.fail = std::move(onFailure);
    s.previous = desktop;
}

void TestScript::Finish()
{
    State& s = state();
    if (!s.active)
        return;
    // The leftovers must be reported before the state is replaced below, because the callback that
    // fail() uses lives in that state.
    for (const auto& d : s.dialogs)
        fail("erwarteter Dialog kam nicht: Vorlage " + std::to_string(d.templateId) + " " + d.className);
    for (const auto& m : s.messages)
        fail("erwartetes Meldungsfenster kam nicht: \"" + m.containing.str() + "\"");
    if (!s.files.empty())
        fail("erwartete Dateiauswahl kam nicht");
    if (!s.colours.empty())
        fail("erwartete Farbauswahl kam nicht");
    if (!s.choices.empty())
        fail("erwartete Auswahlliste kam nicht");
    if (!s.prints.empty())
        fail("erwartete Druckereinrichtung kam nicht");
    // Has to come before the reset, which would clear the saved handler. After the reset `active`
    // is false, so a second Finish does nothing.
    SetMessageBoxHandler(s.previous);
    s = State();
}

bool TestScript::Active()
{
    return state().active;
}

void TestScript::addDialog(UINT templateId, std::string className, std::function<bool(CDialog&)> match,
                           std::function<void(CDialog&)> action)
{
    state().dialogs.push_back({templateId, std::move(className), std::move(match), std::move(action)});
}

void TestScript::OnDialog(UINT templateId, std::function<void(CDialog&)> action)
{
    // The id is captured by value because the predicate is stored and runs long after this call
    // has returned.
    addDialog(
        templateId, "", [templateId](CDialog& d) { return d.GetTemplateId() == templateId; },
        std::move(action));
}

void TestScript::OnMessageBox(int answer, const CString& containing)
{
    state().messages.push_back({answer, containing});
}

void TestScript::OnFileDialog(std::function<int(CFileDialog&)> action)
{
    state().files.push_back(std::move(action));
}

void TestScript::OnDesktopFileDialog(std::function<void(wxWindow& picker)> drive)
{
    // The stored function outlives this call, hence the copy of `drive`. The timer and `shown`
    // live on its stack for as long as showPicker runs; leaving the function destroys the timer,
    // which stops it, so a picker that answered in time is not touched later.
    state().files.push_back([drive](CFileDialog& dialog) {
        // A picker that never answers (or whose script never ran) would hold the whole run in
        // its loop: after a generous time it is cancelled and the test fails.
        constexpr int kAnswerSeconds = 60;
        wxWindow* shown = nullptr;
        wxTimer watch;
        watch.Bind(wxEVT_TIMER, [&shown](wxTimerEvent&) {
            const std::string after = " nach " + std::to_string(kAnswerSeconds) + " s abgebrochen";
            // Three cases when the time is up: the picker was handed over and is still modal, so
            // it is ended; it was handed over but is no longer modal, so nothing happens; it was
            // never handed over, so the mapped GTK choosers are cancelled instead. The cast
            // requires that showPicker passes a wxDialog to its callback.
            if (auto* picker = static_cast<wxDialog*>(shown); picker && picker->IsModal())
            {
                fail("die Dateiauswahl antwortete nicht und wurde" + after);
                picker->EndModal(wxID_CANCEL);
            }
            else if (!shown)
            {
                fail("das Skript der Dateiauswahl lief nicht; sie wurde" + after);
                cancelShownFilePicker();
            }
        });
        watch.StartOnce(kAnswerSeconds * 1000);
        return int(dialog.showPicker([&shown, drive](wxWindow& picker) {
            // Noted before the script runs, so that the timer can find the picker even while
            // `drive` is still busy and events are being handled.
            shown = &picker;
            drive(picker);
        }));
    });
}

void TestScript::OnColorDialog(std::function<int(CColorDialog&)> action)
{
    state().colours.push_back(std::move(action));
}

void TestScript::OnChoiceDialog(std::function<int(CChoiceDialog&)> action)
{
    state().choices.push_back(std::move(action));
}

void TestScript::OnPrintDialog(std::function<int(CPrintDialog&)> action)
{
    state().prints.push_back(std::move(action));
}

const std::vector<CString>& TestScript::MessageBoxTexts()
{
    // A reference into the shared state: Start and Finish empty it, so read or copy the texts
    // before calling either.
    return state().texts;
}

// Stands in for a dialog's modal loop: creates the dialog, runs the scripted action on it and
// returns the result. The action must end the dialog itself; one left open fails the test and is
// ended with IDCANCEL.
INT_PTR TestScript::RunModal(CDialog& dialog)
{
    State& s = state();
    // The first matching entry wins, wherever it stands: different dialogs may appear in another
    // order than registered, while two expectations for the same template are used in the order of
    // registration. The match runs before the window exists, so it can rely only on what the
    // dialog object knows by then.
    auto it = s.dialogs.begin();
    for (; it != s.dialogs.end(); ++it)
        if (it->match(dialog))
            break;
    if (it == s.dialogs.end())
    {
        fail("unerwarteter Dialog: " + describe(dialog));
        return IDCANCEL;
    }
    // Moved out and erased before it runs. The action may open further dialogs, which search and
    // change this same queue; the entry must be gone by then, so it cannot match twice and `it` is
    // not used after a change.
    auto action = std::move(it->action);
    s.dialogs.erase(it);
    if (!dialog.CreateForRun(true))
    {
        fail("Dialog ließ sich nicht erstellen: " + describe(dialog));
        return -1;
    }
    dialog.ShowWindow(SW_SHOW);
    checkLayout(dialog);
    action(dialog);
    if (!dialog.IsEnded())
    {
        fail("Dialog blieb nach dem Skript offen: " + describe(dialog));
        dialog.EndDialog(IDCANCEL);
    }
    // Read while the window still exists, before DestroyWindow takes it down.
    int result = dialog.GetResult();
    dialog.DestroyWindow();
    return result;
}

int TestScript::RunFileDialog(CFileDialog& dialog)
{
    State& s = state();
    if (s.files.empty())
    {
        fail(std::string("unerwartete Dateiauswahl (") + (dialog.IsOpen() ? "Öffnen" : "Speichern") + ", \"" +
             dialog.GetPathName().str() + "\")");
        return IDCANCEL;
    }
    // Files, colours, choices and prints share this pattern: the front entry leaves the queue
    // before it runs, so a picker opened from within the action gets the next one. The action's
    // return value becomes the dialog's result.
    auto action = std::move(s.files.front());
    s.files.pop_front();
    return action(dialog);
}

int TestScript::RunColorDialog(CColorDialog& dialog)
{
    State& s = state();
    if (s.colours.empty())
    {
        fail("unerwartete Farbauswahl");
        return IDCANCEL;
    }
    auto action = std::move(s.colours.front());
    s.colours.pop_front();
    return action(dialog);
}

int TestScript::RunChoiceDialog(CChoiceDialog& dialog)
{
    State& s = state();
    if (s.choices.empty())
    {
        fail("unerwartete Auswahlliste [" + dialog.GetCaption().str() + "]: \"" + dialog.GetPrompt().str() +
             "\"");
        return IDCANCEL;
    }
    auto action = std::move(s.choices.front());
    s.choices.pop_front();
    return action(dialog);
}

int TestScript::RunPrintDialog(CPrintDialog& dialog)
{
    State& s = state();
    if (s.prints.empty())
    {
        fail(std::string("unerwartete ") + (dialog.PrintSetupOnly() ? "Druckereinrichtung" : "Druckauswahl"));
        return IDCANCEL;
    }
    auto action = std::move(s.prints.front());
    s.prints.pop_front();
    return action(dialog);
}

// Moves the focus and sends both focus events by hand, in the order SetFocus, kill-focus to the
// old control, set-focus to the new one. Nothing is sent when the control already has the focus.
void TestScript::Focus(CWnd& dialog, int id)
{
    if (!control(dialog, id))
        return;
    // Must be read before SetFocus, which changes the answer.
    CWnd* previous = CWnd::GetFocus();
    CWnd* next = dialog.GetDlgItem(id);
    if (previous == next)
        return;
    // Focus changes arrive from the toolkit only for an active window; a script moves the
    // focus itself and delivers the kill-focus a user's click would cause.
    next->SetFocus();
    if (previous && previous->GetWx())
    {
        wxFocusEvent kill(wxEVT_KILL_FOCUS, previous->GetWx()->GetId());
        kill.SetEventObject(previous->GetWx());
        kill.SetWindow(next->GetWx());
        previous->GetWx()->GetEventHandler()->ProcessEvent(kill);
    }
    // And the set-focus a click delivers, so handlers of the arriving focus run too.
    if (wxWindow* w = next->GetWx())
    {
        wxFocusEvent set(wxEVT_SET_FOCUS, w->GetId());
        set.SetEventObject(w);
        set.SetWindow(previous ? previous->GetWx() : nullptr);
        w->GetEventHandler()->ProcessEvent(set);
    }
}

namespace
{
// A control the user can reach: there, shown and enabled; fails the test otherwise.
wxWindow* usable(CWnd& dialog, int id, const char* what)
{
    wxWindow* w = control(dialog, id);
    // IsShownOnScreen also covers hidden parents, so a control on a page that is not showing
    // counts as not usable.
    if (w && (!w->IsEnabled() || !w->IsShownOnScreen()))
    {
        fail(std::string(what) + " " + std::to_string(id) + " ist nicht bedienbar (" + screen::Describe(w) + ")");
        return nullptr;
    }
    return w;
}

bool screenClick(wxWindow* w, bool twice = false)
{
    std::string error;
    if (screen::Click(w, error, twice))
        return true;
    fail("Klick: " + error);
    return false;
}

// A user can reach the control: it lies on top at its centre. For what the driver sets in
// code (an entry of a drop-down list), this is what the user's own click would have needed.
bool reachable(wxWindow* w)
{
    wxPoint at;
    std::string error;
    if (screen::Reachable(w, at, error))
        return true;
    fail(error);
    return false;
}

bool pressKeysym(wxWindow* into, unsigned long sym, int modifiers = 0)
{
    std::string error;
    if (screen::PressKeysym(into, sym, modifiers, error))
        return true;
    fail("Taste: " + error);
    return false;
}

// Selects the whole text of the field the click put the caret in, as Home and Shift+End do.
bool selectWholeText(wxWindow* w, bool multiLine)
{
    // In a multi-line field plain Home and End stop at the ends of the line; with Control they go
    // to the ends of the text.
    const int mod = multiLine ? wxMOD_CONTROL : 0;
    return pressKeysym(w, 0xff50, mod) && pressKeysym(w, 0xff57, mod | wxMOD_SHIFT);
}

// Translates a Windows virtual key code to the X keysym that PressKeysym takes; 0 means the key
// has no translation and the caller must not press it.
unsigned long keysymForVirtualKey(int vk)
{
    switch (vk)
    {
    case 0x08: return 0xff08; // BackSpace
    case 0x09: return 0xff09; // Tab
    case 0x0D: return 0xff0d; // Return
    case 0x1B: return 0xff1b; // Escape
    case 0x20: return 0x0020;
    case 0x21: return 0xff55; // Prior
    case 0x22: return 0xff56; // Next
    case 0x23: return 0xff57; // End
    case 0x24: return 0xff50; // Home
    case 0x25: return 0xff51; // Left
    case 0x26: return 0xff52; // Up
    case 0x27: return 0xff53; // Right
    case 0x28: return 0xff54; // Down
    case 0x2D: return 0xff63; // Insert
    case 0x2E: return 0xffff; // Delete
    default:
        if (vk >= 0x70 && vk <= 0x7B) // F1..F12
            return 0xffbe + (vk - 0x70);
        if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
            return unsigned(vk) | 0x20u * (vk >= 'A');
        return 0;
    }
}
} // namespace

namespace
{
// A count and not a flag, so that nested CodeDriven objects work: code driving ends only when the
// outermost one is destroyed.
int s_codeDriven = 0;
} // namespace

TestScript::CodeDriven::CodeDriven()
{
    ++s_codeDriven;
}

TestScript::CodeDriven::~CodeDriven()
{
    --s_codeDriven;
}

bool TestScript::IsCodeDriven()
{
    return s_codeDriven > 0;
}

// Replaces the control's whole content with the text, or chooses the entry of that name in a list.
// Text fields and combo boxes without such an entry are really typed into; the rest goes through
// TypeInCode once the control proves reachable.
void TestScript::Type(CWnd& dialog, int id, const char* text)
{
    checkLayout(dialog);
    if (IsCodeDriven())
        return TypeInCode(dialog, id, text);
    wxWindow* w = usable(dialog, id, "Steuerelement");
    if (!w)
        return;
    const wxString t = ToWx(text);
    std::string error;
    if (auto* e = dynamic_cast<wxTextCtrl*>(w))
    {
        if (!e->IsEditable())
        {
            fail("Feld " + std::to_string(id) + " ist schreibgeschützt (" + screen::Describe(w) + ")");
            return;
        }
        // The click gives the field the focus, and the selection makes the first key typed replace
        // the old text.
        if (!screenClick(w) || !selectWholeText(w, e->IsMultiLine()))
            return;
        // Typing nothing would leave the old text selected but in place, so an empty text needs a
        // key of its own.
        if (t.empty())
            pressKeysym(w, 0xff08); // BackSpace takes the selection
        else if (!screen::TypeText(w, t, error))
            fail("Eingabe in " + std::to_string(id) + ": " + error);
        return;
    }
    // FindString ignores case by default, so "abc" finds an entry "ABC", which is then chosen and
    // not typed.
    if (auto* cb = dynamic_cast<wxComboBox*>(w); cb && cb->FindString(t) == wxNOT_FOUND)
    {
        if (!screenClick(w) || !selectWholeText(w, false))
            return;
        if (t.empty())
            pressKeysym(w, 0xff08);
        else if (!screen::TypeText(w, t, error))
            fail("Eingabe in " + std::to_string(id) + ": " + error);
        return;
    }
    // An entry of a drop-down list: the list itself is the toolkit's popup, so the driver
    // checks that the user reaches the control and chooses the entry as the popup would.
    if (!reachable(w))
        return;
    TypeInCode(dialog, id, text);
}

// Adds keys at the caret or over the selection, where Type replaces the whole content.
void TestScript::TypeKeys(CWnd& dialog, int id, const char* keys)
{
    checkLayout(dialog);
    if (IsCodeDriven())
        return TypeKeysInCode(dialog, id, keys);
    wxWindow* w = usable(dialog, id, "Steuerelement");
    if (!w)
        return;
    if (!dynamic_cast<wxTextCtrl*>(w) && !dynamic_cast<wxComboBox*>(w))
    {
        if (!reachable(w))
            return;
        TypeKeysInCode(dialog, id, keys);
        return;
    }
    // The keys go where the caret stands: the click that brings the focus puts it back there,
    // as a user clicks at the place to type.
    auto* entry = dynamic_cast<wxTextEntry*>(w);
    // Saved before the click, which moves the caret to the middle of the field and drops the
    // selection.
    long from = 0, to = 0;
    entry->GetSelection(&from, &to);
    if (!screenClick(w))
        return;
    entry->SetSelection(from, to);
    std::string error;
    if (!screen::TypeText(w, ToWx(keys), error))
        fail("Eingabe in " + std::to_string(id) + ": " + error);
}

void TestScript::Click(CWnd& dialog, int id)
{
    checkLayout(dialog);
    if (IsCodeDriven())
        return ClickInCode(dialog, id);
    wxWindow* w = usable(dialog, id, "Schaltfläche");
    if (w)
        screenClick(w);
}

void TestScript::DoubleClick(CWnd& dialog, int id)
{
    checkLayout(dialog);
    wxWindow* w = usable(dialog, id, "Steuerelement");
    if (w)
        screenClick(w, true);
}

void TestScript::ClickSpinArrow(CWnd& dialog, int id, bool up)
{
    checkLayout(dialog);
    wxWindow* w = usable(dialog, id, "Drehfeld");
    std::string error;
    if (w && !screen::ClickSpinArrow(w, up, error))
        fail("Klick: " + error);
}

void TestScript::PressKey(CWnd& dialog, int virtualKey)
{
    checkLayout(dialog);
    if (IsCodeDriven())
        return PressKeyInCode(dialog, virtualKey);
    if (!dialog.GetWx())
        return;
    // Translated first, so that an unknown key fails the test before anything is pressed.
    const unsigned long sym = keysymForVirtualKey(virtualKey);
    if (!sym)
    {
        fail("Taste " + std::to_string(virtualKey) + " kennt der Bildschirmtreiber nicht");
        return;
    }
    CWnd* focus = CWnd::GetFocus();
    // The focused control gets the key only when it belongs to this dialog's top-level window;
    // with the focus elsewhere the key goes to the dialog, so its top-level is the one activated.
    wxWindow* into = focus && focus->GetWx() && wxGetTopLevelParent(focus->GetWx()) == wxGetTopLevelParent(dialog.GetWx())
                         ? focus->GetWx()
                         : dialog.GetWx();
    pressKeysym(into, sym);
}

void TestScript::ChooseMenu(CWnd& frame, UINT commandId)
{
    checkLayout(frame);
    std::string error;
    // Without a window the screen function is not called and `error` stays empty, which is how the
    // message below tells the two failures apart.
    if (!frame.GetWx() || !screen::ChooseMenu(frame.GetWx(), int(commandId), error))
        fail("Menü: " + (error.empty() ? std::string("kein Fenster") : error));
}

void TestScript::TypeInCode(CWnd& dialog, int id, const char* text)
{
    wxWindow* w = control(dialog, id);
    if (!w)
        return;
    Focus(dialog, id);
    wxString t = ToWx(text);
    if (auto* e = dynamic_cast<wxTextCtrl*>(w))
    {
        // Typed, as far as the entry can tell: changed by the user, not set by the program.
        e->SetValue(t);
        // Has to follow SetValue, which resets the modified flag.
        e->MarkDirty();
    }
    else if (auto* cb = dynamic_cast<wxComboBox*>(w))
    {
        int i = cb->FindString(t);
        if (i != wxNOT_FOUND)
        {
            // SetSelection sends no event, so the one a user's choice would cause is sent by hand.
            // The selection comes first because handlers read the new value from the control. The
            // wxChoice branch below works the same way.
            cb->SetSelection(i);
            wxCommandEvent ev(wxEVT_COMBOBOX, cb->GetId());
            ev.SetEventObject(cb);
            ev.SetInt(i);
            cb->GetEventHandler()->ProcessEvent(ev);
        }
        else
            cb->SetValue(t);
    }
    else if (auto* ch = dynamic_cast<wxChoice*>(w))
    {
        int i = ch->FindString(t);
        if (i == wxNOT_FOUND)
        {
            fail("Auswahlliste " + std::to_string(id) + " hat keinen Eintrag \"" + std::string(text) + "\"");
            return;
        }
        ch->SetSelection(i);
        wxCommandEvent ev(wxEVT_CHOICE, ch->GetId());
        ev.SetEventObject(ch);
        ev.SetInt(i);
        ch->GetEventHandler()->ProcessEvent(ev);
    }
    else
        fail("Steuerelement " + std::to_string(id) + " nimmt keine Eingabe an");
}

// Offers each character to the control's handlers first and edits the text itself only when none
// of them consumed it, because a synthetic character event inserts nothing.
void TestScript::TypeKeysInCode(CWnd& dialog, int id, const char* keys)
{
    wxWindow* w = control(dialog, id);
    if (!w)
        return;
    Focus(dialog, id);
    for (wxUniChar ch : ToWx(keys))
    {
        wxKeyEvent ev(wxEVT_CHAR);
        const wxChar32 c = ch.GetValue();
        // Characters from 128 up have no key code of their own: 'ä' (228) goes out as WXK_NONE and
        // is carried by the Unicode value alone.
        ev.m_keyCode = c == '\b' ? WXK_BACK : c == '\r' ? WXK_RETURN : c < 128 ? int(c) : WXK_NONE;
        ev.m_uniChar = wxChar(c);
        ev.SetEventObject(w);
        ev.SetId(w->GetId());
        // True means that a handler took the character, for instance a filter that refuses
        // letters; it must then not reach the text.
        if (w->GetEventHandler()->ProcessEvent(ev))
            continue;
        auto* text = dynamic_cast<wxTextCtrl*>(w);
        if (!text && dynamic_cast<wxComboBox*>(w))
        {
            auto* combo = static_cast<wxComboBox*>(w);
            if (c != '\b' && c != '\r')
                combo->WriteText(wxString(ch));
            continue;
        }
        // Return only has the effect its handlers give it and never adds a line here; controls
        // that are not text fields get the event and nothing more.
        if (!text || c == '\r')
            continue;
        long from = 0, to = 0;
        text->GetSelection(&from, &to);
        // A backspace removes the selection if there is one, otherwise the character before the
        // caret: at position 3 it removes 2 to 3, at position 0 nothing.
        if (c != '\b')
            text->WriteText(wxString(ch));
        else if (from != to)
            text->Remove(from, to);
        else if (from > 0)
            text->Remove(from - 1, from);
    }
}

void TestScript::ClickInCode(CWnd& dialog, int id)
{
    wxWindow* w = control(dialog, id);
    if (!w)
        return;
    if (!w->IsEnabled() || !w->IsShown())
    {
        fail("Schaltfläche " + std::to_string(id) + " ist nicht bedienbar");
        return;
    }
    // A text that acts as a button hears the mouse, as it would from a user's click.
    if (dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxGenericStaticText*>(w))
    {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(down);
        // Returns before the focus is moved, so a click on a text leaves it where it was and
        // causes no kill-focus.
        return;
    }
    Focus(dialog, id);
    wxEventType type = wxEVT_BUTTON;
    if (auto* cb = dynamic_cast<wxCheckBox*>(w))
    {
        // SetValue sends no event, so the state is changed first and the matching event follows
        // below; handlers then already see the new state. Controls that are neither check box nor
        // radio button send a plain button event.
        cb->SetValue(!cb->GetValue());
        type = wxEVT_CHECKBOX;
    }
    else if (auto* rb = dynamic_cast<wxRadioButton*>(w))
    {
        rb->SetValue(true);
        type = wxEVT_RADIOBUTTON;
    }
    wxCommandEvent ev(type, w->GetId());
    ev.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(ev);
}

void TestScript::PressKeyInCode(CWnd& dialog, int virtualKey)
{
    if (!dialog.GetWx())
        return;
    // Tab is not sent as a key: the focus moves straight to the next control in the dialog's tab
    // order, with the focus events that Focus delivers.
    if (virtualKey == 0x09) // VK_TAB
    {
        if (CWnd* next = dialog.GetNextDlgTabItem(CWnd::GetFocus()))
            Focus(dialog, next->GetDlgCtrlID());
        return;
    }
    int key = virtualKey == 0x0D ? WXK_RETURN : virtualKey == 0x1B ? WXK_ESCAPE : virtualKey;
    wxKeyEvent ev(wxEVT_CHAR_HOOK);
    ev.m_keyCode = key;
    CWnd* focus = CWnd::GetFocus();
    wxWindow* target = focus && focus->GetWx() ? focus->GetWx() : dialog.GetWx();
    // The event names the focused control as its source although the dialog's handler processes
    // it, so a hook can tell where the key was pressed.
    ev.SetEventObject(target);
    // The hook runs at the window that holds the keyboard's dialog, as the toolkit routes it.
    wxWindow* top = dialog.GetWx();
    top->GetEventHandler()->ProcessEvent(ev);
}

void TestScript::SetLayoutCheck(std::function<void(CWnd&)> check)
{
    // An empty function switches the check off, since checkLayout tests for one before calling.
    layoutCheck() = std::move(check);
}

CString TestScript::Text(CWnd& dialog, int id)
{
    CWnd* c = dialog.GetDlgItem(id);
    // A missing control gives an empty text and does not fail the test, so it cannot be told from
    // a control whose text is empty.
    return c ? c->GetWindowText() : CString();
}
} // namespace kvafx
