// A user-defined unit list of 2,000 units and 30 columns: the list's table filled through the
// column catalogue and printed as PDF, against filling the same table from one bare query.
// Goal: at most 2 times the bare query.
#include "BenchDatabase.h"
#include "RatioReport.h"
#include "platform/win/DesktopOpen.h"
#include "propadmin/IMEinheit.h"
#include "propadmin/IMGarage.h"
#include "propadmin/IMList.h"
#include "propadmin/IMMiete.h"
#include "propadmin/IMSpaltenkatalog.h"
#include "propadmin/IMTabellen.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Unit i belongs to property i % kObjekte + 1, so each of the 50 properties gets 40 units.
constexpr int kEinheiten = 2000;
constexpr int kObjekte = 50;

// The 30 columns: unit and building fields, dates, amounts and the computed position and price.
const char* const kSpalten[] = {
    "Lage",           "Gebäude",           "Art",          "Art der\r\nKaution", "WE-Nr.",
    "Energieausweis", "Balkon",            "Bemerkungen",  "PV UrNummer",        "PA UrNummer",
    "PV Datum",       "PV Zeit",           "PA Datum",     "Grundsteuer",        "WE-Preis\r\nm²",
    "Kaufpreis\r\nObjekt", "Wohnfläche",   "WFL\r\nm²",    "Instandhaltung",     "Wohngeld",
    "SE -\r\nVerwaltung", "GE -\r\nVerwaltung", "NK-\r\nVorausz.", "Kaution",     "EkObjekt",
    "Vk Notariell",   "Ek Nebenk.",        "Gewerbe",      "Objekt",             "Strasse",
};

// The same cells as one statement.
const char* const kAusdruecke[] = {
    "CONCAT_WS(', ', NULLIF(E.Gebauede,''), NULLIF(E.Stockwerk,''))", "E.Gebauede", "E.Zimmer", "E.KautionArt",
    "E.Einheit", "E.Energieausweis", "E.Balkon", "E.Bemerkungen", "E.PVUrNummer", "E.PAUrNummer",
    "DATE_FORMAT(E.PVDatum,'%d.%m.%Y')", "TIME_FORMAT(E.PVZeit,'%H:%i:%s')", "DATE_FORMAT(E.PADatum,'%d.%m.%Y')",
    "E.Grundsteuer", "IF(E.Wohnflaeche=0,0,E.VkObjekt/E.Wohnflaeche)", "E.VkObjekt", "E.Wohnflaeche",
    "IF(E.Wohnflaeche=0,E.WohnflaecheMV,E.Wohnflaeche)", "E.Instandhaltung", "E.Wohngeld", "E.VerwaltungSE",
    "E.VerwaltungGE", "E.NKVorauszahlung", "E.Kaution", "E.EkObjekt", "E.VkNotariell", "E.EkNebenkostenPrz",
    "IF(E.Gewerbe,'Ja','Nein')", "O.Objekt", "O.Strasse",
};
// The two arrays are matched by position: column i takes its cell from expression i. The assertion
// catches a missing or extra entry but not a changed order, so a column must be moved in both
// arrays.
static_assert(std::size(kSpalten) == 30 && std::size(kAusdruecke) == 30);

// Sends count rows as multi-row inserts of at most 500 each: 2,000 units take four statements, 50
// properties take one, and a count of 0 sends nothing. The head ends with VALUES, and row(i)
// returns the values of row i without their parentheses.
void fill(MYSQL* conn, const std::string& head, int count, const std::function<std::string(int)>& row)
{
    constexpr int kBatch = 500;
    for (int first = 0; first < count; first += kBatch)
    {
        std::string sql = head;
        // The first row of each batch, not just row 0, goes without a comma, because every batch
        // starts a new statement.
        for (int i = first; i < first + kBatch && i < count; ++i)
            sql += (i == first ? "(" : ",(") + row(i) + ")";
        if (mysql_real_query(conn, sql.data(), sql.size()) != 0)
            throw std::runtime_error(mysql_error(conn));
    }
}

std::string n(long v)
{
    return std::to_string(v);
}

struct Daten
{
    // Members are constructed in this order and destroyed in reverse, so the database exists
    // before the list and outlives it.
    kvbench::BenchDatabase db;
    CIMList liste;
    std::vector<int> einheiten;
};

// Both benchmarks take their rows from this one static object. The first call creates and fills
// the tables, and later calls return it at once. Each benchmark calls it before its loop, so the
// filling is not timed.
Daten& daten()
{
    static Daten d;
    static bool filled = false;
    if (filled)
        return d;
    filled = true;
    CIMProjekt projekt;
    CIMObjekt objekt;
    CIMEigentuemer eigentuemer;
    CIMEinheit einheit;
    CIMGarage garage;
    CIMMiete miete;
    CIMListCol spalte;
    // Each table has to exist before the inserts below, which go straight through the C API.
    for (CTabelle* t : std::vector<CTabelle*>{&projekt, &objekt, &eigentuemer, &einheit, &garage, &miete, &d.liste,
                                               &spalte})
        t->Exists(1);
    MYSQL* c = d.db.connection();
    auto table = [](CTabelle& t) { return std::string("INSERT INTO ") + t.GetFullTableName(); };
    fill(c, table(objekt) + " (ID,Objekt,Strasse,Plz,Ort) VALUES ", kObjekte, [](int i) {
        return n(i + 1) + ",'Objekt " + n(i) + "','Lindenallee " + n(i) + "','50667','Köln'";
    });
    fill(c,
         table(einheit) +
             " (ID,IDIMObjekt,Einheit,Gebauede,Stockwerk,Zimmer,KautionArt,Energieausweis,Balkon,Bemerkungen,"
             "PVUrNummer,PAUrNummer,PVDatum,PVZeit,PADatum,Grundsteuer,VkObjekt,Wohnflaeche,WohnflaecheMV,"
             "Instandhaltung,Wohngeld,VerwaltungSE,VerwaltungGE,NKVorauszahlung,Kaution,EkObjekt,VkNotariell,"
             "EkNebenkostenPrz,Gewerbe) VALUES ",
         kEinheiten, [](int i) {
             // The values follow the column order of the head above. For i = 1999 the row has ID
             // 2000, property 1999 % 50 + 1 = 50 and unit number 1999 / 50 + 1 = 40, so a property
             // never has the same unit number twice. Adding (i % 12) * 100 to a date moves only
             // the month: i = 11 turns 20240101 into 20241201. The living area runs from 40 to 99,
             // so the price per square metre never meets its zero case.
             return n(i + 1) + "," + n(i % kObjekte + 1) + ",'" + n(i / kObjekte + 1) + "','Haus " + n(i % 3) +
                    "','" + n(i % 5) + ". OG','" + n(1 + i % 4) + " Zimmer','Bürgschaft','Bedarf 120 kWh','Süd',"
                    "'Vermietet seit Jahren, Mieter zuverlässig','UR " + n(i) + "/2024','UR " + n(i) +
                    "/2023'," + n(20240101 + (i % 12) * 100) + ",'10:30:00'," + n(20230101 + (i % 12) * 100) +
                    "," + n(300 + i % 200) + "," + n(150000 + i * 10) + "," + n(40 + i % 60) + ",0," + n(20 + i % 7) +
                    "," + n(180 + i % 40) + "," + n(25) + "," + n(30) + "," + n(120 + i % 30) + "," +
                    n(1500 + i % 500) + "," + n(120000 + i * 9) + "," + n(148000 + i * 10) + ",10," + n(i % 9 == 0);
         });
    d.liste.Titel = "Objektliste";
    d.liste.ObjekteZusammenfassen = 0;
    d.liste.QuickInsert();
    CIMSpaltenkatalog katalog;
    for (const char* name : kSpalten)
    {
        CIMSpalte s = katalog.GetSpalte(name);
        // An unknown title comes back with an empty name. Stopping here keeps a renamed column
        // from silently making the list narrower than the query it is compared with.
        if (s.Name.empty())
            throw std::runtime_error(std::string("not in the catalogue: ") + name);
        int pos = -1;
        d.liste.AddColumn(s, pos);
    }
    // These are the IDs 1 to 2,000 that the insert above gave the units.
    for (int i = 0; i < kEinheiten; ++i)
        d.einheiten.push_back(i + 1);
    // A fixed key date keeps the figures independent of the day the benchmark runs.
    d.liste.Stichtag = CDatum(20240615L);
    // This handler reports success without opening anything, so no viewer starts during the
    // measurement.
    SetDesktopOpenHandler([](const std::string&) { return true; });
    return d;
}

// Walks the finished table and counts its cells. Both benchmarks hand the count to DoNotOptimize,
// so the filled table is really used and both sides pay for the same walk.
size_t zellen(CTable& t)
{
    size_t n = 0;
    for (int r = 0; r < t.GetRowCount(); ++r)
        n += t.GetRow(UINT(r))->GetCellCount();
    return n;
}
} // namespace

static void BM_BareTable(benchmark::State& state)
{
    Daten& d = daten();
    // The ID is selected first, so the expression for column i arrives as field i + 1. The text is
    // put together once, outside the timed loop.
    std::string sql = "SELECT E.ID";
    for (const char* a : kAusdruecke)
        sql += std::string(",") + a;
    CIMEinheit einheit;
    CIMObjekt objekt;
    // The left join keeps a unit in the result even if its property has no row. BETWEEN includes
    // both ends, so all 2,000 units are read.
    sql += " FROM " + std::string(einheit.GetFullTableName()) + " E LEFT JOIN " + objekt.GetFullTableName() +
           " O ON O.ID=E.IDIMObjekt WHERE E.ID BETWEEN 1 AND " + n(kEinheiten) + " ORDER BY E.ID";
    CIMSpaltenkatalog katalog;
    for (auto _ : state)
    {
        // Table and columns are built anew in each pass, so the bare side also pays for the
        // catalogue lookups.
        CTable t;
        for (const char* name : kSpalten)
        {
            const CIMSpalte s = katalog.GetSpalte(name);
            t.AddColumnEx(0, 0, s.Format, s.Name, s.Name, s.Width, s.Align, s.Summenbildung);
        }
        MYSQL* c = d.db.connection();
        if (mysql_real_query(c, sql.data(), sql.size()) != 0)
            throw std::runtime_error(mysql_error(c));
        // The whole result is fetched to the client here, so the loop below reads from memory.
        MYSQL_RES* res = mysql_store_result(c);
        while (MYSQL_ROW row = mysql_fetch_row(res))
        {
            CTableRow* zeile = t.AddRow(std::atoi(row[0]), false);
            // The C API gives SQL NULL as a null pointer. It becomes an empty cell, so every row
            // keeps its 30 cells and the columns stay in line.
            for (size_t i = 0; i < std::size(kSpalten); ++i)
                zeile->AddCell(row[i + 1] ? row[i + 1] : "");
        }
        // The row pointers lead into this result, so it can be freed only after the last cell has
        // been added.
        mysql_free_result(res);
        t.AddSumRow();
        benchmark::DoNotOptimize(zellen(t));
    }
}
BENCHMARK(BM_BareTable)->Unit(benchmark::kMillisecond);

static void BM_FillTableUndPdf(benchmark::State& state)
{
    Daten& d = daten();
    for (auto _ : state)
    {
        // The list lives on between passes, so it is emptied before the same 2,000 units are added
        // again.
        d.liste.ClearEinheiten();
        for (int id : d.einheiten)
            d.liste.AddEinheit(id);
        d.liste.FillTable();
        // Printing is inside the timed loop, while the bare side makes no PDF. The limit of 2.0
        // therefore has to cover both the record layer and the printing.
        if (!d.liste.MakeListPdf(false))
            throw std::runtime_error("no PDF");
        benchmark::DoNotOptimize(zellen(*d.liste.GetTable()));
    }
}
BENCHMARK(BM_FillTableUndPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return kvbench::runWithRatios(argc, argv,
                                  {{"BM_FillTableUndPdf", "BM_BareTable", 2.0,
                                    "a 2,000-unit list of 30 columns filled and printed against one bare query"}});
}
