#pragma once
// CListeWerbungskosten: the income-related costs of one property by year.

#include "immoass/property/Werbungskosten.h"
#include "family/kvdata/windows/Liste.h"

class CListeWerbungskosten : public CListe
{
  public:
    CWerbungskosten m_Werbungskosten;

    CListeWerbungskosten() = default;
    ~CListeWerbungskosten() override;
    void Init();
    void LoadData(int idImmobilie);
};
