#pragma once
// The addresses related to an address (it being the first of the relation), each once, with
// the relation's wording.

#include "lists/ListRowTable.h"
#include "lists/MyList.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

class CListeAdressVerbindung : public CMyList
{
  public:
    CListRowTable m_AdressVerbindungText{"adressverbindungtext"};
    CAdresse m_Adresse;
    CListRowTable m_AdressVerbindung{"adressverbindung"};
    CPerson m_Person;

    CListeAdressVerbindung() = default;
    ~CListeAdressVerbindung() override;
    void Init();
    // 0 empties the list.
    void LoadData(int idAdr);
    using CMyList::LoadData;
    int GetIDAdr() const { return m_nIDAdr; }

  private:
    int m_nIDAdr = 0;
};
