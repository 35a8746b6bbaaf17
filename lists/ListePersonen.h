#pragma once
// The persons linked to an address, with their age after the name.

#include "lists/MyList.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"

class CListePersonen : public CMyList
{
  public:
    CPerson m_Person;

    CListePersonen() = default;
    ~CListePersonen() override;

    // links: the person-to-address links that a delete removes too (may be null).
    void Init(CPAZ* links);
    // The persons of the address; 0 empties the list.
    void LoadData(int idAdr);
    using CMyList::LoadData;
    // Removes the person's link to the kept address and the person (with undo record).
    bool WhenDeleteObject(UINT id) override;

    // "Titel Vorname Name (Alter)" of a row, the age as of today.
    static int PersonText(CTabelle* table, MYSQL_ROW row, CString& text);

  private:
    void fitPersonColumn();

    CPAZ* m_pPAZ = nullptr;
    CAdresse m_Adresse;
    int m_nIDAdr = 0;
};
