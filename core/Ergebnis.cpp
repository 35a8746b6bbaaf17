/*
 * Owns a MySQL result set and hands out its rows, treating a null set as an empty one. Ownership
 * can move, and giving it up clears the pointer, so a set is not freed twice. Naechste records its
 * set globally as the last one fetched, and Freigeben withdraws that record before the memory
 * goes.
 */
#include "core/Ergebnis.h"

#include "core/Datenbank.h"
#include "core/Tabelle.h"

CErgebnis& CErgebnis::operator=(CErgebnis&& other) noexcept
{
    if (this != &other)
    {
        Freigeben();
        m_pRes = other.m_pRes;
        other.m_pRes = nullptr;
    }
    return *this;
}

unsigned CErgebnis::Anzahl() const
{
    return m_pRes ? unsigned(mysql_num_rows(m_pRes)) : 0;
}

MYSQL_ROW CErgebnis::Naechste()
{
    if (!m_pRes)
        return nullptr;
    g_pLastFetchedResult = m_pRes;
    return mysql_fetch_row(m_pRes);
}

MYSQL_ROW CErgebnis::Zeile(unsigned n)
{
    // Also covers a null set, whose count is 0, so the seek below is not reached with one.
    if (n >= Anzahl())
        return nullptr;
    mysql_data_seek(m_pRes, n);
    return Naechste();
}

MYSQL_RES* CErgebnis::Abgeben()
{
    MYSQL_RES* res = m_pRes;
    m_pRes = nullptr;
    return res;
}

void CErgebnis::Freigeben()
{
    if (!m_pRes)
        return;
    // A table's field reader may still point at the set as the last one fetched.
    if (g_pLastFetchedResult == m_pRes)
        g_pLastFetchedResult = nullptr;
    mysql_free_result(m_pRes);
    m_pRes = nullptr;
}

void CErgebnis::Freigeben(CTabelle& leser)
{
    MYSQL_RES* res = m_pRes;
    m_pRes = nullptr;
    leser.FreeResult(res);
}
