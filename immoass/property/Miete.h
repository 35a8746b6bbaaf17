#pragma once
// The rent years of a property (table mieten): from which calendar year on which monthly rent
// applies to the let flat, garages and parking spaces, and the monthly imputed value of the
// self-used part, each with its own yearly indexation. CMietJahr is one row, CMiete the rows
// of one property in ascending year, held by the property record.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Tabelle.h"

#include <string>
#include <vector>

// What the rent computations read of the property record. The record implements it, so this
// folder's rent classes need no more of it than these answers.
class RentedProperty
{
  public:
    virtual ~RentedProperty() = default;

    virtual unsigned int GetImmobilienID() = 0;
    virtual CDatum GetBezug() = 0;
    virtual CMoney GetWohnflaeche() = 0;
    virtual CMoney GetFlaecheSelbstgenutzt() = 0;
    // Monthly rent surcharges of kitchen and furniture for the unit.
    virtual CMoney GetKuecheMietzuschlag() = 0;
    virtual CMoney GetMoebelMietzuschlag() = 0;
    virtual int GetAnzahlGarageVermietet() = 0;
    virtual int GetAnzahlStellplatzVermietet() = 0;
    virtual int GetAnzahlGarageSelbstgenutzt() = 0;
    virtual int GetAnzahlStellplatzSelbstgenutzt() = 0;
    // Shares of the living area, 0 to 1.
    virtual CMoney AnteilVermietet() = 0;
    virtual CMoney AnteilSelbstgenutzt() = 0;
    // 1 when the whole area is self-used.
    virtual int Selbstnutzer() = 0;
    virtual std::string BezGarageS() = 0;
    virtual std::string BezGarageP() = 0;
    virtual std::string BezStellplatzS() = 0;
    virtual std::string BezStellplatzP() = 0;
    virtual std::string TextGaragenStellplaetzeSelbstgenutzt() = 0;
};

class CMietJahr : public CTabelle
{
  public:
    CMietJahr();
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
