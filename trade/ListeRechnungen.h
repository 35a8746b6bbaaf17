#pragma once
// The invoices of an address and the lines of one invoice.

#include "lists/MyList.h"
#include "family/kvhandel/records/RechnungY.h"

class CListeRechnungen : public CMyList
{
  public:
    CRechnungY m_Rechnung;

    CListeRechnungen() = default;
    ~CListeRechnungen() override;
    void Init();
    // The address's invoices, the newest number first.
    void LoadData(int idAdr);
    // An invoice's lines go with it.
    bool WhenDeleteObject(UINT idRechnung) override;
    using CMyList::LoadData;
};

class CListeRechnungspositionen : public CMyList
{
  public:
    CRechnungsposition m_Position;

    CListeRechnungspositionen() = default;
    ~CListeRechnungspositionen() override;
    void Init();
    // The invoice's lines in the order they were written, each with its price.
    void LoadData(int idRechnung);
    using CMyList::LoadData;
};
