#pragma once
// A rent of a unit or of one of its garages from a date on (table immieten). Status 0 actual
// rent, 1 target rent, 2 future rent, 3 vacancy. Rows travel by value: the copy's columns
// address the copy's members.

#include "core/Tabelle.h"
#include "family/kvimmoass/records/Adresse.h"
#include "propadmin/records/IMSpalten.h"

#include <string>

class CIMMiete : public CTabelle
{
  public:
    CIMMiete();
    CIMMiete(const CIMMiete&) = default;
    CIMMiete& operator=(const CIMMiete&) = default;

    // The tenant's address; cleared when there is none.
    CAdresse GetMieter();
    // The next row of the same unit or garage after this row's date; empty when none.
    CIMMiete GetNaechsteMiete();
    // Since when this tenant holds this unit or garage (actual rent or vacancy rows only).
    CDatum GetMietbeginn();
    // The units let to the tenant go into IMPreselect.
    void PreselectMieter(int idMieter);

    // Figures of the row, on the garage's price for a garage row, else the unit's, and always
    // on the unit's living area.
    CMoney GetRendite();
    CMoney GetFaktor();
    CMoney GetMieteQm();
    void SetMieteQm(CMoney proQm);
    void SetRendite(CMoney rendite);
    void SetFaktor(CMoney faktor);

    std::string GetStatusText() const;
    // The unit's own rents (not its garages') with the tenant's name and the status as text,
    // newest first.
    std::string ListeNachEinheit(int idEinheit);
    // The same for the rents of a garage (none for garage 0).
    std::string ListeNachGarage(int idGarage);

    KV_IMMIETE_SPALTEN(KV_PROPADMIN_MEMBER)

  private:
    double preis();
    double wohnflaeche();
};
