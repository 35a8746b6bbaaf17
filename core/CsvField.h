#pragma once
// One field of a CSV line: a text that holds the separator, a double quote or a line break is
// put in double quotes with its inner quotes doubled, so a reader that knows quoting gets the
// text back whole; any other text is written as it stands.

#include <string>

std::string CsvField(const std::string& text, const char* separator);

// A cell of a file a spreadsheet opens: a text it would run as a formula (one starting with
// '=', '+', '-', '@', a tab or a CR) gets a leading apostrophe; numbers and amounts starting
// with a minus stay numbers. A text that already starts with an apostrophe before such a start
// gets one more, so SpreadsheetCellText gives every text back exactly.
std::string SpreadsheetCell(const std::string& text);
std::string SpreadsheetCellText(const std::string& cell);

// The bytes of a CSV file of `utf8`: the Windows code page the peers' spreadsheets read, where it
// holds every character and the bytes read back as written; else UTF-8 with a byte order mark,
// so no character becomes '?'.
std::string CsvFileText(const std::string& utf8);
