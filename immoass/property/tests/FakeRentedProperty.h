/*
 * Stands in for a stored property in tests of the rent computations. A test sets the public fields
 * and passes the object as a RentedProperty; the getters return those fields, while the shares and
 * the owner-occupier flag are worked out from the two areas at each call.
 */
#pragma once
// A property record reduced to what the rent computations read, with plain fields to set.

#include "immoass/property/RentedProperty.h"

class FakeRentedProperty : public RentedProperty
{
  public:
    unsigned int GetImmobilienID() override { return id; }
    CDatum GetBezug() override { return bezug; }
    CMoney GetWohnflaeche() override { return wohnflaeche; }
    CMoney GetFlaecheSelbstgenutzt() override { return selbstgenutzt; }
    CMoney GetKuecheMietzuschlag() override { return kueche; }
    CMoney GetMoebelMietzuschlag() override { return moebel; }
    int GetAnzahlGarageVermietet() override { return garagen; }
    int GetAnzahlStellplatzVermietet() override { return stellplaetze; }
    int GetAnzahlGarageSelbstgenutzt() override { return garagenSelbst; }
    int GetAnzahlStellplatzSelbstgenutzt() override { return stellplaetzeSelbst; }
    CMoney AnteilSelbstgenutzt() override
    {
        // An area of 0 gives the share 0 instead of a division by zero. With 80 in total and 20
        // self-used it is 0.25, and AnteilVermietet gives 0.75.
        return wohnflaeche.value ? selbstgenutzt.value / wohnflaeche.value : 0;
    }
    CMoney AnteilVermietet() override { return 1 - AnteilSelbstgenutzt().value; }
    // Equal areas already count as full own use, which includes two areas of 0.
    int Selbstnutzer() override { return selbstgenutzt >= wohnflaeche ? 1 : 0; }
    std::string BezGarageS() override { return "Garage"; }
    std::string BezGarageP() override { return "Garagen"; }
    std::string BezStellplatzS() override { return "Stellplatz"; }
    std::string BezStellplatzP() override { return "Stellplaetze"; }
    std::string TextGaragenStellplaetzeSelbstgenutzt() override { return textSelbst; }

    unsigned int id = 1;
    CDatum bezug;
    // Unless a test changes the areas, the flat is let completely.
    CMoney wohnflaeche = 80;
    CMoney selbstgenutzt = 0;
    CMoney kueche = 0;
    CMoney moebel = 0;
    int garagen = 0;
    int stellplaetze = 0;
    int garagenSelbst = 0;
    int stellplaetzeSelbst = 0;
    std::string textSelbst;
};
