#pragma once
// The unit CSV file of the unit list's export: a header line at the start of the file, then
// one line of 62 fields per unit, each field followed by ";", lines ended by CR LF. The stream
// takes UTF-8; the file gets the bytes of CsvFileText (the Windows code page that the
// spreadsheets of the peers read, where it holds every character). A field a spreadsheet would
// run as a formula starts with an apostrophe.

#include "propadmin/records/IMEinheit.h"

#include <iosfwd>

// Appends the header when the stream stands at position 0, then the line of the unit with the
// ID of `einheit` (loaded afresh; a unit that does not load gives empty fields).
std::ostream& operator<<(std::ostream& os, CIMEinheit& einheit);
