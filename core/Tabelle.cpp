/*
 * Turns the registered columns of a table object into SQL, runs it through the database object and
 * fills the members from result rows. GetData also keeps each column's text as read; WriteChanged
 * compares it with the members and the locked row and writes only the columns that differ. Writes
 * that can be undone append entries numbered by one counter shared by all tables, and UndoChanges
 * runs them newest first inside transactions. A refused write is shown in a message box unless a
 * counted scope object leaves the telling or a retry to the caller.
 */
#include "core/Tabelle.h"
#include "core/ConnectionLosses.h"
#include "core/DeadlockLeftToRetry.h"
#include "core/Escape.h"
#include "core/FeldDefault.h"
#include "core/InsertBatch.h"
#include "core/InsertFailure.h"
#include "core/Query.h"
#include "core/Transaktion.h"
#include "core/WriteFailureWatch.h"
#include "platform/afxbase/MessageBox.h"

#include <mysqld_error.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <sstream>
#include <strings.h>

namespace
{
// An exact match wins over one that differs in case, hence two passes. A null result, a null name
// and a missing column all give -1, which callers must test before they index a row.
int columnIndex(MYSQL_RES* res, const char* column)
{
    if (!res || !column)
        return -1;
    unsigned n = mysql_num_fields(res);
    MYSQL_FIELD* fields = mysql_fetch_fields(res);
    for (unsigned i = 0; i < n; ++i)
        if (std::strcmp(fields[i].name, column) == 0)
            return int(i);
    for (unsigned i = 0; i < n; ++i)
        if (strcasecmp(fields[i].name, column) == 0)
            return int(i);
    return -1;
}

std::string quoted(const std::string& column)
{
    return "`" + column + "`";
}

// A registered ID column wins; the plain ID member counts only for lists without one. Conditions,
// the row as read and the choice between insert and update all rest on this value.
unsigned recordID(const CTabelle& t)
{
    return t.m_Felder.Find("ID") ? t.m_Felder.GetID() : t.ID;
}
} // namespace

CTabelle::CTabelle() = default;

// The copy takes the columns and the texts as read, but no undo entries, bound cursor or
// remembered results: it cannot revert what the source wrote, and it holds no pointer to a result
// that the source may free.
CTabelle::CTabelle(const CTabelle& other)
    : ID(other.ID), IDParent(other.IDParent), m_strDatabase(other.m_strDatabase),
      m_strTable(other.m_strTable), m_pMySQL(other.m_pMySQL), m_Felder(other.m_Felder),
      m_Indexe(other.m_Indexe), m_nStatus(other.m_nStatus), m_pDatenbank(other.m_pDatenbank),
      m_bTemporary(other.m_bTemporary)
{
    m_bNoDefaultDatabase = other.m_bNoDefaultDatabase;
    m_nGelesenID = other.m_nGelesenID;
    m_Gelesen = other.m_Gelesen;
    // The copy's own columns address the copy's members: a member registered in the
    // source's list lies at the same distance from the list in both objects.
    const char* from = reinterpret_cast<const char*>(&other.m_Felder);
    char* to = reinterpret_cast<char*>(&m_Felder);
    for (CFeld& f : m_Felder)
        if (f.registeredIn == &other.m_Felder)
        {
            // With the source list at address 1000 and a member at 1040, a list at 5000 gets its
            // member at 5040. Columns registered in a different list keep their pointer.
            f.member = to + (static_cast<const char*>(f.member) - from);
            f.registeredIn = &m_Felder;
        }
}

// The target keeps its own undo entries and its own cursor. The texts as read go by column
// position, so they fit only together with a list in the same order.
CTabelle& CTabelle::operator=(const CTabelle& other)
{
    if (this == &other)
        return *this;
    ID = other.ID;
    IDParent = other.IDParent;
    m_strDatabase = other.m_strDatabase;
    m_strTable = other.m_strTable;
    m_pMySQL = other.m_pMySQL;
    m_Indexe = other.m_Indexe;
    m_nStatus = other.m_nStatus;
    m_pDatenbank = other.m_pDatenbank;
    m_bTemporary = other.m_bTemporary;
    m_bNoDefaultDatabase = other.m_bNoDefaultDatabase;
    m_nGelesenID = other.m_nGelesenID;
    m_Gelesen = other.m_Gelesen;
    // The own column list stays bound to the own members (derived assignment copies the
    // values); a list of another shape is taken over and rebound as in the copy.
    if (m_Felder.size() != other.m_Felder.size())
    {
        m_Felder = other.m_Felder;
        const char* from = reinterpret_cast<const char*>(&other.m_Felder);
        char* to = reinterpret_cast<char*>(&m_Felder);
        for (CFeld& f : m_Felder)
            if (f.registeredIn == &other.m_Felder)
            {
                f.member = to + (static_cast<const char*>(f.member) - from);
                f.registeredIn = &m_Felder;
            }
    }
    return *this;
}

CTabelle::~CTabelle()
{
    // CTransaktion was handed this object's address with each undo entry, so it has to forget it
    // before the memory goes.
    CTransaktion::ForgetTable(this);
    // A cursor that has meanwhile been bound to another table is left alone.
    if (m_pQuery && m_pQuery->m_pTabelle == this)
        m_pQuery->Detach();
}

// Names and database

CDatenbank* CTabelle::GetDatabase()
{
    // Resolved at first need and then kept, so a later change of the default database does not
    // move this object. With m_bNoDefaultDatabase set the answer can be null, which callers have
    // to handle.
    if (!m_pDatenbank && !m_bNoDefaultDatabase)
        m_pDatenbank = GetDefaultDatabase();
    return m_pDatenbank;
}

// Null clears the pointer but not the name; the next GetDatabase then takes the default database
// again, unless that is switched off.
void CTabelle::SetDatabase(CDatenbank* database)
{
    m_pDatenbank = database;
    if (database)
        m_strDatabase = database->m_strName;
}

// Returns the object's own buffer, which the next call overwrites; code that needs the name across
// further calls copies it into a string first. The database name is refreshed from the database
// object each time.
const char* CTabelle::GetFullTableName()
{
    if (CDatenbank* db = GetDatabase())
        m_strDatabase = db->m_strName;
    bool dbOk = m_strDatabase.empty() || IsValidSqlName(m_strDatabase);
    if (!dbOk || !IsValidSqlName(m_strTable))
    {
        // An empty name makes every statement fail instead of reaching another table.
        m_szFullName[0] = '\0';
        // Shared by all table objects: a run of statements on the same bad name shows one box, and
        // the box returns only after a different bad name was reported in between.
        static std::string s_lastReported;
        std::string bad = dbOk ? m_strTable : m_strDatabase;
        if (bad != s_lastReported)
        {
            s_lastReported = bad;
            AfxMessageBox(InvalidSqlNameMessage(bad).c_str(), MB_OK | MB_ICONERROR);
        }
        return m_szFullName;
    }
    // A temporary table goes by its bare name, as does any table without a database name;
    // otherwise both parts are quoted separately and joined by a dot.
    if (m_strDatabase.empty() || m_bTemporary)
        std::snprintf(m_szFullName, sizeof m_szFullName, "`%s`", m_strTable.c_str());
    else
        std::snprintf(m_szFullName, sizeof m_szFullName, "`%s`.`%s`", m_strDatabase.c_str(),
                      m_strTable.c_str());
    return m_szFullName;
}

void CTabelle::AddIndex(const std::string& name, const std::string& columns, int flag)
{
    m_Indexe.push_back(CIndex{name, columns, flag});
}

// Statements

MYSQL_RES* CTabelle::RunSql(const std::string& sql)
{
    // A temporary table must exist in this session before the statement reaches it.
    // EnsureTemporary talks to the database object directly, since going through RunSql would call
    // it again without end.
    EnsureTemporary();
    CDatenbank* db = GetDatabase();
    if (!db)
    {
        // Status 0 is what a refused statement gives, so callers treat a missing database the same
        // way.
        m_nStatus = 0;
        return nullptr;
    }
    MYSQL_RES* res = db->Query(sql.c_str());
    // A null result does not by itself mean failure, because a statement without a result set
    // gives none either. The status tells the two apart, as SaveRows does.
    m_nStatus = db->m_nStatus;
    m_pMySQL = db->GetMySQL();
    return res;
}

// For statements whose rows nobody wants: a result that comes back anyway is freed here. Non-zero
// means the server took the statement.
int CTabelle::Execute(const std::string& sql)
{
    MYSQL_RES* res = RunSql(sql);
    if (res)
        mysql_free_result(res);
    return m_nStatus;
}

// Unlike RunSql this keeps the statement text and hands the result to the bound cursor as well as
// to the caller. It must therefore be released through FreeResult, which also clears the cursor's
// pointer.
MYSQL_RES* CTabelle::Query(const char* sql)
{
    m_strQuery = sql ? sql : "";
    MYSQL_RES* res = RunSql(m_strQuery);
    if (m_pQuery)
        m_pQuery->Take(res, m_strQuery);
    return res;
}

// The text is formatted before it is sent, so finished SQL that contains a percent sign belongs in
// Query instead.
MYSQL_RES* CTabelle::NewQuery(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string sql = FormatV(format, args);
    va_end(args);
    return Query(sql.c_str());
}

// A temporary table lives only as long as its session. The create statement therefore runs again
// whenever the connection handle or its generation differs from the one remembered here.
void CTabelle::EnsureTemporary()
{
    if (!m_bTemporary)
        return;
    CDatenbank* db = GetDatabase();
    if (!db || !db->GetMySQL())
        return;
    unsigned generation = ConnectionGeneration(db->GetMySQL());
    if (m_pTempConnection == db->GetMySQL() && m_nTempGeneration == generation)
        return;
    m_pTempConnection = db->GetMySQL();
    m_nTempGeneration = generation;
    const std::string create = GetCreateStatement();
    MYSQL_RES* res = db->Query(create.c_str());
    if (res)
        mysql_free_result(res);
    // Forgetting the connection after a refusal makes the next statement try the create again.
    if (!db->m_nStatus)
        m_pTempConnection = nullptr;
    else
        RegisterSessionTable(db->GetMySQL(), create);
}

// Results

MYSQL_ROW CTabelle::FetchRow(MYSQL_RES* res)
{
    if (!res)
        return nullptr;
    // A row pointer does not say which result it belongs to, yet column names and lengths come
    // from the result. ResultOf finds it again through these two pointers; the global one serves a
    // row fetched through one table object and decoded by another.
    m_pLastResult = res;
    g_pLastFetchedResult = res;
    return mysql_fetch_row(res);
}

// Rows count from 0. Seeking needs a result that is stored whole on the client.
MYSQL_ROW CTabelle::FetchRow(MYSQL_RES* res, unsigned row)
{
    if (!res)
        return nullptr;
    mysql_data_seek(res, row);
    return FetchRow(res);
}

MYSQL_FIELD* CTabelle::FetchField(MYSQL_RES* res)
{
    return res ? mysql_fetch_field(res) : nullptr;
}

void CTabelle::DataSeek(MYSQL_RES* res, unsigned row)
{
    if (res)
        mysql_data_seek(res, row);
}

// Clears each pointer kept to this result before the memory goes. Results that went through
// FetchRow or Query have to be freed here; RunSql results read directly with mysql_fetch_row leave
// no such pointers.
void CTabelle::FreeResult(MYSQL_RES* res)
{
    if (!res)
        return;
    // A result handed to the bound cursor is freed once only.
    if (m_pQuery && m_pQuery->m_pResult == res)
        m_pQuery->m_pResult = nullptr;
    if (m_pLastResult == res)
        m_pLastResult = nullptr;
    // A later result can get the same address, and the old column map must not be taken for it.
    if (m_pMapResult == res)
        m_pMapResult = nullptr;
    if (g_pLastFetchedResult == res)
        g_pLastFetchedResult = nullptr;
    mysql_free_result(res);
}

unsigned CTabelle::GetRowCount(MYSQL_RES* res)
{
    return res ? unsigned(mysql_num_rows(res)) : 0;
}

// Matches only the row fetched last from a result. Once the next row is fetched, an older row
// pointer gives null, so a row has to be decoded before the loop moves on.
MYSQL_RES* CTabelle::ResultOf(MYSQL_ROW row)
{
    if (!row)
        return nullptr;
    if (m_pLastResult && m_pLastResult->current_row == row)
        return m_pLastResult;
    if (m_pQuery && m_pQuery->m_pResult && m_pQuery->m_pResult->current_row == row)
        return m_pQuery->m_pResult;
    if (g_pLastFetchedResult && g_pLastFetchedResult->current_row == row)
        return g_pLastFetchedResult;
    return nullptr;
}

// For each column of the list, its position in the result, or -1. A list ID, Name, Preis against a
// result Preis, ID gives 1, -1, 0. The map is reused while result, field array and number of
// columns stay the same, so a loop over many rows compares names once.
const std::vector<int>& CTabelle::ColumnMap(MYSQL_RES* res)
{
    MYSQL_FIELD* fields = mysql_fetch_fields(res);
    if (res == m_pMapResult && fields == m_pMapFields && m_ColumnMap.size() == m_Felder.size())
        return m_ColumnMap;
    m_ColumnMap.clear();
    m_nIdFeld = -1;
    for (const CFeld& f : m_Felder)
    {
        // The position in the list, not in the result: GetData uses it to reach the member.
        if (m_nIdFeld < 0 && f.name == "ID")
            m_nIdFeld = int(m_ColumnMap.size());
        m_ColumnMap.push_back(columnIndex(res, f.name.c_str()));
    }
    m_pMapResult = res;
    m_pMapFields = fields;
    return m_ColumnMap;
}

// Fills the members from a row and returns 1. A null row blanks the record; a row whose result
// cannot be found leaves the members as they were. Both return 0.
int CTabelle::GetData(MYSQL_ROW row)
{
    if (!row)
    {
        Blank();
        return 0;
    }
    MYSQL_RES* res = ResultOf(row);
    if (!res)
        return 0;
    const std::vector<int>& map = ColumnMap(res);
    unsigned long* lengths = mysql_fetch_lengths(res);
    // The texts as read are kept, so that a later store knows which columns this desk changed
    // and whether the row still holds them.
    m_Gelesen.resize(m_Felder.size());
    for (size_t i = 0; i < m_Felder.size(); ++i)
    {
        int col = map[i];
        SeenValue& seen = m_Gelesen[i];
        // A column that the query did not select keeps its member's value and is marked unknown,
        // so WriteChanged later decides about it on the locked row.
        seen.known = col >= 0;
        if (col < 0)
            continue;
        const CFeld& f = m_Felder[i];
        seen.literal = false;
        // NULL is kept apart from an empty text, because both leave an empty string in seen.text.
        seen.null = !row[col];
        if (row[col])
        {
            ReadValue(f, row[col], lengths[col]);
            // The length comes from the server, since a blob may contain zero bytes.
            seen.text.assign(row[col], lengths[col]);
        }
        else
        {
            ClearValue(f);
            seen.text.clear();
        }
    }
    // Keeps the plain member in step with the registered ID column.
    if (m_nIdFeld >= 0 && m_Felder[size_t(m_nIdFeld)].member)
        ID = *static_cast<unsigned*>(m_Felder[size_t(m_nIdFeld)].member);
    // Ties the kept texts to one row: when the record's ID changes afterwards, ReadLiteral no
    // longer uses them.
    m_nGelesenID = recordID(*this);
    return 1;
}

// NULL, a missing column and an unknown row all read as an empty string. A null row has no result,
// so the column is -1 and the test ends before row[col] is touched.
std::string CTabelle::GetField(MYSQL_ROW row, const char* column)
{
    MYSQL_RES* res = ResultOf(row);
    int col = columnIndex(res, column);
    if (col < 0 || !row[col])
        return {};
    return std::string(row[col], mysql_fetch_lengths(res)[col]);
}

// Reads the leading number only: 12.5 gives 12, and an empty or non-numeric text gives 0.
int CTabelle::GetIntField(MYSQL_ROW row, const char* column)
{
    std::string text = GetField(row, column);
    return int(std::strtol(text.c_str(), nullptr, 10));
}

long CTabelle::GetLongField(MYSQL_ROW row, const char* column)
{
    // A DATE text yyyy-mm-dd reads as the number yyyymmdd; a leading sign stays.
    std::string text = GetField(row, column);
    std::string digits;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != '-' || i == 0)
            digits += text[i];
    return std::strtol(digits.c_str(), nullptr, 10);
}

// A refused statement counts as 0 too; m_nStatus tells it from an empty table.
CNumber CTabelle::GetCount()
{
    MYSQL_RES* res = RunSql(std::string("SELECT COUNT(*) FROM ") + GetFullTableName());
    unsigned n = 0;
    if (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr; row && row[0])
        n = unsigned(std::strtoul(row[0], nullptr, 10));
    if (res)
        mysql_free_result(res);
    return CNumber(int(n));
}

// Answers whether the count is above zero, not how large it is: a count of 7 gives 1, a count of 0
// gives 0, and a refused statement or a missing value gives -1.
int CTabelle::CountRows(const std::string& sql)
{
    MYSQL_RES* res = RunSql(sql);
    MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr;
    int result = row && row[0] ? (std::strtoul(row[0], nullptr, 10) > 0 ? 1 : 0) : -1;
    if (res)
        mysql_free_result(res);
    return result;
}

// Records

void CTabelle::Blank()
{
    for (const CFeld& f : m_Felder)
        ClearValue(f);
    // ID 0 marks a record that is not stored yet; the save methods insert it instead of updating.
    ID = 0;
}

// Both places are set, because recordID reads the registered column first and the plain member
// otherwise.
void CTabelle::SetID(unsigned id)
{
    ID = id;
    m_Felder.SetID(id);
}

int CTabelle::Export()
{
    return 0;
}
int CTabelle::DeleteUnuseables()
{
    return 0;
}

// Loads one row by ID. ID 0 sends no statement, and a row that is not found leaves a blank record,
// so old values do not stay behind under a failed seek.
int CTabelle::Seek(int id)
{
    if (id == 0)
    {
        Blank();
        return 0;
    }
    MYSQL_RES* res = RunSql(Format("SELECT * FROM %s WHERE ID=%d", GetFullTableName(), id));
    MYSQL_ROW row = FetchRow(res);
    int found = row ? GetData(row) : 0;
    if (!found)
        Blank();
    // Only after GetData, because the row points into the result's memory.
    FreeResult(res);
    return found;
}

// A null or empty condition means this record's own row and not the whole table, which keeps
// QuickDelete and Update without an argument to a single ID.
std::string CTabelle::Condition(const char* condition)
{
    if (condition && *condition)
        return condition;
    return Format("ID=%u", recordID(*this));
}

// Names and values are walked in the same order and skip the ID under the same test; the two loops
// have to stay alike. The verb must end in a space. CInsertBatch cuts the text at its VALUES part,
// so that wording is relied on there.
std::string CTabelle::InsertStatement(bool withID, const char* verb)
{
    // The column list is the same for every row of the table: built once, the values per row.
    InsertColumns& cached = m_InsertColumns[withID ? 1 : 0];
    // One text is kept with the ID and one without. A changed number of columns is the sign to
    // build it again.
    if (cached.count != m_Felder.size())
    {
        cached.text.clear();
        for (const CFeld& f : m_Felder)
            if (!f.IsID() || withID)
                cached.text += (cached.text.empty() ? "" : ",") + quoted(f.name);
        cached.count = m_Felder.size();
    }
    std::string sql = verb + std::string(GetFullTableName()) + " (" + cached.text + ") VALUES (";
    bool first = true;
    for (const CFeld& f : m_Felder)
    {
        if (f.IsID() && !withID)
            continue;
        if (!first)
            sql += ',';
        first = false;
        sql += Literal(f);
    }
    sql += ')';
    return sql;
}

// Sets every column except the ID, changed or not, so it also overwrites what another desk stored
// since the row was read. WriteChanged builds its own narrower statement.
std::string CTabelle::UpdateStatement(const char* condition)
{
    std::string set;
    for (const CFeld& f : m_Felder)
    {
        if (f.IsID())
            continue;
        if (!set.empty())
            set += ',';
        set += quoted(f.name) + "=" + Literal(f);
    }
    return std::string("UPDATE ") + GetFullTableName() + " SET " + set + " WHERE " + Condition(condition);
}

namespace
{
// Raised and lowered by scope objects; counters rather than flags, so that an inner scope's end
// does not cancel an outer one.
int s_insertFailuresToldByCaller = 0;
int s_deadlocksLeftToRetry = 0;
// Counts boxes really shown. A refusal left to the caller or to a retry does not raise it, which
// is what CWriteFailureWatch relies on.
unsigned s_refusalsTold = 0;

// Tells the user what could not be written and why, unless someone has: a refused write loses
// what the user entered, so it is never silent.
void tellRefusedWrite(MYSQL* connection, const std::string& what)
{
    const std::string reason = UntoldRefusal(connection);
    // The deadlock test reads the error number of the connection's latest call, so the telling has
    // to follow the refused statement before anything else runs on that connection.
    if (reason.empty() || s_insertFailuresToldByCaller > 0 ||
        (s_deadlocksLeftToRetry > 0 && mysql_errno(connection) == ER_LOCK_DEADLOCK))
        return;
    ++s_refusalsTold;
    AfxMessageBox(Format("%s\n\nDer Datenbankserver meldet: %s", what.c_str(), reason.c_str()).c_str(),
                  MB_OK | MB_ICONERROR);
}

void tellRefusedInsert(MYSQL* connection, const std::string& table)
{
    tellRefusedWrite(
        connection,
        Format("Ein neuer Eintrag der Tabelle \"%s\" konnte nicht gespeichert werden.", table.c_str()));
}

void tellRefusedUpdate(MYSQL* connection, const std::string& table)
{
    tellRefusedWrite(connection,
                     Format("Ein Eintrag der Tabelle \"%s\" konnte nicht geändert werden.", table.c_str()));
}

void tellRefusedDelete(MYSQL* connection, const std::string& table)
{
    tellRefusedWrite(connection,
                     Format("Einträge der Tabelle \"%s\" konnten nicht gelöscht werden.", table.c_str()));
}
} // namespace

// Runs a ready-made statement with the same telling as the record methods and gives a plain 1 or
// 0. It records no undo entry.
int ExecuteWrite(CTabelle& table, const std::string& sql)
{
    if (table.Execute(sql))
        return 1;
    CDatenbank* db = table.GetDatabase();
    tellRefusedWrite(db ? db->GetMySQL() : nullptr, "Die Änderung konnte nicht gespeichert werden.");
    return 0;
}

// Remembers the counters at the start; Told compares them later. Without a connection only the
// refusal counter is watched.
CWriteFailureWatch::CWriteFailureWatch(CDatenbank* db)
    : m_pMySQL(db ? db->GetMySQL() : nullptr), m_nRefusals(s_refusalsTold)
{
    if (m_pMySQL)
    {
        m_nGeneration = ConnectionGeneration(m_pMySQL);
        m_nLosses = ConnectionLosses(m_pMySQL);
    }
}

// True when a refusal was shown since the start, on whichever connection, or when the watched
// connection was replaced or lost. The counters are compared for inequality, as just a change
// matters.
bool CWriteFailureWatch::Told() const
{
    if (s_refusalsTold != m_nRefusals)
        return true;
    return m_pMySQL &&
           (ConnectionGeneration(m_pMySQL) != m_nGeneration || ConnectionLosses(m_pMySQL) != m_nLosses);
}

// The counter silences tellRefusedWrite as a whole, so refused updates and deletes also stay
// untold while such an object lives, and the caller has to report them.
CInsertFailureToldByCaller::CInsertFailureToldByCaller()
{
    ++s_insertFailuresToldByCaller;
}

CInsertFailureToldByCaller::~CInsertFailureToldByCaller()
{
    --s_insertFailuresToldByCaller;
}

// Narrower than the scope above: only a deadlock stays untold, other refusals still open a box.
CDeadlockLeftToRetry::CDeadlockLeftToRetry()
{
    ++s_deadlocksLeftToRetry;
}

CDeadlockLeftToRetry::~CDeadlockLeftToRetry()
{
    --s_deadlocksLeftToRetry;
}

// Inserts the record and takes over its ID, or returns 0. With keepID the record's own ID is sent,
// otherwise the server assigns one. No undo entry is made here; Insert adds that.
unsigned CTabelle::QuickInsert(bool keepID)
{
    if (!TextsFit())
        return 0;
    if (!Execute(InsertStatement(keepID)))
    {
        tellRefusedInsert(connection(), m_strTable);
        return 0;
    }
    // GetDatabase cannot be null here, since Execute would have failed without one. The insert ID
    // belongs to the statement just run, so it is fetched before any other.
    unsigned id = keepID ? recordID(*this) : GetDatabase()->GetInsertID();
    SetID(id);
    return id;
}

// Collects rows for one INSERT. The table object serves as the form that is filled again for each
// row: Add turns the current members into text, so they may be overwritten right afterwards. The
// batch keeps a reference, so the table has to outlive it.
CInsertBatch::CInsertBatch(CTabelle& table, bool withID) : m_Table(table), m_bWithID(withID) {}

bool CInsertBatch::Add()
{
    if (!m_Table.TextsFit())
        return false;
    const std::string one = m_Table.InsertStatement(m_bWithID);
    // Adding 9 stops just before the bracket that opens the values: a statement ending in VALUES
    // (5,'x') is cut into a head ending in VALUES and a space, and the row (5,'x').
    const size_t values = one.find(") VALUES (") + 9;
    // The head is taken from the first row and survives Clear, so the table's name and columns
    // must not change during the life of the batch.
    if (m_strHead.empty())
        m_strHead = one.substr(0, values);
    m_Rows.push_back(one.substr(values));
    // One byte more for the comma that Send puts between rows.
    m_nBytes += m_Rows.back().size() + 1;
    return true;
}

bool CInsertBatch::Full() const
{
    // Well below the server's smallest packet limit, and few enough rows that a refused
    // statement is cheap to send again row by row.
    return m_Rows.size() >= 500 || m_nBytes >= 256 * 1024;
}

// Returns the first row's ID, or 1 when the rows carry their own IDs, or 0 when there is nothing
// to send or the server refuses. The rows stay in the batch either way, so after a refusal SendRow
// can try them singly.
unsigned CInsertBatch::Send()
{
    if (m_Rows.empty())
        return 0;
    std::string sql = m_strHead;
    sql.reserve(sql.size() + m_nBytes);
    for (size_t i = 0; i < m_Rows.size(); ++i)
        (sql += i ? "," : "") += m_Rows[i];
    if (!m_Table.Execute(sql))
    {
        tellRefusedInsert(m_Table.connection(), m_Table.m_strTable);
        return 0;
    }
    // One statement's rows get consecutive IDs from the server.
    return m_bWithID ? 1 : m_Table.GetDatabase()->GetInsertID();
}

// Counts on from the first ID: 40 with three rows records 40, 41 and 42. It needs the rows still
// in the batch, and rows with their own IDs get no undo entry.
void CInsertBatch::RecordInserted(unsigned firstID)
{
    if (m_bWithID || !firstID)
        return;
    for (size_t i = 0; i < m_Rows.size(); ++i)
        m_Table.RecordInserted(firstID + unsigned(i));
}

// An empty batch counts as success. After a refusal the rows are kept and false is returned.
bool CInsertBatch::Flush(std::vector<unsigned>* ids, bool recordInserted)
{
    if (m_Rows.empty())
        return true;
    const unsigned firstID = Send();
    if (!firstID)
        return false;
    for (unsigned i = 0; ids && i < m_Rows.size(); ++i)
        ids->push_back(firstID + i);
    // Before Clear, because the number of rows gives the number of undo entries.
    if (recordInserted)
        RecordInserted(firstID);
    Clear();
    return true;
}

// Sends a full batch before adding the new row, so that row is still waiting when this returns.
// The caller has to Flush once more at the end.
bool CInsertBatch::AddFlushing(std::vector<unsigned>* ids, bool recordInserted)
{
    return (!Full() || Flush(ids, recordInserted)) && Add();
}

// Sends a single collected row under the shared head. An index beyond the rows throws, and neither
// an ID nor an undo entry is recorded.
bool CInsertBatch::SendRow(size_t index)
{
    if (!m_Table.Execute(m_strHead + m_Rows.at(index)))
    {
        tellRefusedInsert(m_Table.connection(), m_Table.m_strTable);
        return false;
    }
    return true;
}

void CInsertBatch::Clear()
{
    m_Rows.clear();
    m_nBytes = 0;
}

// Writes every column to the record's own row, without comparing it with what another desk stored
// and without an undo entry. UpdateChanged does the first, Update the second, in its own way.
int CTabelle::QuickUpdate()
{
    if (!TextsFit())
        return 0;
    if (Execute(UpdateStatement("")))
        return 1;
    tellRefusedUpdate(connection(), m_strTable);
    return 0;
}

int CTabelle::QuickSave()
{
    if (recordID(*this))
        return QuickUpdate();
    return QuickInsert(false) ? 1 : 0;
}

int CTabelle::QuickDelete(const char* condition)
{
    if (Execute(std::string("DELETE FROM ") + GetFullTableName() + " WHERE " + Condition(condition)))
        return 1;
    tellRefusedDelete(connection(), m_strTable);
    return 0;
}

// Returns 0 for a taken key as well as for a failure. m_nStatus tells them apart: it is non-zero
// when the key was taken and 0 when nothing could be written.
unsigned CTabelle::InsertUnlessKeyTaken()
{
    if (!TextsFit())
    {
        // No statement ran, so the status of an earlier one would otherwise make this look like a
        // taken key.
        m_nStatus = 0;
        return 0;
    }
    // IGNORE also turns other refusals into warnings; the texts were checked above and every
    // column gets a literal, so only a taken key is left to skip a row.
    if (!Execute(InsertStatement(false, "INSERT IGNORE INTO ")))
    {
        tellRefusedInsert(connection(), m_strTable);
        return 0;
    }
    // Asked straight after the insert, since the next statement would replace the number. With no
    // row written there is no new ID to take over.
    if (GetDatabase()->GetAffectedRows() == 0)
        return 0;
    const unsigned id = GetDatabase()->GetInsertID();
    SetID(id);
    RecordInserted(id);
    return id;
}

// QuickInsert plus an undo entry, and the written values then count as read, so that a following
// UpdateChanged compares with them.
int CTabelle::Insert()
{
    unsigned id = QuickInsert(false);
    if (id)
    {
        RecordInserted(id);
        NoteWritten();
    }
    return int(id);
}

// Writes all columns to the rows that match and records how to revert it. The old values have to
// be fetched before the UPDATE, while the rows still hold them; the condition is built once so
// that both statements meet the same rows.
int CTabelle::Update(const char* condition)
{
    if (!TextsFit())
        return 0;
    SavedRows rows;
    std::vector<RowChange> changes;
    std::string cond = Condition(condition);
    // Rows that have an ID get back only the columns this write changed, and only where they
    // still hold what it wrote; others come back whole.
    const bool byColumn = m_Felder.Find("ID") != nullptr;
    int ok = (byColumn ? SaveChangedRows(cond, changes) : SaveRows(cond, rows)) &&
             Execute(UpdateStatement(cond.c_str()));
    if (!ok)
    {
        tellRefusedUpdate(connection(), m_strTable);
        return 0;
    }
    // Only after the write succeeded, otherwise an undo would revert something that did not
    // happen.
    if (byColumn)
        RecordChangedColumns(std::move(changes));
    else
        RecordChanged(std::move(rows));
    // With a condition of the caller's the rows written need not be this record's row, so the
    // values as read stay untouched.
    if (!condition || !*condition)
        NoteWritten();
    return ok;
}

// Makes the current members the values as read, kept as SQL literals instead of server texts.
// Without this the next WriteChanged would find its own last store in the row and take it for
// another desk's change.
void CTabelle::NoteWritten()
{
    m_Gelesen.resize(m_Felder.size());
    for (size_t i = 0; i < m_Felder.size(); ++i)
        m_Gelesen[i] = SeenValue{true, true, false, Literal(m_Felder[i])};
    m_nGelesenID = recordID(*this);
}

// Takes over what another object read from the same table, so that this record's next store is
// compared with that reading. Nothing happens when the tables or column counts differ, or when the
// other object's ID has changed since its read. Columns named in kept are not taken over.
void CTabelle::TakeReadRow(const CTabelle& other, std::initializer_list<const char*> kept)
{
    if (other.m_strTable != m_strTable || other.m_Felder.size() != m_Felder.size() || !other.m_nGelesenID ||
        other.m_nGelesenID != recordID(other))
        return;
    // Decided before the members below are replaced. A kept column retains its own earlier reading
    // if that was of the same row; otherwise its current value counts as read, so it is not seen
    // as changed.
    const bool sameRow = m_nGelesenID == other.m_nGelesenID && m_Gelesen.size() == m_Felder.size();
    std::vector<SeenValue> gelesen = other.m_Gelesen;
    gelesen.resize(m_Felder.size());
    for (const char* name : kept)
        for (size_t i = 0; i < m_Felder.size(); ++i)
            if (m_Felder[i].name == name)
                gelesen[i] = sameRow ? m_Gelesen[i] : SeenValue{true, true, false, Literal(m_Felder[i])};
    m_Gelesen = std::move(gelesen);
    m_nGelesenID = other.m_nGelesenID;
}

// The value of one column as read, in the same literal form that Literal gives for members, so the
// two can be compared as strings. Nothing is returned when no row was read, the ID has changed
// since, or the query did not select the column.
std::optional<std::string> CTabelle::ReadLiteral(size_t i)
{
    if (!m_nGelesenID || m_nGelesenID != recordID(*this) || i >= m_Gelesen.size() || !m_Gelesen[i].known)
        return std::nullopt;
    const SeenValue& seen = m_Gelesen[i];
    if (seen.literal)
        return seen.text;
    return LiteralOfText(m_Felder[i], seen.null ? nullptr : seen.text.data(), seen.text.size());
}

// Replaces the members by the stored row. When the row is gone or the query is refused, the
// members stay as they are and false is returned.
bool CTabelle::ReadBack()
{
    MYSQL_RES* res = RunSql(Format("SELECT * FROM %s WHERE ID=%u", GetFullTableName(), recordID(*this)));
    MYSQL_ROW row = FetchRow(res);
    if (row)
        GetData(row);
    FreeResult(res);
    return row != nullptr;
}

// 1 when the row is there, 0 when it is gone, -1 when the server could not say.
int CTabelle::RowExists()
{
    return CountRows(Format("SELECT COUNT(*) FROM %s WHERE ID=%u", GetFullTableName(), recordID(*this)));
}

void CTabelle::TellRowDeleted()
{
    const unsigned id = recordID(*this);
    if (m_nGeloeschtGemeldet == id)
        return;
    // Noted before the box opens, so a store started while it is shown does not open a second one.
    // WriteChanged tests the same ID and stops writing to that row.
    m_nGeloeschtGemeldet = id;
    AfxMessageBox("Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht. Ihre Änderungen "
                  "werden nicht gespeichert.",
                  MB_OK | MB_ICONEXCLAMATION);
}

// Compares three values per column: before as read, literals as wanted, and now as found in the
// locked row. Read 'A', wanted 'B': a row with 'A' is written, a row with 'B' needs nothing, a row
// with 'C' means another desk was there and the whole store is dropped. before needs an entry for
// each column. Returns 1 when the row holds the wanted values; current says whether the members
// match the stored row.
int CTabelle::WriteChanged(const std::vector<std::optional<std::string>>& before, bool& current, bool tell)
{
    current = false;
    m_bOthersChanged = false;
    const unsigned id = recordID(*this);
    if (!id || !TextsFit())
        return 0;
    // The columns that may need writing: those changed since read, and those whose value as
    // read is not known (decided on the row as it is).
    std::vector<size_t> candidates;
    std::vector<std::string> literals(m_Felder.size());
    std::string columns;
    for (size_t i = 0; i < m_Felder.size(); ++i)
    {
        literals[i] = Literal(m_Felder[i]);
        if (m_Felder[i].IsID())
            continue;
        // An unknown value as read does not pass this test, so such a column stays a candidate.
        if (before[i] && *before[i] == literals[i])
            continue;
        candidates.push_back(i);
        columns += (columns.empty() ? "" : ",") + quoted(m_Felder[i].name);
    }
    // Nothing changed, so no statement is sent; whether the row still exists is not looked at.
    if (candidates.empty())
    {
        current = true;
        return 1;
    }
    // A row told deleted gets nothing more; the one message said so.
    if (m_nGeloeschtGemeldet == id)
        return 0;
    CDatenbank* db = GetDatabase();
    if (!db)
        return 0;
    enum class Ausgang
    {
        geschrieben,
        geloescht,
        geaendert,
    } ausgang = Ausgang::geschrieben;
    RowChange change;
    // Copied out of the object's buffer, because the unit below may run more than once and calls
    // other methods in between.
    const std::string full = GetFullTableName();
    // The row is locked while it is compared and written, so no other desk's store slips in
    // between.
    const bool fertig = AlsEinheit(db, [&](CTransaktion&) {
        // A unit repeated after a deadlock starts over, so what the earlier run noted must not
        // remain.
        change = RowChange{id, {}};
        ausgang = Ausgang::geschrieben;
        MYSQL_RES* res =
            RunSql(Format("SELECT %s FROM %s WHERE ID=%u FOR UPDATE", columns.c_str(), full.c_str(), id));
        // Returning false marks the unit as refused; true below can also mean that nothing was
        // written, and then ausgang carries the reason.
        if (!res)
            return false;
        MYSQL_ROW row = mysql_fetch_row(res);
        if (!row)
        {
            mysql_free_result(res);
            ausgang = Ausgang::geloescht;
            return true;
        }
        unsigned long* lengths = mysql_fetch_lengths(res);
        std::string set;
        for (size_t k = 0; k < candidates.size(); ++k)
        {
            const size_t i = candidates[k];
            // k counts the selected columns and i the column list: row and lengths go by k, the
            // rest by i.
            const std::string now = LiteralOfText(m_Felder[i], row[k], row[k] ? lengths[k] : 0);
            // The row already holds the wanted value, perhaps because another desk entered the
            // same; that is neither a conflict nor something to write or undo.
            if (now == literals[i])
                continue;
            // A column whose value as read is unknown cannot be in conflict and is simply written.
            if (before[i] && now != *before[i])
                ausgang = Ausgang::geaendert;
            set += (set.empty() ? "" : ",") + quoted(m_Felder[i].name) + "=" + literals[i];
            // Keeps the old text, with nothing standing for NULL, and the literal written.
            // UndoRowChange needs both: one to restore, the other to see whether the column was
            // changed again.
            change.columns.push_back(ColumnChange{
                i, row[k] ? std::optional<std::string>(std::string(row[k], lengths[k])) : std::nullopt,
                literals[i]});
        }
        mysql_free_result(res);
        if (ausgang == Ausgang::geaendert || set.empty())
        {
            // A conflict in one column drops the others too, and an emptied list keeps the code
            // below from recording an undo entry.
            change.columns.clear();
            return true;
        }
        return Execute(Format("UPDATE %s SET %s WHERE ID=%u", full.c_str(), set.c_str(), id)) != 0;
    });
    if (!fertig)
    {
        // Told whatever tell says: that switch silences only the messages about other desks.
        tellRefusedUpdate(connection(), m_strTable);
        return 0;
    }
    if (ausgang == Ausgang::geloescht)
    {
        if (tell)
            TellRowDeleted();
        return 0;
    }
    if (ausgang == Ausgang::geaendert)
    {
        if (tell)
            AfxMessageBox(
                "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert; Ihre Änderung wurde "
                "nicht gespeichert. Die Anzeige zeigt jetzt den aktuellen Stand.",
                MB_OK | MB_ICONEXCLAMATION);
        // The members now show the other desk's state, and what the user entered is gone from
        // them.
        current = ReadBack();
        m_bOthersChanged = true;
        return 0;
    }
    if (!change.columns.empty())
        RecordChangedColumns({std::move(change)});
    // What another desk wrote into the other columns meanwhile is read with it.
    current = ReadBack();
    // Any column that now differs from what this record held before the store was changed
    // elsewhere; the loop ends at the first one.
    for (size_t i = 0; i < m_Felder.size() && !m_bOthersChanged; ++i)
        m_bOthersChanged = Literal(m_Felder[i]) != literals[i];
    return 1;
}

std::vector<std::optional<std::string>> CTabelle::LiteralsAsRead()
{
    std::vector<std::optional<std::string>> before(m_Felder.size());
    for (size_t i = 0; i < m_Felder.size(); ++i)
        before[i] = ReadLiteral(i);
    return before;
}

int CTabelle::UpdateChanged()
{
    bool current = false;
    return WriteChanged(LiteralsAsRead(), current);
}

// A conflict or a deleted row gives 0 without a box. m_bOthersChanged is then true for the
// conflict and false for the deleted row.
int CTabelle::UpdateChangedSilently()
{
    bool current = false;
    return WriteChanged(LiteralsAsRead(), current, false);
}

// Takes the values as read from a second object instead of the kept texts, matched by column name.
// A column which that object lacks counts as unknown and is decided on the locked row.
int CTabelle::UpdateChanged(CTabelle& gelesen)
{
    std::vector<std::optional<std::string>> before(m_Felder.size());
    for (size_t i = 0; i < m_Felder.size(); ++i)
        if (const CFeld* f = gelesen.m_Felder.Find(m_Felder[i].name))
            before[i] = gelesen.Literal(*f);
    bool current = false;
    const int ok = WriteChanged(before, current);
    // After a refusal the members may hold what the user typed, which is not what was read.
    if (current)
    {
        // The base moves on to the stored row, so the caller can change and store again with the
        // same pair. This also happens after a conflict, when the members were read back.
        gelesen.CopyFields(*this);
        gelesen.SetID(recordID(*this));
    }
    return ok;
}

int CTabelle::SaveChanged()
{
    // Insert does not touch this flag, so an earlier conflict would otherwise still show after a
    // new record is stored.
    m_bOthersChanged = false;
    if (recordID(*this))
        return UpdateChanged();
    return Insert() ? 1 : 0;
}

// Saves the matching rows whole before deleting them, so that undo can put them back with their
// IDs. When they cannot be saved, nothing is deleted.
int CTabelle::Delete(const char* condition)
{
    SavedRows rows;
    std::string cond = Condition(condition);
    int ok =
        SaveRows(cond, rows) && Execute(std::string("DELETE FROM ") + GetFullTableName() + " WHERE " + cond);
    if (!ok)
    {
        tellRefusedDelete(connection(), m_strTable);
        return 0;
    }
    RecordChanged(std::move(rows));
    return ok;
}

// Writes all columns of a stored record, unlike SaveChanged, which leaves the untouched ones to
// other desks.
int CTabelle::Save()
{
    if (recordID(*this))
        return Update("");
    return Insert() ? 1 : 0;
}

// Copies by column name and only between equal types; columns without a partner keep their value.
// The ID stays, so the target remains the row it was, or a new record.
void CTabelle::CopyFields(const CTabelle& other)
{
    for (const CFeld& f : m_Felder)
    {
        if (f.IsID())
            continue;
        const CFeld* src = other.m_Felder.Find(f.name);
        // Two lists may point at the same member, which then needs no copy.
        if (src && src->type == f.type && src->member && f.member && src->member != f.member)
            CopyValue(f, *src);
    }
}

// Schema

std::string CTabelle::GetCreateStatement()
{
    // Desks started together on a new database make the same tables at once: the one that
    // comes second finds the table made and goes on.
    std::string sql = m_bTemporary ? "CREATE TEMPORARY TABLE IF NOT EXISTS " : "CREATE TABLE IF NOT EXISTS ";
    sql += GetFullTableName();
    sql += " (";
    std::string keys;
    bool first = true;
    for (const CFeld& f : m_Felder)
    {
        if (!first)
            sql += ", ";
        first = false;
        sql += f.name + " " + f.Definition();
        if (!f.index || f.IsID())
            continue;
        // For a text column, decimals holds the key's prefix length: size 80 with decimals 20
        // indexes 20 characters, with decimals 0 all 80.
        if (f.IsText() && f.size)
            keys += Format(", KEY (%s (%u))", f.name.c_str(), f.decimals ? f.decimals : f.size);
        else if (f.IsText() || f.type == 'b')
            // A TEXT or BLOB key needs a prefix length, or the table could not be created.
            keys += Format(", KEY (%s (%u))", f.name.c_str(), f.decimals ? f.decimals : 255u);
        else
            keys += Format(", KEY (%s)", f.name.c_str());
    }
    for (const CIndex& index : m_Indexe)
        keys += Format(", %sKEY %s (%s)", index.m_nFlag == kUniqueIndex ? "UNIQUE " : "",
                       index.m_strName.c_str(), index.m_strFelder.c_str());
    sql += keys + ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4";
    return sql;
}

// Returns 1 when the table is there or could be made. create decides only whether a missing table
// is made; one that exists gets its missing columns and keys in either case.
int CTabelle::Exists(int create)
{
    if (m_bTemporary)
    {
        if (!create)
            return 0;
        // Forgetting the connection forces the create statement to run, and whether the pointer is
        // set again shows if it succeeded.
        m_pTempConnection = nullptr;
        EnsureTemporary();
        return m_pTempConnection ? 1 : 0;
    }
    std::string full = GetFullTableName();
    // An invalid name was reported by GetFullTableName and comes back empty; no statement is built
    // from it.
    if (full.empty())
        return 0;
    MYSQL_RES* res = RunSql("SHOW COLUMNS FROM " + full);
    if (!res)
    {
        if (!create)
            return 0;
        // A table made here has all columns and keys from the start, so the checks below are not
        // needed.
        return Execute(GetCreateStatement()) ? 1 : 0;
    }
    struct Column
    {
        std::string name, type;
        bool withoutDefault;
    };
    std::vector<Column> columns;
    // The server lists name, type, nullability, key, default and extra, in that order. A column
    // lacks a default when it refuses NULL, shows none and does not count up by itself.
    while (MYSQL_ROW row = mysql_fetch_row(res))
        columns.push_back({row[0] ? row[0] : "", row[1] ? row[1] : "",
                           row[2] && std::strcmp(row[2], "NO") == 0 && !row[4] &&
                               !(row[5] && std::strstr(row[5], "auto_increment"))});
    mysql_free_result(res);

    for (const CFeld& f : m_Felder)
    {
        auto it = std::find_if(columns.begin(), columns.end(), [&](const Column& c) {
            return strcasecmp(c.name.c_str(), f.name.c_str()) == 0;
        });
        if (it == columns.end())
        {
            std::string sql = "ALTER TABLE " + full + " ADD COLUMN " + quoted(f.name) + " " + f.Definition();
            if (f.index && !f.IsID())
            {
                if (f.IsText() || f.type == 'b')
                    sql += Format(", ADD KEY (%s (%u))", quoted(f.name).c_str(),
                                  f.decimals ? f.decimals : (f.size ? f.size : 255u));
                else
                    sql += ", ADD KEY (" + quoted(f.name) + ")";
            }
            Execute(sql);
            continue;
        }
        // A text column whose declared length grew is widened; nothing is ever narrowed.
        if (f.IsText() && it->type.rfind("varchar(", 0) == 0)
        {
            // The number starts after the 8 characters up to the bracket: varchar(40) gives 40. A
            // declared size of 60 widens it, 30 leaves it, and size 0 always restates the
            // definition.
            unsigned have = unsigned(std::strtoul(it->type.c_str() + 8, nullptr, 10));
            if (f.size == 0 || f.size > have)
            {
                Execute("ALTER TABLE " + full + " MODIFY COLUMN " + quoted(f.name) + " " + f.Definition());
                continue;
            }
        }
        // A column made before every column stated its default gets it, without touching its type.
        if (it->withoutDefault && !f.IsID())
            Execute("ALTER TABLE " + full + " ALTER COLUMN " + quoted(f.name) + " SET " + ColumnDefault(f));
    }
    // Every missing key of the list, plain ones as well.
    EnsureUniqueIndexes(full);
    return 1;
}

// A key counts as present by its name alone, so a key over other columns needs a new name to be
// created.
void CTabelle::EnsureUniqueIndexes(const std::string& full)
{
    for (const CIndex& index : m_Indexe)
    {
        MYSQL_RES* res =
            RunSql("SHOW INDEX FROM " + full + " WHERE Key_name='" + Escape(index.m_strName) + "'");
        if (!res)
            continue;
        const bool present = mysql_num_rows(res) > 0;
        mysql_free_result(res);
        if (present)
            continue;
        // A plain key a later version added: a database made before gets it on its next check.
        if (index.m_nFlag != kUniqueIndex)
        {
            // Equal values do not hinder a plain key, so no search for duplicates comes first.
            Execute("ALTER TABLE " + full + " ADD KEY " + index.m_strName + " (" + index.m_strFelder + ")");
            continue;
        }
        // Rows written twice under one key before the key was unique. None of them is deleted:
        // the key waits until the user has cleared them. Equality is the column's own collation,
        // as the key's.
        std::vector<std::string> columns;
        std::string same, select = "SELECT a.ID";
        std::istringstream list(index.m_strFelder);
        for (std::string column; std::getline(list, column, ',');)
        {
            // A key part may carry a prefix length: Name (20) becomes Name, because the search
            // compares whole columns.
            column = Trim(column.substr(0, column.find('(')));
            // Compared with =, which is not true for NULL; rows with NULL in the key are thus no
            // duplicates, just as a unique key allows them.
            same += " AND a." + quoted(column) + "=b." + quoted(column);
            select += ", a." + quoted(column);
            columns.push_back(column);
        }
        // Each row that shares its key with another is listed, so a pair gives two lines. Sorting
        // by the first key column puts rows with equal values there together.
        res = RunSql(select + " FROM " + full + " a WHERE EXISTS (SELECT 1 FROM " + full +
                     " b WHERE b.ID<>a.ID" + same + ") ORDER BY a." + quoted(columns.front()) + ", a.ID");
        if (!res)
            continue;
        // A message box shows a readable number of them and counts the rest.
        constexpr size_t kListed = 30;
        const size_t rows = size_t(mysql_num_rows(res));
        std::string shared;
        for (size_t n = 0; n < kListed; ++n)
        {
            MYSQL_ROW row = mysql_fetch_row(res);
            if (!row)
                break;
            shared += "\n";
            // row[0] is the ID, so the key columns start at 1.
            for (size_t i = 0; i < columns.size(); ++i)
                shared += columns[i] + " \"" + (row[i + 1] ? row[i + 1] : "") + "\", ";
            shared += std::string("ID ") + row[0];
        }
        mysql_free_result(res);
        // With 34 such rows the box lists 30 and names 4 more.
        if (rows > kListed)
            shared += Format("\n… und %zu weitere", rows - kListed);
        if (rows == 0)
            Execute("ALTER TABLE " + full + " ADD UNIQUE KEY " + index.m_strName + " (" + index.m_strFelder +
                    ")");
        else
            AfxMessageBox(
                Format("In der Tabelle %s haben mehrere Einträge denselben Schlüssel. Damit nichts "
                       "verloren geht, bleibt die Tabelle ohne eindeutigen Schlüssel, bis diese Einträge "
                       "bereinigt sind:%s",
                       m_strTable.c_str(), shared.c_str())
                    .c_str(),
                MB_OK | MB_ICONWARNING);
    }
}

// Undo

namespace
{
// One counter for all tables, so that entries from several of them can be sorted into the order of
// the writes. The first entry gets 1, so a mark of 0 lies before all of them.
uint64_t s_undoSequence = 0;
}

void CTabelle::tellUndoLeft(const std::vector<UndoLeft>& left)
{
    if (left.empty())
        return;
    // One line per row, each column named once, in the order the undo met them.
    std::vector<UndoLeft> rows;
    for (const UndoLeft& l : left)
    {
        auto same = std::find_if(rows.begin(), rows.end(),
                                 [&](const UndoLeft& r) { return r.table == l.table && r.id == l.id; });
        if (same == rows.end())
        {
            rows.push_back(l);
            continue;
        }
        // Several entries may concern one row. Once it was found deleted, its columns are no
        // longer listed.
        same->deleted = same->deleted || l.deleted;
        for (const std::string& c : l.columns)
            if (std::find(same->columns.begin(), same->columns.end(), c) == same->columns.end())
                same->columns.push_back(c);
    }
    std::string text = "Nicht alles konnte zurückgenommen werden, weil ein anderer Arbeitsplatz inzwischen "
                       "daran gearbeitet hat:";
    for (const UndoLeft& r : rows)
    {
        if (r.deleted)
        {
            text += Format("\n- Tabelle \"%s\", Eintrag %u: gelöscht; er wird nicht wiederhergestellt.",
                           r.table.c_str(), r.id);
            continue;
        }
        std::string columns;
        for (const std::string& c : r.columns)
            columns += (columns.empty() ? "" : ", ") + c;
        text += Format("\n- Tabelle \"%s\", Eintrag %u: %s geändert; der neue Stand bleibt.", r.table.c_str(),
                       r.id, columns.c_str());
    }
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// Keeps whole rows as ready value lists. The column names come from the result and not from
// m_Felder, so columns this object does not know are saved too and survive the later REPLACE.
// False means the rows could not be read.
bool CTabelle::SaveRows(const std::string& condition, SavedRows& rows)
{
    MYSQL_RES* res = RunSql(std::string("SELECT * FROM ") + GetFullTableName() + " WHERE " + condition);
    if (!res)
        return m_nStatus != 0;
    unsigned n = mysql_num_fields(res);
    MYSQL_FIELD* fields = mysql_fetch_fields(res);
    rows.columns = "(";
    for (unsigned i = 0; i < n; ++i)
        rows.columns += (i ? "," : "") + quoted(fields[i].name);
    rows.columns += ")";
    MYSQL* connection = GetDatabase()->GetMySQL();
    while (MYSQL_ROW row = mysql_fetch_row(res))
    {
        unsigned long* lengths = mysql_fetch_lengths(res);
        std::string values = "(";
        for (unsigned i = 0; i < n; ++i)
        {
            if (i)
                values += ',';
            // NULL stays a bare word; other values, numbers too, are quoted, and the server
            // converts them back to the column's type.
            if (!row[i])
                values += "NULL";
            else
                values += "'" + EscapeFor(connection, row[i], lengths[i]) + "'";
        }
        rows.values.push_back(values + ")");
    }
    mysql_free_result(res);
    return true;
}

// Runs before the UPDATE: the members already hold the new values, the rows still the old ones.
// Only columns in which the two differ are noted, and a row without any difference is left out.
bool CTabelle::SaveChangedRows(const std::string& condition, std::vector<RowChange>& changes)
{
    MYSQL_RES* res = RunSql(std::string("SELECT * FROM ") + GetFullTableName() + " WHERE " + condition);
    if (!res)
        return m_nStatus != 0;
    std::vector<int> map;
    int idColumn = -1;
    // The same values go into every matching row, so their literals are built once.
    std::vector<std::string> written(m_Felder.size());
    for (size_t i = 0; i < m_Felder.size(); ++i)
    {
        map.push_back(columnIndex(res, m_Felder[i].name.c_str()));
        if (m_Felder[i].IsID())
            idColumn = map.back();
        else
            written[i] = Literal(m_Felder[i]);
    }
    while (MYSQL_ROW row = mysql_fetch_row(res))
    {
        unsigned long* lengths = mysql_fetch_lengths(res);
        RowChange change;
        change.id = idColumn >= 0 && row[idColumn] ? unsigned(std::strtoul(row[idColumn], nullptr, 10)) : 0;
        for (size_t i = 0; i < m_Felder.size(); ++i)
        {
            const int col = map[i];
            if (m_Felder[i].IsID() || col < 0)
                continue;
            if (LiteralOfText(m_Felder[i], row[col], row[col] ? lengths[col] : 0) == written[i])
                continue;
            change.columns.push_back(ColumnChange{
                i, row[col] ? std::optional<std::string>(std::string(row[col], lengths[col])) : std::nullopt,
                written[i]});
        }
        if (!change.columns.empty())
            changes.push_back(std::move(change));
    }
    mysql_free_result(res);
    return true;
}

void CTabelle::RecordChangedColumns(std::vector<RowChange> changes)
{
    if (changes.empty())
        return;
    UndoEntry entry;
    entry.sequence = ++s_undoSequence;
    entry.changes = std::move(changes);
    m_Undo.push_back(std::move(entry));
    CTransaktion::NoteUndoEntry(this, connection());
}

// Reverting an insert needs only the ID, because the row is deleted again.
void CTabelle::RecordInserted(unsigned id)
{
    UndoEntry entry;
    entry.sequence = ++s_undoSequence;
    entry.inserted = true;
    entry.id = id;
    m_Undo.push_back(std::move(entry));
    CTransaktion::NoteUndoEntry(this, connection());
}

void CTabelle::RecordChanged(SavedRows rows)
{
    // Without rows there is nothing to restore, and a REPLACE with an empty value list would be
    // refused.
    if (rows.values.empty())
        return;
    UndoEntry entry;
    entry.sequence = ++s_undoSequence;
    entry.rows = std::move(rows);
    m_Undo.push_back(std::move(entry));
    CTransaktion::NoteUndoEntry(this, connection());
}

// Gives the number of the latest entry; later entries are larger. With mark 12 and two writes
// numbered 13 and 14, DropUndoSince(12) removes those two and keeps 12.
uint64_t CTabelle::UndoMark()
{
    return s_undoSequence;
}

// Forgets entries without touching the database: for writes already reverted, or not meant to be.
void CTabelle::DropUndoSince(uint64_t mark)
{
    std::erase_if(m_Undo, [mark](const UndoEntry& e) { return e.sequence > mark; });
}

// Puts back the columns that still hold what was written here. A deleted row or a column changed
// since is noted in left and counts as done; false means only that the server refused a statement.
bool CTabelle::UndoRowChange(const RowChange& change, std::vector<UndoLeft>& left)
{
    std::string columns;
    for (const ColumnChange& c : change.columns)
        columns += (columns.empty() ? "" : ",") + quoted(m_Felder[c.feld].name);
    MYSQL_RES* res = RunSql(
        Format("SELECT %s FROM %s WHERE ID=%u FOR UPDATE", columns.c_str(), GetFullTableName(), change.id));
    if (!res)
        return false;
    MYSQL_ROW row = mysql_fetch_row(res);
    if (!row)
    {
        // Deleted by another desk: bringing it back would undo that desk's work.
        mysql_free_result(res);
        left.push_back(UndoLeft{m_strTable, change.id, true, {}});
        return true;
    }
    unsigned long* lengths = mysql_fetch_lengths(res);
    UndoLeft changed{m_strTable, change.id, false, {}};
    std::string set;
    for (size_t k = 0; k < change.columns.size(); ++k)
    {
        const ColumnChange& c = change.columns[k];
        const CFeld& f = m_Felder[c.feld];
        if (LiteralOfText(f, row[k], row[k] ? lengths[k] : 0) != c.written)
        {
            changed.columns.push_back(f.name);
            continue;
        }
        // The old value goes back as the text the server once sent, quoted for this connection.
        set +=
            (set.empty() ? "" : ",") + quoted(f.name) + "=" +
            (c.old ? "'" + EscapeFor(connection(), c.old->data(), c.old->size()) + "'" : std::string("NULL"));
    }
    mysql_free_result(res);
    if (!changed.columns.empty())
        left.push_back(std::move(changed));
    // When all columns were changed elsewhere there is nothing to set, and an UPDATE without
    // assignments would be an error.
    return set.empty() ||
           Execute(Format("UPDATE %s SET %s WHERE ID=%u", GetFullTableName(), set.c_str(), change.id)) != 0;
}

bool CTabelle::UndoEntryRun(const UndoEntry& entry, std::vector<UndoLeft>& left)
{
    // A row inserted here that is gone was changed by someone else since (another desk
    // corrected or removed it): the rows this revert would bring back are no longer ours to
    // restore, so the revert as a whole is refused.
    if (entry.inserted)
        return Execute(Format("DELETE FROM %s WHERE ID=%u", GetFullTableName(), entry.id)) != 0 &&
               GetDatabase()->GetAffectedRows() == 1;
    if (!entry.changes.empty())
    {
        for (const RowChange& change : entry.changes)
            if (!UndoRowChange(change, left))
                return false;
        return true;
    }
    // Rows deleted here come back whole, with their old IDs.
    std::string sql =
        std::string("REPLACE INTO ") + GetFullTableName() + " " + entry.rows.columns + " VALUES ";
    for (size_t i = 0; i < entry.rows.values.size(); ++i)
        sql += (i ? "," : "") + entry.rows.values[i];
    return Execute(sql) != 0;
}

bool CTabelle::UndoChanges(bool)
{
    return UndoChanges(std::vector<CTabelle*>{this});
}

// Reverts the entries above mark in all given tables together. The steps point into the tables'
// undo lists, so those lists must not change until the run is over; UndoEntryRun therefore uses
// Execute, which records nothing.
bool CTabelle::UndoChanges(std::vector<CTabelle*> tables, uint64_t mark)
{
    struct Step
    {
        uint64_t sequence;
        CTabelle* table;
        const UndoEntry* entry;
    };
    // Sorting brings equal pointers together so that unique can drop them; a table passed twice
    // would otherwise have its entries run twice.
    std::sort(tables.begin(), tables.end());
    tables.erase(std::unique(tables.begin(), tables.end()), tables.end());
    std::erase(tables, nullptr);
    std::vector<Step> steps;
    for (CTabelle* t : tables)
        for (const UndoEntry& e : t->m_Undo)
            if (e.sequence > mark)
                steps.push_back({e.sequence, t, &e});
    std::sort(steps.begin(), steps.end(),
              [](const Step& a, const Step& b) { return a.sequence > b.sequence; });
    // A revert cut off halfway would leave rows of both states: one unit of work per
    // connection, and the entries go only when it committed. A unit of its own that the
    // server chose as a deadlock's victim is run again: the revert is all there is to repeat.
    std::vector<CDatenbank*> databases;
    std::vector<MYSQL*> connections;
    for (const Step& s : steps)
    {
        CDatenbank* db = s.table->GetDatabase();
        MYSQL* c = db ? db->GetMySQL() : nullptr;
        if (c && std::find(connections.begin(), connections.end(), c) == connections.end())
        {
            connections.push_back(c);
            databases.push_back(db);
        }
    }
    // A deadlock rolls back the whole transaction. If the caller already had one open, its earlier
    // work would be lost with it, and repeating just this part would be wrong.
    const bool own = std::none_of(connections.begin(), connections.end(), InTransaction);
    std::vector<UndoLeft> left;
    const Einheit reverted = AlsOpferWiederholt(own, [&] {
        // A repeated run meets the same rows again and would list them twice.
        left.clear();
        std::vector<std::unique_ptr<CTransaktion>> units;
        for (CDatenbank* db : databases)
            units.push_back(std::make_unique<CTransaktion>(db));
        // The rows to remove are locked first in the order they were written, as those who
        // change them lock them (a line before its postings): the revert then waits for another
        // desk instead of deadlocking with it. One row at a time: on a small table the server
        // reads a list of IDs by scanning a whole key, and locks all of it.
        for (size_t i = steps.size(); i-- > 0;)
        {
            // steps runs from newest to oldest, so counting down visits the oldest write first.
            if (!steps[i].entry->inserted)
                continue;
            MYSQL_RES* res =
                steps[i].table->RunSql(Format("SELECT ID FROM %s WHERE ID=%u FOR UPDATE",
                                              steps[i].table->GetFullTableName(), steps[i].entry->id));
            if (!res)
            {
                CDatenbank* db = steps[i].table->GetDatabase();
                return AbgelehntOderOpfer(db ? db->GetMySQL() : nullptr);
            }
            // A row that is already gone is not noticed here; UndoEntryRun sees it by the number
            // of rows deleted and refuses the revert.
            steps[i].table->FreeResult(res);
        }
        for (const Step& s : steps)
            if (!s.table->UndoEntryRun(*s.entry, left))
            {
                CDatenbank* db = s.table->GetDatabase();
                return AbgelehntOderOpfer(db ? db->GetMySQL() : nullptr);
            }
        bool committed = true;
        // After one refused commit the remaining units are not committed any more.
        for (auto& unit : units)
            committed = committed && unit->Commit();
        return committed ? Einheit::fertig : Einheit::abgelehnt;
    });
    // The entries stay in their lists, so the revert can be tried again.
    if (reverted != Einheit::fertig)
        return false;
    for (CTabelle* t : tables)
        t->DropUndoSince(mark);
    // The box comes after the commit, so no row stays locked by this revert's own units while the
    // user reads it.
    tellUndoLeft(left);
    return true;
}

// Gives up the chance to revert; the stored rows stay as they are.
void CTabelle::ClearUndoList()
{
    m_Undo.clear();
}
