#include "core/Datenbank.h"
#include "core/ConnectionErrorText.h"
#include "core/ConnectionLosses.h"
#include "core/DataServer.h"
#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/SqlSecretScope.h"
#include "core/Transaktion.h"
#include "platform/afxbase/Clipboard.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afxbase/ModalDialogs.h"

#include <errmsg.h>
#include <mysqld_error.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

std::string g_strDatenbankFehler;
CDatenbank* g_pDatenbank = nullptr;
CDatenbank* g_pDatenbankPlz = nullptr;
bool g_bSqlDebug = false;
MYSQL_RES* g_pLastFetchedResult = nullptr;

// No ONLY_FULL_GROUP_BY and zero dates allowed, as the program's statements and the stored data
// expect; but strict for writes, so an amount out of a column's range or an impossible date fails
// its statement instead of being clipped to a different value without a word.
const char* const g_szSessionSqlMode = "SET SESSION sql_mode='STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION'";

namespace
{
struct ConnectionState
{
    unsigned generation = 0;
    bool lost = false;
    bool reported = false;
    bool configured = false;
    unsigned long threadId = 0;
    // The CREATE statements of the session's temporary tables, run again after a reconnect.
    std::vector<std::string> sessionTables;
    // Open write guards (CTransaktion) and whether a statement failed inside them: from then
    // on nothing more is sent until the outermost guard ends, so no later write of the same
    // unit of work lands outside its rolled-back transaction.
    int guards = 0;
    bool guardFailed = false;
    // Statements that failed because the connection was gone (each reported by this layer).
    unsigned losses = 0;
    // The server's reason for refusing the last statement, when this layer has not told the
    // user of it.
    std::string untoldRefusal;
    // The modal dialogs opened when the loss was last shown.
    unsigned reportedIn = 0;
};

std::map<MYSQL*, ConnectionState>& connections()
{
    static std::map<MYSQL*, ConnectionState> states;
    return states;
}

// The state of a connection; a handle closed elsewhere and allocated again at the same
// address starts afresh (its server thread differs). A lost handle keeps its thread until it
// is reconnected, so another thread there is another handle, even one that replaced a lost one:
// it must not inherit the loss and skip its session set-up.
ConnectionState& stateOf(MYSQL* connection)
{
    ConnectionState& state = connections()[connection];
    unsigned long id = mysql_thread_id(connection);
    if (state.threadId != id && (!state.lost || id != 0))
    {
        state = ConnectionState{};
        state.threadId = id;
    }
    return state;
}

const char* const kConnectionLost = "Die Verbindung zum Datenbankserver ist unterbrochen.";
const char* const kTooLarge = "Die Daten sind zu groß für den Datenbankserver und wurden nicht gespeichert.";

bool isConnectionLoss(unsigned err)
{
    return err == CR_SERVER_GONE_ERROR || err == CR_SERVER_LOST || err == 1927 /* connection killed */ ||
           err == 4031 /* idle timeout */;
}

// The session settings, also on connections that someone else opened; they are kept as
// init commands so a reconnect applies them again.
void configureSession(MYSQL* connection)
{
    ConnectionState& state = stateOf(connection);
    if (state.configured)
        return;
    mysql_set_character_set(connection, "utf8mb4");
    mysql_query(connection, g_szSessionSqlMode);
    mysql_options(connection, MYSQL_INIT_COMMAND, g_szSessionSqlMode);
    state.configured = true;
}

// Tries the lost connection once more; shows the loss when that fails too, once, and once more
// in each dialog opened since: a save there that does nothing must say why.
bool reconnect(MYSQL* connection)
{
    ConnectionState& state = connections()[connection];
    my_bool on = 1, off = 0;
    mysql_options(connection, MYSQL_OPT_RECONNECT, &on);
    // A transaction that was open is gone with the session; the flag must not block the
    // reconnect.
    connection->server_status &= ~SERVER_STATUS_IN_TRANS;
    bool ok = mariadb_reconnect(connection) == 0;
    mysql_options(connection, MYSQL_OPT_RECONNECT, &off);
    if (ok)
    {
        state.lost = false;
        state.reported = false;
        state.threadId = mysql_thread_id(connection);
        ++state.generation;
        // A statement run again after the reconnect may use them.
        for (const std::string& create : state.sessionTables)
            if (mysql_real_query(connection, create.data(), create.size()) == 0)
                if (MYSQL_RES* res = mysql_store_result(connection))
                    mysql_free_result(res);
        return true;
    }
    if (!state.reported || state.reportedIn != kvafx::ModalDialogsOpened())
    {
        state.reported = true;
        state.reportedIn = kvafx::ModalDialogsOpened();
        AfxMessageBox(kConnectionLost, MB_OK | MB_ICONERROR);
    }
    return false;
}

// Statements that change nothing, so running one again after a lost connection is harmless.
bool isRead(const std::string& sql)
{
    size_t i = sql.find_first_not_of(" \t\r\n(");
    if (i == std::string::npos)
        return false;
    size_t end = sql.find_first_of(" \t\r\n(", i);
    std::string word = sql.substr(i, end == std::string::npos ? std::string::npos : end - i);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return word == "SELECT" || word == "SHOW" || word == "DESCRIBE" || word == "DESC" || word == "EXPLAIN";
}

// Whether the session has work that a reconnect would lose: an open transaction, or
// autocommit switched off.
bool inTransaction(MYSQL* connection)
{
    unsigned status = 0;
    if (mariadb_get_infov(connection, MARIADB_CONNECTION_SERVER_STATUS, &status) != 0)
        return false;
    return (status & SERVER_STATUS_IN_TRANS) || !(status & SERVER_STATUS_AUTOCOMMIT);
}

// The server's largest statement; 0 when it cannot be read.
size_t maxPacket(MYSQL* connection)
{
    size_t limit = 0;
    if (mysql_query(connection, "SELECT @@max_allowed_packet") != 0)
        return 0;
    if (MYSQL_RES* res = mysql_store_result(connection))
    {
        if (MYSQL_ROW row = mysql_fetch_row(res); row && row[0])
            limit = size_t(std::strtoull(row[0], nullptr, 10));
        mysql_free_result(res);
    }
    return limit;
}

// Runs the statement; after a lost connection it reconnects and runs it once more when that
// cannot apply it twice: it never reached the server, or it only reads, and no transaction
// was open. A write that may have been applied is reported, never repeated. A statement
// larger than the server takes (it drops the connection over it) is reported as such.
int runStatement(MYSQL* connection, const std::string& sql)
{
    const bool transaction = inTransaction(connection);
    if (mysql_real_query(connection, sql.data(), sql.size()) == 0)
        return 0;
    const unsigned err = mysql_errno(connection);
    if (err == ER_NET_PACKET_TOO_LARGE || err == CR_NET_PACKET_TOO_LARGE)
    {
        AfxMessageBox(kTooLarge, MB_OK | MB_ICONERROR);
        return 1;
    }
    if (!isConnectionLoss(err))
    {
        stateOf(connection).untoldRefusal = mysql_error(connection);
        return 1;
    }
    stateOf(connection).lost = true;
    const bool neverSent = err == CR_SERVER_GONE_ERROR;
    if (!reconnect(connection))
    {
        ++connections()[connection].losses;
        return 1;
    }
    if (const size_t limit = maxPacket(connection); limit && sql.size() >= limit)
    {
        AfxMessageBox(kTooLarge, MB_OK | MB_ICONERROR);
        return 1;
    }
    if (transaction || !(neverSent || isRead(sql)))
    {
        ++connections()[connection].losses;
        AfxMessageBox(kConnectionLost, MB_OK | MB_ICONERROR);
        return 1;
    }
    if (mysql_real_query(connection, sql.data(), sql.size()) == 0)
        return 0;
    stateOf(connection).untoldRefusal = mysql_error(connection);
    return 1;
}
} // namespace

void BeginWriteGuard(MYSQL* connection)
{
    ConnectionState& state = stateOf(connection);
    if (state.guards++ == 0)
        state.guardFailed = false;
}

bool EndWriteGuard(MYSQL* connection)
{
    ConnectionState& state = stateOf(connection);
    const bool failed = state.guardFailed;
    if (state.guards > 0 && --state.guards == 0)
        state.guardFailed = false;
    return !failed;
}

bool WriteGuardFailed(MYSQL* connection)
{
    ConnectionState& state = stateOf(connection);
    return state.guards > 0 && state.guardFailed;
}

void MarkWriteGuardFailed(MYSQL* connection)
{
    ConnectionState& state = stateOf(connection);
    if (state.guards > 0)
        state.guardFailed = true;
}

void ClearWriteGuardFailure(MYSQL* connection)
{
    stateOf(connection).guardFailed = false;
}

bool InTransaction(MYSQL* connection)
{
    return connection && inTransaction(connection);
}

std::string UntoldRefusal(MYSQL* connection)
{
    return connection ? stateOf(connection).untoldRefusal : std::string();
}

unsigned ConnectionGeneration(MYSQL* connection)
{
    return stateOf(connection).generation;
}

unsigned ConnectionLosses(MYSQL* connection)
{
    return connection ? stateOf(connection).losses : 0;
}

void RegisterSessionTable(MYSQL* connection, const std::string& createStatement)
{
    std::vector<std::string>& tables = stateOf(connection).sessionTables;
    if (std::find(tables.begin(), tables.end(), createStatement) == tables.end())
        tables.push_back(createStatement);
}

bool IsValidSqlName(const std::string& name)
{
    if (name.empty() || name.size() > 64)
        return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

std::string InvalidSqlNameMessage(const std::string& name)
{
    return "Der Name \"" + name +
           "\" ist als Datenbank- oder Tabellenname nicht zulässig.\nErlaubt sind Buchstaben (A-Z, a-z), "
           "Ziffern und der Unterstrich, höchstens 64 Zeichen.";
}

MYSQL* OpenServerConnection(const ServerSettings& s, std::string* error)
{
    MYSQL* connection = mysql_init(nullptr);
    if (!connection)
    {
        if (error)
            *error = "mysql_init";
        return nullptr;
    }
    mysql_options(connection, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    mysql_options(connection, MYSQL_INIT_COMMAND, g_szSessionSqlMode);
    unsigned timeout = 10;
    mysql_options(connection, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    if (!s.certificate.empty() || !s.sslCa.empty())
    {
        std::string key = s.sslKey;
        if (key.empty() && !s.certificate.empty())
            key = GetFilepath(s.certificate) + "client-key.pem";
        mysql_ssl_set(connection, key.empty() ? nullptr : key.c_str(),
                      s.certificate.empty() ? nullptr : s.certificate.c_str(),
                      s.sslCa.empty() ? nullptr : s.sslCa.c_str(), nullptr, nullptr);
        if (!s.sslCa.empty())
        {
            my_bool on = 1;
            mysql_options(connection, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
            mysql_options(connection, MYSQL_OPT_SSL_ENFORCE, &on);
        }
    }
    auto opt = [](const std::string& v) { return v.empty() ? nullptr : v.c_str(); };
    if (!mysql_real_connect(connection, opt(s.host), opt(s.user), opt(s.password), opt(s.database), s.port,
                            opt(s.unixSocket), 0))
    {
        if (error)
            *error = ConnectionErrorText(mysql_errno(connection), mysql_error(connection), s);
        mysql_close(connection);
        return nullptr;
    }
    stateOf(connection).configured = true;
    return connection;
}

// CDataServer

CDataServer::~CDataServer()
{
    CloseConnection();
}

MYSQL* CDataServer::Connect(const char* host, const char* user, const char* password, unsigned port,
                            const char* database, const char* certificate)
{
    ServerSettings s;
    s.host = host ? host : "";
    s.user = user ? user : "";
    s.password = password ? password : "";
    s.port = port;
    s.database = database ? database : "";
    s.certificate = certificate ? certificate : "";
    s.sslCa = m_strSslCa;
    s.unixSocket = m_strSocket;
    std::string error;
    CloseConnection();
    m_pMySQL = OpenServerConnection(s, &error);
    if (!m_pMySQL)
    {
        CClipboard::SetText(error.c_str(), nullptr);
        g_strDatenbankFehler += error + "\n";
    }
    return m_pMySQL;
}

char* CDataServer::GetServerInfo()
{
    if (m_pMySQL)
        std::snprintf(m_szText, sizeof m_szText, "%s", mysql_get_server_info(m_pMySQL));
    else
        std::snprintf(m_szText, sizeof m_szText, "%s", "Konnte nicht an Server konnektieren.");
    return m_szText;
}

char* CDataServer::ShutDown()
{
    unsigned r = 77;
    if (m_pMySQL)
        r = mysql_shutdown(m_pMySQL, SHUTDOWN_DEFAULT) == 0 ? 0 : mysql_errno(m_pMySQL);
    const char* text;
    switch (r)
    {
    case 0:
        text = "Der Datenbankserver wurde heruntergefahren.";
        break;
    case 77:
        text = "Keine Verbindung zum Server.";
        break;
    case CR_UNKNOWN_ERROR:
        text = "An unknown error occurred";
        break;
    case CR_SERVER_GONE_ERROR:
        text = "The MySQL server has gone away";
        break;
    case CR_SERVER_LOST:
        text = "The connection to the server was lost during the query";
        break;
    case CR_COMMANDS_OUT_OF_SYNC:
        text = "Commands were executed in an improper order";
        break;
    default:
        text = "Ein unbekannter Fehler ist beim Herunterfahren des Datenbankservers aufgetreten.\n"
               "Möglicherweise war der Datenbankserver bereits nicht mehr aktiv.";
    }
    std::snprintf(m_szText, sizeof m_szText, "%s", text);
    return m_szText;
}

void CDataServer::CloseConnection()
{
    if (!m_pMySQL)
        return;
    connections().erase(m_pMySQL);
    mysql_close(m_pMySQL);
    m_pMySQL = nullptr;
}

// CDatenbank

int CDatenbank::OpenDatabase(MYSQL* connection)
{
    if (!connection)
        return 0;
    m_pMySQL = connection;
    configureSession(connection);
    if (m_strName.empty())
        return 1;
    if (!IsValidSqlName(m_strName))
    {
        std::string message = InvalidSqlNameMessage(m_strName);
        g_strDatenbankFehler += message + "\n";
        AfxMessageBox(message.c_str(), MB_OK | MB_ICONERROR);
        return 0;
    }
    if (mysql_select_db(connection, m_strName.c_str()) == 0)
        return 1;
    g_strDatenbankFehler += std::string(mysql_error(connection)) + "\n";
    if (!CreateDatabase(m_strName))
        return 0;
    if (mysql_select_db(connection, m_strName.c_str()) == 0)
        return 1;
    g_strDatenbankFehler += std::string(mysql_error(connection)) + "\n";
    return 0;
}

int CDatenbank::CreateDatabase(std::string name)
{
    if (!IsValidSqlName(name))
    {
        std::string message = InvalidSqlNameMessage(name);
        g_strDatenbankFehler += message + "\n";
        AfxMessageBox(message.c_str(), MB_OK | MB_ICONERROR);
        return 0;
    }
    if (!m_pMySQL)
        return 0;
    std::string sql = "CREATE DATABASE `" + name + "` CHARACTER SET utf8mb4";
    // Another workstation starting at the same moment may have created it meanwhile.
    if (mysql_query(m_pMySQL, sql.c_str()) != 0 && mysql_errno(m_pMySQL) != ER_DB_CREATE_EXISTS)
    {
        g_strDatenbankFehler += std::string(mysql_error(m_pMySQL)) + "\n";
        return 0;
    }
    return 1;
}

MYSQL_RES* CDatenbank::Query(const char* sqlText)
{
    std::string sql = UnmarkEscaped(sqlText ? sqlText : "");
    bool secret = g_bSqlDebug && carriesSecret(sql);
    if (g_bSqlDebug && !secret)
        CClipboard::SetText(sql.c_str(), nullptr);
    m_nStatus = 0;
    if (!m_pMySQL)
        return nullptr;
    stateOf(m_pMySQL).untoldRefusal.clear();
    if (stateOf(m_pMySQL).guards && stateOf(m_pMySQL).guardFailed)
        return nullptr;
    if (stateOf(m_pMySQL).lost && !reconnect(m_pMySQL))
    {
        ++stateOf(m_pMySQL).losses;
        stateOf(m_pMySQL).guardFailed = true;
        return nullptr;
    }
    if (runStatement(m_pMySQL, sql) != 0)
    {
        stateOf(m_pMySQL).guardFailed = true;
        if (isConnectionLoss(mysql_errno(m_pMySQL)))
            stateOf(m_pMySQL).lost = true;
        if (g_bSqlDebug)
        {
            std::string shown = secret ? std::string("(Befehl mit Kennwort ausgeblendet)") : sql;
            if (!secret)
                CClipboard::SetText(sql.c_str(), nullptr);
            CString text;
            text.Format("Konnte Befehl \n\n %s \n\n nicht ausführen!", shown);
            MessageBox(nullptr, text, "korvane desk - Fehlermeldung", MB_OK | MB_ICONERROR);
        }
        return nullptr;
    }
    m_nStatus = 1;
    return mysql_store_result(m_pMySQL);
}

MYSQL_ROW CDatenbank::FetchRow(MYSQL_RES* res)
{
    if (!res)
        return nullptr;
    g_pLastFetchedResult = res;
    return mysql_fetch_row(res);
}
MYSQL_FIELD* CDatenbank::FetchFields(MYSQL_RES* res)
{
    return res ? mysql_fetch_field(res) : nullptr;
}
void CDatenbank::DataSeek(MYSQL_RES* res, unsigned row)
{
    if (res)
        mysql_data_seek(res, row);
}
void CDatenbank::FreeResult(MYSQL_RES* res)
{
    if (!res)
        return;
    if (g_pLastFetchedResult == res)
        g_pLastFetchedResult = nullptr;
    mysql_free_result(res);
}
unsigned CDatenbank::GetInsertID()
{
    return m_pMySQL ? unsigned(mysql_insert_id(m_pMySQL)) : 0;
}
unsigned CDatenbank::GetAffectedRows()
{
    return m_pMySQL ? unsigned(mysql_affected_rows(m_pMySQL)) : 0;
}
MYSQL_RES* CDatenbank::ListDatabases()
{
    return m_pMySQL ? mysql_list_dbs(m_pMySQL, nullptr) : nullptr;
}

MYSQL_RES* CDatenbank::ListTables()
{
    if (!m_pMySQL)
        return nullptr;
    if (!m_strName.empty())
        mysql_select_db(m_pMySQL, m_strName.c_str());
    return mysql_list_tables(m_pMySQL, nullptr);
}

MYSQL_RES* CDatenbank::ListFields(std::string table)
{
    if (!m_pMySQL || !IsValidSqlName(table))
        return nullptr;
    if (!m_strName.empty())
        mysql_select_db(m_pMySQL, m_strName.c_str());
    return mysql_list_fields(m_pMySQL, table.c_str(), nullptr);
}
