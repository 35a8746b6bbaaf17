#include "core/Transaktion.h"

CTransaktion::CTransaktion(CDatenbank* db) : m_pDatenbank(db)
{
    m_pMySQL = db ? db->GetMySQL() : nullptr;
    if (!m_pMySQL)
        return;
    m_bEigene = !InTransaction(m_pMySQL);
    BeginWriteGuard(m_pMySQL);
    m_bOffen = true;
    if (m_bEigene)
    {
        MYSQL_RES* res = db->Query("START TRANSACTION");
        if (res)
            mysql_free_result(res);
        m_bGestartet = db->m_nStatus != 0;
    }
}

CTransaktion::~CTransaktion()
{
    if (m_bOffen)
        Ende(false);
}

bool CTransaktion::Ok() const
{
    return m_pMySQL && m_bOffen && (!m_bEigene || m_bGestartet) && !WriteGuardFailed(m_pMySQL);
}

bool CTransaktion::Commit()
{
    if (!m_bOffen)
        return false;
    const bool ok = Ok();
    Ende(ok);
    if (!ok || !m_bEigene)
        return ok;
    return m_pDatenbank->m_nStatus != 0;
}

void CTransaktion::Ende(bool commit)
{
    m_bOffen = false;
    // The guard ends first, so the closing statement is sent even after a failure.
    EndWriteGuard(m_pMySQL);
    if (!m_bEigene || !m_bGestartet)
        return;
    MYSQL_RES* res = m_pDatenbank->Query(commit ? "COMMIT" : "ROLLBACK");
    if (res)
        mysql_free_result(res);
}
