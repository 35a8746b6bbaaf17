#pragma once
// A user's abbreviations as the chart's settings page lists and edits them.

#include "family/kvdata/records/Autokorrektur.h"

#include <mysql.h>

#include <string>

// Runs through the record's connection the statement that reads the user's entries sorted by
// the column named (one of the page's own names). The whole result, for the caller to free.
MYSQL_RES* AutokorrekturenLaden(CAutokorrektur& eintrag, unsigned owner, const std::string& sortierung);
// Writes to the user's entry with the code `alterCode` (else to the entry loaded in the record)
// the columns this desk changed, over what it read (UpdateChanged). False when refused or when
// another desk changed or deleted the entry meanwhile (told).
bool AutokorrekturAendern(CAutokorrektur& eintrag, const CString& alterCode, unsigned owner);
// Deletes the user's entry with that code; false when refused.
bool AutokorrekturLoeschen(CAutokorrektur& eintrag, const CString& code, unsigned owner);
