#pragma once
// Whether the user has been told of a failed write since the watch began: by the table layer
// (a refused write) or by the database layer (a lost connection). A caller that stops after a
// failed step adds a message of its own only when nobody has told one.

#include <mysql.h>

class CDatenbank;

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
