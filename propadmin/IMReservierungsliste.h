#pragma once
// The reservation list: the selected units in blocks by building, with state, prices, today's
// reservation, the number of later ones and, unless restricted for outside use, the names of
// the prospect, the sales partner and the next prospect. Landscape pages of 812 x 555 points.

#include "platform/kvimmoass/PDF.h"
#include "propadmin/IMEinheit.h"
#include "propadmin/IMTabellen.h"

#include <vector>

class CIMReservierungsliste : public CPDF
{
  public:
    void Pdf() override;
    void PdfPageHeader() override;
    void Trennlinie(float breite);
    void AddEinheit(int idEinheit);
    void ObjektKopf();

    // True leaves the three name columns out.
    bool m_bEingeschraenkt = false;
    float c[16] = {};
    // Lines of the current block.
    int m_nZeile = 0;
    std::vector<int> m_Einheiten;
    CIMEinheit m_Einheit;
    CIMObjekt m_Objekt;

  private:
    void geometrie();
};
