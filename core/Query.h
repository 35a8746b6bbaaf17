#pragma once
// A cursor bound to a table: the table's next query fills it, and each GetRowData loads the
// next row into the table's members.

#include "core/Datenbank.h"

#include <string>

class CTabelle;

class CQuery
{
  public:
    CQuery() = default;
    explicit CQuery(CTabelle& table);
    ~CQuery();
    CQuery(const CQuery&) = delete;
    CQuery& operator=(const CQuery&) = delete;

    void SetTabelle(CTabelle& table);
    // Non-zero per row read into the members; 0 at the end (members cleared, rewound).
    int GetRowData();
    // The next row without filling the members; null at the end (rewound).
    MYSQL_ROW GetRow();
    unsigned RowCount();
    void FreeResult();
    MYSQL_RES* GetResult() const { return m_pResult; }
    const std::string& GetQuerystring() const { return m_strQuery; }

  private:
    friend class CTabelle;
    void Take(MYSQL_RES* res, const std::string& query);
    void Detach() { m_pTabelle = nullptr; }

    CTabelle* m_pTabelle = nullptr;
    MYSQL_RES* m_pResult = nullptr;
    std::string m_strQuery;
};
