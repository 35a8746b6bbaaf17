#pragma once
// CListeDarlehenskonditionen: the stored loan conditions of the banks, cheapest first.

#include "immoass/calc/Darlehenskondition.h"
#include "family/kvdata/windows/Liste.h"

class CListeDarlehenskonditionen : public CListe
{
  public:
    CDarlehenskondition m_Darlehenskondition;

    CListeDarlehenskonditionen() = default;
    ~CListeDarlehenskonditionen() override;
    void Init();
    void LoadData();
};
