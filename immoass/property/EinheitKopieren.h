#pragma once
// The rows a unit of a building project takes over from the property it was copied from. The
// unit's old rows go first; the record given writes the new ones, so its undo list takes back
// both the deletes and the inserts.

#include "immoass/property/MietJahr.h"
#include "immoass/property/Werbungskosten.h"

namespace einheitkopie
{
// The rent years of the source; the let rent scaled by the ratio of the areas `flaeche`.
void MietenUebernehmen(CMietJahr& ziel, unsigned idQuelle, unsigned idEinheit, double flaeche);

// How the income-related costs of the source are taken over.
enum class Werbungskostenregel
{
    keine = 0,   // none: the unit's own go all the same
    gleich = 1,  // the amounts as they are
    flaeche = 2, // scaled by the ratio of the areas
    preis = 3,   // scaled by the ratio of the prices
};
void WerbungskostenUebernehmen(CWerbungskosten& ziel, unsigned idQuelle, unsigned idEinheit,
                               Werbungskostenregel regel, double flaeche, double faktor);
} // namespace einheitkopie
