#pragma once
// The rents of a property: its rent years (CMietJahr) in ascending year, held by the property
// record, and the yearly amounts and proposal texts computed from them.

#include "core/Money.h"
#include "immoass/property/MietJahr.h"
#include "immoass/property/RentedProperty.h"

#include <string>
#include <vector>

class CImmobilie;

class CMiete
{
  public:
    CMiete() = default;
    CMiete(const CMiete&) = default;
    CMiete& operator=(const CMiete&) = default;
    virtual ~CMiete() = default;

    // Rows are added in ascending year.
    void AddMietJahr(const CMietJahr& jahr) { m_Jahre.push_back(jahr); }
    void DeleteAll() { m_Jahre.clear(); }
    const std::vector<CMietJahr>& GetJahre() const { return m_Jahre; }

    // Yearly amounts in EUR, unrounded, indexed from the applying row's year.
    double GetJahresMiete(int jahr, RentedProperty* immobilie) const;
    double GetJahresMieteWohnung(int jahr, RentedProperty* immobilie) const;
    double GetJahresMieteGarageStellplatz(int jahr, RentedProperty* immobilie) const;
    double GetJahresGeldwerterVorteil(int jahr, RentedProperty* immobilie) const;
    double GetJahresGeldwerterVorteilWohnung(int jahr, RentedProperty* immobilie) const;

    // The HTML texts of the proposal about the rents and the self-use value.
    std::string GetMietenListe(RentedProperty* immobilie) const;
    std::string GetGeldwerterVorteilListe(RentedProperty* immobilie) const;

  protected:
    friend class CImmobilie;
    // The row that applies in a year: the latest not after it, else the first; an all-zero
    // row without rows.
    CMietJahr GetMietJahr(int jahr) const;

  private:
    const CMietJahr& zeile(int jahr) const;

    std::vector<CMietJahr> m_Jahre;
};
