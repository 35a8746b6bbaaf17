// The balance of the busiest account (100,000 of 1,000,000 postings) over all periods and
// over one quarter: what the account statement and the VAT return ask for each account.
#include "BenchDatabase.h"
#include "FibuFixture.h"

#include <benchmark/benchmark.h>


namespace
{
void BM_SaldoOfTheBusiestAccount(benchmark::State& state)
{
    kvbench::FibuBenchDatabase();
    CKonto konto;
    konto.FindKonto(kvbench::kFibuBank);
    int von = int(state.range(0)), bis = int(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(konto.GetSaldo(von, bis, false).value);
}
BENCHMARK(BM_SaldoOfTheBusiestAccount)->Args({0, 0})->Args({1, 3})->Unit(benchmark::kMillisecond);
} // namespace
