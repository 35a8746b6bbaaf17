// The mail-merge control file of a selection of 10,000 addresses (each with a contact person,
// a property and an activity), against a bare client that sends the very statements the export
// sends, in the same order, through the C API, reads every field of their results and writes
// the same bytes through a temporary file and a rename. Both run in turns, five times each.
// Goal: at most 1.5 times the bare client.
#include "BenchDatabase.h"
#include "RatioReport.h"
#include "addresses/WordExport.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/windows/Vorgang.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace
{
// Sets the size of every table filled below, one row per address, so the numbers 1 to 10,000 link
// them.
constexpr int kAdressen = 10000;

// For statements whose rows do not matter: a failure throws with the server's message and the
// statement's text, and any result is freed so the connection is ready for the next one.
void run(MYSQL* conn, const std::string& sql)
{
    if (mysql_query(conn, sql.c_str()) != 0)
        throw std::runtime_error(mysql_error(conn) + (": " + sql));
    if (MYSQL_RES* res = mysql_store_result(conn))
        mysql_free_result(res);
}

// Prepares the data, then records one real export, so that the bare client can replay the same
// statements and write the same bytes. base is declared first and therefore goes last, after the
// folder has been removed.
struct Fixture
{
    kvbench::BenchDatabase base;
    std::filesystem::path dir;
    std::string file, bareFile;
    std::vector<std::string> statements; // what one export sends, in order
    std::string bytes;                   // what it writes

    Fixture()
    {
        MYSQL* conn = base.connection();
        CAdresse a;
        CPerson p;
        CEigenschaft e;
        e.Init("adreigenschaft");
        CVorgang v;
        CVermittler m;
        CUser u;
        CAuswahl w;
        for (CTabelle* t : std::initializer_list<CTabelle*>{&a, &p, &e, &e.GetText(), &v, &m, &u, &w})
            t->Exists(1);
        // Without strict mode the INSERTs below may leave out columns that have no default; the
        // server fills in its implicit ones.
        run(conn, "SET SESSION sql_mode=''");
        run(conn,
            Format("INSERT INTO %s (Vorname, Name) VALUES ('Vera', 'Vermittler')", m.GetFullTableName()));
        // seq_1_to_10000 is a virtual table of MariaDB's sequence engine, so one statement makes
        // all rows. Number 7 becomes KUNDE000007, Firma 7, Hauptstraße 7 and postcode 00007. The
        // doubled percent sign survives Format as a single one.
        run(conn,
            Format("INSERT INTO %s (Suchbegriff, FirmenName, Strasse, Plz, Ort, TelefonVorwahl, Telefon, "
                   "IDVermittler, Bemerkung) SELECT CONCAT('KUNDE', LPAD(seq, 6, '0')), CONCAT('Firma ', "
                   "seq), CONCAT('Hauptstraße ', seq MOD 200), LPAD(seq MOD 99999, 5, '0'), 'Köln', "
                   "'0221', seq, 1, 'zahlt pünktlich, 3 %% Rabatt' FROM seq_1_to_%d",
                   a.GetFullTableName(), kAdressen));
        // IDAdr is simply the running number, which relies on the addresses having received the
        // IDs 1 to 10,000 in the new table.
        run(conn, Format("INSERT INTO %s (IDAdr, Vorname, Name, Email) SELECT seq, 'Hans', CONCAT('Muster', "
                         "seq), CONCAT('hans', seq, '@example.org') FROM seq_1_to_%d",
                         p.GetFullTableName(), kAdressen));
        // The first address gets its property through the class, and the statement after it starts
        // at 2 so that address 1 is not entered twice. IDText 1 there refers to the text of this
        // call.
        e.Add("Kunde", 1);
        run(conn, Format("INSERT INTO %s (IDObject, IDText) SELECT seq, 1 FROM seq_2_to_%d",
                         e.GetFullTableName(), kAdressen));
        run(conn,
            Format("INSERT INTO %s (IDAdr, IDUser, Titel, Datum, Zeit) SELECT seq, 0, 'Anruf', 20260110, "
                   "'10:00:00' FROM seq_1_to_%d",
                   v.GetFullTableName(), kAdressen));
        // A selection belongs to a user, so the rows carry the current user's ID as owner.
        run(conn, Format("INSERT INTO %s (IDOwner, IDObject) SELECT %u, seq FROM seq_1_to_%d",
                         w.GetFullTableName(), CKvApp::GetCurrentUserID(), kAdressen));

        // The process ID in the name keeps two runs at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("serienbrief-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        file = (dir / "steuer.txt").string();
        bareFile = (dir / "bare.txt").string();

        // One export under the server's statement log gives the statements and the bytes.
        run(conn, "SET GLOBAL log_output='TABLE'");
        // The log is emptied before it is switched on, so the statements of the set-up stay out of
        // it.
        run(conn, "TRUNCATE mysql.general_log");
        run(conn, "SET GLOBAL general_log=1");
        if (export_() != 1)
            throw std::runtime_error("the export failed");
        // Switched off before the log is read, so the SELECT below is not recorded and the timed
        // runs carry no logging cost.
        run(conn, "SET GLOBAL general_log=0");
        // The log covers the whole server. Filtering by this connection's thread keeps other
        // clients out, and it works because the export sends its statements over the same
        // connection.
        const std::string sql = Format("SELECT argument FROM mysql.general_log WHERE thread_id=%lu AND "
                                       "command_type='Query' ORDER BY event_time",
                                       mysql_thread_id(conn));
        if (mysql_query(conn, sql.c_str()) != 0)
            throw std::runtime_error(mysql_error(conn));
        MYSQL_RES* res = mysql_store_result(conn);
        while (MYSQL_ROW row = mysql_fetch_row(res))
        {
            const std::string s = row[0] ? row[0] : "";
            // Switching the log off is itself logged; this prefix test drops it, so the replay
            // leaves the server's settings alone.
            if (s.rfind("SET GLOBAL", 0) != 0)
                statements.push_back(s);
        }
        mysql_free_result(res);
        // Binary mode keeps the bytes exactly as the export wrote them, for the bare client to
        // write again.
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        bytes = ss.str();
    }
    ~Fixture() { std::filesystem::remove_all(dir); }

    // Uses a new export object per call, so nothing carries over between iterations, and writes to
    // the same path each time. A result of 1 means success. The underscore is there because export
    // is a C++ keyword.
    int export_()
    {
        CWordExport x;
        x.m_strPfad = file;
        return x.Export(0, false);
    }
};

// Built on first use and shared by both benchmarks. If the constructor throws, nothing is kept and
// the next call tries again.
Fixture& fixture()
{
    static std::unique_ptr<Fixture> f = std::make_unique<Fixture>();
    return *f;
}

// The bare client: each statement, every field of its rows, then the bytes written whole.
size_t bare(Fixture& f)
{
    MYSQL* conn = f.base.connection();
    size_t total = 0;
    for (const std::string& sql : f.statements)
    {
        if (mysql_query(conn, sql.c_str()) != 0)
            throw std::runtime_error(mysql_error(conn));
        MYSQL_RES* res = mysql_store_result(conn);
        // A statement that returns no rows has a null result; the condition then ends the loop at
        // once.
        while (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr)
        {
            unsigned long* lengths = mysql_fetch_lengths(res);
            // Adding up the lengths touches every field; null fields count as nothing. The total
            // is returned so that the work cannot be optimised away.
            for (unsigned c = 0; c < mysql_num_fields(res); ++c)
                total += row[c] ? lengths[c] : 0;
        }
        if (res)
            mysql_free_result(res);
    }
    // mkstemp replaces the six X in place. The temporary file lies beside its target, so the
    // rename stays within one file system.
    std::string temp = f.bareFile + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    // The order matters: the data is written, forced to disk and closed before the rename, so the
    // target name never shows a partial file. The first step that fails stops the chain and
    // throws.
    if (fd < 0 || write(fd, f.bytes.data(), f.bytes.size()) != ssize_t(f.bytes.size()) || fsync(fd) != 0 ||
        close(fd) != 0 || std::rename(temp.c_str(), f.bareFile.c_str()) != 0)
        throw std::runtime_error("bare write failed");
    return total;
}
} // namespace

static void BM_BareStatements(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(bare(f));
    // Shows how many statements one export needs, which helps to explain a change in either time.
    state.counters["statements"] = double(f.statements.size());
}
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond)->Repetitions(5);

static void BM_SerienbriefExport(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        if (f.export_() != 1)
            state.SkipWithError("the export failed");
}
BENCHMARK(BM_SerienbriefExport)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv)
{
    // Repetitions(5) in the registration adds /repeats:5 to the names, and the lookup needs them
    // in full. Means of 140 ms against 100 ms would give 1.4x and meet the goal.
    return kvbench::runInterleaved(
        argc, argv,
        {{"BM_SerienbriefExport/repeats:5", "BM_BareStatements/repeats:5", 1.5,
          "the control file of 10,000 selected addresses against the bare client"}});
}
