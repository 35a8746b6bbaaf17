#pragma once
// The price list: the selected units in blocks by building (a new block wherever the building
// changes in the selection), with prices, rents at a key date and yield, each block closed by
// its sums and yearly rents. Landscape pages of 812 x 555 points; nothing is written.

#include "core/Datum.h"
#include "core/Money.h"
#include "propadmin/records/IMListenDruck.h"

class CIMPreisliste : public CIMBlockliste
{
  public:
    void Pdf() override;
    void PdfPageHeader() override;
    void ObjektKopf() override;
    void Summen();

    // Unset: today.
    CDatum m_Stichtag;
    CMoney m_SummeFlaeche, m_SummePreis, m_SummeIstMiete, m_SummeSollMiete;

  protected:
    void BlockAbschliessen() override { Summen(); }
    void Zeile() override;
};
