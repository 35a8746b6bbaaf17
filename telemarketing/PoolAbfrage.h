#pragma once
// The statement behind the administration's pool list, built from its check boxes. It reads
// the first screen through keys whatever the number of prospects: the list pages it, so it
// holds one row per prospect (or appointment) and no grouping.

#include "core/Datum.h"

#include <string>

struct PoolAuswahl
{
    int modus = 0;             // 0 prospects, 1 appointments
    bool freie = true;         // "Freie"
    bool gesperrte = true;     // "Gesperrte" / "Verlängerte"
    bool zugewiesene = true;   // "Zugewiesene" / "Ausgegebene"
    bool erledigte = true;     // "Erledigte" / "Überfällige"
    bool zurueck = true;       // "Zurückgegeb." (appointments only)
    bool nurKunden = false;    // "nur Kunden"
    int sperrtage = 0;
    CDatum heute;
    std::string order;         // the prospects' order, one of the column choices
};

// The column of the appointments' rows that holds the appointment's ID. The rows are keyed by
// it (as "ZeilenID", the name by which a list finds the key of rows that are not its table's).
inline constexpr const char* kPoolTerminSchluessel = "IDTLTermin";

// The SQL that reaches the server (not yet doubled for the list's second formatting pass).
std::string PoolQuery(const PoolAuswahl& auswahl);
