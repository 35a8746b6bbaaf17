/*
 * Takes a named server lock on construction and releases it on destruction, but only if it was
 * obtained.
 */
#include "core/Sperre.h"
#include "core/Escape.h"

namespace
{
// The statement's single value is 1 (as GET_LOCK and RELEASE_LOCK answer on success).
bool answersOne(CTabelle& t, const std::string& sql)
{
    bool one = false;
    if (MYSQL_RES* res = t.Query(sql.c_str()))
    {
        // GET_LOCK gives 0 on timeout and NULL on an error; both count as not obtained.
        if (MYSQL_ROW row = t.FetchRow(res))
            one = row[0] && std::string(row[0]) == "1";
        t.FreeResult(res);
    }
    return one;
}
} // namespace

// Cut before escaping, so the cut cannot split an escape sequence.
CSperre::CSperre(CDatenbank* db, const std::string& name) : m_strName("'" + Escape(GetLeft(name, 64)) + "'")
{
    m_Scratch.SetDatabase(db);
    m_bOk = answersOne(m_Scratch, "SELECT GET_LOCK(" + m_strName + ", 30)");
}

CSperre::~CSperre()
{
    if (m_bOk)
        answersOne(m_Scratch, "SELECT RELEASE_LOCK(" + m_strName + ")");
}
