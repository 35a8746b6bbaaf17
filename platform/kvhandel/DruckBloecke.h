#pragma once
// Blocks that the printouts of the trade documents and of the simple invoices share.

#include "platform/kvimmoass/PDF.h"

#include <string>

class CDatenbank;

namespace kvhandel
{
// The address block of the address (nothing for 0 or a missing one), its lines split at the
// character 11, one line each.
void AdressBlock(CPDF& doc, CDatenbank* db, unsigned idAdr);
// Net, VAT and gross right below the lines, the VAT line labelled as given.
void Summen(CPDF& doc, double netto, double mwst, const std::string& mwstText);
} // namespace kvhandel
