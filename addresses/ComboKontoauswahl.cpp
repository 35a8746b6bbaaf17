/*
 * Fills a drop-down list with the accounts of an address and keeps the chosen account number apart
 * from the item text, so the owner can read it without taking the text apart.
 */
#include "addresses/ComboKontoauswahl.h"

#include "family/kvdata/windows/FieldControls.h"
#include "family/kvimmoass/records/Kontenwahl.h"

BEGIN_MESSAGE_MAP(CComboKontoauswahl, CRightsComboBox)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelchange)
END_MESSAGE_MAP()

void CComboKontoauswahl::Fill(int idAdr)
{
    ResetContent();
    if (!idAdr)
        return;
    for (const Kontenwahl::Konto& konto : Kontenwahl::Konten(idAdr))
    {
        CString item;
        item.Format("%s %s", konto.Nummer, konto.Bezeichnung);
        AddString(item);
    }
    Invalidate();
}

void CComboKontoauswahl::SelectKonto(const CString& konto)
{
    m_strKonto = konto;
    // Searching from -1 starts at the top of the list. The number is remembered even if no item
    // matches.
    SelectString(-1, konto);
}

BOOL CComboKontoauswahl::OnSelchange()
{
    int index = GetCurSel();
    if (index < 0)
        return FALSE;
    CString text;
    GetLBText(index, text);
    // The number ends at the first blank: "1200 Girokonto" gives 1200. Choosing the remembered
    // account again changes nothing.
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
