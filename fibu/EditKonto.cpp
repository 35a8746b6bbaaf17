/*
 * Turns what is typed into an account field into a bare account number. A typed character first
 * passes OnTypedChar, which hands it to the owner, moves the focus, opens the search or lets it
 * through; a letter let through is picked up afterwards by OnChangeKonto and starts the search
 * from there. The number that GetKonto returns is refreshed by SetKonto and on leaving the field,
 * so while the user is typing it still holds the earlier account.
 */
#include "fibu/EditKonto.h"

#include "fibu/KontoSuchen.h"
#include "platform/afx/Dialog.h"

#include <wx/window.h>

BEGIN_MESSAGE_MAP(CEditKonto, CEditStandard)
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChangeKonto)
ON_CONTROL_REFLECT_EX(EN_KILLFOCUS, OnKillFocusKonto)
END_MESSAGE_MAP()

CString BareKonto(const CString& text)
{
    // Up to five characters come back unchanged; "901200" has six, so substr(2) leaves "1200".
    std::string s = text.str();
    return s.size() == 5 || s.size() <= 4 ? text : CString(s.substr(s.size() - 4).c_str());
}

void CEditKonto::SetKonto(const CString& number)
{
    m_strKonto = BareKonto(number);
    m_strOld.Empty();
    SetText(m_strKonto);
}

CString CEditKonto::suchen(const CString& text)
{
    CKontoSuchen dlg(GetParent());
    dlg.m_strSuchtext = text;
    return dlg.DoModal() == IDOK ? dlg.m_strKonto.Trim() : CString();
}

void CEditKonto::focusNext()
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    // The search has just closed, so the focus may not be back here yet: go on from the field.
    if (CWnd* next = parent->GetNextDlgTabItem(this))
        next->SetFocus();
}

void CEditKonto::BindControlEvents()
{
    CEditStandard::BindControlEvents();
    wxWindow* w = GetWx();
    static const char tag = 0;
    if (!w || !CWnd::BindOnce(w, &tag))
        return;
    // Return moves on from the field: it is taken before the dialog makes it its default button.
    w->Bind(wxEVT_CHAR_HOOK, [w](wxKeyEvent& e) {
        const int key = e.GetKeyCode();
        // The edit is looked up again at each key, so a window that no longer has one attached
        // just passes the key on.
        auto* edit = dynamic_cast<CEditKonto*>(CWnd::FromWxAttached(w));
        if (!edit || e.GetModifiers() != wxMOD_NONE || (key != WXK_RETURN && key != WXK_NUMPAD_ENTER))
        {
            e.Skip();
            return;
        }
        edit->focusNext();
    });
}

bool CEditKonto::OnTypedChar(char32_t ch)
{
    // The owner's keys are tested first: a blank or Return in the list reaches the owner and
    // neither searches nor moves the focus.
    for (int key : m_nForwardKeys)
    {
        if (key == 0)
            break;
        if (char32_t(key) == ch)
        {
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_CHAR, WPARAM(ch), LPARAM(GetDlgCtrlID()));
            return false;
        }
    }
    if (ch == U'\r')
    {
        focusNext();
        return false;
    }
    if (ch == U' ')
    {
        CString konto = suchen(CString());
        if (!konto.IsEmpty())
        {
            // The account is appended to what stands there: "90" and a chosen 1200 give "901200",
            // which BareKonto reduces to 1200.
            SetWindowText(GetWindowText() + konto);
            focusNext();
        }
        return false;
    }
    return true;
}

BOOL CEditKonto::OnChangeKonto()
{
    std::string text = GetWindowText().str();
    const char last = text.empty() ? 0 : text.back();
    // Only what the user types searches: a text the program shows (a stored account) does not.
    if (kvdata::HasFocus(*this) && ((last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z')))
    {
        CString konto = suchen(CString(std::string(1, last).c_str()));
        if (!konto.IsEmpty())
        {
            // The search letter is replaced by the choice: "90m" becomes "90" plus the account.
            // After a cancelled search the letter stays and the change is handled as an ordinary
            // one.
            SetText(CString(text.substr(0, text.size() - 1).c_str()) + konto);
            focusNext();
            return TRUE;
        }
    }
    return CEditStandard::OnChange();
}

BOOL CEditKonto::OnKillFocusKonto()
{
    m_strKonto = BareKonto(GetWindowText());
    return CEditStandard::OnKillFocus();
}
