#pragma once
// An invoice of the trade documents; its positions are stock items.

#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/Ware.h"

class CRechnung : public CALR
{
  public:
    CRechnung();
    CRechnung(const CRechnung& other);
    CRechnung& operator=(const CRechnung& other) = default;

    CWare m_Position;
    int KeineMwSt = 0;
};
