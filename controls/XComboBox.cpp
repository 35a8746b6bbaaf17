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

CXComboBox::CXComboBox()
{
    m_XFont.Assign(this);
}

void CXComboBox::BindControlEvents()
{
    RegisterFrame(GetWx());
    if (auto* host = dynamic_cast<CXHost*>(GetParent()))
    {
        m_XFont = *host->GetEditXFont();
        m_bUnderline = host->GetEditUnderline();
    }
    applyColours();
}

CXComboBox& CXComboBox::operator=(const CString& text)
{
    if (!GetWx() || GetWindowText() == text)
        return *this;
    int notify = m_bNotify;
    m_bNotify = 0;
    if (auto* choice = dynamic_cast<wxChoice*>(GetWx()))
        choice->SetStringSelection(wxString::FromUTF8(text.GetString()));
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

COLORREF CXComboBox::SetBordercolor(COLORREF color)
{
    std::swap(m_crBorder, color);
    if (CWnd* parent = GetParent())
        parent->Invalidate();
    return color;
}

COLORREF CXComboBox::SetTextcolor(COLORREF color)
{
    std::swap(m_crText, color);
    applyColours();
    return color;
}

COLORREF CXComboBox::SetBackgroundcolor(COLORREF color)
{
    std::swap(m_crBackground, color);
    applyColours();
    return color;
}

bool CXComboBox::SetEditUnderline(bool on)
{
    std::swap(m_bUnderline, on);
    return on;
}

COLORREF CXComboBox::GetFrameColor(bool& underlineOnly)
{
    return kvx::FrameColor(*this, m_crBorder, m_bUnderline, underlineOnly);
}

void CXComboBox::applyColours()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    if (m_crText)
        w->SetForegroundColour(kvx::ToWxColour(m_crText));
    if (m_crBackground)
        w->SetBackgroundColour(kvx::ToWxColour(m_crBackground));
    w->Refresh();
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
