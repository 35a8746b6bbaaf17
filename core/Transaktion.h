#pragma once
// One unit of work on a database: every write made while the object lives commits together,
// or none does. The first failed statement stops every further statement of the connection
// (also those of called helpers), and Commit then rolls back. Inside a transaction that is
// already open the object joins it and leaves commit or rollback to its owner. A rollback
// also takes back the undo entries that tables took on the connection meanwhile: the rows
// they name were never written.

#include "core/Datenbank.h"

#include <cstdint>
#include <functional>
#include <vector>

class CTabelle;

// Forgets a failed statement of the open write guards (defined with the guards).
void ClearWriteGuardFailure(MYSQL* connection);

class CTransaktion
{
  public:
    explicit CTransaktion(CDatenbank* db);
    // Rolls back when Commit was not called (an early return).
    ~CTransaktion();
    CTransaktion(const CTransaktion&) = delete;
    CTransaktion& operator=(const CTransaktion&) = delete;

    // False once a statement has failed since the start.
    bool Ok() const;
    // Commits when everything went through; else rolls back. True when committed.
    bool Commit();
    // Rolls back now (a step failed that ran no statement). A unit that joined another fails
    // that one instead: it cannot commit without the part that failed.
    void Rollback();
    // Commit when the caller's own checks passed, else Rollback; true when committed.
    bool Ende(bool ok);
    // For work whose single rows the server may refuse on their own (an import): forgets the
    // failure of the last statement, so the next one runs. False when the connection was lost,
    // as the transaction went with it.
    bool UebergehenNachAblehnung();

    // Called by the table layer for every undo entry it records.
    static void NoteUndoEntry(CTabelle* table, MYSQL* connection);
    static void ForgetTable(CTabelle* table);

  private:
    void Schliessen(bool commit);

    MYSQL* m_pMySQL = nullptr;
    CDatenbank* m_pDatenbank = nullptr;
    bool m_bEigene = false;
    bool m_bOffen = false;
    bool m_bGestartet = false;
    uint64_t m_nUndoMark = 0;
    std::vector<CTabelle*> m_UndoTables;
};

// How a unit of work ended.
enum class Einheit
{
    fertig,    // committed
    opfer,     // the server ended it as a deadlock's victim and rolled it back
    abgelehnt, // another refusal
};

// Runs a unit of work again while the server ends it as a deadlock's victim, three times in all:
// its rollback took back all it did, so the unit is all there is to repeat. Inside a transaction
// the caller opened (`eigen` false) it runs once: the rollback took the caller's work with it.
Einheit AlsOpferWiederholt(bool eigen, const std::function<Einheit()>& einheit);

// Opfer when the connection's last statement was ended as a deadlock's victim, else abgelehnt.
Einheit AbgelehntOderOpfer(MYSQL* connection);

// A unit of work on `db` in a transaction of its own: commits when `schritte` returns true,
// else rolls back; run again as a deadlock's victim (AlsOpferWiederholt). `schritte` starts
// from the values it is to write each time, as a repeat follows a rollback. True when committed.
bool AlsEinheit(CDatenbank* db, const std::function<bool(CTransaktion&)>& schritte);
