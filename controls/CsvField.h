#pragma once
// One field of a CSV line: a text that holds the separator, a double quote or a line break is
// put in double quotes with its inner quotes doubled, so a reader that knows quoting gets the
// text back whole; any other text is written as it stands.

#include <string>

std::string CsvField(const std::string& text, const char* separator);
