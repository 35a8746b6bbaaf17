#pragma once
// The picture list of the catalogue entry editor.

#include "lists/MyList.h"

#include <set>

class CListeThingPic : public CMyList
{
  public:
    // Notes the stored picture of each deleted placement; the window removes it from the
    // store on "Speichern" when nothing else places it.
    bool WhenDeleteObject(UINT id) override;

    std::set<unsigned> m_Released;
};
