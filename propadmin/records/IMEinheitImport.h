#pragma once
// The unit import of the unit list: every line of a table read from a ";"-separated file
// becomes one unit (with at most one garage) in a building found or created by its name;
// addresses are found by their search term or created. The import replaces the units,
// buildings, garages and land-register entries, and with the units their rents,
// reservations and commission rows, all in one transaction: it either takes every line or
// leaves the data as they were.

#include "core/Table.h"
#include "core/Datenbank.h"

#include <functional>
#include <string>

struct IMImportErgebnis
{
    int zeilen = 0;
    int importiert = 0;
    // False when a write failed and everything was rolled back.
    bool ok = true;
    // The line (from 1) at which the import failed.
    int fehlerZeile = 0;
    // A value of the file in another form than the import reads, by line and column; nothing
    // was changed.
    std::string fehler;

    std::string Meldung() const;
};

// Amounts and areas are read as German numbers (1.234,56); a line with one in another form
// refuses the file before anything is changed. `fortschritt` is told the line being imported
// and the number of lines.
IMImportErgebnis ImportiereEinheiten(CDatenbank* db, CTable& tabelle,
                                     const std::function<void(int, int)>& fortschritt = {});
