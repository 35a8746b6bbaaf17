#pragma once
// The lists of the administration: users with their rights, and the sales agents.

#include "family/kvdata/windows/Liste.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"

class CListeUser : public CListe
{
  public:
    CUser m_User;

    CListeUser() = default;
    ~CListeUser() override;
    // Columns "Name" and "Rechte".
    void Init();
    // Every user by name.
    void LoadData();
};

class CListeVermittler : public CListe
{
  public:
    CVermittler m_Vermittler;

    CListeVermittler() = default;
    ~CListeVermittler() override;
    // Columns "Vorname" and "Name".
    void Init();
    // Every sales agent by name and first name.
    void LoadData();
};
