// Reading 100,000 rows of a 20-column table through the cursor into the record's members,
// against a bare client-library loop that converts each field the same way.
#include "BenchDatabase.h"
#include "RatioReport.h"
#include "core/Query.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <memory>

using kvbench::CZwanzig;

namespace
{
constexpr int kRows = 100000;

// Fills the table once, on the first call. Both benchmarks only read, so they can share the rows
// in any order of running.
kvbench::BenchDatabase& database()
{
    static std::unique_ptr<kvbench::BenchDatabase> db = [] {
        auto d = std::make_unique<kvbench::BenchDatabase>();
        CZwanzig t;
        t.Exists(1);
        // One transaction around all inserts spares a commit per row during set-up.
        t.Execute("START TRANSACTION");
        for (int i = 1; i <= kRows; ++i)
        {
            t.Fill(i);
            t.QuickInsert(false);
        }
        t.Execute("COMMIT");
        return d;
    }();
    return *db;
}

int toInt(const char* s, unsigned long n)
{
    // from_chars leaves v untouched when it finds no number, so empty or unreadable text gives 0.
    int v = 0;
    std::from_chars(s, s + n, v);
    return v;
}

double toDouble(const char* s, unsigned long n)
{
    // Reads a decimal point whatever the locale; "12.50" gives 12.5 and empty text gives 0.
    double v = 0;
    std::from_chars(s, s + n, v);
    return v;
}

long toDate(const char* s, unsigned long n)
{
    // Skips everything but digits, so "2024-03-15" and "20240315" both give 20240315. Empty text
    // gives 0.
    long v = 0;
    for (unsigned long i = 0; i < n; ++i)
        if (s[i] >= '0' && s[i] <= '9')
            v = v * 10 + (s[i] - '0');
    return v;
}
} // namespace

static void BM_CursorGetRowData(benchmark::State& state)
{
    database();
    CZwanzig t;
    long sum = 0;
    for (auto _ : state)
    {
        // The cursor is tied to t: the query is started through the record, and each GetRowData
        // puts the next row into its members until none is left. A new cursor is made per
        // iteration, so its cost is timed too.
        CQuery q(t);
        t.NewQuery("SELECT * FROM %s", t.GetFullTableName());
        while (q.GetRowData())
            sum += t.Nummer + long(t.Name.size());
    }
    // Using the sum keeps the compiler from dropping the reads. Both loops add the same two
    // members.
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CursorGetRowData)->Unit(benchmark::kMillisecond);

static void BM_BareFetchRow(benchmark::State& state)
{
    MYSQL* conn = database().connection();
    CZwanzig t;
    std::string sql = std::string("SELECT * FROM ") + t.GetFullTableName();
    long sum = 0;
    for (auto _ : state)
    {
        mysql_query(conn, sql.c_str());
        // Brings all 100,000 rows to the client before the first is looked at, so the transfer is
        // part of the time.
        MYSQL_RES* res = mysql_store_result(conn);
        while (MYSQL_ROW row = mysql_fetch_row(res))
        {
            // The lengths belong to the current row and must be asked for again after each fetch.
            unsigned long* len = mysql_fetch_lengths(res);
            // Fields are matched by position, 0 to 19, so this list has to follow the column order
            // of the table. The text members are assigned in place and can reuse their memory from
            // row to row.
            t.ID = unsigned(toInt(row[0], len[0]));
            t.Nummer = toInt(row[1], len[1]);
            t.Art = toInt(row[2], len[2]);
            t.Status = toInt(row[3], len[3]);
            t.IDAdr = toInt(row[4], len[4]);
            t.Menge = toInt(row[5], len[5]);
            t.Name.assign(row[6], len[6]);
            t.Vorname.assign(row[7], len[7]);
            t.Strasse.assign(row[8], len[8]);
            t.Ort.assign(row[9], len[9]);
            t.Plz.assign(row[10], len[10]);
            t.Bemerkung.assign(row[11], len[11]);
            t.Suchbegriff.assign(row[12], len[12]);
            t.Preis.value = toDouble(row[13], len[13]);
            t.Rabatt.value = toDouble(row[14], len[14]);
            t.Steuer.value = toDouble(row[15], len[15]);
            t.Summe.value = toDouble(row[16], len[16]);
            t.Datum = toDate(row[17], len[17]);
            t.Geaendert = toDate(row[18], len[18]);
            t.Faellig = toDate(row[19], len[19]);
            sum += t.Nummer + long(t.Name.size());
        }
        mysql_free_result(res);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareFetchRow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Runs the repetitions of both loops in random order and compares their means; with goal 0 the
    // ratio is only reported.
    return kvbench::runInterleaved(argc, argv, {{"BM_CursorGetRowData", "BM_BareFetchRow", 0, "100,000 rows read: cursor vs bare fetch loop"}});
}
