#pragma once
// The database handle on the MySQL C API of MariaDB Connector/C, the statement and result
// wrapper every table class runs its SQL through, and how a connection is opened and guarded.

#include <mysql.h>

#include <string>

// How a connection is opened. Every connection sets the character set and the permissive
// sql_mode the statements were written for, whatever the server's defaults are.
struct ServerSettings
{
    std::string host;
    std::string user;
    std::string password;
    unsigned port = 0;
    std::string database;
    std::string unixSocket;  // empty: the client library's default
    std::string certificate; // client certificate; its key is "client-key.pem" beside it
    std::string sslKey;      // empty: derived from the certificate as above
    // The certificate authority. With one set the server's certificate is verified and TLS is
    // enforced: a failed TLS set-up is a failed connect, never a plain connection.
    std::string sslCa;
};

// The session settings each connection gets on connect and on every reconnect.
extern const char* const g_szSessionSqlMode;

// Opens a connection as above; null on failure with the client library's text in error.
MYSQL* OpenServerConnection(const ServerSettings& settings, std::string* error);

// Database and table names reach SQL only when they match [A-Za-z0-9_]{1,64}.
bool IsValidSqlName(const std::string& name);
// The German message for a name that is refused.
std::string InvalidSqlNameMessage(const std::string& name);

class CDatenbank
{
  public:
    int m_nStatus = 0;
    std::string m_strName;
    MYSQL* m_pMySQL = nullptr;
    std::string m_strText2;

    CDatenbank() = default;
    ~CDatenbank() = default;

    int OpenDatabase(MYSQL* connection);
    int CreateDatabase(std::string name);
    MYSQL* GetMySQL() const { return m_pMySQL; }
    void SetMySql(MYSQL* connection) { m_pMySQL = connection; }
    const std::string& GetName() const { return m_strName; }

    MYSQL_RES* Query(const char* sql);
    MYSQL_ROW FetchRow(MYSQL_RES* res);
    MYSQL_FIELD* FetchFields(MYSQL_RES* res);
    void DataSeek(MYSQL_RES* res, unsigned row);
    void FreeResult(MYSQL_RES* res);
    unsigned GetInsertID();
    unsigned GetAffectedRows();
    MYSQL_RES* ListDatabases();
    MYSQL_RES* ListTables();
    MYSQL_RES* ListFields(std::string table);
};

extern std::string g_strDatenbankFehler;
extern CDatenbank* g_pDatenbank;
extern CDatenbank* g_pDatenbankPlz;
extern bool g_bSqlDebug;
// The result that a row was fetched from last (through a database or a table), so a table
// can map a row handed to it to its column names and lengths.
extern MYSQL_RES* g_pLastFetchedResult;

// Write guards of a connection (see CTransaktion): while one is open, a failed statement
// stops every further statement until the outermost guard ends. EndWriteGuard is true when
// no statement failed inside the guard.
void BeginWriteGuard(MYSQL* connection);
bool EndWriteGuard(MYSQL* connection);
bool WriteGuardFailed(MYSQL* connection);
// Fails the open guards as a failed statement would.
void MarkWriteGuardFailed(MYSQL* connection);
// Whether the session has a transaction open (or autocommit off).
bool InTransaction(MYSQL* connection);

// Counts the reconnects of a connection; tables that live only as long as a session
// (temporary tables) compare it to know when to create themselves again.
unsigned ConnectionGeneration(MYSQL* connection);
// Remembers a CREATE TEMPORARY TABLE statement of the connection's session: a reconnect runs
// it again before anything else, so a statement repeated after it finds the table.
void RegisterSessionTable(MYSQL* connection, const std::string& createStatement);
