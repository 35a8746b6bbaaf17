// The unit list's CSV export of the selected units and its import of a unit file.
#include "propadmin/IMListDlg.h"

#include "core/CsvField.h"
#include "core/Escape.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/Frame.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "platform/win/WinApp.h"
#include "propadmin/records/IMEinheitCsv.h"
#include "propadmin/records/IMEinheitImport.h"
#include "shell/TableBrowserDlg.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
const char* const kExportOrdner = "IMMODAMIN Last Export Directory";
const char* const kImportFrage =
    "Der Import ersetzt alle Einheiten, Objekte, Garagen und Grundbucheinträge; Mieten, Reservierungen und "
    "Provisionen der bisherigen Einheiten werden mit ihnen gelöscht. Fortfahren?";

// The folder of a path, ending with its separator.
std::string ordnerVon(const std::string& pfad)
{
    const size_t ende = pfad.find_last_of('/');
    return ende == std::string::npos ? std::string() : pfad.substr(0, ende + 1);
}
} // namespace

void CIMListDlg::OnExport()
{
    CFileDialog dlg(FALSE, "csv", "unbenannt",
                    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST,
                    "csv - Datei (*.csv)|*.csv|txt - Datei (*.txt)|*.txt||", this);
    dlg.m_strTitle = "Gewählte Einheiten exportieren";
    const std::string ordner = m_UserVal.GetText(kExportOrdner);
    if (!ordner.empty())
        dlg.m_strInitialDir = ordner.c_str();
    if (dlg.DoModal() != IDOK)
        return;
    const std::string pfad = dlg.GetPathName().str();
    m_UserVal.Set(kExportOrdner, ordnerVon(pfad));

    std::ofstream datei(pfad, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!datei)
    {
        AfxMessageBox(Format("Konnte die Datei \"%s\" nicht zum Schreiben öffnen!", pfad.c_str()).c_str());
        return;
    }
    CWaitCursor warten;
    // A record of its own: the current unit of the list stays as it is. The code page is
    // chosen once the whole text is known.
    CIMEinheit einheit;
    einheit.SetDatabase(m_Einheit.GetDatabase());
    std::ostringstream text;
    if (m_Liste.GetFirstSelectedItem() >= 0)
        while (const unsigned id = m_Liste.GetNextSelectedID())
        {
            if (!einheit.Seek(int(id)))
                break;
            text << einheit;
        }
    datei << CsvFileText(text.str());
    datei.close();
    if (!datei)
        AfxMessageBox(
            Format("Die Datei \"%s\" konnte nicht vollständig geschrieben werden.", pfad.c_str()).c_str());
}

void CIMListDlg::OnImport()
{
    std::error_code fehler;
    const std::filesystem::path ordner = std::filesystem::current_path(fehler);
    if (fehler)
        return;
    // Every way out of the steps below comes back here, so the working folder is set again.
    [&] {
        CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "CSV Dateien (*.csv)|*.csv||", this);
        dlg.m_strTitle = "Immobilien aus csv-Datei importieren";
        if (dlg.DoModal() != IDOK)
            return;
        const std::string pfad = dlg.GetPathName().str();
        CTableBrowserDlg browser(this);
        // The import empties the tables first: a file without a unit line must not get that far.
        if (!browser.m_Table.ReadCsvFile(pfad.c_str(), ";", 0) || browser.m_Table.GetRowCount() == 0)
        {
            std::string meldung = browser.m_Table.CsvError();
            if (meldung.empty())
                meldung = Format("Die Datei \"%s\" enthält keine Einheiten.", pfad.c_str());
            AfxMessageBox(meldung.c_str());
            return;
        }
        if (browser.DoModal() != IDOK)
            return;
        if (AfxMessageBox(kImportFrage, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        const CString meldung = ImportCsv(browser.m_Table);
        OnReloadMessage(1, 0);
        AfxMessageBox(meldung);
    }();
    std::filesystem::current_path(ordner, fehler);
}

CString CIMListDlg::ImportCsv(CTable& table)
{
    CWaitCursor warten;
    const IMImportErgebnis ergebnis =
        ImportiereEinheiten(m_Einheit.GetDatabase(), table, [](int zeile, int zeilen) {
            AfxSetMessageText(Format("Importiere %d/%d", zeile, zeilen));
        });
    return CString(ergebnis.Meldung().c_str());
}
