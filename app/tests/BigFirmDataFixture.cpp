/*
 * Builds a large data set in an empty database in two steps: the tables through the program's own
 * table check and record classes, then the rows from an SQL script. The script runs in order on
 * the caller's connection, except that its marked sections are collected as strands and run in
 * parallel, with one thread and one connection per strand. Errors travel up as text, an empty
 * string meaning success, and a reported error ends the load.
 */
#include "BigFirmData.h"

#include "core/Escape.h"
#include "core/KVTabellen.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Konto.h"
#include "app/KorvdeskApp.h"

#include <fstream>
#include <thread>
#include <vector>

namespace
{
// One statement of the script; one that returns rows (the script's own reading of the keys)
// leaves none.
std::string run(MYSQL* conn, const std::string& statement)
{
    if (mysql_real_query(conn, statement.data(), statement.size()) != 0)
        return std::string(mysql_error(conn)) + " in: " + statement.substr(0, 120);
    // A pending result has to be fetched and freed before the connection accepts another
    // statement; for a statement without rows the call gives null.
    if (MYSQL_RES* res = mysql_store_result(conn))
        mysql_free_result(res);
    return "";
}

// Another connection to the server and database of conn, logged in as conn is (the socket's user).
MYSQL* sameDatabase(MYSQL* conn, std::string& error)
{
    const char *host = nullptr, *user = nullptr, *socket = nullptr, *schema = nullptr;
    unsigned port = 0;
    // The strings belong to conn, so it has to stay open until the new connection is made.
    mariadb_get_infov(conn, MARIADB_CONNECTION_HOST, &host);
    mariadb_get_infov(conn, MARIADB_CONNECTION_USER, &user);
    mariadb_get_infov(conn, MARIADB_CONNECTION_UNIX_SOCKET, &socket);
    mariadb_get_infov(conn, MARIADB_CONNECTION_SCHEMA, &schema);
    mariadb_get_infov(conn, MARIADB_CONNECTION_PORT, &port);
    MYSQL* other = mysql_init(nullptr);
    if (!other)
    {
        error = "mysql_init failed";
        return nullptr;
    }
    mysql_options(other, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (mysql_real_connect(other, host, user, nullptr, schema, port, socket, 0))
        return other;
    error = mysql_error(other);
    mysql_close(other);
    return nullptr;
}

// The strands of one "-- together" section at once, each on a connection of its own.
std::string runTogether(MYSQL* conn, const std::vector<std::vector<std::string>>& strands)
{
    // Sized before the threads start, so each thread writes only its own element and needs no
    // lock.
    std::vector<std::string> errors(strands.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < strands.size(); ++i)
        threads.emplace_back([&, i] {
            MYSQL* own = sameDatabase(conn, errors[i]);
            if (!own)
                return;
            for (const std::string& statement : strands[i])
                if (!(errors[i] = run(own, statement)).empty())
                    break;
            mysql_close(own);
        });
    // Every strand has ended before the errors are read; the one reported is the first in strand
    // order, not in time.
    for (std::thread& t : threads)
        t.join();
    for (const std::string& error : errors)
        if (!error.empty())
            return error;
    return "";
}

// The script's statements: each ends with a semicolon at the end of a line; "--" lines are
// comments, except the markers of the sections whose strands run at once.
std::string runScript(MYSQL* conn, const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return "cannot read " + path;
    std::string statement, line;
    bool together = false;
    std::vector<std::vector<std::string>> strands;
    while (std::getline(in, line))
    {
        if (line == "-- together" || line == "-- strand" || line == "-- after")
        {
            together = line != "-- after";
            if (line == "-- strand")
                strands.emplace_back();
            else if (line == "-- after")
            {
                // The collected strands start only here and the call waits for them, so statements
                // after the marker run once all strands have ended.
                const std::string error = runTogether(conn, strands);
                if (!error.empty())
                    return error;
                strands.clear();
            }
            continue;
        }
        // Comes after the marker test because the markers start with "--" too.
        if (line.rfind("--", 0) == 0)
            continue;
        statement += line + "\n";
        // The semicolon must be the line's last character: "VALUES (1)," followed by "(2);" makes
        // one statement, while a space after a semicolon would join the next line to it.
        if (line.empty() || line.back() != ';')
            continue;
        // Between "-- together" and the first "-- strand" there is no strand to add to, so a
        // statement there runs immediately on conn.
        if (together && !strands.empty())
            strands.back().push_back(statement);
        else if (const std::string error = run(conn, statement); !error.empty())
            return error;
        statement.clear();
    }
    return "";
}
} // namespace

std::string MakeBigFirmTables(CDatenbank& db)
{
    SetDatabasePointer(&db, nullptr);
    SetFibuDatabasePointer(&db);
    CKorvdeskApp::RegisterTables();
    CKVTabellen tabellen;
    if (tabellen.CheckKvTables() != 0)
        return "the table check failed";
    CKonto konto;
    CBuchung buchung;
    CBuchungszeile zeile;
    if (!konto.Exists(1) || !buchung.Exists(1) || !zeile.Exists(1))
        return "the bookkeeping tables could not be created";
    return "";
}

std::string MakeBigFirm(CDatenbank& db, MYSQL* conn)
{
    const std::string error = MakeBigFirmTables(db);
    return error.empty() ? runScript(conn, std::string(KV_SOURCE_DIR) + "/scripts/big-firm.sql") : error;
}
