#pragma once
// CListeReservierung: the buyers of the first or the second running reservation of a property,
// or, with a buyer record, the buyers who would reserve it.

#include "immoass/property/Erwerber.h"
#include "immoass/property/Reservierung.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

class CListeReservierung : public CListe
{
  public:
    CReservierung m_Reservierung;
    CAdresse m_Adresse;
    CPerson m_Person;
    CVermittler m_Vermittler;

    CListeReservierung() = default;
    ~CListeReservierung() override;
    void Init();
    // Without buyers: the rows of the first (second) running reservation. With buyers: those
    // of their owner, or none when one of them already holds a reservation of the property.
    void LoadData(UINT idImmobilie, bool second, CErwerber* buyers);
};
