#pragma once
// One booking of the trade library as one transaction: begun on the connection of a table,
// ended with COMMIT when every step went through, else rolled back, and then the undo entries
// the records took since the start are dropped again (the rows they name were never written).
// Inside a transaction the caller already holds, the booking joins it and the caller decides.

#include "core/Tabelle.h"

#include <initializer_list>
#include <vector>

class CHandelTransaktion
{
  public:
    CHandelTransaktion(CTabelle& runner, std::initializer_list<CTabelle*> records);
    ~CHandelTransaktion();
    CHandelTransaktion(const CHandelTransaktion&) = delete;
    CHandelTransaktion& operator=(const CHandelTransaktion&) = delete;

    // Whether the transaction could be begun.
    bool Begonnen() const { return m_bBegonnen; }
    // Commits when ok (and the commit goes through), else rolls back; the final result.
    bool Ende(bool ok);

  private:
    CTabelle& m_Runner;
    std::vector<std::pair<CTabelle*, size_t>> m_Records;
    bool m_bEigene = false;
    bool m_bBegonnen = false;
    bool m_bBeendet = false;
};
