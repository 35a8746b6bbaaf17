#include "family/kvdata/records/ListeQuelle.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/Transaktion.h"
#include "family/kvdata/records/ListeQuery.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <utility>

namespace
{
// A statement whose rows are not its table's records (the appointments of a prospects' list,
// several to a prospect) names the ID of what its rows are "ZeilenID"; the others key their rows
// by the first column "ID".
constexpr const char* kZeilenID = "ZeilenID";

int idColumnOf(MYSQL_RES* res)
{
    unsigned n = mysql_num_fields(res);
    MYSQL_FIELD* fields = mysql_fetch_fields(res);
    for (const char* name : {kZeilenID, "ID"})
        for (unsigned i = 0; i < n; ++i)
            if (strcasecmp(fields[i].name, name) == 0)
                return int(i);
    return -1;
}

// The key column as the statement can name it again: the stored ID column of a named table,
// under its own name or another.
std::string keyColumnOf(MYSQL_RES* res, int column)
{
    if (column < 0)
        return {};
    const MYSQL_FIELD& f = mysql_fetch_fields(res)[column];
    if (!f.table || !*f.table || !f.org_name || strcasecmp(f.org_name, "ID") != 0 ||
        std::strchr(f.table, '`'))
        return {};
    return std::string("`") + f.table + "`.`" + f.org_name + "`";
}

unsigned idOf(MYSQL_ROW row, int column)
{
    return row && column >= 0 && row[column] ? unsigned(std::strtoul(row[column], nullptr, 10)) : 0;
}
} // namespace

CListeQuelle::CListeQuelle() = default;

CListeQuelle::~CListeQuelle()
{
    Freigeben(m_Reader);
}

bool CListeQuelle::Seitenweise(const std::string& sql)
{
    return CListeQuery(sql).IsPageable();
}

CErgebnis CListeQuelle::Abfrage(CTabelle& tabelle, const std::string& sql)
{
    return CErgebnis(tabelle.Query(sql.c_str()));
}

void CListeQuelle::Neu()
{
    // A list reloaded over fewer rows gives back what the larger load took.
    std::vector<unsigned>().swap(m_Ids);
    m_pListQuery.reset();
    m_strKeyColumn.clear();
    m_nIdColumn = -1;
    m_nRowCount = 0;
    m_bKeysPending = false;
    m_bFetchFailed = false;
}

void CListeQuelle::Freigeben(CTabelle& leser)
{
    for (auto& [index, page] : m_Pages)
        page.res.Freigeben(leser);
    for (CErgebnis& res : m_Retired)
        res.Freigeben(leser);
    m_Pages.clear();
    m_Retired.clear();
    m_pResult = nullptr;
}

void CListeQuelle::takeWhole(CErgebnis rows)
{
    MYSQL_RES* res = rows.Satz();
    Page page;
    page.res = std::move(rows);
    m_nIdColumn = idColumnOf(res);
    size_t n = size_t(mysql_num_rows(res));
    page.rows.reserve(n);
    m_Ids.reserve(n);
    mysql_data_seek(res, 0);
    for (MYSQL_ROW_OFFSET at = mysql_row_tell(res); MYSQL_ROW row = mysql_fetch_row(res);
         at = mysql_row_tell(res))
    {
        page.rows.push_back(at);
        m_Ids.push_back(idOf(row, m_nIdColumn));
    }
    m_nRowCount = int(page.rows.size());
    m_nPageRows = INT_MAX;
    m_pResult = res;
    m_Pages[0] = std::move(page);
}

void CListeQuelle::Ganz(CErgebnis rows, CTabelle& leser)
{
    Freigeben(leser);
    if (rows)
        takeWhole(std::move(rows));
}

void CListeQuelle::Ganz(MYSQL_RES* res, CTabelle& leser)
{
    // The caller may hand back a set the list shows; its page gives it up before the rest is freed.
    for (auto& [index, page] : m_Pages)
        if (res && page.res.Satz() == res)
            page.res.Abgeben();
    Ganz(CErgebnis(res), leser);
}

const CErgebnis* CListeQuelle::ErsteSeite() const
{
    if (!m_pResult)
        return nullptr;
    for (const auto& [index, page] : m_Pages)
        if (page.res.Satz() == m_pResult)
            return &page.res;
    for (const CErgebnis& res : m_Retired)
        if (res.Satz() == m_pResult)
            return &res;
    return nullptr;
}

void CListeQuelle::Laden(CTabelle& tabelle, const std::string& sql, int pageRows)
{
    auto query = std::make_unique<CListeQuery>(sql);
    CErgebnis first(tabelle.Query(query->Page(0, pageRows).c_str()));
    if (!first)
        return;
    int idColumn = idColumnOf(first.Satz());
    std::string key = keyColumnOf(first.Satz(), idColumn);
    if (int(first.Anzahl()) < pageRows)
        takeWhole(std::move(first));
    else if (key.empty())
    {
        // Rows without a key of their own can only be shown from the whole set.
        first.Freigeben(tabelle);
        if (CErgebnis all(tabelle.Query(sql.c_str())); all)
            takeWhole(std::move(all));
    }
    else
    {
        takeWhole(std::move(first));
        m_nPageRows = pageRows;
        m_pListQuery = std::move(query);
        m_strKeyColumn = key;
        m_bKeysPending = true;
    }
}

void CListeQuelle::LadenUeberSchluessel(CTabelle& tabelle, const std::string& sql, int pageRows)
{
    auto query = std::make_unique<CListeQuery>(sql);
    // No row, only the columns: which one is the key and how the statement names it.
    MYSQL_RES* spalten = tabelle.Query(query->Page(0, 0).c_str());
    if (!spalten)
        return;
    const int idColumn = idColumnOf(spalten);
    const std::string key = keyColumnOf(spalten, idColumn);
    tabelle.FreeResult(spalten);
    if (key.empty())
    {
        Laden(tabelle, sql, pageRows);
        return;
    }
    m_nIdColumn = idColumn;
    m_nPageRows = pageRows;
    m_pListQuery = std::move(query);
    m_strKeyColumn = key;
    m_bKeysPending = true;
    Schluessel(&tabelle);
    if (m_pListQuery)
        page(0, &tabelle);
}

CErgebnis CListeQuelle::fetch(CTabelle* tabelle, const std::string& sql)
{
    if (m_bFetchFailed || !tabelle)
        return CErgebnis();
    // Once more after a failure: the database layer reconnects a lost connection on the next
    // statement, and says so once when it cannot.
    CErgebnis res(tabelle->Query(sql.c_str()));
    if (!res)
        res = CErgebnis(tabelle->Query(sql.c_str()));
    if (!res)
        m_bFetchFailed = true;
    return res;
}

bool CListeQuelle::Schluessel(CTabelle* tabelle)
{
    if (!m_bKeysPending)
        return false;
    m_bKeysPending = false;
    CErgebnis res = fetch(tabelle, m_pListQuery->Keys(m_strKeyColumn));
    if (!res)
        return false;
    std::vector<unsigned> ids;
    ids.reserve(res.Anzahl());
    while (MYSQL_ROW row = mysql_fetch_row(res.Satz()))
        ids.push_back(idOf(row, 0));
    res.Freigeben(*tabelle);
    std::vector<unsigned> sorted(ids);
    std::sort(sorted.begin(), sorted.end());
    if (sorted.empty() || sorted.front() == 0 ||
        std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
    {
        // A join that repeats a record: positions cannot be told apart by ID, so the whole set.
        CErgebnis all = fetch(tabelle, m_pListQuery->Sql());
        if (!all)
            return false;
        for (auto& [index, page] : m_Pages)
            m_Retired.push_back(std::move(page.res));
        m_Pages.clear();
        m_Ids.clear();
        m_pListQuery.reset();
        takeWhole(std::move(all));
        return true;
    }
    std::vector<unsigned> first(m_Ids);
    m_Ids = std::move(ids);
    m_nRowCount = int(m_Ids.size());
    // Another user's change between the first page and the snapshot: the page follows the
    // snapshot, which is what selection and delete go by.
    if (first.size() > m_Ids.size() || !std::equal(first.begin(), first.end(), m_Ids.begin()))
    {
        m_Retired.push_back(std::move(m_Pages[0].res));
        m_Pages.erase(0);
        page(0, tabelle);
    }
    return true;
}

CListeQuelle::Page* CListeQuelle::page(int index, CTabelle* tabelle)
{
    if (auto it = m_Pages.find(index); it != m_Pages.end())
        return &it->second;
    Schluessel(tabelle);
    if (auto it = m_Pages.find(index); it != m_Pages.end())
        return &it->second;
    size_t first = size_t(index) * size_t(m_nPageRows);
    if (!m_pListQuery || first >= m_Ids.size())
        return nullptr;
    std::vector<unsigned> ids(m_Ids.begin() + long(first),
                              m_Ids.begin() + long(std::min(m_Ids.size(), first + size_t(m_nPageRows))));
    CErgebnis rows = fetch(tabelle, m_pListQuery->Rows(m_strKeyColumn, ids));
    if (!rows)
        return nullptr;
    MYSQL_RES* res = rows.Satz();
    Page p;
    p.res = std::move(rows);
    p.rows.assign(ids.size(), nullptr);
    for (MYSQL_ROW_OFFSET at = mysql_row_tell(res); MYSQL_ROW row = mysql_fetch_row(res);
         at = mysql_row_tell(res))
    {
        auto it = std::find(ids.begin(), ids.end(), idOf(row, m_nIdColumn));
        if (it != ids.end())
            p.rows[size_t(it - ids.begin())] = at;
    }
    if (index == 0)
        m_pResult = res;
    return &m_Pages.emplace(index, std::move(p)).first->second;
}

unsigned CListeQuelle::ID(int n) const
{
    return n >= 0 && size_t(n) < m_Ids.size() ? m_Ids[size_t(n)] : 0;
}

unsigned CListeQuelle::IdOf(MYSQL_ROW row) const
{
    return idOf(row, m_nIdColumn);
}

bool CListeQuelle::Gelesen(int n) const
{
    return n >= 0 && m_Pages.contains(n / m_nPageRows);
}

MYSQL_ROW CListeQuelle::Zeile(int n, CTabelle* tabelle, CTabelle& leser)
{
    if (n < 0)
        return nullptr;
    Page* p = page(n / m_nPageRows, tabelle);
    size_t at = size_t(n % m_nPageRows);
    if (!p || at >= p->rows.size() || !p->rows[at])
        return nullptr;
    mysql_row_seek(p->res.Satz(), p->rows[at]);
    return leser.FetchRow(p->res.Satz());
}

bool CListeQuelle::Loeschen(CTabelle& tabelle, const std::vector<unsigned>& ids,
                            const std::function<bool(unsigned)>& loeschen, std::vector<size_t>& geloescht)
{
    geloescht.clear();
    if (ids.empty())
        return true;
    CDatenbank* db = tabelle.GetDatabase();
    // The rows are locked before anything else, in the order of their IDs, as a numbering or a
    // scan locks them: the rows first, then what hangs on them (an invoice before its lines).
    // In the list's own order the delete would take them against a desk that numbers a new
    // document, and the server would end one of the two.
    std::vector<unsigned> sortiert(ids);
    std::sort(sortiert.begin(), sortiert.end());
    std::string liste;
    for (unsigned id : sortiert)
        liste += (liste.empty() ? "" : ",") + std::to_string(id);
    // A row the server refuses, here or in the hook, is told once by the caller in its words.
    CInsertFailureToldByCaller toldByCaller;
    // All or none: a connection lost halfway, or a row the hook could not take along, must not
    // leave part of the rows deleted. A unit the server ends as a deadlock's victim runs again.
    const bool fertig = AlsEinheit(db, [&](CTransaktion& transaktion) {
        geloescht.clear();
        bool ok = transaktion.Ok();
        if (ok)
        {
            CTabelle sperre;
            sperre.SetDatabase(db);
            MYSQL_RES* res = sperre.Query(Format("SELECT ID FROM %s WHERE ID IN (%s) ORDER BY ID FOR UPDATE",
                                                 tabelle.GetFullTableName(), liste.c_str())
                                              .c_str());
            ok = res != nullptr;
            sperre.FreeResult(res);
        }
        for (size_t i = 0; ok && i < ids.size(); ++i)
        {
            const unsigned id = ids[i];
            tabelle.Seek(int(id));
            if (!(ok = tabelle.GetStatus() != 0))
                break;
            const bool agreed = loeschen(id);
            if (!(ok = transaktion.Ok()))
                break;
            if (!agreed)
                continue;
            // The hook may have moved the row object; delete the listed row by its id.
            tabelle.Seek(int(id));
            if (tabelle.ID == id)
                ok = tabelle.Delete("") != 0;
            else
                ok = tabelle.GetStatus() != 0;
            geloescht.push_back(i);
        }
        return ok;
    });
    if (!fertig)
    {
        geloescht.clear();
        return false;
    }
    return true;
}
