#pragma once
// CListeImmobilienKopieren: the properties a copy can go to, one property and a range of IDs,
// with the price of land, building and renovation.

#include "immoass/property/Immobilie.h"
#include "family/kvdata/windows/Liste.h"

class CListeImmobilienKopieren : public CListe
{
  public:
    CImmobilie m_Immobilie;

    CListeImmobilienKopieren() = default;
    ~CListeImmobilienKopieren() override;
    void Init();
    // The property id and those from idFrom to idTo.
    void LoadData(int id, int idFrom, int idTo);
};
