#pragma once
// The offers saved for one address, oldest first. Deleting an offer takes the data copied
// with it along.

#include "immoass/property/ImmobilienAngebot.h"
#include "lists/MyList.h"

class CListeImmobilienAngebot : public CMyList
{
  public:
    CImmobilienAngebot m_ImmobilienAngebot;

    CListeImmobilienAngebot() = default;
    ~CListeImmobilienAngebot() override;
    void Init();
    void LoadData(int idAdr);
    using CMyList::LoadData;
    bool WhenDeleteObject(UINT idAngebot) override;
};
