#pragma once
// An open connection to a database server, owned: its last owner closes it through the server
// handle, so the database layer forgets the connection's state as well.

#include <mysql.h>

class CVerbindung
{
  public:
    CVerbindung() = default;
    // Takes over an open connection (null: none). Not explicit, so that whatever opened one can
    // hand it on as it is.
    CVerbindung(MYSQL* connection) : m_pMySQL(connection) {}
    ~CVerbindung() { Schliessen(); }
    CVerbindung(CVerbindung&& other) noexcept : m_pMySQL(other.m_pMySQL) { other.m_pMySQL = nullptr; }
    CVerbindung& operator=(CVerbindung&& other) noexcept;
    CVerbindung(const CVerbindung&) = delete;
    CVerbindung& operator=(const CVerbindung&) = delete;

    explicit operator bool() const { return m_pMySQL != nullptr; }
    // Hands the connection to a holder that closes it itself; this one holds none after.
    MYSQL* Abgeben();
    void Schliessen();

  private:
    MYSQL* m_pMySQL = nullptr;
};
