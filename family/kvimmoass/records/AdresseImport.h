#pragma once
// The steps of CAdresse::Add for an import that writes many addresses at once.

#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

// The record's texts trimmed, and "Herrn" made the person's "Herr".
void BereinigeImport(CAdresseImport& import);
// A new address and a new person filled from the record (not written).
void NeueAdresseAusImport(CAdresse& adresse, const CAdresseImport& import);
void NeuePersonAusImport(CPerson& person, const CAdresseImport& import);
