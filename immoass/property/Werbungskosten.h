#pragma once
// Income-related costs of a property offer (table werbungskosten): items per year that the
// tax calculation subtracts from the buyers' income.

#include "core/Money.h"
#include "core/Tabelle.h"

#include <string>

class CWerbungskosten : public CTabelle
{
  public:
    CWerbungskosten();
    // The property's costs by year.
    std::string ListeSql(int idImmobilie);
    ~CWerbungskosten() override = default;
    CWerbungskosten(const CWerbungskosten& other) = default;
    CWerbungskosten& operator=(const CWerbungskosten& other) = default;
    CWerbungskosten& operator=(const CWerbungskosten* other);

    // The total of all years of the property; 0 without items.
    CMoney Werbungskosten(unsigned int idImmobilie);
    // Moves the items of one property to another.
    void SetIDImmobilieByIDForeignImmobilie(unsigned int alt, unsigned int neu);
    // Deletes items whose property no longer exists.
    int DeleteUnuseables() override;

    unsigned int IDImmobilie = 0;
    int Jahr = 0;
    std::string Bezeichnung;
    CMoney Betrag;
};
