/*
 * Fills the combo with a column's values and follows its edits through reflected notifications.
 * m_strLast holds the text from the focus gain, and the later handlers compare against it to tell
 * a real change from none. A handler that returns TRUE ends the notification here; FALSE lets the
 * parent dialog receive it too. Init has to come before LoadData, which otherwise just empties the
 * list.
 */
#include "shell/ComboBoxTabellenspalte.h"
#include "core/Tabelle.h"
#include "family/kvdata/records/Spaltenwerte.h"
#include "family/kvdata/windows/FieldControls.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CComboBoxTabellenspalte, CComboBox)
ON_CONTROL_REFLECT_EX(CBN_SETFOCUS, OnSetfocus)
ON_CONTROL_REFLECT_EX(CBN_EDITCHANGE, OnEditchange)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelchange)
ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, OnKillfocus)
END_MESSAGE_MAP()

void CComboBoxTabellenspalte::Init(CTabelle* table, const char* column, const char* condition,
                                   const char* order)
{
    m_pTable = table;
    m_pColumn = column;
    m_pCondition = condition;
    m_pOrder = order;
}

std::string CComboBoxTabellenspalte::BuildStatement(const char* column, const char* table,
                                                    const char* condition, const char* order)
{
    return SpaltenwerteSql(column, table, condition, order);
}

void CComboBoxTabellenspalte::LoadData()
{
    ResetContent();
    if (!m_pTable || !m_pColumn)
        return;
    for (const std::string& value : Spaltenwerte(*m_pTable, m_pColumn, m_pCondition, m_pOrder))
        AddString(value.c_str());
    Invalidate();
}

char* CComboBoxTabellenspalte::GetText()
{
    static char buffer[260];
    const CString text = GetWindowText();
    // Text beyond 259 characters is cut, and strncpy writes no terminator in that case, so the
    // next line sets it.
    std::strncpy(buffer, text, sizeof buffer - 1);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

void CComboBoxTabellenspalte::MarkEdited()
{
    kvdata::SetSpeichernAbbrechen(this);
}

BOOL CComboBoxTabellenspalte::OnSetfocus()
{
    m_strLast = GetWindowText();
    return FALSE;
}

BOOL CComboBoxTabellenspalte::OnEditchange()
{
    MarkEdited();
    return FALSE;
}

BOOL CComboBoxTabellenspalte::OnSelchange()
{
    const int sel = GetCurSel();
    if (sel < 0)
    {
        m_strLast.Empty();
        return TRUE;
    }
    CString item;
    GetLBText(sel, item);
    // Picking the entry that was there at the focus gain marks nothing.
    if (item == m_strLast)
        return TRUE;
    MarkEdited();
    return FALSE;
}

BOOL CComboBoxTabellenspalte::OnKillfocus()
{
    const CString text = GetWindowText();
    if (text == m_strLast)
        return TRUE;
    m_strLast = text;
    // An exact search keeps a value already listed from being added twice.
    if (!text.IsEmpty() && FindStringExact(-1, text) < 0)
        AddString(text);
    return FALSE;
}
