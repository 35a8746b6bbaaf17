/*
 * Steps through a result set on behalf of one table. Cursor and table point at each other, and
 * SetTabelle and the destructor keep both pointers in step. Reading past the last row rewinds, so
 * a further read starts again at the first.
 */
#include "core/Query.h"
#include "core/Tabelle.h"

CQuery::CQuery(CTabelle& table)
{
    SetTabelle(table);
}

CQuery::~CQuery()
{
    FreeResult();
    if (m_pTabelle && m_pTabelle->m_pQuery == this)
        m_pTabelle->m_pQuery = nullptr;
}

void CQuery::SetTabelle(CTabelle& table)
{
    if (m_pTabelle && m_pTabelle->m_pQuery == this)
        m_pTabelle->m_pQuery = nullptr;
    // The displaced cursor keeps its result but has no table: GetRowData then gives 0, while
    // GetRow and FreeResult call the MySQL library directly.
    if (table.m_pQuery && table.m_pQuery != this)
        table.m_pQuery->Detach();
    m_pTabelle = &table;
    table.m_pQuery = this;
}

void CQuery::Take(MYSQL_RES* res, const std::string& query)
{
    // Being handed the result it already holds must not free it.
    if (m_pResult && m_pResult != res)
        FreeResult();
    m_pResult = res;
    m_strQuery = query;
}

int CQuery::GetRowData()
{
    if (!m_pResult || !m_pTabelle)
        return 0;
    MYSQL_ROW row = m_pTabelle->FetchRow(m_pResult);
    if (!row)
    {
        m_pTabelle->Blank();
        mysql_data_seek(m_pResult, 0);
        return 0;
    }
    return m_pTabelle->GetData(row);
}

MYSQL_ROW CQuery::GetRow()
{
    if (!m_pResult)
        return nullptr;
    MYSQL_ROW row = m_pTabelle ? m_pTabelle->FetchRow(m_pResult) : mysql_fetch_row(m_pResult);
    if (!row)
        mysql_data_seek(m_pResult, 0);
    return row;
}

unsigned CQuery::RowCount()
{
    return m_pResult ? unsigned(mysql_num_rows(m_pResult)) : 0;
}

void CQuery::FreeResult()
{
    if (!m_pResult)
        return;
    MYSQL_RES* res = m_pResult;
    m_pResult = nullptr;
    if (m_pTabelle)
        m_pTabelle->FreeResult(res);
    else
        mysql_free_result(res);
}
