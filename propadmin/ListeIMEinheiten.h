#pragma once
// The list of the unit list: deleting a unit takes its dependent rows along, each with an undo
// record, so the list can put them back.

#include "lists/MyList.h"
#include "propadmin/records/Grundbuch.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/records/IMMiete.h"
#include "propadmin/records/IMTabellen.h"

#include <vector>

class CListeIMEinheiten : public CMyList
{
  public:
    // Deletes the unit with its garages, the garages' rents and land-register rows, and its
    // own rents, reservations, commissions and land-register rows; then its building and
    // project when nothing refers to them any more. Every delete keeps an undo record.
    bool WhenDeleteObject(UINT id) override;
    // Puts back every row the deletes of this list removed, newest first.
    void UndoDeletes();

  private:
    // The tables the deletes go through, so their undo records stay with the list.
    std::vector<CTabelle*> undoTables();
    CIMGarage m_Garagen;
    CIMMiete m_Mieten;
    CIMReservierung m_Reservierungen;
    CIMVertriebskond m_Provisionen;
    CGrundbuch m_Grundbuch;
    CIMObjekt m_Objekte;
    CIMProjekt m_Projekte;
};
