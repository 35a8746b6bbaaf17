// The first screen of the address list over 100,000 and over 1,000 addresses, against the bare
// query of the same visible rows: the list fetches only the rows on screen, so its first screen
// costs the same whatever the table's size, and keeps no more than those rows and the IDs of
// all rows (one snapshot per load). Both sides free what they fetched inside the timed region.
#include "BenchDatabase.h"
#include "lists/ListeAdresse.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <memory>

namespace
{
constexpr int kLarge = 100000;
constexpr int kSmall = 1000;
constexpr int kScreenRows = 40;

void fill(int rows)
{
    CAdresse a;
    CPerson p;
    a.Exists(1);
    p.Exists(1);
    a.Execute(
        Format("INSERT INTO %s (Suchbegriff, FirmenName, Strasse, Plz, Ort, TelefonVorwahl, Telefon, "
               "TelefaxVorwahl, Telefax) SELECT CONCAT('KUNDE', LPAD(seq, 6, '0')), CONCAT('Firma ', seq), "
               "CONCAT('Hauptstraße ', seq MOD 200), LPAD(seq MOD 99999, 5, '0'), 'Köln', '0221', seq, "
               "'0221', seq + 1 FROM seq_1_to_%d",
               a.GetFullTableName(), rows));
    p.Execute(Format("INSERT INTO %s (IDAdr, Vorname, Name, MobilVorwahl, Mobiltelefon) SELECT seq, 'Hans', "
                     "CONCAT('Muster', seq), '0171', seq FROM seq_1_to_%d",
                     p.GetFullTableName(), rows));
}

// The large table in the benchmark's own database, the small one in a second database on the
// same connection; each list keeps the database that was the default when it first ran.
struct Databases
{
    kvbench::BenchDatabase large;
    CDatenbank small;

    Databases()
    {
        fill(kLarge);
        small.m_strName = large.db.m_strName + "_klein";
        if (!small.OpenDatabase(large.connection()))
            throw std::runtime_error(g_strDatenbankFehler);
        use(small);
        fill(kSmall);
        use(large.db);
    }
    ~Databases() { mysql_query(large.connection(), ("DROP DATABASE `" + small.m_strName + "`").c_str()); }
    static void use(CDatenbank& db)
    {
        mysql_select_db(db.GetMySQL(), db.m_strName.c_str());
        SetDatabasePointer(&db, nullptr);
    }
};

Databases& databases()
{
    static std::unique_ptr<Databases> db = std::make_unique<Databases>();
    return *db;
}

// A list of the first screen's size over the given database.
std::unique_ptr<CListeAdresse> makeList(CDatenbank& db)
{
    Databases::use(db);
    auto list = std::make_unique<CListeAdresse>();
    list->Init();
    list->SetPageSize(kScreenRows);
    list->LoadData();
    list->CListe::LoadData(CErgebnis());
    Databases::use(databases().large.db);
    return list;
}

// The statement the server gets for the list's first page.
std::string bareStatement(CListeAdresse& list)
{
    return SecondFormatPass(list.GetQuerystring()) + " LIMIT 0," + std::to_string(list.GetPageSize());
}

size_t heapInUse()
{
    // Large blocks (a big result, the ID snapshot) are mapped, not taken from the heap arena.
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The bare client: query the visible rows, store them, read their fields, free them.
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

// The list: load, the cells of the first screen; with the snapshot also the row count and
// the IDs of all rows. Then everything is freed again.
size_t listFirstScreen(CListeAdresse& list, bool snapshot, size_t* bytes)
{
    size_t before = heapInUse();
    list.LoadData();
    size_t total = 0;
    for (int i = 0; i < kScreenRows; ++i)
        for (int c = 0; c < list.GetColumnCount(); ++c)
            total += list.GetCellText(i, c).size();
    if (snapshot)
        total += size_t(list.GetCount());
    if (bytes)
        *bytes = heapInUse() - before;
    list.CListe::LoadData(CErgebnis());
    return total;
}
} // namespace

static void BM_BareVisibleRows(benchmark::State& state)
{
    Databases& d = databases();
    auto list = makeList(state.range(0) == kLarge ? d.large.db : d.small);
    std::string sql = bareStatement(*list);
    Databases::use(state.range(0) == kLarge ? d.large.db : d.small);
    size_t bytes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bareFirstScreen(d.large.connection(), sql, &bytes));
    Databases::use(d.large.db);
    state.counters["heap_bytes"] = double(bytes);
}
BENCHMARK(BM_BareVisibleRows)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

// Arguments: rows of the table, and 1 to take the snapshot of count and IDs as well.
static void BM_ListeAdresseFirstScreen(benchmark::State& state)
{
    Databases& d = databases();
    auto list = makeList(state.range(0) == kLarge ? d.large.db : d.small);
    size_t bytes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(listFirstScreen(*list, state.range(1) != 0, &bytes));
    state.counters["heap_bytes"] = double(bytes);
}
BENCHMARK(BM_ListeAdresseFirstScreen)
    ->ArgsProduct({{kSmall, kLarge}, {0, 1}})
    ->ArgNames({"rows", "snapshot"})
    ->Unit(benchmark::kMillisecond);

// All sides in turns, so the machine's load falls on each alike. Goals: the first screen over
// 100,000 rows at most 1.5 times that over 1,000 rows and at most 1.3 times the bare query of
// the same visible rows; the memory of the whole load over 100,000 rows at most the bare
// visible rows plus 8 bytes per row (memory_goal at most 1).
static void BM_FirstScreenRatio(benchmark::State& state)
{
    Databases& d = databases();
    auto large = makeList(d.large.db);
    auto small = makeList(d.small);
    std::string sql = bareStatement(*large);
    MYSQL* conn = d.large.connection();
    double bareTime = 0, largeTime = 0, smallTime = 0, fullTime = 0;
    size_t bareBytes = 0, fullBytes = 0;
    using Clock = std::chrono::steady_clock;
    auto timed = [](double& sum, auto&& run) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(run());
        sum += std::chrono::duration<double>(Clock::now() - t0).count();
    };
    for (auto _ : state)
    {
        timed(bareTime, [&] { return bareFirstScreen(conn, sql, &bareBytes); });
        timed(largeTime, [&] { return listFirstScreen(*large, false, nullptr); });
        timed(smallTime, [&] { return listFirstScreen(*small, false, nullptr); });
        timed(fullTime, [&] { return listFirstScreen(*large, true, &fullBytes); });
    }
    double n = double(state.iterations());
    state.counters["bare_ms"] = bareTime / n * 1e3;
    state.counters["first_screen_ms"] = largeTime / n * 1e3;
    state.counters["with_snapshot_ms"] = fullTime / n * 1e3;
    state.counters["large_vs_small"] = smallTime > 0 ? largeTime / smallTime : 0;
    state.counters["vs_bare"] = bareTime > 0 ? largeTime / bareTime : 0;
    state.counters["list_bytes"] = double(fullBytes);
    state.counters["bytes_allowed"] = double(bareBytes) + 8.0 * kLarge;
    state.counters["memory_goal"] = double(fullBytes) / (double(bareBytes) + 8.0 * kLarge);
}
BENCHMARK(BM_FirstScreenRatio)->Unit(benchmark::kMillisecond)->Iterations(30);
