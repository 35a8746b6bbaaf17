// The first screen of an address list over 100,000 addresses against the bare query and
// fetch of the same statement: the list keeps the result set and formats only the rows on
// screen, so it may cost at most a little more than the query itself, in time and memory.
#include "BenchDatabase.h"
#include "lists/ListeAdresse.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <memory>

namespace
{
constexpr int kRows = 100000;
constexpr int kScreenRows = 40;

kvbench::BenchDatabase& database()
{
    static std::unique_ptr<kvbench::BenchDatabase> db = [] {
        auto d = std::make_unique<kvbench::BenchDatabase>();
        CAdresse a;
        CPerson p;
        a.Exists(1);
        p.Exists(1);
        a.Execute(Format(
            "INSERT INTO %s (Suchbegriff, FirmenName, Strasse, Plz, Ort, TelefonVorwahl, Telefon, "
            "TelefaxVorwahl, Telefax) SELECT CONCAT('KUNDE', LPAD(seq, 6, '0')), CONCAT('Firma ', seq), "
            "CONCAT('Hauptstraße ', seq MOD 200), LPAD(seq MOD 99999, 5, '0'), 'Köln', '0221', seq, "
            "'0221', seq + 1 FROM seq_1_to_%d",
            a.GetFullTableName(), kRows));
        p.Execute(
            Format("INSERT INTO %s (IDAdr, Vorname, Name, MobilVorwahl, Mobiltelefon) SELECT seq, 'Hans', "
                   "CONCAT('Muster', seq), '0171', seq FROM seq_1_to_%d",
                   p.GetFullTableName(), kRows));
        return d;
    }();
    return *db;
}

std::string statement()
{
    CListeAdresse probe;
    probe.Init();
    probe.LoadData();
    std::string sql = probe.GetQuerystring();
    // The list's text is a format once more; the bare run sends what the server gets.
    std::string bare;
    for (size_t i = 0; i < sql.size(); ++i)
    {
        bare += sql[i];
        if (sql[i] == '%' && i + 1 < sql.size() && sql[i + 1] == '%')
            ++i;
    }
    return bare;
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// The bare client: query, store the whole result, read the first screen's fields.
size_t bareFirstScreen(MYSQL* conn, const std::string& sql, size_t* bytes)
{
    size_t before = heapInUse();
    if (mysql_query(conn, sql.c_str()) != 0)
        throw std::runtime_error(mysql_error(conn));
    MYSQL_RES* res = mysql_store_result(conn);
    size_t total = 0;
    for (int i = 0; i < kScreenRows; ++i)
    {
        MYSQL_ROW row = mysql_fetch_row(res);
        unsigned long* lengths = mysql_fetch_lengths(res);
        for (unsigned c = 0; row && c < mysql_num_fields(res); ++c)
            total += lengths[c];
    }
    if (bytes)
        *bytes = heapInUse() - before;
    mysql_free_result(res);
    return total;
}

size_t listFirstScreen(CListeAdresse& list, size_t* bytes)
{
    size_t before = heapInUse();
    list.LoadData();
    size_t total = 0;
    for (int i = 0; i < kScreenRows; ++i)
        for (int c = 0; c < list.GetColumnCount(); ++c)
            total += list.GetCellText(i, c).size();
    if (bytes)
        *bytes = heapInUse() - before;
    return total;
}
} // namespace

static void BM_BareQueryAndFetch(benchmark::State& state)
{
    MYSQL* conn = database().connection();
    std::string sql = statement();
    size_t bytes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bareFirstScreen(conn, sql, &bytes));
    state.counters["heap_bytes"] = double(bytes);
}
BENCHMARK(BM_BareQueryAndFetch)->Unit(benchmark::kMillisecond);

static void BM_ListeAdresseFirstScreen(benchmark::State& state)
{
    database();
    CListeAdresse list;
    list.Init();
    size_t bytes = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(listFirstScreen(list, &bytes));
        state.PauseTiming();
        list.CListe::LoadData(nullptr);
        state.ResumeTiming();
    }
    state.counters["heap_bytes"] = double(bytes);
}
BENCHMARK(BM_ListeAdresseFirstScreen)->Unit(benchmark::kMillisecond);

// Both in turns, so the machine's load falls on both alike: the ratios are the goal
// (time at most 1.2, memory at most 2).
static void BM_FirstScreenRatio(benchmark::State& state)
{
    MYSQL* conn = database().connection();
    std::string sql = statement();
    CListeAdresse list;
    list.Init();
    double bareTime = 0, listTime = 0;
    size_t bareBytes = 0, listBytes = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(bareFirstScreen(conn, sql, &bareBytes));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(listFirstScreen(list, &listBytes));
        auto t2 = Clock::now();
        bareTime += std::chrono::duration<double>(t1 - t0).count();
        listTime += std::chrono::duration<double>(t2 - t1).count();
        state.PauseTiming();
        list.CListe::LoadData(nullptr);
        state.ResumeTiming();
    }
    state.counters["time_ratio"] = bareTime > 0 ? listTime / bareTime : 0;
    state.counters["memory_ratio"] = bareBytes > 0 ? double(listBytes) / double(bareBytes) : 0;
}
BENCHMARK(BM_FirstScreenRatio)->Unit(benchmark::kMillisecond)->Iterations(10);
