/*
 * Points the global connection's default database at its stored name, checking both pointers
 * first.
 */
#include "family/kvdata/records/Hauptdatenbank.h"

#include "core/Datenbank.h"

void HauptdatenbankWaehlen()
{
    if (g_pDatenbank && g_pDatenbank->GetMySQL() && !g_pDatenbank->m_strName.empty())
        mysql_select_db(g_pDatenbank->GetMySQL(), g_pDatenbank->m_strName.c_str());
}
