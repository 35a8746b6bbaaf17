// Inserting 10,000 rows through QuickInsert in one transaction, against bare INSERT texts
// built with the client library's escaping and sent with mysql_query.
#include "BenchDatabase.h"
#include "RatioReport.h"

#include <benchmark/benchmark.h>

#include <memory>

using kvbench::CZwanzig;

namespace
{
constexpr int kRows = 10000;

// Creates the database and its table on the first call and hands out the same one afterwards, so
// both benchmarks insert into one table.
kvbench::BenchDatabase& database()
{
    static std::unique_ptr<kvbench::BenchDatabase> db = [] {
        auto d = std::make_unique<kvbench::BenchDatabase>();
        CZwanzig().Exists(1);
        return d;
    }();
    return *db;
}

std::string quoted(MYSQL* conn, const std::string& s)
{
    // Room for every byte escaped to two plus the terminating zero; the call returns the length
    // really used.
    std::string out(s.size() * 2 + 1, '\0');
    out.resize(mysql_real_escape_string(conn, out.data(), s.data(), s.size()));
    return "'" + out + "'";
}
} // namespace

static void BM_QuickInsert(benchmark::State& state)
{
    // Called for its effect alone: the table must exist before the record is used.
    database();
    CZwanzig t;
    for (auto _ : state)
    {
        t.Execute("START TRANSACTION");
        for (int i = 1; i <= kRows; ++i)
        {
            // Filling the record is timed here and in the bare loop alike, so its cost weighs on
            // both sides.
            t.Fill(i);
            t.QuickInsert(false);
        }
        t.Execute("COMMIT");
        // Emptying the table is kept out of the time. Each iteration thus starts with no rows, and
        // inserts do not slow down as the table grows.
        state.PauseTiming();
        t.Execute(std::string("TRUNCATE TABLE ") + t.GetFullTableName());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_QuickInsert)->Unit(benchmark::kMillisecond);

static void BM_BareInsert(benchmark::State& state)
{
    MYSQL* conn = database().connection();
    CZwanzig t;
    std::string table = t.GetFullTableName();
    char buf[2048];
    for (auto _ : state)
    {
        mysql_query(conn, "START TRANSACTION");
        for (int i = 1; i <= kRows; ++i)
        {
            t.Fill(i);
            // The quoted temporaries live until the end of this full expression, so their c_str
            // pointers stay valid throughout the call. ID is absent from the column list, which
            // leaves it to the server to assign.
            std::snprintf(
                buf, sizeof buf,
                "INSERT INTO %s (`Nummer`,`Art`,`Status`,`IDAdr`,`Menge`,`Name`,`Vorname`,`Strasse`,`Ort`,"
                "`Plz`,`Bemerkung`,`Suchbegriff`,`Preis`,`Rabatt`,`Steuer`,`Summe`,`Datum`,`Geaendert`,"
                "`Faellig`) VALUES (%d,%d,%d,%d,%d,%s,%s,%s,%s,%s,%s,%s,%.2f,%.2f,%.2f,%.2f,%ld,%ld,%ld)",
                table.c_str(), t.Nummer, t.Art, t.Status, t.IDAdr, t.Menge, quoted(conn, t.Name).c_str(),
                quoted(conn, t.Vorname).c_str(), quoted(conn, t.Strasse).c_str(), quoted(conn, t.Ort).c_str(),
                quoted(conn, t.Plz).c_str(), quoted(conn, t.Bemerkung).c_str(),
                quoted(conn, t.Suchbegriff).c_str(), t.Preis.value, t.Rabatt.value, t.Steuer.value,
                t.Summe.value, t.Datum.Long(), t.Geaendert.Long(), t.Faellig.Long());
            mysql_query(conn, buf);
            // Has to follow its INSERT directly, since the next statement replaces the value. It
            // is read from the connection without another round trip.
            t.ID = unsigned(mysql_insert_id(conn));
        }
        mysql_query(conn, "COMMIT");
        state.PauseTiming();
        mysql_query(conn, ("TRUNCATE TABLE " + table).c_str());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // A goal of 0 means the ratio is printed without a verdict. The names carry no repeats suffix
    // because the repetitions come from a command line flag, not from the registration.
    return kvbench::runInterleaved(argc, argv, {{"BM_QuickInsert", "BM_BareInsert", 0, "10,000 inserts: QuickInsert vs bare INSERT texts"}});
}
