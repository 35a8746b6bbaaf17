// The catalogue's item list over 100,000 entries with 300,000 category links and their word
// index: the first screen of all items against the bare query of the same rows, and a search
// for two words until its first screen of results against one bare indexed statement that
// gives the same items (the first 50 rows fetched). Each pair runs in turns, so the machine's
// load falls on both alike.
#include "BenchDatabase.h"

#include "lists/MyList.h"
#include "things/catalogue/Thing.h"
#include "things/catalogue/ThingSearch.h"
#include "things/catalogue/ThingValue.h"
#include "things/catalogue/ThingWord.h"
#include "things/catalogue/Word.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kEntries = 100000;
constexpr int kCategories = 1000;
constexpr int kVocabulary = 3000;
constexpr int kScreenRows = 50;

void exec(CTabelle& via, const std::string& sql)
{
    if (!via.Execute(sql))
        throw std::runtime_error(sql);
}

// Entries numbered 1..100,000: the first thousand are categories; every entry sits in three
// of them. Each name holds two words of the vocabulary, each text three more.
struct Catalogue
{
    kvbench::BenchDatabase db;
    Catalogue()
    {
        CThing t;
        CThingPC pc;
        CThingAtt att;
        CWord w;
        CThingWord tw;
        for (CTabelle* table : std::vector<CTabelle*>{&t, &pc, &att, &w, &tw})
            table->Exists(1);
        exec(w,
             Format("INSERT INTO %s (ID, Word) SELECT seq, CONCAT(ELT(1 + seq MOD 8, 'Schraube', 'Mutter', "
                    "'Bohrer', 'Holz', 'Stahl', 'Kette', 'Rad', 'Lampe'), seq) FROM seq_1_to_%d",
                    w.GetFullTableName(), kVocabulary));
        exec(t,
             Format("INSERT INTO %s (ID, No, Name, Text, Menge, ForeignID, Parent) SELECT seq, LPAD(seq, 6, "
                    "'0'), "
                    "CONCAT((SELECT Word FROM %s WHERE ID=1 + seq MOD %d), ' ', (SELECT Word FROM %s WHERE "
                    "ID=1 + (seq * 7) MOD %d)), 'Text', seq MOD 5, seq MOD 977, seq <= %d FROM seq_1_to_%d",
                    t.GetFullTableName(), w.GetFullTableName(), kVocabulary, w.GetFullTableName(),
                    kVocabulary, kCategories, kEntries));
        exec(
            pc,
            Format("INSERT INTO %s (IDParent, IDChild) SELECT 1 + (seq * K.k) MOD %d, seq FROM seq_%d_to_%d, "
                   "(SELECT 1 AS k UNION SELECT 7 UNION SELECT 13) K",
                   pc.GetFullTableName(), kCategories, kCategories + 1, kEntries));
        exec(tw,
             Format("INSERT INTO %s (IDThing, IDWord) SELECT seq, 1 + seq MOD %d FROM seq_1_to_%d UNION ALL "
                    "SELECT seq, 1 + (seq * 7) MOD %d FROM seq_1_to_%d UNION ALL SELECT seq, 1 + (seq * 11) "
                    "MOD %d FROM seq_1_to_%d",
                    tw.GetFullTableName(), kVocabulary, kEntries, kVocabulary, kEntries, kVocabulary,
                    kEntries));
    }
};

Catalogue& catalogue()
{
    static std::unique_ptr<Catalogue> c = std::make_unique<Catalogue>();
    return *c;
}

struct ItemList
{
    CThing item;
    CMyList list;
    ItemList()
    {
        list.SetTabelle(item);
        list.SetPageSize(kScreenRows);
        for (const char* field : {"ID", "Name", "Menge", "ME", "Lager", "Regal", "Fach", "Docs", "ForeignID"})
            list.AddColumn(field, 60, field, 0, 0, -1);
    }
    // The cells of the first screen, then everything freed again.
    size_t firstScreen()
    {
        list.LoadData();
        size_t total = 0;
        for (int i = 0; i < kScreenRows; ++i)
            for (int c = 0; c < list.GetColumnCount(); ++c)
                total += list.GetCellText(i, c).size();
        list.CListe::LoadData(CErgebnis());
        return total;
    }
};

size_t bareRows(MYSQL* conn, const std::string& sql)
{
    if (mysql_query(conn, sql.c_str()) != 0)
        throw std::runtime_error(mysql_error(conn));
    MYSQL_RES* res = mysql_store_result(conn);
    size_t total = 0;
    while (MYSQL_ROW row = mysql_fetch_row(res))
    {
        unsigned long* lengths = mysql_fetch_lengths(res);
        for (unsigned c = 0; c < mysql_num_fields(res); ++c)
            total += row[c] ? lengths[c] : 0;
    }
    mysql_free_result(res);
    return total;
}

// Words that meet in the generated index: an entry whose first word is a "Schraube" has a
// "Bohrer" as its second.
const std::vector<std::string> kWords = {"Schraube1", "Bohrer"};

// The IDs of the first rows of a bare statement.
std::vector<unsigned> bareIds(MYSQL* conn, const std::string& sql)
{
    std::vector<unsigned> ids;
    if (mysql_query(conn, sql.c_str()) != 0)
        throw std::runtime_error(mysql_error(conn));
    MYSQL_RES* res = mysql_store_result(conn);
    while (MYSQL_ROW row = mysql_fetch_row(res))
        ids.push_back(unsigned(std::strtoul(row[0], nullptr, 10)));
    mysql_free_result(res);
    return ids;
}

std::string bareSearch()
{
    std::string sql =
        "SELECT T.*, IF(T.Parent, 1, IF(T.Menge, 0, 2)) AS RowCol, 0 AS Docs FROM things T WHERE 1";
    for (const std::string& w : kWords)
        sql +=
            " AND T.ID IN (SELECT TW.IDThing FROM thingswords TW JOIN words W ON W.ID=TW.IDWord WHERE W.Word "
            "LIKE '%" +
            w + "%')";
    return sql + " ORDER BY T.No LIMIT " + std::to_string(kScreenRows);
}

using Clock = std::chrono::steady_clock;
template <typename Run> void timed(double& sum, Run&& run)
{
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(run());
    sum += std::chrono::duration<double>(Clock::now() - t0).count();
}
} // namespace

// Goal: the list's first screen at most 1.3 times the bare query of the same rows.
static void BM_ItemListFirstScreen(benchmark::State& state)
{
    Catalogue& c = catalogue();
    ItemList ours;
    ours.list.SetQuery(things::ListQuery(true, 0, "T.No", ""));
    const std::string bare =
        SecondFormatPass(ours.list.GetQuerystring()) + " LIMIT 0," + std::to_string(kScreenRows);
    double oursTime = 0, bareTime = 0;
    for (auto _ : state)
    {
        timed(bareTime, [&] { return bareRows(c.db.connection(), bare); });
        timed(oursTime, [&] { return ours.firstScreen(); });
    }
    state.counters["vs_bare"] = bareTime > 0 ? oursTime / bareTime : 0;
    state.counters["list_ms"] = oursTime / double(state.iterations()) * 1e3;
    state.counters["bare_ms"] = bareTime / double(state.iterations()) * 1e3;
}
BENCHMARK(BM_ItemListFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

// Goal: the search until its first screen at most 1.2 times the bare statement.
static void BM_TwoWordSearch(benchmark::State& state)
{
    Catalogue& c = catalogue();
    ItemList ours;
    const std::string bare = bareSearch();
    double oursTime = 0, bareTime = 0;
    for (auto _ : state)
    {
        timed(bareTime, [&] { return bareRows(c.db.connection(), bare); });
        timed(oursTime, [&] {
            CThingsWordSearch search;
            if (!search.Run(kWords))
                throw std::runtime_error("search failed");
            ours.list.SetQuery(things::SearchListQuery("T.No", ""));
            return ours.firstScreen();
        });
    }
    // Both sides must show the same items.
    ours.list.LoadData();
    std::vector<unsigned> shown;
    for (int i = 0; i < kScreenRows && i < ours.list.GetCount(); ++i)
        shown.push_back(ours.list.GetRowID(i));
    if (shown.empty() || shown != bareIds(c.db.connection(), bare))
        state.SkipWithError("the search and the bare statement show other items");
    state.counters["vs_bare"] = bareTime > 0 ? oursTime / bareTime : 0;
    state.counters["search_ms"] = oursTime / double(state.iterations()) * 1e3;
    state.counters["bare_ms"] = bareTime / double(state.iterations()) * 1e3;
}
BENCHMARK(BM_TwoWordSearch)->Unit(benchmark::kMillisecond)->Iterations(10);
