#pragma once
// What the invoicing screen reads beside its documents.

#include "family/kvhandel/records/KundenKategorie.h"

#include <string>
#include <vector>

namespace fakturierung
{
// The customer categories in use, each once, sorted; empty ones left out. None when the
// look-up failed.
std::vector<std::string> Kategorien(CKundenKategorie& kategorie);
} // namespace fakturierung
