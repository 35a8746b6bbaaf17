#pragma once
// Writes (inserts, updates, deletes) the server refuses lose what the user entered, so they are
// never silent: the table layer tells the user, unless the database layer has (a lost
// connection, a statement too large) or a caller tells it in its own words.

#include <mysql.h>

#include <string>

class CTabelle;
class CDatenbank;

// The server's reason when it refused the connection's last statement and the database layer
// has not told the user; else empty.
std::string UntoldRefusal(MYSQL* connection);

// While one lives, a refused write is left to the caller.
class CInsertFailureToldByCaller
{
  public:
    CInsertFailureToldByCaller();
    ~CInsertFailureToldByCaller();
    CInsertFailureToldByCaller(const CInsertFailureToldByCaller&) = delete;
    CInsertFailureToldByCaller& operator=(const CInsertFailureToldByCaller&) = delete;
};

// While one lives, a write refused because the server ended its unit as a deadlock's victim is
// not told: the unit runs again (AlsOpferWiederholt), and only its last attempt tells.
class CDeadlockLeftToRetry
{
  public:
    CDeadlockLeftToRetry();
    ~CDeadlockLeftToRetry();
    CDeadlockLeftToRetry(const CDeadlockLeftToRetry&) = delete;
    CDeadlockLeftToRetry& operator=(const CDeadlockLeftToRetry&) = delete;
};

// Runs a write statement through the table's database; one the server refuses is told as the
// record writes are. 0 when it failed.
int ExecuteWrite(CTabelle& table, const std::string& sql);

// Whether the user has been told of a failed write since the watch began: by the table layer
// (a refused write) or by the database layer (a lost connection). A caller that stops after a
// failed step adds a message of its own only when nobody has told one.
class CWriteFailureWatch
{
  public:
    explicit CWriteFailureWatch(CDatenbank* db);
    bool Told() const;

  private:
    MYSQL* m_pMySQL = nullptr;
    unsigned m_nRefusals = 0;
    unsigned m_nGeneration = 0;
    unsigned m_nLosses = 0;
};
