/*
 * Fills a drop-down list with one address's bank connections and tracks the chosen one. Entry i
 * belongs to m_Ids[i], so the list must keep the order in which Fill adds it.
 */
#include "fibu/ComboBankverbindung.h"

#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvimmoass/records/Kontenwahl.h"

BEGIN_MESSAGE_MAP(CComboBankverbindung, CRightsComboBox)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelchange)
END_MESSAGE_MAP()

CComboBankverbindung::~CComboBankverbindung() = default;

void CComboBankverbindung::Fill(int idAdr)
{
    CWaitCursor wait;
    m_Ids.clear();
    ResetContent();
    for (const CAuswahlwert& wert : Kontenwahl::Bankverbindungen(idAdr))
    {
        AddString(wert.Text.c_str());
        m_Ids.push_back(wert.ID);
    }
    Invalidate();
}

void CComboBankverbindung::SelectBankverbindung(int id)
{
    m_IDBankverbindung = id;
    // The entry is found by its text, so Getstring has to match what Fill listed.
    if (id && m_Bankverbindung.Seek(id))
        SelectString(-1, m_Bankverbindung.Getstring().c_str());
    else
        SetCurSel(-1);
}

BOOL CComboBankverbindung::OnSelchange()
{
    const int index = GetCurSel();
    if (index < 0 || size_t(index) >= m_Ids.size())
        return FALSE;
    const int id = int(m_Ids[size_t(index)]);
    // Choosing the same connection again does not count as a change.
    if (id != m_IDBankverbindung)
    {
        m_IDBankverbindung = id;
        kvdata::SetSpeichernAbbrechen(this);
    }
    return FALSE;
}
