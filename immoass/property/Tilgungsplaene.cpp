#include "immoass/property/Tilgungsplaene.h"
#include "immoass/property/ImmoassPDF.h"
#include "immoass/property/Immobilie.h"

namespace
{
// The savings account decides the fund's special repayment in the plans, and a bullet loan
// without an expiry year runs until the last table year. Both only touch the loaded objects.
void vorbereiten(CImmoassPDF& dokument)
{
    CImmobilie& immobilie = *dokument.Immobilie;
    dokument.SparkontoRechnen();
    for (CDarlehen* d : immobilie.Darlehensliste)
    {
        if (!d || d->GetTilgungsart() != 1 || d->GetAblaufJahr() != 0)
            continue;
        CDatum ende = d->GetEnde();
        ende.year = immobilie.TabellenBis;
        d->SetEnde(ende);
    }
}
} // namespace

int TilgungsplaeneSeiten(CImmoassPDF& dokument)
{
    vorbereiten(dokument);
    CImmobilie& immobilie = *dokument.Immobilie;
    // Each plan page begins under the proposal heading, which is the same on every page.
    const float zeile = CImmoassPDF::kKopfZeilenhoehe;
    const float start = dokument.Objektkopf
                            ? CDarlehen::PdfKopfEnde(dokument.ErsteZeile, dokument.KopfEndeY(), zeile)
                            : dokument.ErsteZeile;
    int seiten = 0;
    for (CDarlehen* d : immobilie.Darlehensliste)
        if (d)
            seiten += d->PdfSeitenanzahl(start, dokument.UntererRand, zeile);
    return seiten;
}

void TilgungsplaeneDrucken(CImmoassPDF& dokument, int /*code*/)
{
    vorbereiten(dokument);
    CImmobilie& immobilie = *dokument.Immobilie;
    for (CDarlehen* d : immobilie.Darlehensliste)
    {
        if (!d)
            continue;
        dokument.SeiteWeiter();
        static_cast<CImmoassPDF*>(d)->Assign(&dokument);
        d->Pdf();
    }
}
