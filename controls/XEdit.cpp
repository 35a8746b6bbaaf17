/*
 * Runs an edit whose keys are checked or completed by the type of m_Val before they reach the
 * window. The value follows the window text on changes, on reading through Val() and when the
 * window goes, so it stays readable without a window. A change calls the host at once and sets
 * m_bModified; the focus loss then starts the timer for the host's second hook. Maps keyed by
 * window let handlers bound once find the edit, its frame object and a selection waiting to be
 * restored.
 */
#include "controls/XEdit.h"
#include "controls/XControlSupport.h"
#include "controls/XEditInput.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Toolkit.h"
#include "family/kvdata/windows/KVKalender.h"

#include <wx/textctrl.h>

#include <unordered_map>
#include <utility>

namespace
{
// The edit object behind a toolkit window, for the key handler bound to the window.
kvx::WindowRegistry<CXEdit>& edits()
{
    static kvx::WindowRegistry<CXEdit> registry;
    return registry;
}

// A selection made while a typed key is handled: the toolkit puts the caret where the key
// went in once the handler returns, so the selection is made again after that, as long as
// the text is still the one it was made on.
struct KeySelection
{
    wxString text;
    long from = 0, to = 0;
    bool pending = false;
};
std::unordered_map<wxWindow*, KeySelection>& keySelections()
{
    static std::unordered_map<wxWindow*, KeySelection> map;
    return map;
}

void reselectAfterKey(wxWindow* w)
{
    auto it = keySelections().find(w);
    if (it == keySelections().end() || !it->second.pending)
        return;
    // Cleared first, so the selection is restored once, by the deferred call or by the next key,
    // whichever comes first.
    it->second.pending = false;
    if (auto* t = dynamic_cast<wxTextCtrl*>(w); t && t->GetValue() == it->second.text)
        t->SetSelection(it->second.from, it->second.to);
}

void selectAfterKey(wxWindow* w)
{
    auto* t = dynamic_cast<wxTextCtrl*>(w);
    if (!t)
        return;
    // One entry serves a window for its whole life: the destroy handler is bound when the entry is
    // new, and later keys only overwrite the stored text and range.
    auto [it, fresh] = keySelections().try_emplace(w);
    if (fresh)
        w->Bind(wxEVT_DESTROY, [w](wxWindowDestroyEvent& e) {
            if (e.GetEventObject() == w)
                keySelections().erase(w);
            e.Skip();
        });
    KeySelection& s = it->second;
    s.text = t->GetValue();
    t->GetSelection(&s.from, &s.to);
    s.pending = true;
    // A window that goes first takes its pending calls with it.
    t->CallAfter([w] { reselectAfterKey(w); });
}
} // namespace

namespace
{
std::unordered_map<wxWindow*, CXFramed*>& frames()
{
    static std::unordered_map<wxWindow*, CXFramed*> map;
    return map;
}
} // namespace

CXFramed::~CXFramed()
{
    // A window can outlive its frame object; a leftover entry would make Find return a dangling
    // pointer.
    for (auto it = frames().begin(); it != frames().end();)
        it = it->second == this ? frames().erase(it) : std::next(it);
}

CXFramed* CXFramed::Find(wxWindow* window)
{
    auto it = frames().find(window);
    return it == frames().end() ? nullptr : it->second;
}

void CXFramed::RegisterFrame(wxWindow* window)
{
    if (!window)
        return;
    // emplace leaves an existing entry alone and reports false; then only the pointer is
    // exchanged, as the destroy handler is already bound.
    if (frames().emplace(window, this).second)
        window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& e) {
            if (e.GetEventObject() == window)
                frames().erase(window);
            e.Skip();
        });
    else
        frames()[window] = this;
}

CXColours::CXColours(CWnd& control, COLORREF background, bool transparent)
    : m_crBackground(background), m_bTransparent(transparent), m_Control(control)
{
}

// The frame is painted by the parent, so the parent is invalidated and not the control. The
// caller's std::exchange has run before this body, so the repaint sees the new setting while the
// old one is handed back.
template <class T> T CXColours::repaintFrame(T previous)
{
    if (CWnd* parent = m_Control.GetParent())
        parent->Invalidate();
    return previous;
}

template <class T> T CXColours::reshow(T previous)
{
    applyColours();
    return previous;
}

COLORREF CXColours::SetTextcolor(COLORREF color)
{
    return reshow(std::exchange(m_crText, color));
}

COLORREF CXColours::SetBackgroundcolor(COLORREF color)
{
    return reshow(std::exchange(m_crBackground, color));
}

COLORREF CXColours::SetBordercolor(COLORREF color)
{
    return repaintFrame(std::exchange(m_crBorder, color));
}

bool CXColours::SetEditUnderline(bool on)
{
    return repaintFrame(std::exchange(m_bUnderline, on));
}

COLORREF CXColours::GetFrameColor(bool& underlineOnly)
{
    return kvx::FrameColor(m_Control, m_crBorder, m_bUnderline, underlineOnly);
}

void CXColours::TakeHostLook(CXFont& font)
{
    RegisterFrame(m_Control.GetWx());
    if (auto* host = dynamic_cast<CXHost*>(m_Control.GetParent()))
    {
        font = *host->GetEditXFont();
        // The host's setting replaces an underline chosen before the control was attached.
        m_bUnderline = host->GetEditUnderline();
    }
    applyColours();
}

void CXColours::applyColours()
{
    wxWindow* w = m_Control.GetWx();
    if (!w)
        return;
    // A text colour of 0 leaves the window's present colour, while a background of 0 becomes white
    // unless the control is transparent.
    if (m_crText)
        w->SetForegroundColour(kvx::ToWxColour(m_crText));
    if (m_crBackground)
        w->SetBackgroundColour(kvx::ToWxColour(m_crBackground));
    else if (!m_bTransparent)
        w->SetBackgroundColour(*wxWHITE);
    w->Refresh();
}

BEGIN_MESSAGE_MAP(CXEdit, CEdit)
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
ON_CONTROL_REFLECT_EX(EN_KILLFOCUS, OnKillFocus)
ON_WM_TIMER()
END_MESSAGE_MAP()

CXEdit::CXEdit() : CXColours(*this, 0, false)
{
    m_XFont.Assign(this);
}

CXEdit::~CXEdit()
{
    edits().Forget(this);
}

void CXEdit::BindControlEvents()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    // Registered before the handlers are bound and again on each attachment, so handlers from an
    // earlier attachment reach the present edit.
    edits().Set(w, this);
    TakeHostLook(m_XFont);
    // The value outlives the window: its last text is kept as the window goes.
    const bool first = edits().FirstHook(w, [w](CXEdit& edit) {
        if (auto* t = dynamic_cast<wxTextCtrl*>(w))
            edit.m_Val.text = kvafx::FromWx(t->GetValue()).str();
    });
    if (!first)
        return;
    // The event is not skipped here: unless OnChar or a method it calls skips it, the toolkit
    // never inserts the character.
    w->Bind(wxEVT_CHAR, [w](wxKeyEvent& e) {
        CXEdit* edit = edits().Find(w);
        if (!edit)
            return e.Skip();
        edit->OnChar(e);
    });
    w->Bind(wxEVT_KEY_DOWN, [w](wxKeyEvent& e) {
        CXEdit* edit = edits().Find(w);
        int code = e.GetKeyCode();
        UINT vk = UINT(code);
        if (code == WXK_UP)
            vk = VK_UP;
        else if (code == WXK_DOWN)
            vk = VK_DOWN;
        else if (code == WXK_PAGEUP)
            vk = VK_PRIOR;
        else if (code == WXK_PAGEDOWN)
            vk = VK_NEXT;
        // A true result consumes the key, so the toolkit does not act on it as well.
        if (edit && edit->OnKeyDown(vk))
            return;
        e.Skip();
    });
}

void CXEdit::PostNcDestroy()
{
    CEdit::PostNcDestroy();
}

// The text is fetched from the window on each call; without a window the last stored text stands.
// The reference is to the member itself, so the next call can change what it shows.
CVal& CXEdit::Val()
{
    if (GetWx())
        m_Val.text = GetWindowText().str();
    return m_Val;
}

std::string CXEdit::Str()
{
    return Val().GetDisplayText();
}

// The pointer leads into m_Val.text and is good only until that string changes, which a later
// Val() or OnChange can cause.
char* CXEdit::pChar()
{
    return Val().text.data();
}

void CXEdit::SetText(const std::string& text)
{
    if (!GetWx() || GetWindowText() == text.c_str())
        return;
    int notify = m_bNotify;
    // OnChange still copies the text into m_Val but stops before setting m_bModified or calling
    // the host.
    m_bNotify = 0;
    SetWindowText(text.c_str());
    m_bNotify = notify;
    m_Val.text = text;
}

CXEdit& CXEdit::operator=(double value)
{
    // The value is stored before SetText, which returns at once without a window; the number is
    // therefore kept even then.
    m_Val.text = CMoney(value).Str(-1, false);
    SetText(m_Val.GetDisplayText());
    return *this;
}

void CXEdit::SetLong(long value)
{
    // Zero is shown as an empty field: 0 gives "", 42 gives "42".
    SetText(value == 0 ? std::string() : std::to_string(value));
}

void CXEdit::SetFont(const CString& face, int size, int weight)
{
    m_XFont.Set(face, size, weight);
}

bool CXEdit::SetTransparent(bool on)
{
    std::swap(m_bTransparent, on);
    applyColours();
    return on;
}

bool CXEdit::SetSendKillfocusAlways(bool on)
{
    std::swap(m_bSendKillfocusAlways, on);
    return on;
}

// ---- typing

void CXEdit::OnChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Backspace and Return are mapped by key code when the event carries no Unicode character; any
    // other such key becomes 0 and is left to the toolkit below.
    const char32_t ch = event.GetUnicodeKey() != WXK_NONE ? char32_t(event.GetUnicodeKey())
                        : key == WXK_BACK                 ? U'\b'
                        : key == WXK_RETURN               ? U'\r'
                                                          : 0;
    if (ch == 0 || (event.GetModifiers() & (wxMOD_CONTROL | wxMOD_ALT)))
        return event.Skip(); // cursor keys, clipboard keys and the like
    // Asked before the type, so word completion takes precedence over the number, date and time
    // rules.
    if (m_bCompleteInput)
        return OnCharCompleteInput(event, ch);
    const CVal::tagTYPE type = m_Val.type;
    if (type != CVal::T_ULONG && type != CVal::T_MONEY && type != CVal::T_DATUM && type != CVal::T_ZEIT)
    {
        // This is the text before the key is inserted; OnChange stores the result afterwards.
        m_Val.text = GetWindowText().str();
        return event.Skip();
    }
    if (ch == U'\r')
        return MoveToNextControl();
    // Deleting is left to the toolkit, so a completion cannot put back at once what was just
    // removed.
    if (ch == U'\b')
        return event.Skip();
    // A character outside ASCII is passed on as '\0' rather than cut to an unrelated byte: 'ü'
    // (0xFC) becomes '\0'.
    const char c = ch < 0x80 ? char(ch) : '\0';
    switch (type)
    {
    case CVal::T_ULONG:
        return OnCharULong(event, c);
    case CVal::T_MONEY:
        return OnCharMoney(c);
    case CVal::T_DATUM:
        return OnCharDatum(c);
    default:
        return OnCharZeit(c);
    }
}

void CXEdit::OnCharULong(wxKeyEvent& event, char ch)
{
    // Of the four typed inputs this one lets the toolkit insert the key itself; a refused
    // character is dropped because the event is not skipped.
    if (kvinput::AcceptsULong(ch))
        event.Skip();
}

void CXEdit::OnCharDatum(char ch)
{
    if (ch == ' ')
        return OpenKalender();
    int start = 0, end = 0;
    GetSel(start, end);
    auto next = kvinput::CompleteDate(GetWindowText().str(), start, ch);
    // No result means the key is refused and the text stays as it was.
    if (!next)
        return;
    // Shown before the check, so the message appears with the complete date in the field, and the
    // date stays there for correction.
    ShowTyped(*next);
    if (kvinput::IsInvalidCompleteDate(*next))
        AfxMessageBox("Ungültiges Datum", MB_OK);
}

void CXEdit::OnCharZeit(char ch)
{
    int start = 0, end = 0;
    GetSel(start, end);
    if (auto next = kvinput::CompleteTime(GetWindowText().str(), start, ch))
        ShowTyped(*next);
}

void CXEdit::OnCharMoney(char ch)
{
    int start = 0, end = 0;
    GetSel(start, end);
    // Both ends of the selection go in and a caret position comes back, since an amount can be
    // edited in the middle; dates and times put the caret at the end instead.
    auto next = kvinput::CompleteMoney(GetWindowText().str(), start, end, ch);
    if (!next)
        return;
    if (GetWindowText() != next->text.c_str())
        SetWindowText(next->text.c_str());
    SetSel(next->caret, next->caret);
}

// The typed text is the user's change: it notifies like typing does.
void CXEdit::ShowTyped(const std::string& text)
{
    if (GetWindowText() != text.c_str())
        SetWindowText(text.c_str());
    const int n = int(text.size());
    SetSel(n, n);
}

void CXEdit::OnCharCompleteInput(wxKeyEvent&, char32_t ch)
{
    // A key typed before the toolkit came back to the last one replaces its completion too.
    reselectAfterKey(GetWx());
    DefaultChar(ch);
    CString text = GetWindowText();
    // Measured before completion, so it marks where the typed part ends. If CompleteInput turns
    // "Be" into "Berlin", n is 2 and characters 2 to 6 are selected; typing "r" then replaces
    // "rlin" and leaves "Ber" to be completed anew.
    const int n = text.GetLength();
    CompleteInput(text);
    if (text != GetWindowText())
        SetWindowText(text);
    SetSel(n, -2);
    // The completed tail stays selected, so the next key replaces it.
    SetSel(n, text.GetLength());
    selectAfterKey(GetWx());
}

// Does the toolkit's inserting and deleting by hand, because the completion needs the new text
// within the same key event. Return is ignored here.
void CXEdit::DefaultChar(char32_t ch)
{
    auto* t = dynamic_cast<wxTextCtrl*>(GetWx());
    if (!t || ch == U'\r')
        return;
    if (ch == U'\b')
    {
        long from = 0, to = 0;
        t->GetSelection(&from, &to);
        // Without a selection the character before the caret goes, so caret 3 removes position 2
        // and caret 0 removes nothing; with one, just the selection goes.
        if (from == to && from > 0)
            t->Remove(from - 1, from);
        else if (from != to)
            t->Remove(from, to);
        return;
    }
    // Typing replaces the selection (the completed rest of a word); GTK's insert does not.
    long from = 0, to = 0;
    t->GetSelection(&from, &to);
    if (from != to)
        t->Remove(from, to);
    t->WriteText(wxString(wxUniChar(ch)));
}

void CXEdit::MoveToNextControl()
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    if (CWnd* next = parent->GetNextDlgTabItem(this))
        next->SetFocus();
}

void CXEdit::OpenKalender()
{
    CKVKalender kalender(nullptr);
    const CString text = GetWindowText();
    // Only a text of ten characters, the length of a full date such as 01.02.2024, is handed to
    // the calendar; a partly typed one is not.
    if (text.GetLength() == 10)
        kalender.m_Datum = CDatum(text);
    const INT_PTR result = kalender.DoModal();
    // Result 1 takes the calendar's date and 3 replaces it with a default CDatum; any other result
    // leaves field and focus alone.
    if (result != 1 && result != 3)
        return;
    if (result == 3)
        kalender.m_Datum = CDatum();
    CString chosen = kalender.m_Datum.Str(DATUM_STANDARD);
    if (chosen == text)
        return;
    // m_bNotify is left as it is, so a picked date counts as the user's change just as typing
    // does.
    SetWindowText(chosen);
    MoveToNextControl();
}

// ---- notifications

BOOL CXEdit::OnChange()
{
    // Copied before the m_bNotify check, so m_Val also follows text set by the program.
    if (GetWx())
        m_Val.text = GetWindowText().str();
    if (!m_bNotify)
        return TRUE;
    m_bModified = true;
    kvx::NotifyChange(*this);
    return FALSE;
}

BOOL CXEdit::OnKillFocus()
{
    // The dialog's buttons are switched here and not at each keystroke; an unchanged edit that
    // reports every focus loss leaves them alone.
    if (m_bModified)
        kvx::MarkDialogChanged(*this);
    if (!m_bModified && !m_bSendKillfocusAlways)
        return TRUE;
    // Cleared once the loss is reported, so leaving the field again without typing starts no timer
    // unless m_bSendKillfocusAlways is set.
    m_bModified = false;
    kvx::StartKillFocusTimer(*this);
    return FALSE;
}

void CXEdit::OnTimer(UINT_PTR id)
{
    // Other timer ids are ignored there, and the timer is stopped before the host is called, so
    // one focus loss gives one call.
    kvx::OnKillFocusTimer(*this, id);
}
