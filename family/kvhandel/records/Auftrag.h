#pragma once
// A customer's order; its positions are order positions.

#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/AuftragsPos.h"

class CAuftrag : public CALR
{
  public:
    CAuftrag();
    CAuftrag(const CAuftrag& other);
    // Every member but CALR's item pointer, the columns through CALR's assignment.
    CAuftrag& operator=(const CAuftrag& other) = default;

    CAuftragsPos m_Position;
};
