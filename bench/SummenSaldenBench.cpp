// The trial balance of the whole year over 1,000,000 postings on 400 accounts, up to the written
// page, against the bare C API running the plainest grouping statement (by account) alone and
// fetching its rows.
// Goal: at most 1.2 times the bare client.
#include "BenchDatabase.h"
#include "FibuFixture.h"
#include "RatioReport.h"
#include "fibu/SummenSaldenListe.h"
#include "platform/winbase/DesktopOpen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace
{
double bare(MYSQL* conn, const std::string& buchung, const std::string& konto)
{
    // The plainest statement that gives the page's rows: each account's sums, in the chart's order.
    const std::string sql =
        "SELECT SUM(IF(!B.SollHaben,B.Betrag,0)) AS Soll, SUM(IF(B.SollHaben,B.Betrag,0)) AS "
        "Haben, B.Konto, K.Bezeichnung, K.Art FROM " +
        buchung + " B LEFT JOIN " + konto +
        " K ON B.Konto=K.Konto WHERE B.Datum>=20240101 AND B.Datum<=20241231 GROUP BY B.Konto "
        "ORDER BY K.Art, B.Konto";
    if (mysql_query(conn, sql.c_str()) != 0)
        throw std::runtime_error(mysql_error(conn));
    MYSQL_RES* res = mysql_use_result(conn);
    double sum = 0;
    while (MYSQL_ROW row = mysql_fetch_row(res))
        sum += std::strtod(row[0] ? row[0] : "0", nullptr) - std::strtod(row[1] ? row[1] : "0", nullptr);
    mysql_free_result(res);
    return sum;
}
} // namespace

static void BM_BareGroupBy(benchmark::State& state)
{
    kvbench::BenchDatabase& d = kvbench::FibuBenchDatabase();
    CBuchung buchung;
    CKonto konto;
    const std::string b = buchung.GetFullTableName(), k = konto.GetFullTableName();
    for (auto _ : state)
        benchmark::DoNotOptimize(bare(d.connection(), b, k));
}
BENCHMARK(BM_BareGroupBy)->Unit(benchmark::kMillisecond);

static void BM_SummenSaldenListe(benchmark::State& state)
{
    kvbench::FibuBenchDatabase();
    SetDesktopOpenHandler([](const std::string&) { return true; });
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("susa-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const CString file((dir / "SummenSaldenListe.htm").c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteSummenSaldenListe("01.01.2024", "31.12.2024", file));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SummenSaldenListe)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return kvbench::runWithRatios(
        argc, argv,
        {{"BM_SummenSaldenListe", "BM_BareGroupBy", 1.2,
          "the trial balance of 1,000,000 postings against the bare grouping statement"}});
}
