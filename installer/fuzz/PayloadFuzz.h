#pragma once
// One fuzz input as installer payload: its header read as the uninstall list is, the input
// as a program file, and the input as the payload behind a trailer that matches it (so the
// checks past the checksum see it). Shared by the unit test that replays the corpus and by the
// libFuzzer program.

#include <cstddef>
#include <cstdint>

namespace kvfuzz
{
// Aborts on a broken invariant; sanitizers report reads past the input.
void RunInstallPayload(const uint8_t* data, size_t size);
} // namespace kvfuzz
