#pragma once
// The income-tax table of one assessment year: per income in fixed steps the income tax,
// surcharge and church taxes under the basic and the splitting table.

#include "core/Money.h"
#include "family/kvimmoass/records/PDF.h"

#include <string>

class CEinkommensteuertabellePDF : public CPDF
{
  public:
    void Pdf() override;
    // Page of 555 x 812 with the title, the two table bars and the column heads.
    void PdfPageHeader() override;
    // The footer bar with the page number, the links and the notices; ends the page.
    void Fusszeile();

    int Jahr = 2012;
    CMoney UnteresEinkommen = 7664;
    CMoney OberesEinkommen = 102848;
    CMoney Schrittweite = 72;
    std::string Titel = "Einkommensteuertabelle 2004 gemäß §32a EStG";
    float Splitting = 0; // x of the splitting half

  private:
    void balken();
};
