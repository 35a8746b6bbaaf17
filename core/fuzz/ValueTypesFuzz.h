#pragma once
// One fuzz input through every text reader of the value types (money, dates, times, typed
// text, byte buffers), then through every text form of what was read. Shared by the unit test
// that replays a corpus and by the libFuzzer program.

#include <cstddef>
#include <cstdint>

namespace kvfuzz
{
// Aborts on a broken invariant; sanitizers report reads past the input.
void RunValueTypes(const uint8_t* data, size_t size);
} // namespace kvfuzz
