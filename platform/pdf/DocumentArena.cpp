#include "platform/pdf/DocumentArena.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KV_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_ARENA_ASAN 1
#endif
#endif

#ifdef KV_ARENA_ASAN
#include <sanitizer/asan_interface.h>
// Memory not handed out stays poisoned, so the sanitizer still sees reads past a block's end
// and uses of freed blocks inside a chunk.
#define KV_ARENA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KV_ARENA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KV_ARENA_POISON(p, n) ((void)(p), (void)(n))
#define KV_ARENA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace DocumentArena
{
namespace
{
// While a thread allocates from a chunk, `refs` holds kCurrent less the blocks other threads
// freed; the owner counts its allocations and its own frees apart (no atomic operation for
// either) and settles them when it moves on, which leaves the number of live blocks.
constexpr std::uint64_t kCurrent = std::uint64_t(1) << 62;

struct Chunk
{
    std::atomic<std::uint64_t> refs{kCurrent};
    std::uint64_t handedOut = 0; // owner only
    std::uint64_t ownerFreed = 0; // owner only, while the chunk is its current one
    char* top = nullptr;         // owner only
    char* end = nullptr;
};

struct alignas(kAlignment) BlockHeader
{
    Chunk* chunk;     // nullptr: a large block straight from malloc
    std::size_t size; // bytes the block takes in its chunk, header included
};
static_assert(sizeof(BlockHeader) == kAlignment);
static_assert(alignof(std::max_align_t) >= kAlignment, "chunks rely on malloc's alignment");

constexpr std::size_t kChunkHead = (sizeof(Chunk) + kAlignment - 1) & ~(kAlignment - 1);

std::atomic<std::size_t> chunksHeld{0};

// Trivially destructible, so reading it needs no guard; the thread's exit is watched by
// ExitWatch, set up with its first chunk.
thread_local Chunk* current = nullptr;

char* firstBlock(Chunk* c)
{
    return reinterpret_cast<char*>(c) + kChunkHead;
}

void freeChunk(Chunk* c)
{
    c->~Chunk();
    std::free(c);
    chunksHeld.fetch_sub(1, std::memory_order_relaxed);
}

// The owner stops allocating from c; it goes when no block of it is left.
void retire(Chunk* c)
{
    const std::uint64_t settle = kCurrent - (c->handedOut - c->ownerFreed);
    if (c->refs.fetch_sub(settle, std::memory_order_acq_rel) == settle)
        freeChunk(c);
}

struct ExitWatch
{
    ~ExitWatch()
    {
        if (current)
            retire(current);
        current = nullptr;
    }
};

Chunk* newChunk()
{
    thread_local ExitWatch watch;
    (void)watch;
    void* memory = std::malloc(kChunkSize);
    if (!memory)
        return nullptr;
    auto* c = new (memory) Chunk;
    c->top = firstBlock(c);
    c->end = static_cast<char*>(memory) + kChunkSize;
    KV_ARENA_POISON(c->top, static_cast<std::size_t>(c->end - c->top));
    chunksHeld.fetch_add(1, std::memory_order_relaxed);
    if (current)
        retire(current);
    current = c;
    return c;
}
} // namespace

void* Allocate(std::size_t size)
{
    if (size > kLargeBlock)
    {
        auto* h = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
        if (!h)
            return nullptr;
        h->chunk = nullptr;
        h->size = size;
        return h + 1;
    }
    const std::size_t need = sizeof(BlockHeader) + ((size + kAlignment - 1) & ~(kAlignment - 1));
    Chunk* c = current;
    if (!c || static_cast<std::size_t>(c->end - c->top) < need)
    {
        c = newChunk();
        if (!c)
            return nullptr;
    }
    auto* h = reinterpret_cast<BlockHeader*>(c->top);
    KV_ARENA_UNPOISON(h, sizeof(BlockHeader) + size);
    c->top += need;
    ++c->handedOut;
    h->chunk = c;
    h->size = need;
    return h + 1;
}

void Release(void* block)
{
    if (!block)
        return;
    auto* h = static_cast<BlockHeader*>(block) - 1;
    Chunk* c = h->chunk;
    if (!c)
    {
        std::free(h);
        return;
    }
    KV_ARENA_POISON(block, h->size - sizeof(BlockHeader));
    if (c != current)
    {
        if (c->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            freeChunk(c);
        return;
    }
    // The thread's own chunk: the last block handed out is taken back at once, and a chunk
    // whose blocks are all back starts over, so a list that grows or a document made again
    // reuses the memory.
    char* const at = reinterpret_cast<char*>(h);
    if (at + h->size == c->top)
        c->top = at;
    ++c->ownerFreed;
    const std::uint64_t foreignFreed = kCurrent - c->refs.load(std::memory_order_acquire);
    if (c->ownerFreed + foreignFreed == c->handedOut)
    {
        c->top = firstBlock(c);
        c->handedOut = 0;
        c->ownerFreed = 0;
        c->refs.store(kCurrent, std::memory_order_relaxed);
        KV_ARENA_POISON(c->top, static_cast<std::size_t>(c->end - c->top));
    }
}

std::size_t ChunksHeld()
{
    return chunksHeld.load(std::memory_order_relaxed);
}
} // namespace DocumentArena
