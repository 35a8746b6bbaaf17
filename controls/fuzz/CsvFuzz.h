#pragma once
// One fuzz input through the CSV reader of the table: parsed with the separators and line
// ends the program uses, written back and read again, and read as a file (code page, byte
// order mark, skipped lines). Shared by the unit test that replays the corpus and by the
// libFuzzer program.

#include <cstddef>
#include <cstdint>

namespace kvfuzz
{
// Aborts on a broken invariant; sanitizers report reads past the input.
void RunCsv(const uint8_t* data, size_t size);
} // namespace kvfuzz
