/*
 * Fetches a cell's text by column title, lets the file-value readers convert it and, when they
 * refuse, builds the message from line, column number and text.
 */
#include "core/TableFileValues.h"

#include "core/Table.h"

int ColumnNumber(CTable& table, const std::string& title)
{
    int found = 0;
    // The loop runs on after a match: with the titles A, B, A the title A gives 3.
    for (int i = 0; i < table.GetColumnCount(); ++i)
        if (table.GetColumn(UINT(i))->Title == title)
            found = i + 1;
    return found;
}

bool ReadCellAmount(CTableRow& row, int line, const std::string& title, FileAmountForm form, CMoney& amount,
                    std::string& refusal)
{
    const std::string text = row.GetValue(title).GetText();
    if (ReadFileAmount(text, form, amount))
        return true;
    // A row without a table reports column 0, as an unknown title does.
    refusal = FileAmountRefusal(line, row.Table ? ColumnNumber(*row.Table, title) : 0, text, form);
    return false;
}

bool ReadCellDate(CTableRow& row, int line, const std::string& title, CDatum& date, std::string& refusal)
{
    const std::string text = row.GetValue(title).GetText();
    if (ReadFileDate(text, date))
        return true;
    refusal = FileDateRefusal(line, row.Table ? ColumnNumber(*row.Table, title) : 0, text);
    return false;
}
