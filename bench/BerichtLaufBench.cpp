// The HTML run of the print dialog over a 40-year property with every HTML page, through the
// title table that counts and calls the pages, against the same page functions called directly.
// Goal: the run through the table costs at most 1.1x the direct calls.
#include "RatioReport.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ReportGrafikSeiten.h"
#include "immoass/property/ReportPages.h"
#include "immoass/property/ReportProperty.h"
#include "immoass/property/tests/BeispielImmobilie.h"
#include "immoass/view/BerichtLauf.h"
#include "family/kvimmoass/records/ReportOutput.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// Both benchmarks build their property and page selection here, so they print the same content.
// The object owns the property behind the handle and the output file, and removes both at its end.
struct Lauf
{
    int handle = 0;
    BerichtDaten daten;
    std::string pfad;

    Lauf()
    {
        handle = CreateProperty();
        CImmobilie& i = *ReportProperty(handle);
        proptest::clearInputs(i);
        proptest::beispielImmobilie(i);
        // Both ends count, so 39 is added for 40 years: a start in 2000 would end in 2039.
        i.TabellenBis = i.TabellenVon + 39;
        for (CImmoGrafik& g : i.Grafiken)
            g.Drucken = 1;
        // Selects each title that reports itself present, after the inputs have been filled in.
        for (const BerichtTitel& t : BerichtTitelTabelle())
            if (t.vorhanden())
                daten.seiten.push_back(t.titel);
        daten.gesamttabelle = true;
        // A single free table that takes every available column; the direct run reads its columns
        // from this same list.
        daten.tabellen.emplace_back();
        for (const CITabellenSpalte& s : i.ITabellenSpalten)
            daten.tabellen.back().push_back(s.Titel);
        daten.steuerVon = i.TabellenVon;
        daten.steuerBis = i.TabellenBis;
        daten.grafiken = 6;
        pfad = (std::filesystem::temp_directory_path() / ("kv-lauf-bench-" + std::to_string(getpid()) + ".html"))
                   .string();
    }
    ~Lauf()
    {
        DeleteProperty(handle);
        std::filesystem::remove(pfad);
    }
    CImmobilie& immobilie() { return *ReportProperty(handle); }
    // Page numbers and loss carry-forwards live in the property and would otherwise run on from
    // the previous pass, so both benchmarks call this before writing pages.
    void anfang()
    {
        immobilie().ErsteSeite = 1;
        immobilie().AktuelleSeite = 0;
        immobilie().VerlustvortraegeZuruecksetzen();
    }
};
} // namespace

static void BM_LaufUeberTitel(benchmark::State& state)
{
    Lauf l;
    CBerichtAufrufe aufrufe;
    for (auto _ : state)
    {
        const int datei = OpenOutpuFile(l.pfad.c_str());
        l.anfang();
        // The total is stored before the first page is written. Counting is timed too, as part of
        // what the table costs over the direct calls.
        l.immobilie().AnzahlSeiten = BerichtSeitenZaehlen(l.daten);
        BerichtSeitenSchreiben(l.daten, l.handle, aufrufe);
        CloseOutpuFile(datei);
    }
}
BENCHMARK(BM_LaufUeberTitel)->Unit(benchmark::kMillisecond);

static void BM_SeitenDirekt(benchmark::State& state)
{
    Lauf l;
    const int h = l.handle;
    for (auto _ : state)
    {
        const int datei = OpenOutpuFile(l.pfad.c_str());
        l.anfang();
        Deckblatt(h);
        WerZahltWas(h);
        KostenUndDarlehensbedarf(h);
        Bemessungsgrundlage(h);
        // Both years are included, which makes 40 calls for the property set up in Lauf.
        for (int jahr = l.daten.steuerVon; jahr <= l.daten.steuerBis; ++jahr)
            SteuerlicheBetrachtung(h, jahr);
        GesamtTabelle(h);
        for (const auto& spalten : l.daten.tabellen)
        {
            // Clears the columns first, as those added in the previous pass are still in the
            // property.
            DeleteAllTableColumns(h);
            for (const std::string& s : spalten)
                AddTableColumn(h, s.c_str());
            Tabellen(h);
        }
        Grafiken(h);
        Hinweise(h);
        CloseOutpuFile(datei);
    }
}
BENCHMARK(BM_SeitenDirekt)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Divides the time of the first benchmark by that of the second, with 1.1 as the goal.
    return kvbench::runWithRatios(argc, argv,
                                  {{"BM_LaufUeberTitel", "BM_SeitenDirekt", 1.1,
                                    "BerichtLaufBench: HTML run through the title table vs direct page calls"}});
}
