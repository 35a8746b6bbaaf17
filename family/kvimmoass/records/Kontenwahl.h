#pragma once
// The accounts one address may book on, for the drop-down lists of the booking dialogs.

#include "family/kvdata/records/Auswahlwerte.h"
#include "platform/afxbase/String.h"

#include <string>
#include <vector>

namespace Kontenwahl
{
// The bank connections of the address in the order they were made: ID and the connection as
// text. None for address 0.
std::vector<CAuswahlwert> Bankverbindungen(int idAdr);

struct Konto
{
    CString Nummer;
    CString Bezeichnung;
};
// The bookkeeping accounts of the address by number. None for address 0.
std::vector<Konto> Konten(int idAdr);
} // namespace Kontenwahl
