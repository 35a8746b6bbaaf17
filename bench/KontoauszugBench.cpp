// The account statement of the busiest account (100,000 of 1,000,000 postings), by date with
// its running balance and the three sums, against the bare C API doing the same in one loop.
// Goal: at most 1.3 times the bare client.
#include "BenchDatabase.h"
#include "FibuFixture.h"
#include "RatioReport.h"
#include "fibu/Kontoauszug.h"
#include "fibu/KontoauszugDaten.h"
#include "platform/kvdata/Liste.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace
{
constexpr int kScreenRows = 30;

KontoauszugAuswahl auswahl()
{
    KontoauszugAuswahl a;
    a.konto = kvbench::kFibuBank;
    return a;
}

// What the statement does on opening: the list's rows with the sums, the cells of one screen.
double statement(CListe& list, CBuchung& buchung, CKontoauszugSummen& summen, const char* konten)
{
    const KontoauszugAuswahl a = auswahl();
    list.LoadQuery(KontoauszugListQuery(a, buchung.GetFullTableName(), konten));
    summen.Load(buchung, a);
    const double saldo = summen.Soll().value - summen.Haben().value;
    size_t cells = 0;
    for (int i = 0; i < kScreenRows; ++i)
        for (int c = 0; c < list.GetColumnCount(); ++c)
            cells += list.GetCellText(i, c).size();
    list.LoadData(nullptr);
    return saldo + double(cells);
}

double bare(MYSQL* conn, const std::string& table)
{
    const std::string sql =
        "SELECT * FROM " + table + " WHERE Konto='" + kvbench::kFibuBank + "' ORDER BY Datum, ID";
    if (mysql_query(conn, sql.c_str()) != 0)
        throw std::runtime_error(mysql_error(conn));
    MYSQL_RES* res = mysql_store_result(conn);
    unsigned betrag = 0, sollHaben = 0;
    MYSQL_FIELD* fields = mysql_fetch_fields(res);
    for (unsigned i = 0; i < mysql_num_fields(res); ++i)
    {
        if (std::string(fields[i].name) == "Betrag")
            betrag = i;
        if (std::string(fields[i].name) == "SollHaben")
            sollHaben = i;
    }
    double soll = 0, haben = 0, kassenstand = 0;
    while (MYSQL_ROW row = mysql_fetch_row(res))
    {
        const double b = std::strtod(row[betrag], nullptr);
        const bool h = row[sollHaben][0] == '1';
        (h ? haben : soll) += b;
        kassenstand += h ? -b : b;
    }
    mysql_free_result(res);
    return soll - haben + kassenstand;
}

} // namespace

static void BM_BareStatement(benchmark::State& state)
{
    kvbench::BenchDatabase& d = kvbench::FibuBenchDatabase();
    CBuchung buchung;
    const std::string table = buchung.GetFullTableName();
    for (auto _ : state)
        benchmark::DoNotOptimize(bare(d.connection(), table));
}
BENCHMARK(BM_BareStatement)->Unit(benchmark::kMillisecond);

static void BM_Kontoauszug(benchmark::State& state)
{
    kvbench::FibuBenchDatabase();
    CBuchung buchung;
    CKonto konto;
    CListe list;
    CKontoauszugSummen summen;
    list.SetTabelle(buchung);
    CKontoauszug::AddColumns(list, &summen);
    const std::string konten = konto.GetFullTableName();
    for (auto _ : state)
        benchmark::DoNotOptimize(statement(list, buchung, summen, konten.c_str()));
}
BENCHMARK(BM_Kontoauszug)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return kvbench::runWithRatios(argc, argv,
                                  {{"BM_Kontoauszug", "BM_BareStatement", 1.3,
                                    "the statement of 100,000 postings against the bare client"}});
}
