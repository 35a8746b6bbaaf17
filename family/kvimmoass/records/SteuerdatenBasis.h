#pragma once
// The row of a person's tax data (table steuerdaten) as the modules share it: the columns once,
// and the small look-ups the data sheets and the customer card need. The assistant's
// calculation derives its records from this and from CEinkommenBasis.

#include "core/Money.h"
#include "core/RowReading.h"
#include "core/Tabelle.h"

#include <string>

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
