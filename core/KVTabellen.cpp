#include "core/KVTabellen.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "core/SQLStatement.h"
#include "core/UserVal.h"

#include <cctype>
#include <map>
#include <set>
#include <utility>

namespace
{
std::string lowered(std::string name)
{
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The names of the tables that exist in the given databases, as "db.table" in lower case (a
// server may keep names in either case; a table taken as present wrongly still gets the full
// check); false when the server could not be asked.
bool existingTables(MYSQL* connection, const std::set<std::string>& databases, std::set<std::string>& names)
{
    std::string sql = "SELECT TABLE_SCHEMA, TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA IN (";
    bool first = true;
    for (const std::string& database : databases)
    {
        sql += (first ? "'" : ",'") + EscapeFor(connection, database.data(), database.size()) + "'";
        first = false;
    }
    sql += ")";
    if (mysql_real_query(connection, sql.data(), sql.size()) != 0)
        return false;
    MYSQL_RES* res = mysql_store_result(connection);
    if (!res)
        return false;
    while (MYSQL_ROW row = mysql_fetch_row(res))
        names.insert(lowered(std::string(row[0]) + "." + row[1]));
    mysql_free_result(res);
    return true;
}

// Sends the CREATE statements of `tables` as one batch; `done` hears after each table the
// server has made. The number made: the server stops at the first that fails.
size_t createInOneBatch(MYSQL* connection, const std::vector<CTabelle*>& tables,
                        const std::function<void()>& done)
{
    std::string batch;
    for (CTabelle* table : tables)
        batch += (batch.empty() ? "" : ";\n") + table->GetCreateStatement();
    // Several statements in one text are allowed only for this batch of our own statements.
    if (mysql_set_server_option(connection, MYSQL_OPTION_MULTI_STATEMENTS_ON) != 0)
        return 0;
    size_t made = 0;
    if (mysql_real_query(connection, batch.data(), batch.size()) == 0)
        for (;;)
        {
            if (MYSQL_RES* res = mysql_store_result(connection))
                mysql_free_result(res);
            ++made;
            done();
            if (mysql_next_result(connection) != 0)
                break;
        }
    // Results after a failed statement are never sent; the connection is ready again.
    mysql_set_server_option(connection, MYSQL_OPTION_MULTI_STATEMENTS_OFF);
    return made;
}

std::vector<std::pair<std::string, CKVTabellen::Klasse>>& makers()
{
    static std::vector<std::pair<std::string, CKVTabellen::Klasse>> list;
    return list;
}
} // namespace

void CKVTabellen::Register(const std::string& name, Maker maker, Copier copier, Assigner assigner)
{
    Klasse klasse{std::move(maker), std::move(copier), std::move(assigner)};
    for (auto& entry : makers())
        if (entry.first == name)
        {
            entry.second = std::move(klasse);
            return;
        }
    makers().emplace_back(name, std::move(klasse));
}

std::vector<std::string> CKVTabellen::RegisteredNames()
{
    std::vector<std::string> names;
    for (auto& entry : makers())
        names.push_back(entry.first);
    return names;
}

const CKVTabellen::Klasse* CKVTabellen::Registered(const std::string& name)
{
    for (auto& entry : makers())
        if (entry.first == name)
            return &entry.second;
    return nullptr;
}

CKVTabellen::CKVTabellen()
{
    for (auto& entry : makers())
        if (auto table = entry.second.make())
            m_Tabellen.push_back(std::move(table));
}

CKVTabellen::~CKVTabellen() = default;

CTabelle* CKVTabellen::GetTabelle()
{
    if (m_nNext >= m_Tabellen.size())
    {
        m_nNext = 0;
        return nullptr;
    }
    return m_Tabellen[m_nNext++].get();
}

int CKVTabellen::CheckKvTables(const TableProgress& progress)
{
    std::vector<CTabelle*> tables;
    for (auto& table : m_Tabellen)
        tables.push_back(table.get());
    return CheckTables(tables, progress);
}

int CheckTables(const std::vector<CTabelle*>& tables, const TableProgress& progress)
{
    size_t done = 0;
    auto step = [&] {
        ++done;
        if (progress)
            progress(done, tables.size());
    };
    // Per connection, the tables that are missing from their database, each name once: a
    // second class of the same table checks it after the first has made it.
    std::map<MYSQL*, std::vector<CTabelle*>> missing;
    std::vector<CTabelle*> checked;
    std::map<MYSQL*, std::vector<CTabelle*>> candidates;
    for (CTabelle* table : tables)
    {
        CDatenbank* db = table->GetDatabase();
        MYSQL* connection = db ? db->GetMySQL() : nullptr;
        if (table->IsTemporary() || !connection || !*table->GetFullTableName() || table->m_strDatabase.empty())
            checked.push_back(table);
        else
            candidates[connection].push_back(table);
    }
    for (auto& [connection, list] : candidates)
    {
        std::set<std::string> databases;
        for (CTabelle* table : list)
            databases.insert(table->m_strDatabase);
        std::set<std::string> present;
        if (!existingTables(connection, databases, present))
        {
            checked.insert(checked.end(), list.begin(), list.end());
            continue;
        }
        for (CTabelle* table : list)
            if (present.insert(lowered(table->m_strDatabase + "." + table->GetTableName())).second)
                missing[connection].push_back(table);
            else
                checked.push_back(table);
    }

    int failed = 0;
    for (auto& [connection, list] : missing)
    {
        const size_t made = createInOneBatch(connection, list, step);
        // The one that failed and those after it go the single way, which tells the user why.
        for (size_t i = made; i < list.size(); ++i)
        {
            if (!list[i]->Exists(1))
                ++failed;
            step();
        }
    }
    for (CTabelle* table : checked)
    {
        if (!table->Exists(1))
            ++failed;
        step();
    }
    return failed;
}

void RegisterCoreTables()
{
    RegisterKvTabelle<CGlobal>("global");
    RegisterKvTabelle<CUserVal>("userval");
    RegisterKvTabelle<CSQLStatement>("sqlstatement");
}
