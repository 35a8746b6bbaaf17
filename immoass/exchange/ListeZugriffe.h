#pragma once
// The access log of property offers: who opened which offer for which buyer, every access
// or one row per day, agent and buyer.

#include "core/Datum.h"
#include "lists/ListRowTable.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Zugriff.h"

class CListeZugriffe : public CListe
{
  public:
    CZugriff m_Zugriff;
    CString m_strOrder = "Z.Datum DESC, Z.Zeit DESC";

    CListeZugriffe() = default;
    ~CListeZugriffe() override;
    void Init();
    // from and to bound the date when given and set; grouped leaves out agent 9999. The
    // number of rows shown.
    int LoadData(const CDatum* from, const CDatum* to, bool grouped);
};
