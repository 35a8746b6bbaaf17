/*
 * Turns selection, typing and focus notices into the host's change and focus-loss hooks. Gaining
 * focus stores the shown text in m_strLast, and a chosen entry counts as a change only when it
 * differs from that. A change sets m_bModified; losing focus clears it and starts the timer that
 * leads to the host.
 */
#include "controls/XComboBox.h"
#include "controls/XControlSupport.h"

#include <wx/choice.h>
#include <wx/combobox.h>

BEGIN_MESSAGE_MAP(CXComboBox, CComboBox)
ON_CONTROL_REFLECT_EX(CBN_SETFOCUS, OnSetFocus)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelEndOk)
ON_CONTROL_REFLECT_EX(CBN_EDITCHANGE, OnEditChange)
ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, OnKillFocus)
ON_WM_TIMER()
END_MESSAGE_MAP()

// White unless set; clearing the colour leaves the last one shown.
CXComboBox::CXComboBox() : CXColours(*this, RGB(255, 255, 255), true)
{
    m_XFont.Assign(this);
}

void CXComboBox::BindControlEvents()
{
    TakeHostLook(m_XFont);
}

CXComboBox& CXComboBox::operator=(const CString& text)
{
    if (!GetWx() || GetWindowText() == text)
        return *this;
    int notify = m_bNotify;
    // While this is 0 the selection and edit handlers return early, so text set by the program is
    // not taken for the user's change. The earlier value is restored, not simply 1, which keeps an
    // outer suppression in force.
    m_bNotify = 0;
    // An entry is selected; an editable box (itself a choice on GTK) also shows any other
    // text, a drop-down list only its entries.
    const wxString value = wxString::FromUTF8(text.GetString());
    auto* combo = dynamic_cast<wxComboBox*>(GetWx());
    if (auto* choice = dynamic_cast<wxChoice*>(GetWx());
        choice && (!combo || choice->FindString(value, true) >= 0))
        choice->SetStringSelection(value);
    else if (combo)
        combo->ChangeValue(value);
    else
        SetWindowText(text);
    m_strLast = text;
    m_bNotify = notify;
    return *this;
}

void CXComboBox::SetFont(const CString& face, int size, int weight)
{
    m_XFont.Set(face, size, weight);
}

BOOL CXComboBox::OnSetFocus()
{
    m_strLast = GetWindowText();
    return FALSE;
}

void CXComboBox::markChanged()
{
    m_bModified = true;
    kvx::MarkDialogChanged(*this);
    kvx::NotifyChange(*this);
}

// A chosen entry: only a real change counts.
BOOL CXComboBox::OnSelEndOk()
{
    if (!m_bNotify)
        return TRUE;
    const int sel = GetCurSel();
    if (sel < 0)
    {
        // With nothing selected the remembered text is dropped, so choosing the former entry again
        // counts as a change.
        m_strLast.Empty();
        return TRUE;
    }
    CString item;
    GetLBText(sel, item);
    if (item == m_strLast)
        return TRUE;
    markChanged();
    m_strLast = item;
    return FALSE;
}

BOOL CXComboBox::OnEditChange()
{
    if (!m_bNotify)
        return TRUE;
    m_bModified = true;
    kvx::NotifyChange(*this);
    return FALSE;
}

BOOL CXComboBox::OnKillFocus()
{
    // An unchanged box starts no timer, so merely tabbing through it does not reach the host's
    // hook.
    if (!m_bModified)
        return TRUE;
    m_bModified = false;
    kvx::StartKillFocusTimer(*this);
    return FALSE;
}

void CXComboBox::OnTimer(UINT_PTR id)
{
    kvx::OnKillFocusTimer(*this, id);
}
