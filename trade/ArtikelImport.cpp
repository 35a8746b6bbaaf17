/*
 * Brings a supplier's CSV file into the article records in two passes: all prices are checked
 * first, and rows are written only if none was refused. The command reads the file into the table
 * of a browser dialog, lets the user look at it and confirm, and hands that same table to the
 * import. Counts and the reason for a stop travel back in the result, which words the closing
 * message.
 */
#include "trade/ArtikelImport.h"
#include "core/InsertFailure.h"

#include "core/Table.h"
#include "core/TableFileValues.h"
#include "core/Escape.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/Frame.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "platform/win/WinApp.h"
#include "shell/TableBrowserDlg.h"
#include "trade/records/Artikel.h"

#include <filesystem>
#include <system_error>

namespace
{
std::string text(CTableRow& row, const char* title)
{
    return Trim(row.GetValue(title).GetText());
}

// Why the file cannot be imported: a price of an article row in another form than German. The
// supplier's file has a line before its titles.
std::string preisFehler(CTable& table)
{
    std::string fehler;
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        CTableRow& row = *table.GetRow(UINT(i));
        CMoney preis;
        // The import skips rows without an article number, so their prices cannot refuse the file.
        if (!text(row, "ArtNr").empty())
            for (const char* titel : {"Netto", "Brutto"})
                if (!ReadCellAmount(row, i + 3, titel, FileAmountForm::German, preis, fehler))
                    return fehler;
    }
    return fehler;
}
} // namespace

std::string ArtikelImportResult::Message() const
{
    if (!fehler.empty())
        return FileNotImported(fehler);
    std::string m = Format("Es wurden %s Artikel importiert", CVal::FormatGrouped(importiert).c_str());
    // The first sentence has no full stop yet; whatever follows brings it along. After the skipped
    // rows the text already ends in one, so the part about the stop then adds none.
    if (ohneNummer)
        m += Format(".\n%d Zeilen ohne Artikelnummer wurden übersprungen.", ohneNummer);
    if (abgebrochen)
        m += Format("%s\nDer Import wurde abgebrochen: eine Zeile konnte nicht gespeichert werden.",
                    ohneNummer ? "" : ".");
    return m;
}

ArtikelImportResult ImportArtikel(CTable& table, const std::function<void(int, int)>& progress)
{
    // A row that could not be saved ends the import and is told in its result.
    CInsertFailureToldByCaller toldHere;
    ArtikelImportResult result;
    result.fehler = preisFehler(table);
    if (!result.fehler.empty())
        return result;
    CArtikel artikel;
    const int anzahl = table.GetRowCount();
    for (int i = 0; i < anzahl; ++i)
    {
        if (progress)
            progress(i + 1, anzahl);
        CTableRow& row = *table.GetRow(UINT(i));
        const std::string artNr = text(row, "ArtNr");
        if (artNr.empty())
        {
            ++result.ohneNummer;
            continue;
        }
        // One record serves all rows, so it is blanked first; a number not yet in the catalogue
        // would otherwise start from the values of the row before.
        artikel.Blank();
        artikel.GetByArtNr(artNr.c_str());
        // Set whether or not the lookup found an article, so that a new one gets its number too.
        artikel.ArtNr = artNr;
        artikel.Bezeichnung = text(row, "Bezeichnung-1");
        artikel.Text = text(row, "Bezeichnung-2");
        artikel.Ek = row.GetValue("Netto").GetMoney();
        artikel.Vk = row.GetValue("Brutto").GetMoney();
        artikel.ME = text(row, "ME");
        artikel.PE = int(row.GetValue("PE").GetLong());
        artikel.VE = int(row.GetValue("VE").GetLong());
        if (!artikel.QuickSave())
        {
            // The record layer has told why; the rows after it are not tried on a broken line.
            result.abgebrochen = true;
            break;
        }
        ++result.importiert;
    }
    return result;
}

void ArtikelCsvImport(CWnd* parent)
{
    std::error_code fehler;
    // The file dialog can change the current directory of the whole process, so it is noted here
    // and restored at the end. If it cannot be read, the command stops before showing anything.
    const std::filesystem::path ordner = std::filesystem::current_path(fehler);
    if (fehler)
        return;
    {
        CWaitCursor warten;
        CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "CSV Dateien (*.csv)|*.csv||", parent);
        dlg.m_strTitle = "Artikel aus der CSV-Datei des Lieferanten importieren";
        if (dlg.DoModal() == IDOK)
        {
            CTableBrowserDlg browser(parent);
            // Only a failure with an error text ends the command here; otherwise the browser opens
            // and the user decides.
            if (!browser.m_Table.ReadCsvFile(dlg.GetPathName().str().c_str(), ";", 1) &&
                !browser.m_Table.CsvError().empty())
                AfxMessageBox(browser.m_Table.CsvError().c_str(), MB_OK | MB_ICONEXCLAMATION);
            else if (browser.DoModal() == IDOK)
            {
                const ArtikelImportResult result = ImportArtikel(
                    browser.m_Table, [](int nr, int n) { AfxSetMessageText(Format("Importiere %d/%d", nr, n)); });
                AfxMessageBox(result.Message().c_str(), MB_OK);
            }
        }
    }
    // The form with an error code does not throw if the folder has vanished meanwhile.
    std::filesystem::current_path(ordner, fehler);
}
