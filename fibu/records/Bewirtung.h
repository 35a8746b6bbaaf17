#pragma once
// What the entertainment receipts' form reads and writes beyond a receipt's own row.

#include "core/Datum.h"
#include "family/kvdata/records/AuswahlPersonen.h"
#include "family/kvdata/records/Bewirtungsbeleg.h"

#include <string>
#include <vector>

// The latest (or earliest) day a receipt has; unset when no receipt has a day.
CDatum BewirtungsGrenztag(CBewirtungsbeleg& beleg, bool letzter);
// The names of the receipt's persons ("Titel Vorname Name"), sorted by name, joined by ", ".
std::string BewirtetePersonen(CBewirtungsbeleg& beleg);
// Every occasion typed so far, sorted, each once.
std::vector<CString> BewirtungsAnlaesse();
// Adds the person to the receipt unless it is there; false when the insert was refused.
bool BewirtetePersonHinzufuegen(CBewirtungsbelegPeronenliste& personen, unsigned beleg, int person);
// Takes the person off the receipt; false when the delete was refused.
bool BewirtetePersonEntfernen(CBewirtungsbelegPeronenliste& personen, unsigned beleg, int person);
// The persons a receipt is usually chosen from: adds the person unless it is there; false when
// the insert was refused.
bool AuswahlPersonHinzufuegen(CAuswahlPersonen& auswahl, int person);
// Takes the person off the choice; false when the delete was refused.
bool AuswahlPersonEntfernen(CAuswahlPersonen& auswahl, int person);
