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
    // A price in another form than German ("1.234,56"), by line and column: nothing was written.
    std::string fehler;

    // "Es wurden ... Artikel importiert", with the skipped rows and a stop named.
    std::string Message() const;
};

// Imports the rows of a table read from the file (a line before the titles, titles in its column
// heads), reporting (row number from 1, row count) before each row. Prices are German numbers;
// one in another form refuses the file before anything is written.
ArtikelImportResult ImportArtikel(CTable& table, const std::function<void(int, int)>& progress);

// The command: picks the file, shows it in the table browser and imports it on OK, with its
// progress in the main window's status bar and the closing message.
void ArtikelCsvImport(CWnd* parent);
