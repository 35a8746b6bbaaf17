#pragma once
// The buyers of one owner (a user): each buyer's display name, company or person, and share.
// The owner is set on the row object (CErwerber::SetOwnerID) before Init and LoadData.

#include "immoass/property/Erwerber.h"
#include "lists/MyList.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

class CListeErwerber : public CMyList
{
  public:
    CErwerber m_Erwerber;
    CAdresse m_Adresse;
    CPerson m_Person;

    CListeErwerber() = default;
    ~CListeErwerber() override;
    void Init();
    void LoadData() override;
    using CListe::LoadData;
};
