// Saving 10,000 catalogue entries with their search words (a name of two words and a
// description of fifty), against a bare client that does the same work the plainest way: per
// entry the row's INSERT, one look-up of its words and one INSERT of its links, sent with
// mysql_query. Both start from the same vocabulary, run in one transaction and in turns.
#include "BenchDatabase.h"
#include "RatioReport.h"

#include "things/catalogue/Thing.h"
#include "things/catalogue/ThingWord.h"
#include "things/catalogue/Word.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int kEntries = 10000;
constexpr int kVocabulary = 3000;
constexpr int kTextWords = 50;

// The number keeps the words distinct, so each n below kVocabulary becomes its own vocabulary
// entry: vocable(9) takes stem 9 % 8 = 1 and gives "Mutter9".
std::string vocable(int n)
{
    static const char* const stems[] = {"Schraube", "Mutter", "Bohrer", "Holz",
                                        "Stahl",    "Kette",  "Rad",    "Lampe"};
    return std::string(stems[n % 8]) + std::to_string(n);
}

// Entry 1 is "Mutter1 Lampe7". Where i is a multiple of 500 both halves are the same word (500 * 7
// % 3000 = 500), so a name can repeat a word.
std::string nameOf(int i)
{
    return vocable(i % kVocabulary) + " " + vocable((i * 7) % kVocabulary);
}

std::string textOf(int i)
{
    std::string text;
    // The words lie 13 apart, and 49 * 13 = 637 stays below kVocabulary, so no word repeats within
    // one text. The separator is a comma with a line break before words 10, 20, 30 and 40, and a
    // space before the others.
    for (int w = 0; w < kTextWords; ++w)
        text += (w ? (w % 10 ? " " : ",\r\n") : "") + vocable((i * 31 + w * 13) % kVocabulary);
    return text;
}

kvbench::BenchDatabase& database()
{
    // The lambda runs on the first call and its result is kept for the process, so both benchmarks
    // share one database and one set of tables.
    static std::unique_ptr<kvbench::BenchDatabase> db = [] {
        auto d = std::make_unique<kvbench::BenchDatabase>();
        CThing().Exists(1);
        CWord().Exists(1);
        CThingWord().Exists(1);
        return d;
    }();
    return *db;
}

// The vocabulary, present before each run, so both sides only link.
std::map<std::string, unsigned> fillVocabulary()
{
    CWord word;
    word.Execute(std::string("TRUNCATE TABLE ") + word.GetFullTableName());
    std::map<std::string, unsigned> ids;
    for (int n = 0; n < kVocabulary; ++n)
        ids[vocable(n)] = word.FindOrAdd(vocable(n));
    return ids;
}

// TRUNCATE commits implicitly in MySQL, so this has to run before a benchmark opens its
// transaction.
void truncateEntries()
{
    CThing t;
    t.Execute(std::string("TRUNCATE TABLE ") + t.GetFullTableName());
    CThingWord tw;
    tw.Execute(std::string("TRUNCATE TABLE ") + tw.GetFullTableName());
}

// The statement's result, if it has one; a refused statement ends the benchmark.
MYSQL_RES* run(MYSQL* conn, const std::string& sql)
{
    if (mysql_query(conn, sql.c_str()) != 0)
        throw std::runtime_error(mysql_error(conn));
    // Null after an INSERT. A result that is returned belongs to the caller, who must free it with
    // mysql_free_result.
    return mysql_store_result(conn);
}

std::string quoted(MYSQL* conn, const std::string& s)
{
    // Escaping can double every byte and adds a terminating zero. The three bytes a'b get a buffer
    // of 7 and come back as 4, to which the string is then cut.
    std::string out(s.size() * 2 + 1, '\0');
    out.resize(mysql_real_escape_string(conn, out.data(), s.data(), s.size()));
    return "'" + out + "'";
}
} // namespace

static void BM_IndexedSave(benchmark::State& state)
{
    database();
    for (auto _ : state)
    {
        // Resetting the tables stays outside the measured time.
        state.PauseTiming();
        truncateEntries();
        fillVocabulary();
        state.ResumeTiming();
        CThing t;
        t.Execute("START TRANSACTION");
        for (int i = 0; i < kEntries; ++i)
        {
            t.Blank();
            t.Name = nameOf(i);
            t.Text = textOf(i);
            t.Save();
        }
        t.Execute("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_IndexedSave)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

static void BM_BareInsert(benchmark::State& state)
{
    MYSQL* conn = database().connection();
    CThing t;
    CThingWord tw;
    CWord wd;
    const std::string things = t.GetFullTableName(), links = tw.GetFullTableName(),
                      words = wd.GetFullTableName();
    for (auto _ : state)
    {
        state.PauseTiming();
        truncateEntries();
        fillVocabulary();
        state.ResumeTiming();
        mysql_query(conn, "START TRANSACTION");
        for (int i = 0; i < kEntries; ++i)
        {
            const std::string name = nameOf(i), text = textOf(i);
            run(conn, "INSERT INTO " + things + " (Name,Text) VALUES (" + quoted(conn, name) + "," +
                          quoted(conn, text) + ")");
            // Must be read before the next statement on this connection, because it reports on the
            // latest one.
            const std::string id = std::to_string(mysql_insert_id(conn));
            std::string list;
            const std::vector<std::string> cut = CThingWord::CutWords(name + " " + text);
            // The set drops repeated words, so each word is looked up and linked once per entry.
            for (const std::string& w : std::set<std::string>(cut.begin(), cut.end()))
                list += (list.empty() ? "" : ",") + quoted(conn, w);
            std::string values;
            if (MYSQL_RES* res = run(conn, "SELECT ID FROM " + words + " WHERE Word IN (" + list + ")"))
            {
                // Builds one VALUES group per word found, for example (5,12),(5,40) for entry 5.
                // The INSERT below needs at least one group, which is why the vocabulary is filled
                // beforehand.
                while (MYSQL_ROW row = mysql_fetch_row(res))
                    values += (values.empty() ? "(" : ",(") + id + "," + row[0] + ")";
                mysql_free_result(res);
            }
            run(conn, "INSERT INTO " + links + " (IDThing,IDWord) VALUES " + values);
        }
        mysql_query(conn, "COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv)
{
    // The names must match the registrations above, including the iteration and repetition counts,
    // so a change to either count has to be made here too.
    return kvbench::runInterleaved(
        argc, argv,
        {{"BM_IndexedSave/iterations:1/repeats:3", "BM_BareInsert/iterations:1/repeats:3", 1.5,
          "ThingIndexBench: indexed saves vs the bare client"}});
}
