/*
 * Ties edits, buttons and combo boxes to element rights, change tracking and input filters. Keys
 * reach an edit's OnTypedChar through handlers hooked on its window; the text change that follows
 * comes back as EN_CHANGE and marks the edit's FieldChange. Losing the focus takes that mark and
 * lets the derived edit complete its text, while texts the program sets go through SetText and
 * leave no mark. The combo box is filled from a table after Init and copies the chosen text to a
 * string of the caller. LimitAndSay works apart from these classes, on the wx window alone.
 */
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/FieldLimit.h"
#include "core/Escape.h"
#include "family/kvdata/records/Auswahlwerte.h"
#include "core/Tabelle.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Rights.h"
#include "platform/afx/Toolkit.h"
#include "family/kvdata/records/Autokorrektur.h"
#include "family/kvdata/windows/ElementRights.h"
#include "family/kvdata/windows/FieldInput.h"
#include "family/kvdata/windows/KvApp.h"

#include <memory>

#include <wx/button.h>
#include <wx/textctrl.h>

namespace kvdata
{
UINT DialogIdOf(const CWnd* control)
{
    // The cast only fits GetDlgID's signature. The dialog must be the control's direct parent:
    // inside a panel the answer is 0.
    return CKvApp::GetDlgID(const_cast<CWnd*>(control));
}

void ApplyElementRights(CWnd& control)
{
    // The level is looked up by control id and dialog id together, so the control must already sit
    // in its dialog when this runs.
    control.SetRequiredRights(
        kvafx::RequiredElementRights(UINT(control.GetDlgCtrlID()), DialogIdOf(&control)));
}

void InstallRightsSources()
{
    // Stored as callbacks, so the level is read whenever the window layer asks; this may run
    // before anybody has logged in.
    kvafx::SetUserRightsSource([] { return CKvApp::GetUserRights(); });
    kvafx::SetElementRightsSource([](UINT controlId, UINT dialogId) {
        CElementRights rights;
        return rights.GetRights(controlId, dialogId, 1);
    });
}

void SetSpeichernAbbrechen(CWnd* control)
{
    CWnd* dialog = control ? control->GetParent() : nullptr;
    if (!dialog)
        return;
    // Ids 1 and 2 are IDOK and IDCANCEL.
    if (CWnd* save = dialog->GetDlgItem(1))
    {
        // Where item 1 is a link, its caption's "&" marks the key as on a button: never shown.
        if (kvafx::IsLabelText(save->GetWx()))
            save->GetWx()->SetLabel(kvafx::TemplateLabel("S&peichern"));
        else
            save->SetWindowText("S&peichern");
    }
    if (CWnd* cancel = dialog->GetDlgItem(2))
        cancel->EnableWindow(TRUE);
}

bool HasFocus(const CWnd& control)
{
    // Compares the wx windows, not the CWnd objects, so two wrappers of the same window count as
    // one. A control without a window has no focus.
    CWnd* focus = CWnd::GetFocus();
    return focus && control.GetWx() && focus->GetWx() == control.GetWx();
}

void MoveToNextControl(CWnd& control)
{
    if (CWnd* parent = control.GetParent())
        if (CWnd* next = parent->GetNextDlgTabItem(&control))
            next->SetFocus();
}

void FieldChange::Noticed(CWnd& control)
{
    // Two filters: m_bSetting drops notifications that arrive while Quietly runs, and the focus
    // test drops texts set from elsewhere while the user is in another field.
    if (m_bSetting || !HasFocus(control))
        return;
    m_bChanged = true;
    SetSpeichernAbbrechen(&control);
}
} // namespace kvdata

// Typed characters go to the edit object that is attached to the window at that moment, so a
// window that outlives its object calls nothing.
struct CEditStandardKeys
{
    static void Hook(wxWindow* w)
    {
        // The address of this static is the key for BindOnce, so attaching the same window again
        // does not add a second pair of handlers, which would handle a key twice.
        static const char tag = 0;
        if (!CWnd::BindOnce(w, &tag))
            return;
        w->Bind(wxEVT_CHAR, [w](wxKeyEvent& e) {
            auto* edit = dynamic_cast<CEditStandard*>(CWnd::FromWxAttached(w));
            const int key = e.GetKeyCode();
            // Backspace and Return may come without a Unicode value and are mapped by hand; other
            // such keys, like the arrows, become 0 and go straight on to the toolkit.
            const char32_t ch = e.GetUnicodeKey() != WXK_NONE ? char32_t(e.GetUnicodeKey())
                                : key == WXK_BACK             ? U'\b'
                                : key == WXK_RETURN           ? U'\r'
                                                              : 0;
            // Skip lets the toolkit insert the character; without it the key is swallowed. Ctrl
            // and Alt combinations pass unfiltered, so shortcuts such as copy and paste keep
            // working.
            if (!edit || ch == 0 || (e.GetModifiers() & (wxMOD_CONTROL | wxMOD_ALT)) || edit->OnTypedChar(ch))
                e.Skip();
        });
        // A field that takes Return has it before the dialog, whose default button would take it.
        w->Bind(wxEVT_CHAR_HOOK, [w](wxKeyEvent& e) {
            auto* edit = dynamic_cast<CEditStandard*>(CWnd::FromWxAttached(w));
            // Only a plain Return in a field that takes it reaches OnTypedChar here. If that
            // answers false the event ends, and the dialog's default button is not pressed.
            if (!edit || !edit->TakesReturn() || e.GetKeyCode() != WXK_RETURN || e.GetModifiers() != wxMOD_NONE ||
                edit->OnTypedChar(U'\r'))
                e.Skip();
        });
    }
};

// ---- the standard edit

BEGIN_MESSAGE_MAP(CEditStandard, CEdit)
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
ON_CONTROL_REFLECT_EX(EN_KILLFOCUS, OnKillFocus)
END_MESSAGE_MAP()

void CEditStandard::BindControlEvents()
{
    kvdata::ApplyElementRights(*this);
    if (wxWindow* w = GetWx())
        CEditStandardKeys::Hook(w);
}

void CEditStandard::SetText(const CString& text)
{
    // An equal text is not set again, which leaves the caret and the selection where they are.
    if (!GetWx() || GetWindowText() == text)
        return;
    m_Change.Quietly([&] { SetWindowText(text); });
}

BOOL CEditStandard::OnChange()
{
    m_Change.Noticed(*this);
    // FALSE from a reflected _EX handler lets the parent dialog handle the notification as well;
    // TRUE would end it here.
    return FALSE;
}

BOOL CEditStandard::OnKillFocus()
{
    FlushChange();
    return FALSE;
}

void CEditStandard::FlushChange()
{
    // Take clears the mark before OnLeaveChanged runs. A message box opened there can move the
    // focus, and a second pass then finds nothing to complete.
    if (m_Change.Take())
        OnLeaveChanged();
}

// ---- amounts

bool CEditMoney::OnTypedChar(char32_t ch)
{
    return kvdata::AcceptsMoneyChar(ch);
}

void CEditMoney::OnLeaveChanged()
{
    // Goes through SetText, so the reformatted amount does not count as a new change.
    SetText(kvdata::FormatMoneyInput(GetWindowText().str()).c_str());
}

void CEditMoney::SetMoney(double amount, int decimals, bool showZero)
{
    // Only an exact 0 empties the field; an amount that merely rounds to 0 is still shown.
    SetText(amount == 0 && !showZero ? CString() : CString(CMoney(amount).Str(decimals, true)));
}

double CEditMoney::GetMoney() const
{
    return CMoney::Parse(GetWindowText().GetString());
}

// ---- dates

bool CEditDatum::OnTypedChar(char32_t ch)
{
    return kvdata::AcceptsDatumChar(ch);
}

// A text that is no date stays for the user to mend, with a word why.
void CEditDatum::OnLeaveChanged()
{
    CDatum today;
    today.Today();
    // An empty field completes to an empty text and gives no message. After a refused text the
    // change mark is already taken, so the message comes again only once the user has edited the
    // field.
    auto done = kvdata::CompleteDatum(GetWindowText().str(), today);
    if (!done)
    {
        AfxMessageBox("Ungültiges Datum", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    SetText(done->c_str());
}

// ---- abbreviations

void CEditAutokorrektur::SetEntries(std::map<std::string, std::string> entries)
{
    m_Entries = std::move(entries);
    // Entries given here replace the table: loadEntries finds the flag set and reads nothing.
    m_bLoaded = true;
}

void CEditAutokorrektur::loadEntries()
{
    if (m_bLoaded)
        return;
    // Set before the query, so a user without entries does not cause a new query at each end of a
    // word. The entries then stay as read for this object's life.
    m_bLoaded = true;
    for (auto& [code, text] : CAutokorrektur::Eintraege(CKvApp::GetCurrentUserID()))
        m_Entries[code] = std::move(text);
}

bool CEditAutokorrektur::OnTypedChar(char32_t ch)
{
    // In a single-line field Return moves on before any expansion. With the multi-line flag it
    // falls through and ends a word like a blank does.
    if (ch == U'\r' && !m_bMultiLine)
    {
        kvdata::MoveToNextControl(*this);
        return false;
    }
    if (!kvdata::EndsWord(ch))
        return true;
    loadEntries();
    int start = 0, end = 0;
    GetSel(start, end);
    // With a selection the typed character replaces the marked text, so there is no word before a
    // caret to expand.
    if (start != end)
        return true;
    auto expanded = kvdata::ExpandAbbreviation(GetWindowText().str(), start, m_Entries);
    if (!expanded)
        return true;
    // The replacement is typing too: it counts as the user's change. The character that ended
    // the word goes in here, behind the replacement: the toolkit would put it where the caret
    // stood before. A Tab moves on instead.
    std::string text = expanded->text;
    int caret = expanded->caret;
    // With the entry "zb" -> "zum Beispiel", the text "zb" and a blank typed at caret 2, the
    // expansion gives caret 12. The blank goes in at 12 and the caret ends at 13. Return goes in
    // as a line feed.
    if (ch != U'\t')
    {
        text.insert(size_t(caret), 1, ch == U'\r' ? '\n' : char(ch));
        ++caret;
    }
    SetWindowText(text.c_str());
    SetSel(caret, caret);
    // True only for Tab, which the toolkit still has to act on. Other characters are already in
    // the text and would appear twice.
    return ch == U'\t';
}

// ---- a line of text

void CShowText::BindControlEvents()
{
    // Set on attaching, whatever style the dialog template gave the edit.
    SetReadOnly(TRUE);
}

void CShowText::Show(const CString& text)
{
    SetWindowText(text);
}

// ---- picture button

void CClickField::BindControlEvents()
{
    // Pictures and tooltip may have been set before the window existed, when applyLook could only
    // return; they are applied now.
    applyLook();
}

BOOL CClickField::SetBitmaps(UINT normal, UINT pressed, UINT focused, UINT disabled)
{
    m_nBitmaps[0] = normal, m_nBitmaps[1] = pressed, m_nBitmaps[2] = focused, m_nBitmaps[3] = disabled;
    CBitmap probe;
    CString name;
    // "#" with a number is the Windows way to name a resource by its id in a string.
    name.Format("#%u", normal);
    const BOOL found = probe.LoadBitmap(name);
    applyLook();
    // Tells only whether the normal picture loads; the other three are not reported, and the
    // button need not exist yet.
    return found;
}

void CClickField::SetToolTipText(const CString& text)
{
    m_strToolTip = text;
    applyLook();
}

void CClickField::applyLook()
{
    auto* button = dynamic_cast<wxAnyButton*>(GetWx());
    if (!button)
        return;
    button->SetToolTip(kvafx::ToWx(m_strToolTip));
    auto load = [](UINT id, wxBitmap& out) {
        if (!id)
            return false;
        CBitmap bitmap;
        CString name;
        name.Format("#%u", id);
        if (!bitmap.LoadBitmap(name))
            return false;
        out = bitmap.GetWx();
        return out.IsOk();
    };
    // One bitmap serves all four states in turn. It is handed on only when load succeeded, so a
    // missing picture does not pass on the one before it.
    wxBitmap b;
    if (load(m_nBitmaps[0], b))
        button->SetBitmap(b);
    if (load(m_nBitmaps[1], b))
        button->SetBitmapPressed(b);
    if (load(m_nBitmaps[2], b))
        button->SetBitmapFocus(b);
    if (load(m_nBitmaps[3], b))
        button->SetBitmapDisabled(b);
}

// ---- combo box over a table

BEGIN_MESSAGE_MAP(CComboBoxBasis, CComboBox)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

void CComboBoxBasis::BindControlEvents()
{
    kvdata::ApplyElementRights(*this);
}

void CComboBoxBasis::Init(CTabelle* table, const char* column, CString* target, const char* where,
                          const char* order)
{
    // Only stores; LoadData runs the query. The table and the target string are not owned and must
    // outlive their use by this box. Null texts become "", since a std::string cannot be made from
    // null.
    m_pTabelle = table;
    m_strColumn = column ? column : "";
    m_pTarget = target;
    m_strWhere = where ? where : "";
    m_strOrder = order ? order : "";
}

int CComboBoxBasis::LoadData()
{
    // Emptied first, so a failed query leaves an empty list rather than old entries.
    ResetContent();
    if (!m_pTabelle || m_strColumn.empty())
        return -1;
    const auto werte = Auswahlwerte::IDUndSpalte(*m_pTabelle, m_strColumn, m_strWhere, m_strOrder);
    if (!werte)
        return -1;
    for (const CAuswahlwert& wert : *werte)
    {
        // In a sorted box the new entry need not be the last, so the ID is attached at the index
        // AddString returns.
        const int index = AddString(wert.Text.c_str());
        SetItemData(index, DWORD_PTR(wert.ID));
    }
    return GetCount();
}

BOOL CComboBoxBasis::Select(const CString& text)
{
    const int index = FindStringExact(-1, text);
    // CB_ERR is -1, which as an index clears the selection, so a text not found needs no branch of
    // its own.
    SetCurSel(index);
    return index != CB_ERR;
}

unsigned CComboBoxBasis::GetSelectedID() const
{
    const int sel = GetCurSel();
    // 0 stands for no selection, so an entry whose row ID is 0 could not be told apart from it.
    return sel < 0 ? 0 : unsigned(GetItemData(sel));
}

BOOL CComboBoxBasis::SelectID(unsigned id)
{
    // The first entry with the ID wins. An unknown ID clears the selection instead of leaving the
    // old one.
    for (int i = 0; i < GetCount(); ++i)
        if (unsigned(GetItemData(i)) == id)
            return SetCurSel(i) != CB_ERR;
    SetCurSel(-1);
    return FALSE;
}

BOOL CComboBoxBasis::OnSelChange()
{
    if (m_pTarget)
    {
        // Without a selection the target is emptied rather than left with the previous choice.
        const int sel = GetCurSel();
        CString text;
        if (sel >= 0)
            GetLBText(sel, text);
        *m_pTarget = text;
    }
    return FALSE;
}

void LimitToColumn(CWnd* edit, const CTabelle& table, const char* column)
{
    const CFeld* feld = table.GetFeld(column);
    auto* entry = edit ? dynamic_cast<wxTextEntry*>(edit->GetWx()) : nullptr;
    // An unknown column, a column that is not text or one without a size sets no limit.
    if (entry && feld && feld->IsText() && feld->size > 0)
        LimitAndSay(edit, unsigned(feld->size));
}

void LimitAndSay(CWnd* edit, unsigned max)
{
    auto* entry = edit ? dynamic_cast<wxTextEntry*>(edit->GetWx()) : nullptr;
    if (!entry)
        return;
    // Cut here rather than by the toolkit's own limit, which drops a key without a word. Bound
    // last, so it runs first: the field's other handlers see the text as it stays.
    wxWindow* w = edit->GetWx();
    // Shared because the handler's copies must see one flag; it lives as long as the handler does.
    auto gesagt = std::make_shared<bool>(false);
    w->Bind(wxEVT_TEXT, [w, entry, max, gesagt](wxCommandEvent& e) {
        e.Skip();
        const wxString text = entry->GetValue();
        // With max 5, a sixth character is cut and reported, and further ones are cut silently.
        // Length 5 keeps the flag; only deleting down to 4 arms the message again.
        if (text.length() < max)
            *gesagt = false;
        if (text.length() <= max)
            return;
        // Read before the text is replaced, since that moves the caret.
        const long pos = entry->GetInsertionPoint();
        // ChangeValue sends no wxEVT_TEXT, so this handler does not call itself. The cut is at the
        // end: an "x" put after the "a" of a full "abcde" gives "axbcd".
        entry->ChangeValue(text.Left(max));
        entry->SetInsertionPoint(std::min(pos, long(max)));
        // Told once until the text is shorter again, after the key is done with, and only to
        // the one typing.
        if (*gesagt || wxWindow::FindFocus() != w)
            return;
        *gesagt = true;
        w->CallAfter([max] {
            AfxMessageBox(Format("In dieses Feld passen höchstens %u Zeichen; der Rest wurde nicht übernommen.", max)
                              .c_str(),
                          MB_OK | MB_ICONINFORMATION);
        });
    });
}
