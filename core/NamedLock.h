#pragma once
// A lock on the server that one desk at a time holds while it looks at rows and writes what it
// decided (a number, a name that must stay single): another desk waits for it and then sees
// what the first one committed. The end of the connection frees it, so a lost connection
// leaves none behind.

#include <string>

class CTabelle;

class CNamedLock
{
  public:
    // Waits up to 30 s for the lock of the purpose on the table's database and table.
    CNamedLock(CTabelle& table, const std::string& purpose);
    ~CNamedLock();
    CNamedLock(const CNamedLock&) = delete;
    CNamedLock& operator=(const CNamedLock&) = delete;

    bool Held() const { return m_bHeld; }

  private:
    CTabelle& m_Table;
    std::string m_strName;
    bool m_bHeld = false;
};
