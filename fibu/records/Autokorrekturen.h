#pragma once
// A user's abbreviations as the chart's settings page lists and edits them.

#include "family/kvdata/records/Autokorrektur.h"

#include <mysql.h>

#include <string>

// Runs through the record's connection the statement that reads the user's entries sorted by
// the column named (one of the page's own names). The whole result, for the caller to free.
MYSQL_RES* AutokorrekturenLaden(CAutokorrektur& eintrag, unsigned owner, const std::string& sortierung);
// Writes the record's members over the user's entry that had the code `alterCode`; false when refused.
bool AutokorrekturAendern(CAutokorrektur& eintrag, const CString& alterCode, unsigned owner);
// Deletes the user's entry with that code; false when refused.
bool AutokorrekturLoeschen(CAutokorrektur& eintrag, const CString& code, unsigned owner);
