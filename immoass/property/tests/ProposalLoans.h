#pragma once
// Loans and page texts the proposal tests share.

#include "immoass/property/Immobilie.h"
#include "platform/pdf/tests/PdfProbe.h"

#include <string>

namespace pdftest
{
// A ten-year annuity loan at 3 % from April 2025.
inline CDarlehen* annuitaet(CImmobilie& i, double brutto, double tilgung, int nummer)
{
    CDarlehen* d = i.addDarlehen();
    d->Nummer = nummer;
    d->SetBeginn(CDatum(20250401L));
    d->SetBrutto(brutto);
    d->SetNominalProzent(3);
    d->SetTilgungProzent(tilgung);
    d->SetFestschreibung(10);
    d->Kreditinstitut = "Stadtsparkasse";
    return d;
}

// The words of a page joined by blanks.
inline std::string pageText(const std::string& file, int page)
{
    std::string out;
    for (const auto& w : kvtest::PdfWords(file, page))
        out += w.text + " ";
    return out;
}
} // namespace pdftest
