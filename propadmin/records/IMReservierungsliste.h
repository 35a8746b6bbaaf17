#pragma once
// The reservation list: the selected units in blocks by building, with state, prices, today's
// reservation, the number of later ones and, unless restricted for outside use, the names of
// the prospect, the sales partner and the next prospect. Landscape pages of 812 x 555 points.

#include "family/kvimmoass/records/Adresse.h"
#include "propadmin/records/IMListenDruck.h"

class CIMReservierungsliste : public CIMBlockliste
{
  public:
    void Pdf() override;
    void PdfPageHeader() override;
    void ObjektKopf() override;

    // True leaves the three name columns out.
    bool m_bEingeschraenkt = false;

  protected:
    void Zeile() override;

  private:
    CIMReservierung m_Aktiv, m_Folgende;
    CAdresse m_Interessent, m_Vertrieb, m_WeitererInteressent;
};
