#pragma once
// One fuzz input through the CSV reader of the table: read with the separators the program
// uses, from a stream and as a file (code page, byte order mark, skipped lines); a text it takes
// is written as a file and read back the same, a text it refuses leaves an empty table and a
// message with the line. Shared by the unit test that replays the corpus and by the libFuzzer
// program.

#include <cstddef>
#include <cstdint>

namespace kvfuzz
{
// Aborts on a broken invariant; sanitizers report reads past the input.
void RunCsv(const uint8_t* data, size_t size);
} // namespace kvfuzz
