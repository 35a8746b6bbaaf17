/*
 * Runs a booking in a transaction of its own or joins one already open, noting each record's undo
 * count at the start so that a failed end can cut the entries back to it.
 */
#include "platform/kvhandel/Transaktion.h"

#include <mysql.h>

CHandelTransaktion::CHandelTransaktion(CTabelle& runner, std::initializer_list<CTabelle*> records)
    : m_Runner(runner)
{
    for (CTabelle* t : records)
        m_Records.emplace_back(t, t->GetUndoCount());
    CDatenbank* db = runner.GetDatabase();
    MYSQL* connection = db ? db->GetMySQL() : nullptr;
    if (!connection)
        return;
    unsigned status = 0;
    mariadb_get_infov(connection, MARIADB_CONNECTION_SERVER_STATUS, &status);
    m_bEigene = !(status & SERVER_STATUS_IN_TRANS);
    m_bBegonnen = !m_bEigene || runner.Execute("START TRANSACTION") != 0;
}

CHandelTransaktion::~CHandelTransaktion()
{
    if (!m_bBeendet)
        Ende(false);
}

bool CHandelTransaktion::Ende(bool ok)
{
    if (m_bBeendet)
        return ok;
    m_bBeendet = true;
    ok = ok && m_bBegonnen;
    // A failed COMMIT falls through to the rollback branch.
    if (ok && m_bEigene)
        ok = m_Runner.Execute("COMMIT") != 0;
    if (!ok)
    {
        if (m_bEigene && m_bBegonnen)
            m_Runner.Execute("ROLLBACK");
        // Applies to a joined transaction too, where no ROLLBACK is sent from here.
        for (auto& [t, count] : m_Records)
            t->DropUndoAfter(count);
    }
    return ok;
}
