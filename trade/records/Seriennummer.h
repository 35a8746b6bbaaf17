#pragma once
// The stock items carrying a serial or case number. Numbers need not be unique; they are
// compared as they stand: quotes are escaped, and '%' or '_' match only themselves.

#include "family/kvhandel/records/Ware.h"

#include <string>

namespace seriennummer
{
// The statement of the items with exactly that number, in ID order.
std::string WarenListe(CWare& ware, const std::string& nummer);
// How many items carry the number; with one it is loaded into `ware`, with none `ware` stays as
// it was. -1 when the lookup failed.
int Suchen(CWare& ware, const std::string& nummer);
} // namespace seriennummer
