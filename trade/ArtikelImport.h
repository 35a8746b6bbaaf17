#pragma once
// The supplier's article file into the flat catalogue (nartikel): each row updates the article
// with its number or adds one; articles missing from the file stay as they are.

#include <functional>
#include <string>

class CTable;
class CWnd;

struct ArtikelImportResult
{
    int importiert = 0;
    // Rows without an article number: they would all land on one article with an empty number.
    int ohneNummer = 0;
    // The row that could not be written ended the run; what was written before stays.
    bool abgebrochen = false;

    // "Es wurden ... Artikel importiert", with the skipped rows and a stop named.
    std::string Message() const;
};

// Imports the rows of a table read from the file (titles in its column heads), reporting
// (row number from 1, row count) before each row.
ArtikelImportResult ImportArtikel(CTable& table, const std::function<void(int, int)>& progress);

// The command: picks the file, shows it in the table browser and imports it on OK, with its
// progress in the main window's status bar and the closing message.
void ArtikelCsvImport(CWnd* parent);
