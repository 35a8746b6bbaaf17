#pragma once
// One rent year of a property (a row of table mieten): from which calendar year on which
// monthly rent applies to the let flat, garages and parking spaces, and the monthly imputed
// value of the self-used part, each with its own yearly indexation.

#include "core/Money.h"
#include "core/Tabelle.h"
#include "immoass/property/RentedProperty.h"

class CMietJahr : public CTabelle
{
  public:
    CMietJahr();
    // The property's rents by year with the totals for its garages and parking spaces.
    std::string ListeSql(int garagen, int stellplaetze, int idImmobilie);
    CMietJahr(const CMietJahr& other) = default;
    // Both copy every column value; the target keeps its own table binding.
    CMietJahr& operator=(const CMietJahr& other);
    CMietJahr& operator=(const CMietJahr* other);

    // Number of rent rows of the property.
    unsigned int Vorhanden(unsigned int idImmobilie);
    // Loads the property's latest row; its ID, 0 (and a blank record) when none.
    unsigned int GetLastJahr(unsigned int idImmobilie);
    // Inserts the year after the latest row with its values, or the current values for the
    // current year when there is none; the new row's ID.
    unsigned int AddJahr(unsigned int idImmobilie);
    // The year after the latest row, but not before the occupancy year.
    int GetNextNewJahr(RentedProperty* immobilie);
    // Keeps the let rent per m² when the living area changes; old areas below 0.1 m² change nothing.
    void ChangeMieteByQm(unsigned int idImmobilie, CMoney alteFlaeche, CMoney neueFlaeche);
    // Deletes the rent rows whose property no longer exists.
    int DeleteUnuseables() override;

    unsigned int IDImmobilie = 0;
    CMoney Objekt;        // monthly rent of the let flat
    CMoney ProGarage;     // monthly rent per let garage
    CMoney ProStellplatz; // monthly rent per let parking space
    CMoney IndexProzent;  // yearly increase of the let rent, percent
    int Jahr = 0;         // first year in which the row applies
    CMoney Objekt_Selbstgenutzt;
    CMoney ProGarage_Selbstgenutzt;
    CMoney ProStellplatz_Selbstgenutzt;
    CMoney IndexProzent_Selbstgenutzt;
    int MietgarantieJahre = 0; // 0 = no guarantee
};
