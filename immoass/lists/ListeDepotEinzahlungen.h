#pragma once
// CListeDepotEinzahlungen: the extra savings deposits of one property, either the monthly or
// the one-off ones; the deposit dialog shows one list of each kind side by side.

#include "immoass/property/DepotEinzahlung.h"
#include "family/kvdata/windows/Liste.h"

class CListeDepotEinzahlungen : public CListe
{
  public:
    CDepotEinzahlung m_DepotEinzahlung;

    CListeDepotEinzahlungen() = default;
    ~CListeDepotEinzahlungen() override;
    // kind 0: monthly deposits, otherwise one-off deposits.
    void Init(int kind, int idImmobilie);
    void LoadData();

  private:
    int m_nKind = 0;
    int m_nIDImmobilie = 0;
};
