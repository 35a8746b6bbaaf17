#pragma once
// The persons to pick for a selection: all of them, the selected ones or those not selected.

#include "family/kvdata/windows/Liste.h"
#include "family/kvimmoass/records/Person.h"

class CListePersonenAuswahl : public CListe
{
  public:
    CPerson m_Person;

    CListePersonenAuswahl() = default;
    ~CListePersonenAuswahl() override;
    // mode 0: all persons, 1: the selected ones, 2: those not selected.
    void Init(int mode);
    // One row per display name.
    void LoadData();

  private:
    int m_nMode = 0;
};
