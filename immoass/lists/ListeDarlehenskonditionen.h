#pragma once
// CListeDarlehenskonditionen: the stored loan conditions of the banks, cheapest first.

#include "immoass/finance/Darlehenskondition.h"
#include "platform/kvdata/Liste.h"

class CListeDarlehenskonditionen : public CListe
{
  public:
    CDarlehenskondition m_Darlehenskondition;

    CListeDarlehenskonditionen() = default;
    ~CListeDarlehenskonditionen() override;
    void Init();
    void LoadData();
};
