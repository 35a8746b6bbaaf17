// A saved property (two buyers, three loans, separate deposits into the savings account) through
// the whole calculation a proposal runs: the preparation that loads its rows, the savings
// account, every yearly value of the tables and the closing sums. Reports the time per pass, the
// SQL statements of each stage of a pass (counted in an untimed pass: the goal is the loads of
// the preparation and none inside the year loop) and how the time grows from 10 to 40 years
// (goal <= 4.5x: linear).
#include "BenchDatabase.h"
#include "RatioReport.h"
#include "immoass/property/tests/ImmobilieJahreBeispiel.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace
{
kvbench::BenchDatabase& database()
{
    static std::unique_ptr<kvbench::BenchDatabase> db = [] {
        auto d = std::make_unique<kvbench::BenchDatabase>();
        if (!jahrebeispiel::tabellenAnlegen())
            throw std::runtime_error("the property's tables could not be created");
        return d;
    }();
    return *db;
}

// The saved property for a number of table years, saved once.
unsigned immobilie(int jahre)
{
    static std::map<int, unsigned> ids;
    auto it = ids.find(jahre);
    if (it == ids.end())
        it = ids.emplace(jahre, jahrebeispiel::speichern(jahre)).first;
    return it->second;
}

long fragen(MYSQL* conn)
{
    long n = 0;
    if (mysql_query(conn, "SHOW SESSION STATUS LIKE 'Questions'") == 0)
        if (MYSQL_RES* res = mysql_store_result(conn))
        {
            if (MYSQL_ROW row = mysql_fetch_row(res))
                n = std::atol(row[1]);
            mysql_free_result(res);
        }
    return n;
}

void rechnen(CImmobilie& i, jahrebeispiel::Pruefsumme& p)
{
    jahrebeispiel::fonds(i);
    jahrebeispiel::jahre(i, p);
    jahrebeispiel::summen(i, p);
}

// One pass outside any timed region, with the statements the server received in each stage
// (each status query counts itself once).
void anweisungenZaehlen(benchmark::State& state, unsigned id)
{
    MYSQL* conn = database().connection();
    CImmobilie i;
    jahrebeispiel::Pruefsumme p;
    long stand = fragen(conn);
    auto stufe = [&](const char* name) {
        const long jetzt = fragen(conn);
        state.counters[name] = double(jetzt - stand - 1);
        stand = jetzt;
    };
    jahrebeispiel::laden(i, id);
    stufe("sql_vorbereitung");
    jahrebeispiel::fonds(i);
    stufe("sql_sparkonto");
    jahrebeispiel::jahre(i, p);
    stufe("sql_jahresschleife");
    jahrebeispiel::summen(i, p);
    stufe("sql_summen");
    state.counters["sql_je_durchlauf"] = state.counters["sql_vorbereitung"] +
                                         state.counters["sql_sparkonto"] +
                                         state.counters["sql_jahresschleife"] + state.counters["sql_summen"];
}
} // namespace

// The whole pass: load the property, calculate, ask for every year.
static void BM_Vorschlag(benchmark::State& state)
{
    database();
    const unsigned id = immobilie(int(state.range(0)));
    anweisungenZaehlen(state, id);
    jahrebeispiel::Pruefsumme p;
    for (auto _ : state)
    {
        CImmobilie i;
        jahrebeispiel::laden(i, id);
        rechnen(i, p);
    }
    benchmark::DoNotOptimize(p.summe);
}
BENCHMARK(BM_Vorschlag)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

// The calculation alone on a loaded record, so the growth with the years is not hidden by the
// loads.
static void BM_Rechnung(benchmark::State& state)
{
    database();
    CImmobilie i;
    jahrebeispiel::laden(i, immobilie(int(state.range(0))));
    jahrebeispiel::Pruefsumme p;
    for (auto _ : state)
        rechnen(i, p);
    benchmark::DoNotOptimize(p.summe);
}
BENCHMARK(BM_Rechnung)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return kvbench::runWithRatios(
        argc, argv,
        {{"BM_Vorschlag/40", "BM_Vorschlag/10", 4.5, "ImmobilieJahreBench: pass, 40 vs 10 years"},
         {"BM_Rechnung/40", "BM_Rechnung/10", 4.5, "ImmobilieJahreBench: calculation, 40 vs 10 years"}});
}
