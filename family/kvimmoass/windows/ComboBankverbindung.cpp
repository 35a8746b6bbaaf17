/*
 * Lists the bank connections of one address and keeps the ID of the chosen one. Fill leaves its
 * query result open, because OnSelchange reads the chosen row from it by the index of the list
 * entry.
 */
#include "family/kvimmoass/windows/ComboBankverbindung.h"

#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/FieldControls.h"

BEGIN_MESSAGE_MAP(CComboBankverbindung, CRightsComboBox)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelchange)
END_MESSAGE_MAP()

CComboBankverbindung::~CComboBankverbindung()
{
    freeResult();
}

void CComboBankverbindung::freeResult()
{
    if (m_pResult)
        m_Bankverbindung.FreeResult(m_pResult);
    // Cleared so that a second call, such as from the destructor after Fill, frees nothing twice.
    m_pResult = nullptr;
}

void CComboBankverbindung::Fill(int idAdr)
{
    CWaitCursor wait;
    freeResult();
    ResetContent();
    if (idAdr)
    {
        m_pResult = m_Bankverbindung.NewQuery("SELECT * FROM %s WHERE IDAdr=%d ORDER BY ID",
                                              m_Bankverbindung.GetFullTableName(), idAdr);
        for (unsigned i = 0, n = m_Bankverbindung.GetRowCount(m_pResult); i < n; ++i)
            if (m_Bankverbindung.GetData(m_Bankverbindung.FetchRow(m_pResult, i)))
                AddString(m_Bankverbindung.Getstring().c_str());
    }
    Invalidate();
}

void CComboBankverbindung::SelectBankverbindung(int id)
{
    m_IDBankverbindung = id;
    // SelectString looks for an entry beginning with this text, so it must be built by the same
    // Getstring as in Fill.
    if (id && m_Bankverbindung.Seek(id))
        SelectString(-1, m_Bankverbindung.Getstring().c_str());
    else
        SetCurSel(-1);
}

BOOL CComboBankverbindung::OnSelchange()
{
    const int index = GetCurSel();
    if (index < 0 || !m_pResult || unsigned(index) >= m_Bankverbindung.GetRowCount(m_pResult))
        return FALSE;
    if (!m_Bankverbindung.GetData(m_Bankverbindung.FetchRow(m_pResult, unsigned(index))))
        return FALSE;
    const int id = int(m_Bankverbindung.ID);
    // Choosing the same entry again does not mark the dialog as changed.
    if (id != m_IDBankverbindung)
    {
        m_IDBankverbindung = id;
        kvdata::SetSpeichernAbbrechen(this);
    }
    // FALSE passes the notification on to the parent window.
    return FALSE;
}
