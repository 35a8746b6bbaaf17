#pragma once
// Deleting a catalogue takes its item rows with it, recorded so that they can come back.

#include "lists/MyList.h"
#include "things/catalogue/XSelection.h"

class CThingSelList : public CMyList
{
  public:
    bool WhenDeleteObject(UINT id) override;

    CXSelection m_Removed;
};
