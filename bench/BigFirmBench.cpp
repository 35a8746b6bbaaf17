// What a user of a firm with ten years of data waits for, on the big firm's data set
// (scripts/big-firm.sql: 100,000 addresses, 1,000,000 postings over 400 accounts, 10,000 units
// with 30,000 rents, 100,000 catalogue entries, 20,000 prospects with 40,000 appointments), each
// from the user's action to the result the screen shows: the same functions the dialogs call,
// without their windows. After the usual report a table gives each path's milliseconds against
// its goal.
//
// The data set is loaded once into the database kvbench_bigfirm (BigFirmDatabase.h).
#include "BigFirmDatabase.h"
#include "ListScreen.h"
#include "RatioReport.h"
#include "addresses/WordExport.h"
#include "fibu/Kontoauszug.h"
#include "fibu/KontoauszugDaten.h"
#include "fibu/KontoauszugSummen.h"
#include "fibu/SummenSaldenListe.h"
#include "lists/ListeAdresse.h"
#include "family/kvdata/records/Auswahl.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Konto.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMListAbfrage.h"
#include "propadmin/records/IMMiete.h"
#include "telemarketing/tests/PoolGrouped.h"
#include "things/catalogue/Thing.h"
#include "things/catalogue/ThingSearch.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr long kStichtag = 20250601;

kvbench::BenchDatabase& bigFirm()
{
    return kvbench::BigFirm();
}

// What a list shows first: the cells of one screen.
double screen(CListe& list)
{
    return double(kvbench::ScreenCells(list) + list.GetCount());
}

// A list with one column per name, as the screens show them.
void columns(CListe& list, CTabelle& table, const std::vector<const char*>& names)
{
    list.SetTabelle(table);
    for (const char* name : names)
        list.AddColumn(name, 100, name, 0, 0);
}

void unitList(CListe& list, CIMListAbfrage& abfrage, CIMEinheit& einheit)
{
    abfrage.SetDatabase(&bigFirm().db);
    // As the unit list reads: the IDs in order first, then the first page by them.
    list.SetKeysFirst(true);
    list.SetTabelle(einheit);
    for (int i = 0; i < CIMListAbfrage::kSpalten; ++i)
    {
        const IMListSpalte& c = CIMListAbfrage::Spalten()[i];
        list.AddColumn(c.titel, c.breite, c.feld, c.align, c.type);
    }
}
} // namespace

// Opening the unit list: the state of every unit at the key date, then the first screen.
static void BM_UnitListOpens(benchmark::State& state)
{
    CIMListAbfrage abfrage;
    CIMEinheit einheit;
    CListe list;
    unitList(list, abfrage, einheit);
    for (auto _ : state)
    {
        abfrage.StandLaden(kStichtag, CIMListAbfrage::Staende(IMListAuswahl()));
        list.LoadQuery(abfrage.ListQuery(IMListAuswahl()));
        benchmark::DoNotOptimize(screen(list));
    }
}
BENCHMARK(BM_UnitListOpens)->Unit(benchmark::kMillisecond);

// The reload right after an import has brought a new rent for every unit: the rows arrive in
// one bulk statement, as an import writes them, and the reload runs on the statistics they leave.
static void BM_UnitListReloadAfterRentImport(benchmark::State& state)
{
    CIMListAbfrage abfrage;
    CIMEinheit einheit;
    CListe list;
    unitList(list, abfrage, einheit);
    CIMMiete miete;
    const std::string rents = miete.GetFullTableName();
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!miete.Execute("DELETE FROM " + rents + " WHERE Ab='2025-01-01'") ||
            !miete.Execute("INSERT INTO " + rents + " (IDIMEinheit, IDIMGarage, IDMieter, Ab, Miete, Status, Text) "
                           "SELECT seq, 0, 70000 + seq, '2025-01-01', 600 + seq % 400, 0, 'Import' FROM "
                           "seq_1_to_10000"))
            state.SkipWithError("the rent import failed");
        state.ResumeTiming();
        abfrage.StandLaden(kStichtag);
        list.LoadQuery(abfrage.ListQuery(IMListAuswahl()));
        benchmark::DoNotOptimize(screen(list));
    }
    miete.Execute("DELETE FROM " + rents + " WHERE Ab='2025-01-01'");
}
BENCHMARK(BM_UnitListReloadAfterRentImport)->Unit(benchmark::kMillisecond);

// Opening the bank account's statement (a tenth of all postings): its first screen and its sums.
static void BM_AccountStatementOpens(benchmark::State& state)
{
    bigFirm();
    CBuchung buchung;
    CKonto konto;
    CListe list;
    CKontoauszugSummen summen;
    list.SetTabelle(buchung);
    CKontoauszug::AddColumns(list, &summen);
    KontoauszugAuswahl a;
    a.konto = "1200";
    for (auto _ : state)
    {
        list.LoadQuery(KontoauszugListQuery(a, buchung.GetFullTableName(), konto.GetFullTableName()));
        summen.Load(buchung, a);
        benchmark::DoNotOptimize(screen(list) + summen.Soll().value);
    }
}
BENCHMARK(BM_AccountStatementOpens)->Unit(benchmark::kMillisecond);

// The trial balance of all ten years up to its page.
static void BM_TrialBalanceTenYears(benchmark::State& state)
{
    bigFirm();
    for (auto _ : state)
    {
        SummenSaldenErgebnis e;
        if (!LoadSummenSalden(20160101, 20251231, e))
            state.SkipWithError("the trial balance failed");
        std::vector<CString> page;
        SummenSaldenHtml("01.01.2016", "31.12.2025", e, page);
        benchmark::DoNotOptimize(page.size());
    }
}
BENCHMARK(BM_TrialBalanceTenYears)->Unit(benchmark::kMillisecond);

// A catalogue search for two words up to the first screen of its results.
static void BM_CatalogueWordSearch(benchmark::State& state)
{
    bigFirm();
    CThing thing;
    CListe list;
    columns(list, thing, {"No", "Name", "Menge", "ME"});
    for (auto _ : state)
    {
        CThingsWordSearch search;
        if (!search.Run(things::SearchWordsOf("wort471 wort1")))
            state.SkipWithError("the search failed");
        list.LoadQuery(things::SearchListQuery("T.No", ""));
        benchmark::DoNotOptimize(screen(list));
    }
}
BENCHMARK(BM_CatalogueWordSearch)->Unit(benchmark::kMillisecond);

// The first screen of the big lists: every address, an address search, the whole catalogue.
static void BM_FirstScreenAddresses(benchmark::State& state, const char* suchbegriff)
{
    bigFirm();
    CListeAdresse adressen;
    adressen.SetSuchbegriff(suchbegriff);
    CAdresse adresse;
    CListe list;
    columns(list, adresse, {"Suchbegriff", "Adresse", "Telefonnummer", "Telefaxnummer", "Mobilnummer"});
    const std::string query = adressen.Abfrage();
    for (auto _ : state)
    {
        list.LoadQuery(query);
        benchmark::DoNotOptimize(screen(list));
    }
}
BENCHMARK_CAPTURE(BM_FirstScreenAddresses, all, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstScreenAddresses, search, "FIRMA4711")->Unit(benchmark::kMillisecond);

static void BM_FirstScreenCatalogue(benchmark::State& state)
{
    bigFirm();
    CThing thing;
    CListe list;
    columns(list, thing, {"No", "Name", "Menge", "ME"});
    const std::string query = things::ListQuery(true, 0, "T.No", "");
    for (auto _ : state)
    {
        list.LoadQuery(query);
        benchmark::DoNotOptimize(screen(list));
    }
}
BENCHMARK(BM_FirstScreenCatalogue)->Unit(benchmark::kMillisecond);

// The prospect pool as the administration opens it, every box checked: the prospects by name,
// or the appointments newest first; against the grouped statement that gives the same rows.
static void BM_PoolFirstScreen(benchmark::State& state, int modus, bool grouped)
{
    bigFirm();
    CPotentiellerKunde pk;
    CListe list;
    columns(list, pk, {"Adressquelle", "TitelVornameName", "Firma", "TLName", "VMName", "Innenstorno"});
    PoolAuswahl a;
    a.modus = modus;
    a.sperrtage = 90;
    a.heute = CDatum(kStichtag);
    a.order = "P.Name, P.Vorname";
    const std::string query = grouped ? GroupedPoolQuery(a) : PoolQuery(a);
    for (auto _ : state)
    {
        list.LoadQuery(query);
        benchmark::DoNotOptimize(screen(list));
    }
}
BENCHMARK_CAPTURE(BM_PoolFirstScreen, prospects, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PoolFirstScreen, prospects_grouped, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PoolFirstScreen, appointments, 1, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PoolFirstScreen, appointments_grouped, 1, true)->Unit(benchmark::kMillisecond);

// The mail-merge control file of every address: the user has selected all 100,000 and writes
// the file for the letters.
static void BM_MailMergeEveryAddress(benchmark::State& state)
{
    bigFirm();
    CAuswahl auswahl;
    CAdresse adresse;
    CEigenschaft eigenschaft;
    eigenschaft.Init("adreigenschaft");
    CVorgang vorgang;
    // The tables a firm has that the data set leaves empty.
    for (CTabelle* t : std::initializer_list<CTabelle*>{&auswahl, &eigenschaft, &eigenschaft.GetText(), &vorgang})
        t->Exists(1);
    const std::string owner = std::to_string(CKvApp::GetCurrentUserID());
    const std::string mine = auswahl.GetFullTableName() + std::string(" WHERE IDOwner=") + owner;
    if (!auswahl.Execute("DELETE FROM " + mine) ||
        !auswahl.Execute(std::string("INSERT INTO ") + auswahl.GetFullTableName() + " (IDOwner, IDObject) SELECT " +
                         owner + ", ID FROM " + adresse.GetFullTableName()))
        state.SkipWithError("the selection could not be made");
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kvbench-serienbrief-" + std::to_string(getpid()) + ".txt");
    for (auto _ : state)
    {
        CWordExport x;
        x.m_strPfad = file.string();
        if (x.Export(0, false) != 1)
            state.SkipWithError("the export failed");
    }
    std::error_code ignored;
    state.counters["bytes"] = double(std::filesystem::file_size(file, ignored));
    std::filesystem::remove(file, ignored);
    auswahl.Execute("DELETE FROM " + mine);
}
BENCHMARK(BM_MailMergeEveryAddress)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    struct Goal
    {
        const char* name;
        const char* path;
        double ms; // 0: timed, no goal
    };
    const std::vector<Goal> goals = {
        {"BM_UnitListOpens", "unit list opens (10,000 units)", 1000},
        {"BM_UnitListReloadAfterRentImport", "unit list reload after a rent import", 0},
        {"BM_AccountStatementOpens", "account statement opens (100,000 postings)", 300},
        {"BM_TrialBalanceTenYears", "trial balance over 1,000,000 postings", 3000},
        {"BM_CatalogueWordSearch", "catalogue word search (100,000 entries)", 300},
        {"BM_FirstScreenAddresses/all", "first screen: addresses (100,000)", 300},
        {"BM_FirstScreenAddresses/search", "first screen: address search", 300},
        {"BM_FirstScreenCatalogue", "first screen: catalogue (100,000)", 300},
        {"BM_PoolFirstScreen/prospects", "first screen: prospect pool (20,000)", 300},
        {"BM_PoolFirstScreen/appointments", "first screen: pool's appointments (40,000)", 300},
        {"BM_MailMergeEveryAddress", "mail-merge file of 100,000 addresses", 30000},
    };
    // The load is no part of any path.
    bigFirm();
    const std::vector<kvbench::Ratio> ratios = {
        {"BM_PoolFirstScreen/prospects", "BM_PoolFirstScreen/prospects_grouped", 0,
         "prospect pool: keyed pages / grouped statement"},
        {"BM_PoolFirstScreen/appointments", "BM_PoolFirstScreen/appointments_grouped", 0,
         "pool's appointments: keyed pages / grouped statement"},
    };
    return kvbench::runInterleaved(argc, argv, ratios, 5, [&](const kvbench::RatioReporter& reporter) {
        std::printf("\n%-46s %10s %10s  %s\n", "path", "ms", "goal ms", "met");
        for (const Goal& g : goals)
        {
            const double ms = reporter.time(g.name);
            if (ms == 0)
                continue;
            if (g.ms == 0)
                std::printf("%-46s %10.1f %10s  %s\n", g.path, ms, "-", "timed");
            else
                std::printf("%-46s %10.1f %10.0f  %s\n", g.path, ms, g.ms, ms < g.ms ? "met" : "NOT met");
        }
        std::printf("cores: %u\n", std::thread::hardware_concurrency());
        std::fflush(stdout);
        std::system("uptime");
    });
}
