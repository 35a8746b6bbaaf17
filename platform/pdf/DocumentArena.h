#pragma once
// The memory libharu's documents are built in. A document makes thousands of small objects that
// all live until the document is freed; taking each from malloc and giving it back one by one
// costs more than the objects themselves. Blocks are carved from 64 KiB chunks instead, a free
// only counts down its chunk, and a chunk goes back to malloc when its last block is freed and
// no thread allocates from it any more. Requests above kLargeBlock go to malloc as they are.
//
// The library's callbacks get no user data, so nothing here knows its document: each thread
// allocates from its own current chunk, and a block can be freed on any thread.

#include <cstddef>

namespace DocumentArena
{
constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::size_t kLargeBlock = 8 * 1024;
constexpr std::size_t kAlignment = 16;

// A block of at least `size` bytes aligned to kAlignment, its contents undefined as malloc's;
// nullptr when memory runs out.
void* Allocate(std::size_t size);
// Gives back a block from Allocate; nullptr is ignored.
void Release(void* block);

// Chunks taken from malloc and not yet given back, all threads together.
std::size_t ChunksHeld();
} // namespace DocumentArena
