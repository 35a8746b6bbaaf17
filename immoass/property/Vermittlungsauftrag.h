#pragma once
// The brokerage and reservation order: the buyers instruct the agent and list the costs to be
// financed, followed by the consumer's cancellation notice with its own signature lines.

#include "immoass/property/ImmoassPDF.h"

class CVermittlungsauftrag : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 22;

    // The order (on more pages when its cost rows would reach the signature block), then the
    // cancellation notice.
    void Pdf() override;
    void Widerrufsbelehrung();
    // The pages of order and notice, measured without printing.
    int PageCount();
    static int Seiten(CImmoassPDF& dokument);

  private:
    // Draws the order's pages, or with `blind` only measures them; the pages it takes.
    int auftrag(bool blind);
    void unterschriften(bool blind);
    bool m_Blind = false;
};
