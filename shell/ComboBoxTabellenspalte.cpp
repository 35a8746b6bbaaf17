#include "shell/ComboBoxTabellenspalte.h"
#include "core/Tabelle.h"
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
    std::string sql = "SELECT " + std::string(column ? column : "") + " AS Text FROM " + (table ? table : "");
    if (condition && *condition)
        sql += " WHERE " + std::string(condition);
    sql += " GROUP BY Text ";
    if (order && *order)
        sql += " ORDER BY " + std::string(order);
    return sql;
}

void CComboBoxTabellenspalte::LoadData()
{
    ResetContent();
    if (!m_pTable || !m_pColumn)
        return;
    const std::string sql = BuildStatement(m_pColumn, m_pTable->GetFullTableName(), m_pCondition, m_pOrder);
    if (MYSQL_RES* res = m_pTable->Query(sql.c_str()))
    {
        while (MYSQL_ROW row = m_pTable->FetchRow(res))
            AddString(m_pTable->GetField(row, "Text").c_str());
        m_pTable->FreeResult(res);
    }
    Invalidate();
}

char* CComboBoxTabellenspalte::GetText()
{
    static char buffer[260];
    const CString text = GetWindowText();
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
    if (!text.IsEmpty() && FindStringExact(-1, text) < 0)
        AddString(text);
    return FALSE;
}
