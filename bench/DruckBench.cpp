// What a user waits for when printing, each from the records in the database to the file on
// disk, in milliseconds per document and set against working out the same figures without
// printing (the ratio is reported, not a goal):
// - the financing proposal over 40 years with every page of a full print layout (the file's
//   size is reported too);
// - the user-defined unit list of 2,000 units and 30 columns.
#include "BenchDatabase.h"
#include "RatioReport.h"
#include "core/Global.h"
#include "immoass/property/DenkmalschutzTabelle.h"
#include "immoass/property/ImmoLayout.h"
#include "immoass/property/ImmoassPDF.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/tests/ImmobilieJahreBeispiel.h"
#include "platform/winbase/TempDir.h"
#include "platform/winbase/DesktopOpen.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/records/IMList.h"
#include "propadmin/records/IMMiete.h"
#include "propadmin/records/IMSpaltenkatalog.h"
#include "propadmin/records/IMTabellen.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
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

void fill(MYSQL* conn, const std::string& head, int count, const std::function<std::string(int)>& row)
{
    kvbench::InsertRows(conn, head, count, row, 500);
}

std::string n(long v)
{
    return std::to_string(v);
}

kvbench::BenchDatabase& database()
{
    static kvbench::BenchDatabase db;
    return db;
}

// The files go into a folder of this run, removed at its end.
std::string g_root;

void setTempDir()
{
    if (!g_root.empty())
        return;
    char tmpl[] = "/tmp/kvdruckbench.XXXXXX";
    g_root = mkdtemp(tmpl);
    setenv("XDG_RUNTIME_DIR", g_root.c_str(), 1);
    ResetPrivateTempDir();
}

// The proposal's property with its rows over 40 table years, and the user's layout with every
// page printed, the overall table and one table of ten columns.
constexpr int kJahre = 40;
constexpr unsigned kBenutzer = 1;

struct Vorschlag
{
    unsigned immobilie = 0;
    unsigned layout = 0;
    std::uintmax_t dateigroesse = 0;
};

Vorschlag& vorschlag()
{
    static Vorschlag v;
    if (v.immobilie)
        return v;
    database();
    CImmoLayout layout;
    CImmoPages seiten;
    CImmoassTab tabelle;
    CImmoassTabSpalte spalte;
    CGlobal global;
    CImmoBild bild;
    for (CTabelle* t : std::vector<CTabelle*>{&layout, &seiten, &tabelle, &spalte, &global, &bild})
        t->Exists(1);
    if (!jahrebeispiel::tabellenAnlegen())
        throw std::runtime_error("the property's tables could not be created");
    v.immobilie = jahrebeispiel::speichern(kJahre);
    v.layout = layout.GetLayout(kBenutzer);
    if (!v.immobilie || !v.layout)
        throw std::runtime_error("the property or its layout could not be saved");
    seiten.SelectAll(v.layout);
    layout.Gesamttabelle = 1;
    layout.TextGesamttabelle = "Alle Beträge in Euro, auf volle Euro gerundet.";
    layout.QuickUpdate();
    tabelle.Blank();
    tabelle.IDLayout = v.layout;
    tabelle.Tabellenname = "Ertragsvorschau";
    tabelle.ToPrint = 1;
    tabelle.SubText = 1;
    tabelle.QuickInsert();
    int pos = 0;
    for (const char* titel : {"Mieteinnahmen", "Zinsen", "Tilgung", "Restschuld", "Objektwert", "Steuerersparnis",
                              "Aufwand p.m.", "Aufwand p.m. ohne Vertraute Kosten", "Depotwert", "Objektwert - Restschuld"})
    {
        spalte.Blank();
        spalte.IDImmoassTab = tabelle.ID;
        spalte.Spaltentitel = titel;
        spalte.Reihenfolge = pos++;
        spalte.QuickInsert();
    }
    return v;
}

struct Daten
{
    CIMList liste;
    std::vector<int> einheiten;
};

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
    for (CTabelle* t : std::vector<CTabelle*>{&projekt, &objekt, &eigentuemer, &einheit, &garage, &miete, &d.liste,
                                               &spalte})
        t->Exists(1);
    MYSQL* c = database().connection();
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
        if (s.Name.empty())
            throw std::runtime_error(std::string("not in the catalogue: ") + name);
        int pos = -1;
        d.liste.AddColumn(s, pos);
    }
    for (int i = 0; i < kEinheiten; ++i)
        d.einheiten.push_back(i + 1);
    d.liste.Stichtag = CDatum(20240615L);
    SetDesktopOpenHandler([](const std::string&) { return true; });
    return d;
}

// The list's units chosen and its table filled from the database, as before printing.
void fuellen(CIMList& liste, const std::vector<int>& einheiten)
{
    liste.ClearEinheiten();
    for (int id : einheiten)
        liste.AddEinheit(id);
    liste.FillTable();
}

size_t zellen(CTable& t)
{
    size_t n = 0;
    for (int r = 0; r < t.GetRowCount(); ++r)
        n += t.GetRow(UINT(r))->GetCellCount();
    return n;
}
} // namespace

// The proposal as the print dialog makes it: the property and its rows read, every page of the
// layout printed with the tax statement over all 40 years and the charts on, the file written.
static void BM_Vorschlag(benchmark::State& state)
{
    setTempDir();
    Vorschlag& v = vorschlag();
    for (auto _ : state)
    {
        CImmobilie i;
        jahrebeispiel::laden(i, v.immobilie);
        for (CImmoGrafik& g : i.Grafiken)
            g.Drucken = 1;
        CImmoassPDF doc;
        doc.open = false;
        doc.SteuerJahrVon = i.TabellenVon;
        doc.SteuerJahrBis = i.TabellenBis;
        GesamtTabFarbenEintragen(doc);
        // One tax page a year and the others.
        if (!doc.Output("Vorschlag", &i, v.layout, "", false) || doc.GetSeitenanzahl() <= kJahre)
        {
            state.SkipWithError("the proposal was not written");
            return;
        }
        v.dateigroesse = std::filesystem::file_size(doc.Ausgabedatei);
        state.counters["Seiten"] = doc.GetSeitenanzahl();
    }
}
BENCHMARK(BM_Vorschlag)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The same property read and every figure of its 40 years worked out, nothing printed.
static void BM_VorschlagOhneDruck(benchmark::State& state)
{
    Vorschlag& v = vorschlag();
    jahrebeispiel::Pruefsumme p;
    for (auto _ : state)
    {
        CImmobilie i;
        jahrebeispiel::laden(i, v.immobilie);
        jahrebeispiel::fonds(i);
        jahrebeispiel::jahre(i, p);
        jahrebeispiel::summen(i, p);
    }
    benchmark::DoNotOptimize(p.summe);
}
BENCHMARK(BM_VorschlagOhneDruck)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The list's table filled from the database through the column catalogue, nothing printed.
static void BM_Liste(benchmark::State& state)
{
    Daten& d = daten();
    for (auto _ : state)
    {
        fuellen(d.liste, d.einheiten);
        benchmark::DoNotOptimize(zellen(*d.liste.GetTable()));
    }
}
BENCHMARK(BM_Liste)->Unit(benchmark::kMillisecond)->Repetitions(5);

static void BM_ListeMitPdf(benchmark::State& state)
{
    setTempDir();
    Daten& d = daten();
    for (auto _ : state)
    {
        fuellen(d.liste, d.einheiten);
        if (!d.liste.MakeListPdf(false))
        {
            state.SkipWithError("the list was not written");
            return;
        }
        benchmark::DoNotOptimize(zellen(*d.liste.GetTable()));
    }
}
BENCHMARK(BM_ListeMitPdf)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv)
{
    const int rc = kvbench::runWithRatios(
        argc, argv,
        {{"BM_Vorschlag/repeats:5", "BM_VorschlagOhneDruck/repeats:5", 0,
          "40-year proposal, full layout, printed against its figures alone"},
         {"BM_ListeMitPdf/repeats:5", "BM_Liste/repeats:5", 0, "2,000-unit list printed against its table alone"}});
    if (vorschlag().dateigroesse)
        std::printf("%-60s %8ju bytes\n", "40-year proposal, full layout: file size",
                    vorschlag().dateigroesse);
    if (!g_root.empty())
        std::filesystem::remove_all(g_root);
    return rc;
}
