/*
 * Lists a customer's income and tax data by year, with the church tax shown as text made from the
 * row by a callback.
 */
#include "immoass/lists/ListeEinkommen.h"

CListeEinkommen::~CListeEinkommen()
{
    ReleaseResult();
}

void CListeEinkommen::Init()
{
    SetTabelle(m_Einkommen);
    AddColumn("Jahr", 46, "Jahr", 0, 0);
    AddColumn("Steuertabelle", 100, "Steuertabelle", 0, 0);
    // This column gets a function instead of a field name, because the stored number 0 is to read
    // "keine" and not "0".
    AddColumn("Kirchensteuer", 80, &CListeEinkommen::GetKirchensteuerText, 1);
    AddColumn("Einkommen", 100, "Einkommen", 1, 1);
    AddColumn("Indexierung", 80, "IndexProzent", 1, 5);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeEinkommen::LoadData(int idAdr)
{
    SetTabelle(m_Einkommen);
    if (idAdr == 0)
    {
        // An empty result replaces the old rows, so the previous customer's data does not stay
        // visible.
        CListe::LoadData(CErgebnis());
        return;
    }
    LoadQuery(m_Einkommen.ListeSql(idAdr));
}

int CListeEinkommen::GetKirchensteuerText(CTabelle* table, MYSQL_ROW row, CString& text)
{
    switch (table->GetIntField(row, "Kichensteuersatz"))
    {
    case 0:
        text = "keine";
        break;
    case 8:
        text = "8 %";
        break;
    case 9:
        text = "9 %";
        break;
    default:
        // A rate such as 7 shows as a blank, so it cannot be mistaken for "keine".
        text = " ";
        break;
    }
    return 1;
}
