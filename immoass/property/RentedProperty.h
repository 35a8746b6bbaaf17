#pragma once
// What the rent computations read of the property record. The record implements it, so this
// folder's rent classes need no more of it than these answers.

#include "core/Datum.h"
#include "core/Money.h"

#include <string>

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
