// The unit list of property administration reloading over 10,000 units, 30,000 rent rows and
// 5,000 reservations: the state statements and the list query through the record layer into
// the list, against the same statements run bare through the C API.
// Goal: at most 1.2 times the bare client.
#include "BenchDatabase.h"
#include "ListScreen.h"
#include "RatioReport.h"
#include "family/kvdata/records/ListeQuery.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/records/IMListAbfrage.h"
#include "propadmin/records/IMMiete.h"
#include "propadmin/records/IMTabellen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int kEinheiten = 10000;
constexpr int kMieten = 30000;
constexpr int kReservierungen = 5000;
// With 10,000 units over 250 properties, each property has 40 units.
constexpr int kObjekte = 250;
constexpr int kAdressen = 2000;
constexpr long kStichtag = 20240615;
using kvbench::kScreenRows;
// The rows the list reads first.
constexpr int kPageRows = 50;

void fill(MYSQL* conn, const std::string& head, int count, const std::function<std::string(int)>& row)
{
    kvbench::InsertRows(conn, head, count, row, 2000);
}

std::string n(long v)
{
    return std::to_string(v);
}

// Creates and fills the tables on the first call and returns the same database afterwards. Both
// benchmarks call it before their loops, so whichever runs first does the filling outside its
// timed part.
kvbench::BenchDatabase& database()
{
    static kvbench::BenchDatabase d;
    static bool filled = false;
    if (filled)
        return d;
    filled = true;
    CAdresse adresse;
    CPerson person;
    CIMProjekt projekt;
    CIMObjekt objekt;
    CIMEigentuemer eigentuemer;
    CIMEinheit einheit;
    CIMGarage garage;
    CIMMiete miete;
    CIMReservierung reservierung;
    CIMVertriebskond vertrieb;
    for (CTabelle* t : std::vector<CTabelle*>{&adresse, &person, &projekt, &objekt, &eigentuemer, &einheit, &garage,
                                               &miete, &reservierung, &vertrieb})
        t->Exists(1);
    MYSQL* c = d.connection();
    auto table = [](CTabelle& t) { return std::string("INSERT INTO ") + t.GetFullTableName(); };
    fill(c, table(adresse) + " (ID,Suchbegriff) VALUES ", kAdressen,
         [](int i) { return n(i + 1) + ",'Adresse " + n(i) + "'"; });
    fill(c, table(projekt) + " (ID,Projekt) VALUES ", 20, [](int i) { return n(i + 1) + ",'Projekt " + n(i) + "'"; });
    fill(c, table(eigentuemer) + " (IDAEigentum,Initialien) VALUES ", 10,
         [](int i) { return n(i + 1) + ",'E" + n(i) + "'"; });
    // The references stay within rows that exist: projects 1 to 20, owners 1 to 10 and, as banks,
    // the addresses 100 to 149. Property 250 (i = 249) gets project 10, owner 10 and bank 149.
    fill(c, table(objekt) + " (ID,Objekt,Ort,IDIMProjekt,IDAEigentum,IDABank) VALUES ", kObjekte, [](int i) {
        return n(i + 1) + ",'Objekt " + n(i) + "','Köln'," + n(i % 20 + 1) + "," + n(i % 10 + 1) + "," +
               n(100 + i % 50);
    });
    fill(c, table(einheit) + " (ID,IDIMObjekt,Einheit,PADatum,PVDatum,EKN1,EKN2,VKN1,VKN2,VkObjekt,IDErwerber1) VALUES ",
         kEinheiten, [](int i) {
             // Every third unit is sold, starting with ID 1. A sold unit gets a sale date on 1
             // March of 2020 to 2023 and a buyer from the addresses 200 to 1,699. An unsold one
             // has 0 in both fields.
             const bool verkauft = i % 3 == 0;
             return n(i + 1) + "," + n(i % kObjekte + 1) + ",'" + n(i / kObjekte + 1) + "'," +
                    n(20100101 + (i % 12) * 10000) + "," + n(verkauft ? 20200301 + (i % 4) * 10000 : 0) + "," +
                    n(i % 90) + "," + n(i % 7) + "," + n(i % 80) + "," + n(i % 5) + "," + n(80000 + i) + "," +
                    n(verkauft ? 200 + i % 1500 : 0);
         });
    // The garages go to units 1, 4, 7 and so on up to 8,998. The product stays below 10,000, so
    // the modulo never wraps and no unit gets two. These are all units marked as sold above.
    fill(c, table(garage) + " (IDIMEinheit,VkGarage) VALUES ", 3000,
         [](int i) { return n(i * 3 % kEinheiten + 1) + "," + n(8000 + i % 5000); });
    // Three rents a unit over the years, each fifth a target rent.
    fill(c, table(miete) + " (IDIMEinheit,IDIMGarage,IDMieter,Ab,Status) VALUES ", kMieten, [](int i) {
        // The integer division gives rows 0 to 2 to unit 1, rows 3 to 5 to unit 2, and so on.
        // Their start dates are 1 January of 2019, 2021 and 2023, so all three rents have begun by
        // the key date.
        return n(i / 3 + 1) + ",0," + n(300 + i % 1500) + "," + n(20190101 + (i % 3) * 20000) + "," +
               n(i % 5 == 0 ? 3 : 0);
    });
    // The reservations go to the odd unit IDs. They begin by 1 June 2024 at the latest and end on
    // 1 August at the earliest, so every one of them covers the key date of 15 June.
    fill(c, table(reservierung) + " (IDIMEinheit,Datum,Bis) VALUES ", kReservierungen,
         [](int i) { return n(i * 2 + 1) + "," + n(20240101 + (i % 6) * 100) + "," + n(20240801 + (i % 4) * 100); });
    fill(c, table(vertrieb) + " (IDIMEinheit,IDIMVertrieb) VALUES ", 2000,
         [](int i) { return n(i * 5 + 1) + "," + n(i % 12 + 1); });
    return d;
}

// What a reload shows first: the cells of one screen.
double screen(CListe& list)
{
    // Adding the row count makes the result depend on the whole list as well as on the visible
    // cells.
    return double(kvbench::ScreenCells(list) + list.GetCount());
}

// Throws if the statement fails. A statement that yields no rows gives a null result, which the
// caller must allow for; any other result is the caller's to free.
MYSQL_RES* run(MYSQL* conn, const std::string& sql)
{
    if (mysql_real_query(conn, sql.data(), sql.size()) != 0)
        throw std::runtime_error(mysql_error(conn));
    return mysql_store_result(conn);
}

// The statements, then as the unit list reads: the IDs in order, the first page by them.
double bare(MYSQL* conn, const std::vector<std::string>& statements, const std::string& query)
{
    // Each result is fetched and freed before the next statement, since the connection takes no
    // new one while rows are still pending. Statements without a result have nothing to free.
    for (const std::string& sql : statements)
        if (MYSQL_RES* res = run(conn, sql))
            mysql_free_result(res);
    const CListeQuery list(query);
    const std::string key = "`E`.`ID`";
    std::vector<unsigned> ids;
    MYSQL_RES* res = run(conn, list.Keys(key));
    // The loop runs through all the keys but keeps only the first 50, so the bare side also pays
    // for reading the complete order of the list.
    while (MYSQL_ROW r = mysql_fetch_row(res))
        if (ids.size() < size_t(kPageRows))
            ids.push_back(unsigned(std::strtoul(r[0], nullptr, 10)));
    mysql_free_result(res);
    res = run(conn, list.Rows(key, ids));
    size_t cells = 0;
    const unsigned fields = mysql_num_fields(res);
    int row = 0;
    // Every row of the page is fetched, but only the first kScreenRows have their fields copied
    // into strings. The counter goes up for each row, so it ends as the number of rows read. A
    // NULL field adds nothing.
    while (MYSQL_ROW r = mysql_fetch_row(res))
        if (row++ < kScreenRows)
            for (unsigned f = 0; f < fields; ++f)
                cells += r[f] ? std::string(r[f]).size() : 0;
    mysql_free_result(res);
    return double(cells + row);
}
} // namespace

static void BM_BareReload(benchmark::State& state)
{
    kvbench::BenchDatabase& d = database();
    CIMListAbfrage abfrage;
    abfrage.SetDatabase(&d.db);
    // The statements the list runs for all units: the state tables it makes, none for this selection.
    const IMListStaende staende = CIMListAbfrage::Staende(IMListAuswahl());
    // The state is loaded once before the statements and the list query are asked for, in the same
    // order as in the reload below. All three calls stay outside the loop, so only running the SQL
    // and reading its rows is timed.
    abfrage.StandLaden(kStichtag, staende);
    const std::vector<std::string> statements = abfrage.StandStatements(kStichtag, staende);
    const std::string query = abfrage.ListQuery(IMListAuswahl());
    for (auto _ : state)
        benchmark::DoNotOptimize(bare(d.connection(), statements, query));
}
BENCHMARK(BM_BareReload)->Unit(benchmark::kMillisecond);

static void BM_Reload(benchmark::State& state)
{
    kvbench::BenchDatabase& d = database();
    CIMListAbfrage abfrage;
    abfrage.SetDatabase(&d.db);
    CIMEinheit einheit;
    // One list serves all passes, so what is timed is a reload and not the building of the
    // window's columns.
    CListe list;
    // As the unit list reads: the IDs in order first, then the first page by them.
    list.SetKeysFirst(true);
    list.SetTabelle(einheit);
    for (int i = 0; i < CIMListAbfrage::kSpalten; ++i)
    {
        const IMListSpalte& c = CIMListAbfrage::Spalten()[i];
        list.AddColumn(c.titel, c.breite, c.feld, c.align, c.type);
    }
    for (auto _ : state)
    {
        // Unlike the bare side, the reload loads its state and builds its query text in every
        // pass. That work is part of the overhead the ratio measures.
        abfrage.StandLaden(kStichtag, CIMListAbfrage::Staende(IMListAuswahl()));
        list.LoadQuery(abfrage.ListQuery(IMListAuswahl()));
        benchmark::DoNotOptimize(screen(list));
    }
}
BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // At a limit of 1.2, a bare reload of 50 ms allows 60 ms through the record layer.
    return kvbench::runWithRatios(
        argc, argv,
        {{"BM_Reload", "BM_BareReload", 1.2, "the unit list's reload over 10,000 units against the bare client"}});
}
