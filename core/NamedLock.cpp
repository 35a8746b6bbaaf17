#include "core/NamedLock.h"

#include "core/Escape.h"
#include "core/Tabelle.h"

namespace
{
// The first column of the statement's first row; empty when it failed or gave none.
std::string answer(CTabelle& table, const std::string& sql)
{
    CTabelle scratch;
    scratch.SetDatabase(table.GetDatabase());
    MYSQL_RES* res = scratch.Query(sql.c_str());
    if (!res)
        return std::string();
    MYSQL_ROW row = scratch.FetchRow(res);
    std::string value = row && row[0] ? row[0] : "";
    scratch.FreeResult(res);
    return value;
}
} // namespace

CNamedLock::CNamedLock(CTabelle& table, const std::string& purpose)
    : m_Table(table),
      // The server takes names of up to 64 characters.
      m_strName("'" + Escape(GetLeft(purpose + "." + table.GetFullTableName(), 64)) + "'")
{
    m_bHeld = answer(m_Table, "SELECT GET_LOCK(" + m_strName + ", 30)") == "1";
}

CNamedLock::~CNamedLock()
{
    if (m_bHeld)
        answer(m_Table, "SELECT RELEASE_LOCK(" + m_strName + ")");
}
