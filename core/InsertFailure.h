#pragma once
// Inserts and updates the server refuses lose what the user entered, so they are never silent:
// the table layer tells the user, unless the database layer has (a lost connection, a statement
// too large) or a caller tells it in its own words.

#include <mysql.h>

#include <string>

// The server's reason when it refused the connection's last statement and the database layer
// has not told the user; else empty.
std::string UntoldRefusal(MYSQL* connection);

// While one lives, a refused insert or update is left to the caller.
class CInsertFailureToldByCaller
{
  public:
    CInsertFailureToldByCaller();
    ~CInsertFailureToldByCaller();
    CInsertFailureToldByCaller(const CInsertFailureToldByCaller&) = delete;
    CInsertFailureToldByCaller& operator=(const CInsertFailureToldByCaller&) = delete;
};
