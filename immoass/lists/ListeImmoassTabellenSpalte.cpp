#include "immoass/lists/ListeImmoassTabellenSpalte.h"

#include "immoass/property/ImmoLayout.h"

void CListeImmoassTabellenSpalte::Init(int idImmoassTab)
{
    if (GetSafeHwnd())
        DeleteAllItems();
    DeleteAllColumns();
    CImmoassTabSpalte spalte;
    MYSQL_RES* res = spalte.NewQuery("SELECT * FROM %s WHERE IDImmoassTab=%d ORDER BY Reihenfolge",
                                     spalte.GetFullTableName(), idImmoassTab);
    while (MYSQL_ROW row = spalte.FetchRow(res))
    {
        spalte.GetData(row);
        AddColumn(spalte.Spaltentitel.c_str(), 90, "Tabellenname", 0, 0);
    }
    spalte.FreeResult(res);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}
