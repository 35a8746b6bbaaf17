#pragma once
// One fuzz input through the readers of the record stream: a record of a table over every
// column type, then a whole property block checked without a database. Shared by the unit
// test that replays inputs and by the libFuzzer program.

#include <cstddef>
#include <cstdint>

namespace kvfuzz
{
// Aborts on a broken invariant; sanitizers report reads past the input or huge allocations.
void RunRecordStream(const uint8_t* data, size_t size);
} // namespace kvfuzz
