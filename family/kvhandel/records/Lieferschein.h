#pragma once
// A delivery note. Type picks the kind and its number range: 0 a plain note, 1 an "Auswahl",
// 2 a "Kollektion" (both lend the goods).

#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/Ware.h"

class CLieferschein : public CALR
{
  public:
    CLieferschein();
    CLieferschein(const CLieferschein& other);
    CLieferschein& operator=(const CLieferschein& other) = default;

    int Type = 0;
    CWare m_Position;
};
