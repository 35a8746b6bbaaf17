/*
 * Makes the tables of a large test firm in a given database and fills them from an SQL script.
 * MakeBigFirm runs the script only after MakeBigFirmTables has succeeded. Errors come back as
 * text, and an empty string means success.
 */
#include "BigFirmData.h"

#include "core/Escape.h"
#include "core/KVTabellen.h"
#include "platform/kvdata/Buchung.h"
#include "platform/kvdata/Buchungszeile.h"
#include "platform/kvimmoass/Konto.h"
#include "shell/app/KorvdeskApp.h"

#include <fstream>

namespace
{
// The script's statements: each ends with a semicolon at the end of a line; "--" lines are comments.
std::string runScript(MYSQL* conn, const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return "cannot read " + path;
    std::string statement, line;
    while (std::getline(in, line))
    {
        if (line.rfind("--", 0) == 0)
            continue;
        statement += line + "\n";
        if (line.empty() || line.back() != ';')
            continue;
        // Lines are gathered until one ends in a semicolon, so a statement over three lines is
        // sent once, as a whole. The first error ends the run; statements before it stay carried
        // out.
        if (mysql_real_query(conn, statement.data(), statement.size()) != 0)
            return std::string(mysql_error(conn)) + " in: " + statement.substr(0, 120);
        // A statement that returns rows (the script's own reading of the keys) leaves none.
        if (MYSQL_RES* res = mysql_store_result(conn))
            mysql_free_result(res);
        statement.clear();
    }
    return "";
}
} // namespace

// The global database pointers still point to db on return, so db has to outlive their use.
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
