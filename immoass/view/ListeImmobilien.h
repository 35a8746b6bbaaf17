#pragma once
// All properties by name and unit, with their purchase price and the end of their latest
// running reservation. Deleting a property takes its dependent rows along.

#include "immoass/property/Immobilie.h"
#include "immoass/property/Reservierung.h"
#include "lists/MyList.h"

class CListeImmobilien : public CMyList
{
  public:
    CImmobilie m_Immobilie;
    CReservierung m_Reservierung;

    CListeImmobilien() = default;
    ~CListeImmobilien() override;
    void Init();
    void LoadData() override;
    using CListe::LoadData;
    bool WhenDeleteObject(UINT idImmobilie) override;
};
