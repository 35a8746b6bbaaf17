#pragma once
// The merged cells of a binary workbook (".xls"): the sheet reader we use gives cell values only,
// so the ranges are read from the file's own records.

#include <string>
#include <vector>

struct MergedRange
{
    unsigned firstRow = 0, lastRow = 0;
    unsigned firstCol = 0, lastCol = 0;
    bool Contains(unsigned row, unsigned col) const
    {
        return row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol;
    }
};

struct SheetMerges
{
    // False for a chart or macro sheet, which has no cells.
    bool worksheet = true;
    std::vector<MergedRange> ranges;
};

// The merged ranges of every sheet, in the workbook's order of sheets. False when the file is no
// compound file holding a workbook stream whose records can be followed.
bool ReadMergedRanges(const std::string& path, std::vector<SheetMerges>& sheets);

// The merged ranges of the sheet a reader counting `sheetCount` sheets calls `index`: a reader
// may count every sheet or only those with cells. Empty when there is no such sheet.
const std::vector<MergedRange>& MergesOfSheet(const std::vector<SheetMerges>& sheets, size_t sheetCount,
                                              size_t index);
