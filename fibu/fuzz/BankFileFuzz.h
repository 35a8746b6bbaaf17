#pragma once
// One fuzz input as a bank file: read as the banking program's export or as a protocol of
// collective orders, and the protocol's orders taken from it. Shared by the unit test that
// replays the corpus and by the libFuzzer program.

#include <cstddef>
#include <cstdint>

namespace kvfuzz
{
// Aborts on a broken invariant; sanitizers report reads past the input.
void RunBankFile(const uint8_t* data, size_t size);
} // namespace kvfuzz
