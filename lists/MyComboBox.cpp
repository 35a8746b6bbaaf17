/*
 * Offers the values of a query field and marks the dialog as changed when the user edits or
 * chooses. Changes by the program run with m_bSetting set, which keeps the change handlers quiet.
 */
#include "lists/MyComboBox.h"

#include "core/Escape.h"
#include "family/kvdata/records/Auswahlwerte.h"

#include <cstdarg>

BEGIN_MESSAGE_MAP(CMyComboBox, CComboBox)
// The dialog hears the box lose the focus too: it saves what was typed there.
ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, OnKillFocus)
ON_CONTROL_REFLECT(CBN_EDITCHANGE, OnEditChange)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

CMyComboBox::CMyComboBox() = default;

CMyComboBox::~CMyComboBox() = default;

void CMyComboBox::SetText(CString text)
{
    // Stored before the window test, so GetText returns it even while there is no window.
    m_strLastText = text;
    if (!GetSafeHwnd())
        return;
    m_bSetting = true;
    int index = FindStringExact(-1, text);
    if (index >= 0)
        SetCurSel(index);
    else
        SetWindowText(text);
    m_bSetting = false;
}

void CMyComboBox::GetText(CString& text) const
{
    text = GetSafeHwnd() ? GetWindowText() : m_strLastText;
}

void CMyComboBox::SetQueryString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatV(format, args);
    va_end(args);
    m_strQuery = std::move(text);
}

void CMyComboBox::LoadData(const char* field)
{
    // Emptied first, so a missing query or a failed read leaves no old entries.
    m_bSetting = true;
    ResetContent();
    m_bSetting = false;
    if (m_strQuery.empty() || !field)
        return;
    // A "%%%%" given to SetQueryString is stored as "%%" and becomes "%" here.
    const auto werte = Auswahlwerte::Feld(SecondFormatPass(m_strQuery), field);
    if (!werte)
        return;
    m_bSetting = true;
    for (const std::string& wert : *werte)
        AddString(wert.c_str());
    m_bSetting = false;
}

BOOL CMyComboBox::OnKillFocus()
{
    CString text;
    GetText(text);
    if (text != m_strLastText)
        m_strLastText = text;
    // FALSE lets the notification travel on to the dialog.
    return FALSE;
}

void CMyComboBox::OnEditChange()
{
    if (!m_bSetting)
        m_SetOK.SetSpeichernAbbrechen(this);
}

void CMyComboBox::OnSelChange()
{
    if (!m_bSetting)
        m_SetOK.SetSpeichernAbbrechen(this);
}
