// Handing a unit's incidental costs with 20 expense rows to 500 selected units of its project,
// against the same statements sent bare with mysql_query in one transaction: the selection,
// the source's expense rows, and per unit its row, the delete and re-insert of its expense
// rows and the update of its whole row (goal <= 1.3x).
#include "BenchDatabase.h"
#include "RatioReport.h"
#include "immoass/property/Immobilie.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives both the number of rows set up and the items counted, so the reported items per second
// are units per second in either benchmark.
constexpr int kEinheiten = 500;
constexpr int kZeilen = 20;

// Owns the database for the whole run and remembers the ID of the unit whose costs are handed out.
// Both benchmarks work on this one object.
struct Projekt
{
    std::unique_ptr<kvbench::BenchDatabase> db;
    unsigned quelle = 0;
};

Projekt& projekt()
{
    // Built once, by whichever benchmark asks first, and always before a timed loop, so the set-up
    // never counts.
    static Projekt p = [] {
        Projekt p;
        p.db = std::make_unique<kvbench::BenchDatabase>();
        CImmobilie i;
        CWerbungskosten w;
        if (i.Exists(1) != 1 || w.Exists(1) != 1)
            throw std::runtime_error("the property tables could not be created");
        i.IDCompany = 1;
        i.Bezeichnung = "Lindenhof";
        i.Einheit = "WE 00";
        i.NotarProzent = 1.5;
        i.KuecheBezeichnung = "Einbauküche";
        p.quelle = i.QuickInsert(false);
        for (int n = 0; n < kZeilen; ++n)
        {
            w.ID = 0;
            w.IDImmobilie = p.quelle;
            // The years cycle through 2024 to 2028: row 4 gets 2028 and row 5 gets 2024 again, so
            // 20 rows make four per year. The amounts run from 100 to 119.
            w.Jahr = 2024 + n % 5;
            w.Bezeichnung = "Kosten " + std::to_string(n);
            w.Betrag = 100 + n;
            w.QuickInsert(false);
        }
        // The same record object goes on as the template of the target units, so they share
        // company and name with the source. NotarProzent becomes 2 against the source's 1.5, which
        // gives the first assignment a difference to carry over.
        i.selected = 1;
        i.NotarProzent = 2;
        for (int n = 1; n <= kEinheiten; ++n)
        {
            i.Einheit = "WE " + std::to_string(n);
            i.QuickInsert(false);
        }
        return p;
    }();
    return p;
}

std::string quoted(MYSQL* conn, const char* s, unsigned long len)
{
    // Escaping can double every byte and adds a terminating zero, hence twice the length plus one.
    // "Kosten 3" has 8 bytes, gets a buffer of 17, is cut back to 8 and returns as 10 characters
    // with its quotes.
    std::string out(len * 2 + 1, '\0');
    out.resize(mysql_real_escape_string(conn, out.data(), s, len));
    return "'" + out + "'";
}

void query(MYSQL* conn, const std::string& sql)
{
    // A result left unfetched would block the next statement on this connection, so one is fetched
    // and freed. Statements without rows yield a null result here.
    if (mysql_real_query(conn, sql.data(), sql.size()) == 0)
        if (MYSQL_RES* res = mysql_store_result(conn))
            mysql_free_result(res);
}
} // namespace

static void BM_NebenkostenAnAuswahl(benchmark::State& state)
{
    Projekt& p = projekt();
    CImmobilie quelle;
    // The source is looked up before the loop, so only the assignment itself is timed.
    quelle.Seek(int(p.quelle));
    for (auto _ : state)
        if (!quelle.NebenkostenAnAuswahl())
            state.SkipWithError("the assignment failed");
    state.SetItemsProcessed(state.iterations() * kEinheiten);
}
BENCHMARK(BM_NebenkostenAnAuswahl)->Unit(benchmark::kMillisecond);

static void BM_NebenkostenBare(benchmark::State& state)
{
    Projekt& p = projekt();
    MYSQL* conn = p.db->connection();
    const std::string immobilien = CImmobilie().GetFullTableName();
    const std::string werbungskosten = CWerbungskosten().GetFullTableName();
    for (auto _ : state)
    {
        query(conn, "START TRANSACTION");
        // The IDs are copied out because the row texts die with the result, and res is used again
        // below.
        std::vector<unsigned> ids;
        mysql_query(conn, ("SELECT ID FROM " + immobilien + " WHERE selected AND IDCompany=1 ORDER BY ID").c_str());
        MYSQL_RES* res = mysql_store_result(conn);
        while (MYSQL_ROW row = mysql_fetch_row(res))
            ids.push_back(unsigned(std::stoul(row[0])));
        mysql_free_result(res);

        std::vector<std::string> zeilen;
        mysql_query(conn, ("SELECT * FROM " + werbungskosten + " WHERE IDImmobilie=" + std::to_string(p.quelle) +
                           " ORDER BY ID")
                              .c_str());
        res = mysql_store_result(conn);
        while (MYSQL_ROW row = mysql_fetch_row(res))
        {
            unsigned long* len = mysql_fetch_lengths(res);
            // Columns 2 to 4 are taken by position and land in Jahr, Bezeichnung and Betrag of the
            // INSERT below, so the table's column order matters. Row 7 starts as 2026,'Kosten 7',
            // and ends with its amount of 107; only the target's ID is put in front later.
            zeilen.push_back(row[2] + std::string(",") + quoted(conn, row[3], len[3]) + "," + row[4]);
        }
        mysql_free_result(res);

        for (unsigned id : ids)
        {
            // The source is no target: its own expense rows stay as they are.
            if (id == p.quelle)
                continue;
            mysql_query(conn, ("SELECT * FROM " + immobilien + " WHERE ID=" + std::to_string(id)).c_str());
            res = mysql_store_result(conn);
            MYSQL_ROW row = mysql_fetch_row(res);
            unsigned long* len = mysql_fetch_lengths(res);
            MYSQL_FIELD* felder = mysql_fetch_fields(res);
            std::string update = "UPDATE " + immobilien + " SET ";
            // Column 0 is left out of the SET list because the ID serves in the WHERE clause. The
            // unit's own values are written back, so the statement has full width without changing
            // content; a null column becomes the bare word NULL, not a quoted text.
            for (unsigned c = 1; c < mysql_num_fields(res); ++c)
                update += std::string(c > 1 ? "," : "") + "`" + felder[c].name +
                          "`=" + (row[c] ? quoted(conn, row[c], len[c]) : "NULL");
            update += " WHERE ID=" + std::to_string(id);
            // Field names, values and lengths all point into the result, so it is freed only once
            // the UPDATE text is complete.
            mysql_free_result(res);

            query(conn, "DELETE FROM " + werbungskosten + " WHERE IDImmobilie=" + std::to_string(id));
            for (const std::string& z : zeilen)
                query(conn, "INSERT INTO " + werbungskosten + " (`IDImmobilie`,`Jahr`,`Bezeichnung`,`Betrag`) VALUES (" +
                                std::to_string(id) + "," + z + ")");
            query(conn, update);
        }
        query(conn, "COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * kEinheiten);
}
BENCHMARK(BM_NebenkostenBare)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The names must equal the registered ones, as a name without a time drops its ratio from the
    // report. 125 ms against 100 ms would give 1.25x and meet the goal.
    return kvbench::runWithRatios(argc, argv,
                                  {{"BM_NebenkostenAnAuswahl", "BM_NebenkostenBare", 1.3,
                                    "incidental costs to 500 units against bare statements"}});
}
