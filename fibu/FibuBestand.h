#pragma once
// Bulk work on the whole current bookkeeping data set.

#include "platform/afxbase/String.h"

class CKonto;

// Appends the sheet of every account that has at least one posting, in account order, to the
// page whose head the account record wrote; then closes the page. The number of sheets.
int WriteAlleKontoblaetter(CKonto& konto);

// Rebuilds every posting from the booking lines: lines of amount 0 go with their postings,
// postings without a line stay, the lines' periods follow their dates, and each line is
// booked anew under its own ID. All of it or nothing: false, with every row as before, when a
// step fails.
bool AlleBuchungenNeuVornehmen();

#include <vector>

// The accounts whose name begins with anfang, by name, as "Konto Bezeichnung"; with
// nurBebuchte only those that occur in a posting as account or counter account.
std::vector<CString> KontenNachBezeichnung(const CString& anfang, bool nurBebuchte);
