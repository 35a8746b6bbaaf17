#pragma once
// Deleting a unit with the rows that hang on it, each delete with an undo record kept in the
// tables here, so the caller can put them back.

#include "propadmin/records/Grundbuch.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/records/IMMiete.h"
#include "propadmin/records/IMTabellen.h"

#include <vector>

class CIMEinheitLoeschung
{
  public:
    // Deletes the unit (through einheiten, which keeps its undo record) with its garages, the
    // garages' rents and land-register rows, and its own rents, reservations, commissions and
    // land-register rows; then its building and project when nothing refers to them any more.
    // Nothing when the unit is not found.
    void Loeschen(CTabelle& einheiten, unsigned id);
    // einheiten and the tables the deletes went through, for their undo records.
    std::vector<CTabelle*> Tabellen(CTabelle* einheiten);

  private:
    CIMGarage m_Garagen;
    CIMMiete m_Mieten;
    CIMReservierung m_Reservierungen;
    CIMVertriebskond m_Provisionen;
    CGrundbuch m_Grundbuch;
    CIMObjekt m_Objekte;
    CIMProjekt m_Projekte;
};
