#pragma once
// The bank accounts of an address: its own and those whose bookkeeping account belongs to it.

#include "family/kvdata/windows/Liste.h"
#include "family/kvimmoass/records/Bankverbindung.h"

class CListeBankverbindung : public CListe
{
  public:
    CBankverbindung m_Bankverbindung;

    CListeBankverbindung() = default;
    ~CListeBankverbindung() override;
    void Init();
    // 0 empties the list.
    void LoadData(int idAdr);
};
