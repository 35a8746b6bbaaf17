/*
 * Rebuilds the list's columns from the titles found for a table id; old rows and columns go first,
 * so a repeated Init does not pile them up.
 */
#include "immoass/lists/ListeImmoassTabellenSpalte.h"

#include "immoass/property/ImmoLayout.h"

void CListeImmoassTabellenSpalte::Init(int idImmoassTab)
{
    if (GetSafeHwnd())
        DeleteAllItems();
    DeleteAllColumns();
    CImmoassTabSpalte spalte;
    for (const std::string& titel : spalte.Titel(idImmoassTab))
        AddColumn(titel.c_str(), 90, "Tabellenname", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}
