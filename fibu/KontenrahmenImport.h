#pragma once
// The lower chart of accounts (below 5000) taken over from a tax program's workbook: the
// workbook becomes a semicolon-separated working file, whose columns "Konto" and "Bezeichnung"
// replace the accounts below 5000, except the five accounts the program relies on.

#include "family/kvimmoass/records/Konto.h"

#include <string>

// Converts every sheet of the workbook into the text file, one line per row, cells separated
// by ";", numbers with 15 significant digits, texts quoted where they need it (a quote doubled).
// Cells covered by a merged cell are left out; a cell merged across rows refuses the workbook.
// Empty on success, else the message to show.
std::string XlsToCsv(const std::string& xlsPath, const std::string& csvPath);

// The class an imported account gets by its number.
int KontenartAusNummer(long nummer);

// Replaces the accounts below 5000 by the workbook's, in one transaction whose deletes and
// inserts the record's undo list keeps. The number of accounts inserted; -1 with the message
// in fehler when nothing was changed.
int KontenrahmenImportieren(CKonto& konto, const std::string& xlsPath, std::string& fehler);
