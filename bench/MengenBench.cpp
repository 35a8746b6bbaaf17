// The nine quantity figures of one reference with 10,000 items and 50,000 goods-history rows,
// through CArtikelMengen::GetMengen, against a bare client-library run of a statement that
// counts the same figures. Goal: at most 1.5 times the bare count.
#include "BenchDatabase.h"
#include "RatioReport.h"
#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/ArtikelMengen.h"
#include "family/kvhandel/records/AuftragsPos.h"
#include "family/kvhandel/records/Ware.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
constexpr int kItems = 10000;
const char* const kReferenz = "MASSE-1";

kvbench::BenchDatabase& database()
{
    // The lambda runs once, on the first call, so both benchmarks count the same filled tables.
    static std::unique_ptr<kvbench::BenchDatabase> db = [] {
        auto d = std::make_unique<kvbench::BenchDatabase>();
        CWare w;
        CAuftragsPos p;
        w.Exists(1);
        w.m_Geschichte.Exists(1);
        p.Exists(1);
        w.Execute("START TRANSACTION");
        w.Referenz1 = kReferenz;
        w.Bezeichnung = "Massenartikel";
        for (int i = 0; i < kItems; ++i)
        {
            // The history rows below name their items by the loop numbers 1 to 10,000, so the
            // items inserted here must get just those IDs.
            w.ID = 0;
            w.QuickInsert(false);
        }
        // Five links per item: ordered, received, then reserved and delivered, lent and back, or
        // reserved, lent on a collection and credited.
        const int kinds[3][3] = {{0, 16, 1}, {5, 13, 2}, {0, 6, 7}};
        std::string sql;
        for (int i = 1; i <= kItems; ++i)
        {
            const int* k = kinds[i % 3];
            // Item 3 gets the types 3, 4, 0, 16 and 1, item 1 gets 3, 4, 5, 13 and 2. Rows of type
            // 16 point at position 1 + i % 50, so the 3,333 items divisible by 3 give each of the
            // 50 positions 66 or 67 of them.
            for (int type : {3, 4, k[0], k[1], k[2]})
                sql += (sql.empty() ? "" : ",") +
                       Format("(%d,%d,%d,'2024-01-01','10:00:00')", type, type == 16 ? 1 + i % 50 : 7, i);
            // One batch holds 5,000 tuples. kItems must stay a multiple of 1,000, or the last
            // tuples would not be sent; clearing the string lets the next batch start without a
            // comma.
            if (i % 1000 == 0)
            {
                w.Execute(std::string("INSERT INTO ") + w.m_Geschichte.GetFullTableName() +
                          " (ALRType,IDParent,IDWare,Datum,Zeit) VALUES " + sql);
                sql.clear();
            }
        }
        p.Referenz1 = kReferenz;
        for (int i = 0; i < 50; ++i)
        {
            p.ID = 0;
            p.IDParent = 1;
            p.Menge = 100;
            p.QuickInsert(false);
        }
        w.Execute("COMMIT");
        // Gives the optimizer statistics of the filled tables before anything is timed.
        w.Execute("ANALYZE TABLE " + std::string(w.GetFullTableName()) + ", " +
                  w.m_Geschichte.GetFullTableName());
        return d;
    }();
    return *db;
}
} // namespace

static void BM_GetMengen(benchmark::State& state)
{
    // Called for its side effect: the filling happens here, ahead of the timed loop.
    database();
    CArtikelMengen m;
    long sum = 0;
    for (auto _ : state)
    {
        m.GetMengen(kReferenz);
        for (int kind = 0; kind < 9; ++kind)
            sum += m.Get(kind);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GetMengen)->Unit(benchmark::kMillisecond)->Repetitions(5);

// With positions numbered 1 to 50, the six columns come to 6,667, 0, 3,333, 3,333, 0 and 1,667;
// the last is 50 times 100 pieces less the 3,333 rows of type 16.
static void BM_BareCount(benchmark::State& state)
{
    MYSQL* conn = database().connection();
    // The statement compares types with <=> because an item without history arrives from the LEFT
    // JOIN with a NULL type: that must count as 0, not turn the sums into NULL.
    const std::string db = database().db.m_strName;
    // The same figures, counted per item from its history and summed.
    const std::string sql =
        "SELECT SUM(b), SUM(b AND a), SUM(b AND k), SUM(r), SUM(o), (SELECT SUM(GREATEST(AP.Menge - (SELECT "
        "COUNT(*) FROM " +
        db + ".warengeschichte P WHERE P.ALRType=16 AND P.IDParent=AP.ID), 0)) FROM " + db +
        ".auftragsposition AP WHERE AP.Referenz1='" + kReferenz +
        "') FROM (SELECT W.ID, (SUM(G.ALRType<=>4)>0 OR SUM(G.ALRType<=>3)=0) AND "
        "SUM(G.ALRType<=>1)<=SUM(G.ALRType<=>7) AND SUM(G.ALRType<=>20)=0 AS b, "
        "SUM(G.ALRType<=>5)>SUM(G.ALRType<=>13) AS a, SUM(G.ALRType<=>6)>SUM(G.ALRType<=>14) AS k, "
        "SUM(G.ALRType<=>0)>0 AND SUM(G.ALRType<=>1)=0 AND SUM(G.ALRType<=>20)=0 AS r, "
        "SUM(G.ALRType<=>3)>0 AND SUM(G.ALRType<=>4)=0 AS o FROM " +
        db + ".waren W LEFT JOIN " + db + ".warengeschichte G ON G.IDWare=W.ID WHERE W.Referenz1='" +
        kReferenz + "' GROUP BY W.ID) X";
    long sum = 0;
    for (auto _ : state)
    {
        mysql_query(conn, sql.c_str());
        MYSQL_RES* res = mysql_store_result(conn);
        // A SUM over no rows is NULL and arrives as a null pointer, which adds 0.
        if (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr)
            for (int i = 0; i < 6; ++i)
                sum += row[i] ? std::atol(row[i]) : 0;
        mysql_free_result(res);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_BareCount)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv)
{
    // Repetitions(5) appends /repeats:5 to the registered names, so the names here must carry it
    // too.
    return kvbench::runWithRatios(
        argc, argv,
        {{"BM_GetMengen/repeats:5", "BM_BareCount/repeats:5", 1.5, "MengenBench: GetMengen vs bare count"}});
}
