#pragma once
// The VAT advance return of the open data set: the form lines as an HTML page and the
// per-period table of VAT and input tax as a one-page PDF.

#include "platform/afxbase/String.h"

#include <string>
#include <vector>

// The span of periods and the six accounts of a return.
struct UStKonten
{
    int von = 1;
    int bis = 1;
    CString ust19 = "1775";
    CString ust16 = "1777";
    CString ust7 = "1771";
    CString vst19 = "1579";
    CString vst16 = "1577";
    CString vst7 = "1571";
};

// The page of the form lines, written to path and shown; false when it could not be written.
bool WriteUmsatzsteuervoranmeldung(const UStKonten& k, const CString& path);
// The form lines as page fragments (company line, heading, table).
void UmsatzsteuerHtml(const UStKonten& k, std::vector<CString>& fragments);

// Whether the span of periods is printed with the 19 % table: its last period, placed as a
// month of the data set's fiscal year, falls in 2007 or later.
bool UStTabelle19(int bisPeriode);

// Prints the table of the span under the name given ("UstTabelle"; the numbered names when it
// is taken) and opens it; false when nothing was written.
bool UStTabelleDrucken(const UStKonten& k, const char* name);
