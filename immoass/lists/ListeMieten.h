#pragma once
// CListeMieten: the yearly rents of one property, with the totals that its garages and parking
// spaces add.

#include "immoass/property/MietJahr.h"
#include "family/kvdata/windows/Liste.h"

class CImmobilie;

class CListeMieten : public CListe
{
  public:
    CMietJahr m_MietJahr;
    // The property whose rents are shown; the owner sets it before the first load.
    CImmobilie* m_pImmobilie = nullptr;

    CListeMieten() = default;
    ~CListeMieten() override;
    void Init();
    void LoadData();
};
