// The tax statement over 40 years and the overall year table of a property with three loans,
// printed through the page dispatcher, against working out the same yearly values without
// printing. The difference is what the pages add: layout, text and the PDF kit.
#include "immoass/pdf/ImmoTabelle.h"
#include "immoass/pdf/ImmoassPDF.h"
#include "immoass/property/tests/BeispielImmobilie.h"
#include "platform/win/TempDir.h"

#include "RatioReport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// Both benchmarks and the page check use this number, so changing it changes the pages and the
// bare values together.
constexpr int kJahre = 40;

// The sample property with a third loan, its tables and tax statement over 40 years.
CImmobilie property()
{
    CImmobilie i = proptest::letFlat();
    proptest::beispielImmobilie(i);
    // The last year is included, hence the minus one: 40 years from 2024 end in 2063.
    i.TabellenBis = i.TabellenVon + kJahre - 1;
    CDarlehen* d = i.addDarlehen();
    d->SetBrutto(30000);
    d->SetNominalProzent(3);
    d->SetTilgungProzent(5);
    return i;
}

// These titles are the keys by which Spaltenwert finds a value, so they must match its spelling
// exactly. Eleven titles over 40 years make 440 lookups in a pass.
const char* const kSpalten[] = {"Einkommen", "Steuerlast", "Zinsen", "Tilgung", "Verwaltung", "Instandhaltung",
                                "AfA Altbau", "Steuerlicher Verlust", "Steuerersparnis", "Mieteinnahmen",
                                "Lfd. Ergebnis der Immobilie"};

// Empty until the first call of setTempDir; main removes the directory it names.
std::string g_root;

void setTempDir()
{
    // The library may call a benchmark function several times, for its repetitions and to find the
    // iteration count. This check keeps all those calls in one directory.
    if (!g_root.empty())
        return;
    // mkdtemp replaces the six X in place, so the template has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/kvjahresbench.XXXXXX";
    g_root = mkdtemp(tmpl);
    // The variable is set before the reset, so that a temporary directory looked up afterwards
    // lies under the new root.
    setenv("XDG_RUNTIME_DIR", g_root.c_str(), 1);
    ResetPrivateTempDir();
}

void BM_Seiten(benchmark::State& state)
{
    setTempDir();
    CImmobilie immobilie = property();
    for (auto _ : state)
    {
        CImmoassPDF doc;
        doc.SetImmobilie(&immobilie);
        doc.Seitencodes = {7, 9};
        doc.SteuerJahrVon = immobilie.Kauf.year;
        doc.SteuerJahrBis = immobilie.Kauf.year + kJahre - 1;
        // The check expects at least 41 pages: one for each of the 40 years and one for the
        // overall table. Without it, a document cut short would pass as a fast one.
        if (!doc.MakePdfFile("Jahresseiten", false) || doc.GetSeitenanzahl() < kJahre + 1)
        {
            // SkipWithError does not leave the loop by itself, so the return has to follow.
            state.SkipWithError("the pages were not written");
            return;
        }
    }
}

// The figures the two pages show, year by year, and nothing drawn: every value the tax page
// asks of the record for its three blocks, then the overall table's columns and its summaries.
void BM_Werte(benchmark::State& state)
{
    CImmobilie i = property();
    for (auto _ : state)
    {
        double summe = 0;
        // The fund is calculated before the year loop asks for its payments in and out.
        i.InvestmentfondsKalkulieren();
        i.VerlustvortraegeZuruecksetzen();
        for (int jahr = i.Kauf.year; jahr < i.Kauf.year + kJahre; ++jahr)
        {
            // A braced list is evaluated from left to right, so the calls run in the order
            // written. The loss of a year, for example, is asked for before its carry-forward.
            const CMoney werte[] = {
                i.afaAltbau(jahr), i.afaNeubau(jahr), i.afaNeubau7b(jahr), i.afaAussenanlagen(jahr),
                i.afaNeubauGewerbe(jahr), i.afaSani(jahr), i.afaErhaltungsaufwand(jahr), i.afaKueche(jahr),
                i.afaMoebel(jahr), i.afaDenkmal(jahr), i.Kapitalbeschaffungskosten(), i.sumDisagio(jahr),
                i.sumBearbeitung(), i.sumBSVAbschlussgebuehr(jahr), i.BauzeitZinsen(jahr),
                i.sumBereitstellungsZinsen(jahr), i.sumZinsen(jahr), i.ErbpachtZinsen_absetzbar(jahr),
                i.Verwaltungskosten(jahr), i.NKErhaltungsAufwand(jahr), i.Instandhaltungskosten(jahr),
                i.Mietgarantiegebuehr(jahr), i.steuerlicherVerlust(jahr), i.afaDenkmalSelbstnutzer(jahr),
                i.sumVerlustvortrag(jahr), i.Mieteinnahmen(jahr), i.VerlustausVuV(jahr), i.sumEinkommen(jahr),
                i.sumSteuern(jahr), i.Steuerersparnis(jahr), i.ErbpachtZinsen(jahr), i.sumTilgung(jahr),
                i.WdZuschussNeutral(jahr), i.sumBeitrag(jahr), i.Instandhaltungsruecklage(jahr),
                i.ZusatzkostenMtlPA(jahr), i.InvestmentfondsEinzahlung(jahr), i.Bruttobelastung(jahr),
                i.MwStErstattung(jahr), i.Investitionszulage(jahr), i.Eigenheimzulage(jahr), i.Baukindergeld(jahr),
                i.Foerdermittelerstattung(jahr), i.WdZuschuss(jahr), i.InvestmentfondsAuszahlung(jahr),
                i.Aufwand(jahr), i.Tilgungsanteil(jahr), i.sumVertrauteKostenN(jahr)};
            for (const CMoney& w : werte)
                summe += w.value;
            // The pool may hold empty places, which are skipped. Each buyer adds two tax figures a
            // year, the second one worked out from that year's own income.
            for (size_t n = 0; n < i.ErwerberPool.size(); ++n)
                if (CErwerber* e = i.ErwerberPool[n])
                    summe += e->Steuerdaten.GetEinkommensteuer(jahr, CMoney(-1.77)).value +
                             e->Steuerdaten.GetEinkommensteuer(jahr, CMoney(e->Steuerdaten.GetIncomeOfYear(jahr)))
                                 .value;
        }
        // The columns walk the years again from the first, so the carry-forwards left by the loop
        // above are cleared.
        i.VerlustvortraegeZuruecksetzen();
        for (int jahr = i.Kauf.year; jahr < i.Kauf.year + kJahre; ++jahr)
            for (const char* spalte : kSpalten)
            {
                // A new variable for each cell keeps one column's value from being carried into
                // the next.
                CMoney wert;
                CImmoTabelle::Spaltenwert(i, spalte, jahr, wert);
                summe += wert.value;
            }
        // The closing tax savings are asked for ende + 1, the year after the last one in the
        // table.
        const int ende = i.Kauf.year + kJahre - 1;
        summe += i.sumRestschuld(ende).value + i.sumBrutto().value + i.Darlehensbedarf().value +
                 i.Steuerersparnis(ende + 1, CMoney(1000)).value + i.Steuerersparnis(ende + 1, CMoney(2000)).value;
        benchmark::DoNotOptimize(summe);
    }
}

// The repetitions add /repeats:5 to the reported name. The comparison in main looks for exactly
// that name, so the number has to be changed in both places.
BENCHMARK(BM_Seiten)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Werte)->Unit(benchmark::kMillisecond)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    // The result is kept until the directory is gone, because the pages are written there during
    // the run.
    const int rc = kvbench::runWithRatios(
        argc, argv,
        {{"BM_Seiten/repeats:5", "BM_Werte/repeats:5", 2.0, "tax statement and overall table against their values"}});
    // If a filter left out BM_Seiten, no directory was made and there is nothing to remove.
    if (!g_root.empty())
        std::filesystem::remove_all(g_root);
    return rc;
}
