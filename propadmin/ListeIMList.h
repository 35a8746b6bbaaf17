#pragma once
// The list of the list definitions: a definition is deleted with its columns, each with an undo
// record.

#include "lists/MyList.h"
#include "propadmin/records/IMList.h"

class CListeIMList : public CMyList
{
  public:
    // The list's columns go first, with an undo record; then the list row itself.
    bool WhenDeleteObject(UINT id) override;
    // Puts back the lists and columns the deletes of this list removed.
    void UndoDeletes();

  private:
    CIMListCol m_Spalten;
};
