#pragma once
// The rows of a person's tax data (table steuerdaten) and yearly taxable incomes (table
// einkommen) as the modules share them: the columns once, and the small look-ups the data
// sheets and the customer card need. The assistant's calculation derives its records from these.

#include "core/Money.h"
#include "core/RowReading.h"
#include "core/Tabelle.h"

#include <string>

class CEinkommenBasis : public CTabelle
{
  public:
    CEinkommenBasis();
    CEinkommenBasis(const CEinkommenBasis& other) = default;
    CEinkommenBasis& operator=(const CEinkommenBasis& other) = default;

    // The person's first row by year; its ID, 0 (and a blank record) when none or for 0.
    unsigned int GetByIDAdr(unsigned int IDAdr);
    // "Keine", "8 %", "9 %", any other rate "unbekannt".
    std::string GetKirchensteuersatzString() const;

    unsigned int IDAdr = 0;
    int Jahr = 0;
    int Kichensteuersatz = 0; // percent: 0, 8 or 9
    int SteuerTabelle = 0;    // 0 basic, 1 splitting, 2 splitting with half church tax
    CMoney Einkommen;
    CMoney IndexProzent; // yearly growth used for the years after this one
    std::string IDAdrForeign;
};

class CSteuerdatenBasis : public CTabelle
{
  public:
    CSteuerdatenBasis();
    CSteuerdatenBasis(const CSteuerdatenBasis& other) = default;
    CSteuerdatenBasis& operator=(const CSteuerdatenBasis& other) = default;

    // The person's row; its ID, 0 (and a blank record) when none or for 0.
    unsigned int GetByIDAdr(unsigned int IDAdr);
    // "verheiratet", "ledig", "geschieden", "verwitwet"; any other value the empty text.
    const char* GetFamilienstandText() const;

    unsigned int IDAdr = 0;
    int Familienstand = 0; // 0 married, 1 single, 2 divorced, 3 widowed
    int Gueterstand = 0;   // 0 statutory, 1 separate property
    int EigenheimzulageFaehig = 0;
    int EinkommenAusVuV = 0;
    CMoney Steuerprogression; // assumed average tax rate in percent; 0 = not given
    CMoney Kinder;
    std::string IDAdrForeign;
};
