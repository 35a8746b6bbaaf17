#pragma once
// The proposal's wealth-growth page: what the property is worth at the end of the tables less
// debt, equity, taxes and running costs, the internal rate of return of the invested cash with
// and without the customer's familiar costs, and the footnotes.

#include "core/Money.h"
#include "immoass/property/ImmoassPDF.h"

#include <string>

class CImmobilie;

// The figures of the page, computed from the property over its purchase year to its last
// table year.
struct VermoegenszuwachsWerte
{
    int P0 = 0, TB = 0;
    CMoney SA, SS, SG, SA2, L, T1, S0, W;
    CMoney Objektwert, Restschuld, Eigenkapital;
    CMoney SondertilgungSparplan, AuszahlungSparplan;
    CMoney AnteilSelbstgenutzt, NKErhaltungsaufwand, Kaufpreis;
    int Selbstnutzer = 0;
    // The two analyses: in advance, in arrears, and their mean (percent).
    double a1 = 0, b1 = 0, R1 = 0;
    double a2 = 0, b2 = 0, R2 = 0;
    // The least rate an analysis needs to be printed.
    double m = 4.0;
};

// The figures of the page; sets the property's least printed rate to 4.0 when it is not
// positive and runs its savings plan.
VermoegenszuwachsWerte VermoegenszuwachsRechnen(CImmobilie& immobilie);

class CVermoegenszuwachs : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 3;
    // Rates above this print as "über 18 %".
    static constexpr double kHoechsteRate = 18.0;

    void Pdf() override;
    // The page of the given figures; texts and switches come from the property.
    void Zeichnen(const VermoegenszuwachsWerte& w);
    // The code prints one page when the property ends with a surplus, else none.
    static int Seiten(CImmoassPDF& dokument);
    // Prints the page only then.
    static void Drucken(CImmoassPDF& dokument, int code);
};
