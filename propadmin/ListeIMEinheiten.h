#pragma once
// The list of the unit list: deleting a unit takes its dependent rows along, each with an undo
// record, so the list can put them back.

#include "lists/MyList.h"
#include "propadmin/records/IMEinheitLoeschung.h"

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
    CIMEinheitLoeschung m_Loeschung;
};
