// Importing a bank program's export of 10,000 lines into the statement lines (every row chosen,
// the step after the table browser, the check for lines already imported included), next to a
// data set of 1,000,000 postings, against the bare C API writing the same rows as prepared
// INSERTs in one transaction. Goal: at most 1.5 times the bare client.
#include "BenchDatabase.h"
#include "FibuFixture.h"
#include "RatioReport.h"
#include "core/Table.h"
#include "fibu/BankImport.h"
#include "fibu/Bankkonto.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace
{
// The export file and the bare loop both run to this count, but the success message checked in
// BM_ImportStarMoney spells out 10.000 as text, so the two must change together.
constexpr int kZeilen = 10000;
constexpr const char* kKonto = "1200";

// The export file, written once; the rows' running numbers 1..10,000.
const std::string& exportDatei()
{
    // The initialiser runs on the first call only. The stream is destroyed as the lambda returns,
    // so the file is flushed and closed before a caller gets its path.
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "kv_bankimport_bench.csv").string();
        std::ofstream out(p, std::ios::binary);
        // Umlauts go out as single Latin-1 bytes through a binary stream, so the file's encoding
        // does not depend on that of this source.
        out << "Laufende Nummer;Buchung;Buchungstag;Empf\xE4nger/Absender;Buchungstext;Verwendungszweck;"
               "Verwendungszweckzeile 1;Betrag;Saldo;Textschl\xFCssel;StarMoney\n";
        // Row 505 gets the day 2.03.2026, the amount -5,05 and the balance 505,00. Modulo 28 keeps
        // the day within 1 to 28, and the extra "0" pads cents below 10, which would otherwise
        // read ",5".
        for (int i = 1; i <= kZeilen; ++i)
            out << i << ";" << (1 + i % 28) << ".03.2026;;Empf\xE4nger " << i << ";Lastschrift;Rechnung " << i
                << "<BR>;Kunde " << i << ";-" << (i % 500) << "," << (i % 100 < 10 ? "0" : "") << (i % 100) << ";"
                << i << ",00;5\n";
        return p;
    }();
    return path;
}

// Both benchmarks call this with the timer paused, so a pass starts on an empty table and the
// import meets no lines left by an earlier pass.
void leeren()
{
    CBankkonto b;
    if (!b.Execute(std::string("DELETE FROM ") + b.GetFullTableName()))
        throw std::runtime_error("bankkonto");
}

void bare(MYSQL* conn, const std::string& table)
{
    MYSQL_STMT* stmt = mysql_stmt_init(conn);
    const std::string sql = "INSERT INTO " + table +
                            " (Datum,Nummer,Fibukonto,Name,Verwendung,Betrag,Saldo,Textschluessel) VALUES "
                            "(?,?,?,?,?,?,?,?)";
    if (mysql_stmt_prepare(stmt, sql.c_str(), sql.size()) != 0)
        throw std::runtime_error(mysql_stmt_error(stmt));
    mysql_query(conn, "START TRANSACTION");
    MYSQL_BIND bind[8];
    char datum[16], name[64], verwendung[64];
    double nummer = 0, betrag = 0, saldo = 0;
    int schluessel = 5;
    unsigned long datumLen = 0, nameLen = 0, verwendungLen = 0, kontoLen = std::strlen(kKonto);
    // Zeroing comes first so that members not set below, such as is_null, hold null or zero, which
    // the client library takes as its defaults.
    std::memset(bind, 0, sizeof bind);
    auto text = [&](int i, char* buffer, unsigned long* length) {
        bind[i].buffer_type = MYSQL_TYPE_STRING;
        bind[i].buffer = buffer;
        bind[i].length = length;
    };
    text(0, datum, &datumLen);
    bind[1].buffer_type = MYSQL_TYPE_DOUBLE;
    bind[1].buffer = &nummer;
    // MYSQL_BIND wants a non-const pointer, but an input parameter is only read, so the constant
    // stays untouched.
    text(2, const_cast<char*>(kKonto), &kontoLen);
    text(3, name, &nameLen);
    text(4, verwendung, &verwendungLen);
    bind[5].buffer_type = MYSQL_TYPE_DOUBLE;
    bind[5].buffer = &betrag;
    bind[6].buffer_type = MYSQL_TYPE_DOUBLE;
    bind[6].buffer = &saldo;
    bind[7].buffer_type = MYSQL_TYPE_LONG;
    bind[7].buffer = &schluessel;
    // One bind serves all rows: the library keeps the buffer addresses, and each execute reads the
    // values and lengths they hold at that moment.
    mysql_stmt_bind_param(stmt, bind);
    for (int i = 1; i <= kZeilen; ++i)
    {
        datumLen = unsigned(std::snprintf(datum, sizeof datum, "2026-03-%02d", 1 + i % 28));
        nummer = i;
        nameLen = unsigned(std::snprintf(name, sizeof name, "Empfänger %d", i));
        verwendungLen = unsigned(std::snprintf(verwendung, sizeof verwendung, "Rechnung %d Kunde %d", i, i));
        // Matches the amount in the export row: i = 123 gives -(123 + 0.23) = -123.23. Dividing by
        // 100 as an integer would lose the cents.
        betrag = -(i % 500 + (i % 100) / 100.0);
        saldo = i;
        if (mysql_stmt_execute(stmt) != 0)
            throw std::runtime_error(mysql_stmt_error(stmt));
    }
    mysql_query(conn, "COMMIT");
    mysql_stmt_close(stmt);
}
} // namespace

static void BM_BareInsert(benchmark::State& state)
{
    kvbench::BenchDatabase& d = kvbench::FibuBenchDatabase();
    CBankkonto b;
    b.Exists(1);
    const std::string table = b.GetFullTableName();
    for (auto _ : state)
    {
        state.PauseTiming();
        leeren();
        state.ResumeTiming();
        bare(d.connection(), table);
    }
}
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond);

static void BM_ImportStarMoney(benchmark::State& state)
{
    kvbench::FibuBenchDatabase();
    CBankkonto b;
    b.Exists(1);
    for (auto _ : state)
    {
        state.PauseTiming();
        leeren();
        CTable table;
        bool starMoney = false;
        // Reading the file stays outside the timed part; a file not recognised as a StarMoney
        // export ends the run.
        if (!LeseBankdatei(exportDatei(), table, starMoney) || !starMoney)
            throw std::runtime_error("export");
        for (int i = 0; i < table.GetRowCount(); ++i)
            table.SetMarked(UINT(i), true);
        state.ResumeTiming();
        const std::string message = ImportStarMoney(table, kKonto);
        // A result of 0 from rfind at position 0 means the message starts with this text, whatever
        // follows it. A pass that reports another count is marked as an error instead of being
        // timed as a success.
        if (message.rfind("Es wurden 10.000 neue Zeilen importiert", 0) != 0)
            state.SkipWithError(message.c_str());
    }
}
BENCHMARK(BM_ImportStarMoney)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return kvbench::runWithRatios(argc, argv,
                                  {{"BM_ImportStarMoney", "BM_BareInsert", 1.5,
                                    "importing 10,000 export lines against prepared inserts of the bare client"}});
}
