// All pages of a 40-year HTML proposal with three loans, written into a report file, against the
// same pages run while no report file is open: the same yearly calculation without writing.
// Goal: writing costs at most 1.3x the calculation.
#include "RatioReport.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/tests/BeispielImmobilie.h"
#include "family/kvimmoass/records/ReportOutput.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// Both benchmarks build their record here before the timed loop, so the ratio compares equal
// inputs.
CImmobilie vorschlag()
{
    CImmobilie i;
    proptest::clearInputs(i);
    proptest::beispielImmobilie(i);
    // The last year counts too, so adding 39 gives 40 table years: 2024 would run to 2063.
    i.TabellenBis = i.TabellenVon + 39;
    CDarlehen* dritter = i.addDarlehen();
    dritter->SetBrutto(20000);
    dritter->SetNominalProzent(2.5);
    dritter->SetTilgungProzent(3);
    for (const CITabellenSpalte& s : i.ITabellenSpalten)
        i.addCSpalte(s.Titel.c_str());
    return i;
}

// One pass over the whole proposal, shared by both benchmarks, so that an open report file is the
// only difference between them. The same record goes through it again and again, so everything a
// pass changes has to be set back here.
void seiten(CImmobilie& i)
{
    i.ErsteSeite = 1;
    i.AktuelleSeite = 0;
    i.VerlustvortraegeZuruecksetzen();
    i.DeckblattDrucken(0);
    i.KostenDarlehensbedarfDrucken(0);
    i.BemessungsgrundlagenDrucken(0);
    for (int jahr = i.TabellenVon; jahr <= i.TabellenBis; ++jahr)
        i.SteuerlicheBetrachtungDrucken(0, jahr);
    // The yearly pages have just walked to the last year. The overall table starts again at the
    // first, so the loss carry-forwards are reset before it, and once more before the tables.
    i.VerlustvortraegeZuruecksetzen();
    i.GesamtTabelleDrucken(0);
    i.VerlustvortraegeZuruecksetzen();
    i.TabellenDrucken(0, 0);
    i.HinweiseDrucken(0);
}

std::string berichtsdatei()
{
    // The process ID keeps two runs at the same time from writing to one file.
    return (std::filesystem::temp_directory_path() / ("kv-vorschlag-bench-" + std::to_string(getpid()) + ".html"))
        .string();
}
} // namespace

static void BM_SeitenGeschrieben(benchmark::State& state)
{
    CImmobilie i = vorschlag();
    const std::string pfad = berichtsdatei();
    for (auto _ : state)
    {
        // Opening and closing happen inside the loop and count as part of writing.
        const int datei = OpenOutpuFile(pfad.c_str());
        seiten(i);
        CloseOutpuFile(datei);
    }
    std::filesystem::remove(pfad);
}
BENCHMARK(BM_SeitenGeschrieben)->Unit(benchmark::kMillisecond);

static void BM_RechnungOhneSchreiben(benchmark::State& state)
{
    CImmobilie i = vorschlag();
    for (auto _ : state)
        seiten(i);
}
BENCHMARK(BM_RechnungOhneSchreiben)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // At a limit of 1.3, a calculation of 100 ms allows 130 ms for the written proposal.
    return kvbench::runWithRatios(argc, argv,
                                  {{"BM_SeitenGeschrieben", "BM_RechnungOhneSchreiben", 1.3,
                                    "HtmlVorschlagBench: 40-year proposal written vs calculated"}});
}
