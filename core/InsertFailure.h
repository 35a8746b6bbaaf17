#pragma once
// Writes (inserts, updates, deletes) the server refuses lose what the user entered, so they are
// never silent: the table layer tells the user, unless the database layer has (a lost
// connection, a statement too large) or a caller tells it in its own words.

#include <mysql.h>

#include <string>

class CTabelle;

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

// Runs a write statement through the table's database; one the server refuses is told as the
// record writes are. 0 when it failed.
int ExecuteWrite(CTabelle& table, const std::string& sql);
