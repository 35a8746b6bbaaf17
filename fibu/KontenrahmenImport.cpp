/*
 * Turns an Excel workbook into a semicolon-separated text file, reads that back as a table and
 * swaps the accounts below 5000 for its rows. XlsToCsv only converts and knows nothing of
 * accounts; KontenrahmenImportieren owns the temporary file, gathers the usable rows in memory and
 * only then opens the transaction. A failure before that point therefore leaves the accounts
 * untouched and comes back as a German text. A failed commit returns -1 with an empty text
 * instead.
 */
#include "fibu/KontenrahmenImport.h"

#include "core/CsvField.h"
#include "core/Table.h"
#include "core/Escape.h"
#include "core/InsertBatch.h"
#include "core/Transaktion.h"
#include "fibu/WorkbookMerges.h"
#include "platform/winbase/TempDir.h"

#include <freexl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace
{
// The accounts the program keeps whatever the workbook says.
const long kBehalten[] = {1579, 1775, 1210, 1240, 861};

// Closes the freexl handle on whichever return leaves XlsToCsv.
struct Workbook
{
    const void* handle = nullptr;
    ~Workbook()
    {
        if (handle)
            freexl_close(handle);
    }
};
} // namespace

std::string XlsToCsv(const std::string& xlsPath, const std::string& csvPath)
{
    // Probing the file first gives an unreadable path its own message, apart from a file freexl
    // cannot open.
    if (!std::ifstream(xlsPath, std::ios::binary))
        return "Konnte XLS-Datei nicht einlesen";
    Workbook book;
    if (freexl_open(xlsPath.c_str(), &book.handle) != FREEXL_OK)
    {
        // Cleared so that the destructor does not close a handle from a failed open.
        book.handle = nullptr;
        return "Konnte Konvertierung nicht vornehmen";
    }
    std::ofstream out(csvPath, std::ios::binary | std::ios::trunc);
    if (!out)
        return "Konnte CSV-Datei nicht zum Schreiben öffnen";
    unsigned sheets = 0;
    std::vector<SheetMerges> merges;
    if (freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK ||
        !ReadMergedRanges(xlsPath, merges))
        return "Konnte Konvertierung nicht vornehmen";
    // Declared outside the sheet loop, so breaks stand only between lines, across sheets too:
    // sheets of 2 and 3 rows give five lines and four breaks.
    bool ersteZeile = true;
    for (unsigned s = 0; s < sheets; ++s)
    {
        unsigned rows = 0;
        unsigned short cols = 0;
        if (freexl_select_active_worksheet(book.handle, static_cast<unsigned short>(s)) != FREEXL_OK ||
            freexl_worksheet_dimensions(book.handle, &rows, &cols) != FREEXL_OK)
            return "Konnte Konvertierung nicht vornehmen";
        const std::vector<MergedRange>& sheetMerges = MergesOfSheet(merges, sheets, s);
        std::vector<const MergedRange*> inRow;
        for (unsigned r = 0; r < rows; ++r)
        {
            if (!ersteZeile)
                out << "\n";
            ersteZeile = false;
            inRow.clear();
            for (const MergedRange& m : sheetMerges)
                if (r >= m.firstRow && r <= m.lastRow)
                    inRow.push_back(&m);
            bool ersteZelle = true;
            for (unsigned short c = 0; c < cols; ++c)
            {
                // A merge over columns 1 to 3 of one row writes column 1 only, so the line gets
                // two cells fewer and later cells move left.
                const MergedRange* merged = nullptr;
                for (const MergedRange* m : inRow)
                    if (m->Contains(r, c))
                        merged = m;
                // A cell covered by a merge has no place of its own in the line.
                if (merged && (r != merged->firstRow || c != merged->firstCol))
                    continue;
                if (!ersteZelle)
                    out << ';';
                ersteZelle = false;
                // A cell spanning rows would put one value into several lines.
                if (merged && merged->lastRow > merged->firstRow)
                    return "Konnte Konvertierung nicht vornehmen";
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(book.handle, r, c, &cell) != FREEXL_OK)
                    return "Konnte Konvertierung nicht vornehmen";
                char buf[64];
                switch (cell.type)
                {
                case FREEXL_CELL_INT:
                    out << cell.value.int_value;
                    break;
                case FREEXL_CELL_DOUBLE:
                    // A whole number stored as a double comes out without decimals: 1200.0 becomes
                    // 1200.
                    std::snprintf(buf, sizeof buf, "%.15g", cell.value.double_value);
                    out << buf;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (cell.value.text_value && *cell.value.text_value)
                        out << CsvField(cell.value.text_value, ";");
                    else
                        out << "\"\"";
                    break;
                default:
                    // Cells of other types, empty ones among them, still write a quoted empty
                    // field, so the columns after them keep their position.
                    out << "\"\"";
                }
            }
        }
    }
    // Closing flushes the buffer, so the one check below also catches write errors from the loops
    // above.
    out.close();
    return out ? std::string() : "Konnte CSV-Datei nicht zum Schreiben öffnen";
}

// Each thousand is a class of its own up to 3999: 999 gives 0, 1000 gives 1, and everything from
// 4000 gives 4.
int KontenartAusNummer(long nummer)
{
    if (nummer < 1000)
        return 0;
    if (nummer < 2000)
        return 1;
    if (nummer < 3000)
        return 2;
    if (nummer < 4000)
        return 3;
    return 4;
}

int KontenrahmenImportieren(CKonto& konto, const std::string& xlsPath, std::string& fehler)
{
    // The working file is ours alone: made exclusively in the private folder, gone afterwards.
    std::string csv = PrivateTempDir() + "/KontenImport_XXXXXX.csv";
    // The 4 is the length of ".csv"; mkstemps replaces the six X in the string itself, so csv
    // holds the real file name afterwards.
    const int fd = mkstemps(csv.data(), 4);
    if (fd < 0)
    {
        fehler = "Konnte CSV-Datei nicht zum Schreiben öffnen";
        return -1;
    }
    close(fd);
    fehler = XlsToCsv(xlsPath, csv);
    CTable table;
    if (fehler.empty() && !table.ReadCsvFile(csv.c_str(), ";", 0))
        fehler = "Konnte Konvertierung nicht vornehmen";
    // Removed before the error check, so a failed conversion leaves no working file behind either.
    std::remove(csv.c_str());
    if (!fehler.empty())
        return -1;

    struct Neu
    {
        long nummer;
        std::string name;
    };
    std::vector<Neu> neue;
    while (CTableRow* row = table.NextRow())
    {
        const std::string name = row->GetValue("Bezeichnung").GetDisplayText();
        if (name.empty())
            continue;
        const long nummer = row->GetValue("Konto").GetLong();
        // The first named row from 5000 up ends the reading; rows after it are not looked at.
        if (nummer >= 5000)
            break;
        // The delete below spares these accounts, so inserting them would duplicate them.
        // kBehalten and the condition of that delete must name the same numbers.
        bool behalten = false;
        for (long k : kBehalten)
            behalten = behalten || k == nummer;
        if (!behalten)
            neue.push_back({nummer, name});
    }
    if (neue.empty())
    {
        fehler = "Es wurden keine Konten importiert.";
        return -1;
    }

    // Taken before the first delete, so that after a failed commit exactly the undo entries of
    // this import can be dropped; they would describe changes the database does not have.
    const size_t undo = konto.GetUndoCount();
    CTransaktion t(konto.GetDatabase());
    // A refused step is told by the table layer, stops the later ones and fails the Commit.
    konto.Delete("Konto<5000 AND Konto!=1579 AND Konto!=1775 AND Konto!=1210 AND Konto!=1240 AND Konto!=0861");
    // The accounts go in a few statements, each row recorded for the sheet's cancel.
    CInsertBatch batch(konto);
    auto senden = [&batch] {
        batch.RecordInserted(batch.Send());
        batch.Clear();
    };
    for (const Neu& n : neue)
    {
        konto.Blank();
        konto.SetID(0);
        konto.Bezeichnung = n.name.c_str();
        // Padded to four digits: 420 is stored as "0420".
        konto.Konto = Format("%04ld", n.nummer).c_str();
        konto.Art = KontenartAusNummer(n.nummer);
        // A full batch is sent before the next row is added. Since neue is not empty, the send
        // after the loop always has at least one row left.
        if (batch.Full())
            senden();
        batch.Add();
    }
    senden();
    if (!t.Commit())
    {
        konto.DropUndoAfter(undo);
        fehler.clear(); // the table layer has told the user
        return -1;
    }
    return int(neue.size());
}
