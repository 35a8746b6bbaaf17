#pragma once
// A named lock on the server, held while the object lives. It keeps apart the work of two
// desks where row locks cannot (rows not written yet, or a choice read before the rows are
// touched). The connection's end frees it, so a lost connection leaves none behind. Declared
// before the transaction it guards, it is released only after the commit.

#include "core/Tabelle.h"

#include <string>

class CSperre
{
  public:
    // Waits up to 30 s for the lock of that name on the database's connection.
    CSperre(CDatenbank* db, const std::string& name);
    ~CSperre();
    CSperre(const CSperre&) = delete;
    CSperre& operator=(const CSperre&) = delete;

    // False when the lock was not obtained (timeout or failed statement).
    bool Ok() const { return m_bOk; }

  private:
    CTabelle m_Scratch;
    std::string m_strName;
    bool m_bOk = false;
};
