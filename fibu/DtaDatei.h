#pragma once
// Choosing and writing the files of a collective direct debit.

#include <string>

// Offers the path remembered under the user's `key` (or `vorgabe`) in a save dialog that asks
// before overwriting, and remembers the choice. Returns 0 with the chosen path, or the result
// code of a cancelled dialog (1) or an empty name (2).
int WaehleDatei(const char* key, const char* vorgabe, const char* ext, const char* filter, std::string& path);
// Writes the bytes as the whole file: through a temporary file beside it that replaces the
// file only when complete. A failure says so and gives 3, else 0.
int SchreibeDatei(const std::string& path, const std::string& daten);
// Shows the message of a check, when it has one, and returns whether it had none.
bool OhneMaengel(const std::string& meldung);
