// A proposal of the cost page, the calculation basis, chart pages and repayment plans, the code
// list repeated five times (40 pages), printed
// through the page dispatcher against the same page objects printed one after another by hand
// (numbered the same way). The difference is the cost of the registration table, the counting
// pass and the page objects the document keeps.
#include "immoass/property/Berechnungsgrundlagen.h"
#include "immoass/property/ImmoGrafiken.h"
#include "immoass/property/ImmoassPDF.h"
#include "immoass/property/KostenUndDarlehensbedarf.h"
#include "immoass/property/tests/PropertyFixture.h"
#include "platform/winbase/TempDir.h"

#include "RatioReport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kRepeat = 5;

// Six charts on and three short loans.
CImmobilie property()
{
    CImmobilie i = proptest::letFlat();
    proptest::setDates(i, "15.03.2025");
    i.Bezeichnung = "Lindenhof";
    i.KpGrund = 50000;
    i.KpNeubau = 200000;
    i.TabellenVon = 2025;
    i.TabellenBis = 2034;
    for (CImmoGrafik& g : i.Grafiken)
        g.Drucken = 1;
    for (double tilgung : {12.0, 15.0, 20.0})
    {
        CDarlehen* d = i.addDarlehen();
        d->SetBeginn(CDatum(20250401L));
        d->SetBrutto(60000);
        d->SetNominalProzent(3);
        d->SetTilgungProzent(tilgung);
    }
    return i;
}

std::vector<int> codes()
{
    std::vector<int> c;
    for (int r = 0; r < kRepeat; ++r)
        c.insert(c.end(), {10, 5, 1, 15});
    return c;
}

// The same pages without the dispatcher: made, bound and printed in order, numbered by hand.
class ByHand : public CImmoassPDF
{
  public:
    void Pdf() override
    {
        SeitenzaehlerSetzen(0, kRepeat * (2 + Immobilie->GrafikPageCount() + Immobilie->countDarlehen()));
        SparkontoRechnen();
        for (int r = 0; r < kRepeat; ++r)
        {
            m_Seiten.push_back(std::make_unique<CKostenUndDarlehensbedarf>());
            einfach();
            m_Seiten.push_back(std::make_unique<CBerechnungsgrundlagen>());
            einfach();
            m_Seiten.push_back(std::make_unique<CImmoGrafiken>());
            m_Seiten.back()->Immobilie = Immobilie;
            m_Seiten.back()->Assign(this);
            m_Seiten.back()->Pdf();
            for (CDarlehen* d : Immobilie->Darlehensliste)
            {
                SeiteWeiter();
                static_cast<CImmoassPDF*>(d)->Assign(this);
                d->Pdf();
            }
        }
    }

  private:
    // The last page object made: one page, numbered before it prints.
    void einfach()
    {
        m_Seiten.back()->Immobilie = Immobilie;
        SeiteWeiter();
        m_Seiten.back()->Assign(this);
        m_Seiten.back()->Pdf();
    }
    std::vector<std::unique_ptr<CImmoassPDF>> m_Seiten;
};

// The files go into a folder of this run, removed at its end.
std::string g_root;

void setTempDir()
{
    if (!g_root.empty())
        return;
    char tmpl[] = "/tmp/kvdispatchbench.XXXXXX";
    g_root = mkdtemp(tmpl);
    setenv("XDG_RUNTIME_DIR", g_root.c_str(), 1);
    ResetPrivateTempDir();
}

template <class Document> void print(benchmark::State& state)
{
    setTempDir();
    CImmobilie immobilie = property();
    for (auto _ : state)
    {
        Document doc;
        doc.SetImmobilie(&immobilie);
        doc.Seitencodes = codes();
        if (!doc.MakePdfFile("Vorschlag", false) || doc.GetSeitenanzahl() != 40)
        {
            state.SkipWithError("the proposal was not written with 40 pages");
            return;
        }
    }
}

void BM_Dispatcher(benchmark::State& state)
{
    print<CImmoassPDF>(state);
}
void BM_ByHand(benchmark::State& state)
{
    print<ByHand>(state);
}
BENCHMARK(BM_Dispatcher)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ByHand)->Unit(benchmark::kMillisecond)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    const int rc = kvbench::runWithRatios(
        argc, argv, {{"BM_Dispatcher/repeats:5", "BM_ByHand/repeats:5", 1.1, "dispatched proposal against pages printed by hand"}});
    if (!g_root.empty())
        std::filesystem::remove_all(g_root);
    return rc;
}
