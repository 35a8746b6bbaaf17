/*
 * Groups writes into MySQL transactions: the outermost object on a connection starts and ends the
 * transaction, and objects created inside it join. They share the connection's write guard, where
 * a recorded failure makes Ok false for owner and joined units alike. Commit and Rollback both end
 * in Schliessen, which closes the guard, sends the closing statement and drops undo entries unless
 * the commit succeeded. AlsEinheit puts a whole unit into the retry loop for deadlocks.
 */
#include "core/Transaktion.h"
#include "core/Tabelle.h"
#include "core/DeadlockLeftToRetry.h"

#include <mysqld_error.h>

#include <algorithm>
#include <optional>

namespace
{
// The transactions this program began and has not ended yet, one per connection at most.
std::vector<CTransaktion*>& openUnits()
{
    static std::vector<CTransaktion*> units;
    return units;
}
} // namespace

CTransaktion::CTransaktion(CDatenbank* db) : m_pDatenbank(db)
{
    m_pMySQL = db ? db->GetMySQL() : nullptr;
    if (!m_pMySQL)
        return;
    // Decided before START TRANSACTION is sent, because in MySQL that statement implicitly commits
    // a transaction already open.
    m_bEigene = !InTransaction(m_pMySQL);
    BeginWriteGuard(m_pMySQL);
    m_bOffen = true;
    if (m_bEigene)
    {
        MYSQL_RES* res = db->Query("START TRANSACTION");
        if (res)
            mysql_free_result(res);
        m_bGestartet = db->m_nStatus != 0;
        m_nUndoMark = CTabelle::UndoMark();
        openUnits().push_back(this);
    }
}

CTransaktion::~CTransaktion()
{
    Rollback();
}

bool CTransaktion::Ok() const
{
    // A joined unit sent no START TRANSACTION, so m_bGestartet counts only for an owner.
    return m_pMySQL && m_bOffen && (!m_bEigene || m_bGestartet) && !WriteGuardFailed(m_pMySQL);
}

bool CTransaktion::Commit()
{
    if (!m_bOffen)
        return false;
    // Read before Schliessen, which clears m_bOffen and would make Ok false.
    const bool ok = Ok();
    Schliessen(ok);
    // A joined unit returns true here although nothing is committed yet.
    if (!ok || !m_bEigene)
        return ok;
    return m_pDatenbank->m_nStatus != 0;
}

void CTransaktion::Rollback()
{
    if (!m_bOffen)
        return;
    // A joined unit cannot end the transaction: it fails it, so its owner rolls back.
    if (!m_bEigene)
        MarkWriteGuardFailed(m_pMySQL);
    Schliessen(false);
}

bool CTransaktion::Ende(bool ok)
{
    if (ok)
        return Commit();
    Rollback();
    return false;
}

bool CTransaktion::UebergehenNachAblehnung()
{
    if (!m_bOffen || (m_bEigene && !InTransaction(m_pMySQL)))
        return false;
    ClearWriteGuardFailure(m_pMySQL);
    return true;
}

void CTransaktion::Schliessen(bool commit)
{
    m_bOffen = false;
    // The guard ends first, so the closing statement is sent even after a failure.
    EndWriteGuard(m_pMySQL);
    if (!m_bEigene)
        return;
    std::erase(openUnits(), this);
    bool committed = false;
    if (m_bGestartet)
    {
        MYSQL_RES* res = m_pDatenbank->Query(commit ? "COMMIT" : "ROLLBACK");
        if (res)
            mysql_free_result(res);
        committed = commit && m_pDatenbank->m_nStatus != 0;
    }
    // A refused COMMIT is treated like a rollback. The unit has already left openUnits, so
    // ForgetTable cannot change the list during this loop.
    if (!committed)
        for (CTabelle* t : m_UndoTables)
            t->DropUndoSince(m_nUndoMark);
    m_UndoTables.clear();
}

void CTransaktion::NoteUndoEntry(CTabelle* table, MYSQL* connection)
{
    // Joined units are not in openUnits, so the entry goes to the owner, which lists each table
    // once.
    for (CTransaktion* unit : openUnits())
        if (unit->m_pMySQL == connection &&
            std::find(unit->m_UndoTables.begin(), unit->m_UndoTables.end(), table) == unit->m_UndoTables.end())
            unit->m_UndoTables.push_back(table);
}

void CTransaktion::ForgetTable(CTabelle* table)
{
    for (CTransaktion* unit : openUnits())
        std::erase(unit->m_UndoTables, table);
}

Einheit AlsOpferWiederholt(bool eigen, const std::function<Einheit()>& einheit)
{
    for (int versuch = 1;; ++versuch)
    {
        // With eigen true, runs 1 and 2 may be repeated and run 3 is final; with eigen false, run
        // 1 is.
        const bool nochmal = eigen && versuch < 3;
        std::optional<CDeadlockLeftToRetry> schweigen;
        if (nochmal)
            schweigen.emplace();
        const Einheit ergebnis = einheit();
        if (ergebnis != Einheit::opfer || !nochmal)
            return ergebnis;
    }
}

Einheit AbgelehntOderOpfer(MYSQL* connection)
{
    return connection && mysql_errno(connection) == ER_LOCK_DEADLOCK ? Einheit::opfer : Einheit::abgelehnt;
}

bool AlsEinheit(CDatenbank* db, const std::function<bool(CTransaktion&)>& schritte)
{
    MYSQL* c = db ? db->GetMySQL() : nullptr;
    const Einheit ergebnis = AlsOpferWiederholt(!InTransaction(c), [&] {
        CTransaktion transaktion(db);
        if (schritte(transaktion) && transaktion.Commit())
            return Einheit::fertig;
        // The refusal's kind is read before the rollback clears it.
        const Einheit warum = AbgelehntOderOpfer(c);
        // After a failed Commit the unit is already closed, and this call does nothing.
        transaktion.Rollback();
        return warum;
    });
    return ergebnis == Einheit::fertig;
}
