#pragma once
// The chart of accounts as its settings page lists it.

#include <mysql.h>

#include <string>

class CKonto;

// Runs through the record's connection the statement that reads every account of the chart,
// or only those with a posting on either side, sorted by the column named (one of the page's
// own names). The whole result, for the caller to free; null when refused.
MYSQL_RES* KontenLaden(CKonto& konto, bool nurBebuchte, const std::string& sortierung);
// Deletes the chart's account of that number through the record (which keeps the undo record);
// false when refused.
bool KontoLoeschen(CKonto& konto, const std::string& nummer);
// The search of the account picker: the accounts whose name (text beginning with a letter) or
// number begins with text, sorted by that column; the text only ever matches literally. Empty
// for an empty text.
std::string KontenSucheSql(CKonto& konto, const std::string& text);
