#pragma once
// The chart of accounts as a two-column PDF list: number and name, in the order of a column
// ("Konto" or "Bezeichnung"), a new page with the headings whenever a line ends below y 100.

#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/records/PDF.h"

class CFibuPdf : public CPDF
{
  public:
    void Pdf() override;
    void PdfPageHeader() override;

    CKonto m_Konto;
    CString m_strSortierung = "Konto";
};
