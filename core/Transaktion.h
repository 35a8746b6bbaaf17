#pragma once
// One unit of work on a database: every write made while the object lives commits together,
// or none does. The first failed statement stops every further statement of the connection
// (also those of called helpers), and Commit then rolls back. Inside a transaction that is
// already open the object joins it and leaves commit or rollback to its owner.

#include "core/Datenbank.h"

class CTransaktion
{
  public:
    explicit CTransaktion(CDatenbank* db);
    // Rolls back when Commit was not called.
    ~CTransaktion();
    CTransaktion(const CTransaktion&) = delete;
    CTransaktion& operator=(const CTransaktion&) = delete;

    // False once a statement has failed since the start.
    bool Ok() const;
    // Commits when everything went through; else rolls back. True when committed.
    bool Commit();

  private:
    void Ende(bool commit);

    MYSQL* m_pMySQL = nullptr;
    CDatenbank* m_pDatenbank = nullptr;
    bool m_bEigene = false;
    bool m_bOffen = false;
    bool m_bGestartet = false;
};
