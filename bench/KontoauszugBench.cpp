// Opening the account statement of the busiest account (100,000 of 1,000,000 postings): the
// first screen by date with its running balance and the sums, against the bare C API showing
// the same screen the plainest correct way.
// Goal: at most 1.3 times the bare client.
#include "BenchDatabase.h"
#include "ListScreen.h"
#include "FibuFixture.h"
#include "RatioReport.h"
#include "fibu/Kontoauszug.h"
#include "fibu/KontoauszugDaten.h"
#include "family/kvdata/windows/Liste.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace
{
using kvbench::kScreenRows;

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
    const size_t cells = kvbench::ScreenCells(list);
    list.LoadData(CErgebnis());
    return saldo + double(cells);
}

// The plainest correct way to the same screen: the first page of the statement's rows by
// date, their cells as text with the running balance, and the account's sums in one SUM.
double bare(MYSQL* conn, const std::string& buchungen, const std::string& konten, int pageSize)
{
    auto query = [conn](const std::string& sql) {
        if (mysql_query(conn, sql.c_str()) != 0)
            throw std::runtime_error(mysql_error(conn));
        return mysql_store_result(conn);
    };
    const std::string where = std::string(" WHERE B.Konto='") + kvbench::kFibuBank + "' AND B.Betrag!=0";
    MYSQL_RES* page = query("SELECT B.*, IF(SollHaben,0.00,Betrag) AS soll, IF(SollHaben,Betrag,0.00) AS haben, "
                            "K.Bezeichnung FROM " +
                            buchungen + " B LEFT JOIN " + konten + " K ON K.Konto=B.Gegenkonto" + where +
                            " ORDER BY B.Datum, B.ID LIMIT " + std::to_string(pageSize));
    unsigned betrag = 0, sollHaben = 0;
    const unsigned columns = mysql_num_fields(page);
    MYSQL_FIELD* fields = mysql_fetch_fields(page);
    for (unsigned i = 0; i < columns; ++i)
    {
        if (std::string(fields[i].name) == "Betrag")
            betrag = i;
        if (std::string(fields[i].name) == "SollHaben")
            sollHaben = i;
    }
    long long stand = 0;
    size_t cells = 0;
    for (int i = 0; i < kScreenRows; ++i)
    {
        MYSQL_ROW row = mysql_fetch_row(page);
        if (!row)
            break;
        const long long cent = std::llround(std::strtod(row[betrag], nullptr) * 100);
        stand += row[sollHaben][0] == '1' ? -cent : cent;
        for (unsigned c = 0; c < columns; ++c)
            cells += row[c] ? std::strlen(row[c]) : 0;
        cells += std::to_string(stand).size();
    }
    mysql_free_result(page);
    MYSQL_RES* sums = query("SELECT SUM(IF(SollHaben,0.00,Betrag)), SUM(IF(SollHaben,Betrag,0.00)) FROM " +
                            buchungen + " B" + where);
    MYSQL_ROW row = mysql_fetch_row(sums);
    const double saldo = std::strtod(row[0], nullptr) - std::strtod(row[1], nullptr);
    mysql_free_result(sums);
    return saldo + double(cells);
}

} // namespace

static void BM_BareStatement(benchmark::State& state)
{
    kvbench::BenchDatabase& d = kvbench::FibuBenchDatabase();
    CBuchung buchung;
    CKonto konto;
    const std::string buchungen = buchung.GetFullTableName(), konten = konto.GetFullTableName();
    // The list's first statement fetches one page; the plain way fetches as many rows.
    const int pageSize = CListe().GetPageSize();
    for (auto _ : state)
        benchmark::DoNotOptimize(bare(d.connection(), buchungen, konten, pageSize));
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
    return kvbench::runInterleaved(argc, argv,
                                  {{"BM_Kontoauszug", "BM_BareStatement", 1.3,
                                    "the statement of 100,000 postings against the bare client"}});
}
