#pragma once
// The statements of the loan dialogs' lists.

#include "immoass/property/Tilgungssatz.h"
#include "immoass/calc/VKosten.h"

#include <string>

namespace darlehenlisten
{
// The repayment stages of the loan in their order, with the duration as text ("Jahre").
std::string Tilgungssaetze(CTilgungssatz& stufe, int idDarlehen);
// A statement giving the cost table's columns but no row: the grid of a dialog without a loan.
std::string KeineKosten(CVKosten& kosten);
} // namespace darlehenlisten
