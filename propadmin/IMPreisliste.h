#pragma once
// The price list: the selected units in blocks by building (a new block wherever the building
// changes in the selection), with prices, rents at a key date and yield, each block closed by
// its sums and yearly rents. Landscape pages of 812 x 555 points; nothing is written.

#include "core/Datum.h"
#include "core/Money.h"
#include "platform/kvimmoass/PDF.h"
#include "propadmin/IMEinheit.h"
#include "propadmin/IMTabellen.h"

#include <vector>

class CIMPreisliste : public CPDF
{
  public:
    void Pdf() override;
    void PdfPageHeader() override;
    void Trennlinie(float breite);
    void AddEinheit(int idEinheit);
    void ObjektKopf();
    void Summen();

    // Unset: today.
    CDatum m_Stichtag;
    CMoney m_SummeFlaeche, m_SummePreis, m_SummeIstMiete, m_SummeSollMiete;
    float c[16] = {};
    // Lines of the current block.
    int m_nZeile = 0;
    std::vector<int> m_Einheiten;
    CIMEinheit m_Einheit;
    CIMObjekt m_Objekt;

  private:
    void geometrie();
    void zeile();
};
