#pragma once
// The list of the catalogue's working window: deleting an entry takes its links along.

#include "lists/MyList.h"

class CListeThings : public CMyList
{
  public:
    bool WhenDeleteObject(UINT id) override;
};
