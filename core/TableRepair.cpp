/*
 * Looks up each table's storage engine, sends REPAIR TABLE or CHECK TABLE accordingly and turns
 * the server's answer into a German text for the user. The engine lookup has to come first, since
 * its outcome picks the branch: not asked, absent, repairable or only checkable. The rows a
 * command returns are reduced to one verdict and the collected messages, which go into the text of
 * a failure. The report then joins the finished results and asks the server nothing.
 */
#include "core/TableRepair.h"

#include "core/Escape.h"

#include <algorithm>
#include <cctype>

namespace
{
std::string upper(std::string text)
{
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// The engines whose tables REPAIR TABLE mends; the others answer that they cannot.
bool engineRepairs(const std::string& engine)
{
    const std::string e = upper(engine);
    return e == "MYISAM" || e == "ARIA" || e == "ARCHIVE" || e == "CSV";
}

// The engine of the table; empty when the table does not exist. `asked` is false when the
// server could not be asked.
std::string engineOf(CTabelle& table, bool& asked)
{
    asked = false;
    CDatenbank* db = table.GetDatabase();
    if (!db || !IsValidSqlName(db->m_strName) || !IsValidSqlName(table.GetTableName()))
        return std::string();
    MYSQL_RES* res = table.NewQuery(
        "SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA='%s' AND TABLE_NAME='%s'",
        db->m_strName.c_str(), table.GetTableName().c_str());
    // Tells a failed query from an empty answer: both leave the engine empty, but only the second
    // counts as asked.
    asked = res != nullptr;
    MYSQL_ROW row = table.FetchRow(res);
    // Copied into a string before the result is freed, as the row's memory belongs to the result.
    const std::string engine = row && row[0] ? row[0] : "";
    table.FreeResult(res);
    return engine;
}

// Runs CHECK or REPAIR TABLE; true when the server's last status says OK and no row is an
// error. `texts` collects what the server said beyond "OK".
bool runTableCommand(CTabelle& table, const char* command, std::string& texts, bool& answered)
{
    MYSQL_RES* res = table.Query(Format("%s TABLE %s", command, table.GetFullTableName()).c_str());
    answered = res != nullptr;
    if (!res)
        return false;
    bool ok = false, error = false;
    // Columns: Table, Op, Msg_type, Msg_text.
    while (MYSQL_ROW row = table.FetchRow(res))
    {
        const std::string type = row[2] ? row[2] : "";
        const std::string text = row[3] ? row[3] : "";
        // A later status row replaces ok, while error stays set once seen: an error row followed
        // by status OK still ends in false.
        if (type == "status")
            ok = upper(text) == "OK" || upper(text) == "TABLE IS ALREADY UP TO DATE";
        else if (type == "error")
            error = true;
        // A note "x" followed by status "OK" leaves "x"; a note "x" followed by status "Operation
        // failed" gives "x; Operation failed".
        if (type != "status" || !ok)
            texts += (texts.empty() ? "" : "; ") + text;
    }
    table.FreeResult(res);
    return ok && !error;
}
} // namespace

std::vector<TableRepairResult> RepairTables(const std::vector<CTabelle*>& tables)
{
    std::vector<TableRepairResult> results;
    for (CTabelle* table : tables)
    {
        TableRepairResult r;
        r.table = table->GetTableName();
        bool answered = false;
        const std::string engine = engineOf(*table, answered);
        std::string texts;
        // This branch and the next leave ok at its default, false.
        if (!answered)
            r.text = "konnte nicht geprüft werden";
        else if (engine.empty())
            r.text = "nicht vorhanden";
        else if (engineRepairs(engine))
        {
            // From here answered tells whether the command itself got a result; without one there
            // are no server texts to quote.
            r.ok = runTableCommand(*table, "REPAIR", texts, answered);
            r.text = r.ok       ? "repariert"
                     : answered ? "konnte nicht repariert werden: " + texts
                                : "konnte nicht repariert werden";
        }
        else
        {
            r.ok = runTableCommand(*table, "CHECK", texts, answered);
            r.text = r.ok ? "geprüft, in Ordnung"
                     : answered
                         ? "ist beschädigt (" + texts + "). " + engine +
                               "-Tabellen kennen keine Reparatur: bitte stellen Sie die Tabelle aus einer "
                               "Datensicherung wieder her."
                         : "konnte nicht geprüft werden";
        }
        results.push_back(std::move(r));
    }
    return results;
}

std::string TableRepairReport(const std::vector<TableRepairResult>& results)
{
    // Each entry brings its own leading line break, so a blank line follows the heading and none
    // ends the report.
    std::string report = "Tabellen reparieren:\n";
    for (const TableRepairResult& r : results)
        report += "\n" + r.table + ": " + r.text;
    return report;
}
