#pragma once
// Giving an account a new number, with all its bookings and entered lines.

#include "platform/afxbase/String.h"

class CBuchungszeile;
class CKonto;

// A number the renumbering takes: 4 or 5 digits.
bool KontoUmziehenNummerGueltig(const CString& konto);

// Moves every booking and entered line of alt to neu (also the lines' six-character form: two
// characters of tax key, then the account) and stores the record under neu with its name, in
// one transaction; false (nothing changed) when a number is refused or a statement failed.
bool KontoUmziehen(CKonto& konto, const CString& alt, const CString& neu, const CString& name);

// Moves every entered line of the data set from account von to auf, on both sides, and where auf
// has four digits also the six-character form whose last four are von; in one transaction.
// The numbers are the caller's checked digits. False (nothing changed) when a statement failed.
bool BuchungszeilenUmbuchen(CBuchungszeile& zeilen, const CString& von, const CString& auf);
