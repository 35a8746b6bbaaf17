// The first start's table check: from an empty database to every table the program makes, once
// in one batch and once with the check of each table on its own (the plainest correct way: the
// same statements the batch sends, each after asking for the table's columns).
#include "RatioReport.h"
#include "bench/BenchDatabase.h"
#include "core/KVTabellen.h"
#include "app/KorvdeskApp.h"

#include <benchmark/benchmark.h>

namespace
{
kvbench::BenchDatabase& bench()
{
    static kvbench::BenchDatabase b;
    static const bool registered = (CKorvdeskApp::RegisterTables(), true);
    (void)registered;
    return b;
}

// An empty database before each run; the time of emptying it is not counted.
void emptyDatabase(benchmark::State& state)
{
    state.PauseTiming();
    MYSQL* conn = bench().connection();
    const std::string name = bench().db.m_strName;
    mysql_query(conn, ("DROP DATABASE IF EXISTS `" + name + "`").c_str());
    mysql_query(conn, ("CREATE DATABASE `" + name + "`").c_str());
    mysql_select_db(conn, name.c_str());
    state.ResumeTiming();
}

void BM_FirstStartBatch(benchmark::State& state)
{
    bench();
    for (auto _ : state)
    {
        emptyDatabase(state);
        CKVTabellen tables;
        if (tables.CheckKvTables() != 0)
            state.SkipWithError("a table was not made");
    }
}
BENCHMARK(BM_FirstStartBatch)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstStartSingly(benchmark::State& state)
{
    bench();
    for (auto _ : state)
    {
        emptyDatabase(state);
        CKVTabellen tables;
        while (CTabelle* table = tables.GetTabelle())
            if (!table->Exists(1))
                state.SkipWithError("a table was not made");
    }
}
BENCHMARK(BM_FirstStartSingly)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    return kvbench::runInterleaved(
        argc, argv,
        {{"BM_FirstStartBatch/iterations:3", "BM_FirstStartSingly/iterations:3", 0,
          "first start, all tables: one batch vs. each table on its own"}});
}
