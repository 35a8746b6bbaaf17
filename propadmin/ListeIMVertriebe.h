#pragma once
// The partner list: a partner goes with its commission rows, each delete with its undo record.

#include "lists/MyList.h"
#include "propadmin/records/IMTabellen.h"

class CListeIMVertriebe : public CMyList
{
  public:
    bool WhenDeleteObject(UINT id) override;
    // Puts back every row the deletes of this list removed, newest first.
    void UndoDeletes();

  private:
    CIMVertriebskond m_Provisionen;
};
