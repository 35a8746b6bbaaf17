// The item list's exchange with files: the export of the selected items as a list, as picture
// files and the import of a list in the export's own layout.
#include "core/CsvField.h"
#include "core/Table.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/Frame.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "platform/win/WinApp.h"
#include "things/GetValDlg.h"
#include "shell/TableBrowserDlg.h"
#include "things/ThingsListDlg.h"

#include <filesystem>

namespace
{
// One run over the selected items for the picture tree. The folder is appended directly to the
// chosen directory, so it has to end in a slash: "/data/" and "max/" give "/data/max/".
struct Pass
{
    const char* folder;
    int width, height;
};
const Pass kPasses[] = {{"max/", 2240, 1680}, {"1024/", 1024, 768}, {"800/", 800, 1600},
                        {"600/", 600, 1200},  {"200/", 200, 400},   {"150/", 150, 300}};

// Asks for a size; 0 when cancelled or left empty.
unsigned long AskSize(const char* question, const char* preset)
{
    // Runs the small input window once for one number.
    CGetValDlg prompt;
    prompt.m_strTitle = "Alle Bilder exportieren";
    prompt.m_strQuestion = question;
    prompt.m_strValue = preset;
    // The text is tested before the number is read, so an emptied field counts as a cancel. A
    // typed 0 also comes back as 0, so the caller stops there too.
    if (prompt.DoModal() != IDOK || prompt.m_editValue.Val().GetDisplayText().empty())
        return 0;
    return prompt.m_editValue.Val().GetULong();
}

// Gives the trimmed text of one cell. A negative column, which is what ColumnNamed returns for a
// heading it did not find, yields an empty text, and ImportThings then skips the row.
std::string Cell(CTable& table, int row, int column)
{
    if (column < 0)
        return {};
    std::string text = table.GetCellText(UINT(row), UINT(column));
    while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    // The export's apostrophe before a formula-like start is not part of the text.
    return SpreadsheetCellText(Trim(text));
}

// Looks up a column by its heading and returns -1 when there is none. The comparison is
// case-sensitive and the first match wins.
int ColumnNamed(CTable& table, const char* name)
{
    for (int i = 0; i < table.GetColumnCount(); ++i)
    {
        std::string field = table.GetColumn(UINT(i))->Field;
        // In a file with CRLF line ends the last heading can keep its carriage return. "Artikel\r"
        // is cut to "Artikel" here and then matches.
        while (!field.empty() && (field.back() == '\r' || field.back() == ' '))
            field.pop_back();
        if (Trim(field) == name)
            return i;
    }
    return -1;
}
} // namespace

void CThingsListDlg::OnExport()
{
    // The ids are taken before the file dialog opens, so the export works on the selection as it
    // was when the command was given.
    const std::vector<unsigned> ids = selectedIDs();
    if (ids.empty())
        return;
    // The order of the four filters fixes the type numbers used below: 1 the list, 2 the picture
    // tree, 3 pictures of one size, 4 the PDFs. A new filter belongs at the end, because the
    // number is also stored for the user.
    CFileDialog dlg(FALSE, "csv", "unbenannt", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST,
                    "csv - Datei (*.csv)|*.csv|Bilderstruktur exportieren (*.)|*.|Alle Bilder exportieren (*.)|*.|Alle PDFs "
                    "exportieren (*.)|*.||",
                    this);
    dlg.m_strTitle = "Artikel exportieren";
    // A stored type that is not on offer falls back to the list.
    const int stored = m_UserVal.GetZahl("things ExportFilter", 0);
    dlg.m_nFilterIndex = stored >= 1 && stored <= 4 ? stored : 1;
    dlg.m_strInitialDir = m_UserVal.GetText("things last Exportdirectory").c_str();
    if (dlg.DoModal() != IDOK)
        return;
    const int type = dlg.m_nFilterIndex;
    m_UserVal.Set("things ExportFilter", type);
    const std::string path = dlg.GetPathName().str();
    // Only the directory part counts for types 2 to 4, and the file name typed there is ignored:
    // "/data/out/unbenannt" gives "/data/out/". A path without a slash gives an empty folder,
    // because npos + 1 wraps to 0.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (type >= 2 && type <= 4)
        m_UserVal.Set("things last Exportdirectory", folder);
    CWaitCursor wait;
    CThing thing;
    if (type == 2)
    {
        // Each size is a complete run over all the ids, and the counter in the message starts
        // again with it: three items show 1/3 to 3/3 for every folder.
        for (const Pass& pass : kPasses)
        {
            const std::string passFolder = folder + pass.folder;
            int i = 1;
            for (unsigned id : ids)
            {
                if (!thing.Seek(int(id)))
                    break;
                AfxSetMessageText(Format("Exportiere %d/%d nach %s", i++, int(ids.size()), passFolder.c_str()));
                // A size folder that is not there is skipped; the export goes on.
                if (std::filesystem::is_directory(passFolder))
                    thing.ExportPictureFilesTree(passFolder, pass.width, pass.height);
            }
        }
        AfxSetMessageText("Export beendet");
        return;
    }
    if (type == 3)
    {
        // Both sizes are asked for before the first picture is written, so cancelling either
        // question leaves no half-finished export.
        const unsigned long width = AskSize("Wie breit sollen die Bilder maximal werden?", "800");
        if (!width)
            return;
        const unsigned long height = AskSize("Wie hoch sollen die Bilder maximal werden?", "600");
        if (!height)
            return;
        for (unsigned id : ids)
            if (thing.Seek(int(id)))
                thing.ExportPictureFilesTree(folder, int(width), int(height));
        return;
    }
    if (type == 4)
    {
        for (unsigned id : ids)
            if (thing.Seek(int(id)))
                thing.MakeCategoryPdfs(folder);
        return;
    }
    CTable table;
    // Type 1 is what remains here. ImportThings finds its columns by these two headings, so a
    // change to them must be made there as well.
    table.AddColumn(0, 0, 0, "SAP Nr.", "SAP Nr.", "");
    table.AddColumn(0, 0, 0, "Artikel", "Artikel", "");
    for (unsigned id : ids)
    {
        if (!thing.Seek(int(id)))
            break;
        CTableRow* row = table.AddRow(0, false);
        row->AddCell(thing.ForeignID.c_str());
        row->AddCell(thing.Name.c_str());
    }
    if (!table.WriteCsvFile(path.c_str(), ";", "\r\n"))
        AfxMessageBox(Format("Konnte die Datei \"%s\" nicht zum Schreiben öffnen!", path.c_str()).c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
}

void CThingsListDlg::OnImport()
{
    CWaitCursor wait;
    std::error_code error;
    // The open dialog below is not told to keep the working directory, as the export's dialog is
    // with OFN_NOCHANGEDIR. The directory is therefore noted here and put back on every way out of
    // the method.
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error)
        return;
    struct Restore
    {
        std::filesystem::path path;
        ~Restore()
        {
            // The variant with an error code does not throw for a failed directory change, which
            // matters inside a destructor.
            std::error_code ignored;
            std::filesystem::current_path(path, ignored);
        }
    } restore{current};
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "CSV Dateien (*.csv)|*.csv||", this);
    dlg.m_strTitle = "Artikel aus csv-Datei importieren";
    if (dlg.DoModal() != IDOK)
        return;
    CTableBrowserDlg browser;
    if (!browser.m_Table.ReadCsvFile(dlg.GetPathName().GetString(), ";", 0))
    {
        std::string message = browser.m_Table.CsvError();
        if (message.empty())
            message = Format("Die Datei %s konnte nicht gelesen werden.", dlg.GetPathName().GetString());
        AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The rows are shown before anything is stored; leaving this window with anything but OK
    // imports nothing.
    if (browser.DoModal() != IDOK)
        return;
    const std::string message = ImportThings(browser.m_Table);
    // The list is reloaded before the message appears, so it already shows the result behind it.
    LoadList();
    AfxMessageBox(message.c_str(), MB_OK);
}

// The export's own layout: a known SAP number renames its entry, any other row with both
// columns becomes a new entry in the shown category.
std::string CThingsListDlg::ImportThings(CTable& table)
{
    // A missing heading gives -1, and then every row is skipped: five rows end as 0 created, 0
    // changed and 5 skipped.
    const int sap = ColumnNamed(table, "SAP Nr."), name = ColumnNamed(table, "Artikel");
    int created = 0, changed = 0, skipped = 0;
    for (int row = 0; row < table.GetRowCount(); ++row)
    {
        const std::string foreignID = Cell(table, row, sap), text = Cell(table, row, name);
        if (foreignID.empty() || text.empty())
        {
            ++skipped;
            continue;
        }
        CThing thing;
        if (thing.FindByForeignID(foreignID))
        {
            // A row whose name is already the stored one is neither saved nor counted.
            if (thing.Name != text)
            {
                thing.Name = text;
                if (thing.Save())
                    ++changed;
            }
            continue;
        }
        thing.Blank();
        thing.ForeignID = foreignID;
        thing.Name = text;
        thing.ME = "ST";
        if (!thing.Save())
        {
            ++skipped;
            continue;
        }
        // The link needs the new entry's ID, so it comes after the save. With category 0 the entry
        // is stored without a placement. Entries that were merely renamed keep the placements they
        // have.
        if (m_nCategory)
            CThingPC().Link(m_nCategory, thing.ID);
        ++created;
    }
    std::string message = Format("%d Einträge neu angelegt, %d geändert.", created, changed);
    if (skipped)
        message += Format(" %d Zeilen übersprungen.", skipped);
    return message;
}
