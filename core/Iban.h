#pragma once
// The IBAN check: country, length of that country's IBAN and the check digits (ISO 13616,
// modulo 97). Everywhere an IBAN is typed or read it goes through here.

#include <string>

// The IBAN as banks exchange it: blanks removed, letters in upper case.
std::string IbanKompakt(const std::string& iban);
// Why the IBAN cannot be right, as a short German phrase ("die Prüfziffern stimmen nicht");
// empty when it is a valid IBAN. Blanks between the groups and lower case are accepted.
std::string IbanFehler(const std::string& iban);
// Whether a text of digits and upper-case letters (A = 10 ... Z = 35) leaves 1 modulo 97 when
// its first four characters are moved to the end and the `ausgelassen` characters after them
// are left out (the creditor identifier leaves out its business code).
bool Mod97Stimmt(const std::string& text, size_t ausgelassen = 0);
