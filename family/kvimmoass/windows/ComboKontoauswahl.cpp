/*
 * Offers the accounts of one address as "number name" and keeps the chosen number. The entry text
 * is the link between list and record: Fill writes it, and OnSelchange cuts the number out again.
 */
#include "family/kvimmoass/windows/ComboKontoauswahl.h"

#include "family/kvdata/windows/FieldControls.h"

BEGIN_MESSAGE_MAP(CComboKontoauswahl, CRightsComboBox)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelchange)
END_MESSAGE_MAP()

void CComboKontoauswahl::Fill(int idAdr)
{
    ResetContent();
    if (!idAdr)
        return;
    // Made here, not with the control: the data set may have changed since.
    CKonto konto;
    MYSQL_RES* res =
        konto.NewQuery("SELECT * FROM %s WHERE IDAdr=%d ORDER BY Konto", konto.GetFullTableName(), idAdr);
    while (MYSQL_ROW row = konto.FetchRow(res))
        if (konto.GetData(row))
        {
            CString item;
            item.Format("%s %s", konto.Konto, konto.Bezeichnung);
            AddString(item);
        }
    // The entries are copies of the text, so the result is not needed beyond this point.
    konto.FreeResult(res);
    Invalidate();
}

void CComboKontoauswahl::SelectKonto(const CString& konto)
{
    m_strKonto = konto;
    // Matches the beginning of an entry, which is where Fill puts the number.
    SelectString(-1, konto);
}

BOOL CComboKontoauswahl::OnSelchange()
{
    int index = GetCurSel();
    if (index < 0)
        return FALSE;
    CString text;
    GetLBText(index, text);
    // The number ends at the first blank: "10000 Kasse" gives "10000". An entry without a blank
    // gives an empty number.
    int blank = text.Find(' ');
    CString konto = blank < 0 ? CString() : text.Left(blank);
    if (konto != m_strKonto)
    {
        m_strKonto = konto;
        kvdata::SetSpeichernAbbrechen(this);
    }
    // The owning dialog handles the change too.
    return FALSE;
}
