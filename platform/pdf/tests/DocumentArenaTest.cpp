/*
 * Checks the block allocator behind PDF documents through its count of held chunks: blocks must
 * not overlap, emptied chunks must go back, and large blocks must bypass chunks. Most tests first
 * call settle, so that the calling thread already has a chunk, and take the count as their base.
 * They then fill chunks with allocateChunks, release blocks in a chosen order or on another
 * thread, and compare the count with the base. The last test drives the allocator through whole
 * PDFlib documents. The count covers the chunks of all threads, so helper threads are joined
 * before it is read.
 */
#include "platform/pdf/DocumentArena.h"
#include "platform/pdf/PDFlib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace
{
bool aligned(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p) % DocumentArena::kAlignment == 0;
}

// This thread's current chunk exists before a test counts chunks.
void settle()
{
    DocumentArena::Release(DocumentArena::Allocate(1));
}

struct Block
{
    void* p;
    std::size_t size;
    std::size_t chunk; // chunks held right after it was handed out
};

// Allocates until the count has risen by the given number, so the last block is the first one in
// the newest chunk. Earlier blocks may still come from the chunk that was current before the call;
// their recorded count equals the old one. The size must not exceed kLargeBlock: larger blocks
// open no chunk and the loop would not end.
std::vector<Block> allocateChunks(std::size_t chunks, std::size_t size)
{
    std::vector<Block> blocks;
    const std::size_t until = DocumentArena::ChunksHeld() + chunks;
    while (DocumentArena::ChunksHeld() < until)
    {
        void* p = DocumentArena::Allocate(size);
        blocks.push_back({p, size, DocumentArena::ChunksHeld()});
    }
    return blocks;
}
} // namespace

TEST(DocumentArena, BlocksOfEverySizeAreAlignedDistinctAndKeepTheirBytes)
{
    std::vector<Block> blocks;
    // Size 0 must also give a distinct, non-null pointer. The chunk field stays 0 because nothing
    // here reads it.
    for (std::size_t size : {0, 1, 7, 15, 16, 17, 100, 4095, 4096, 8192, 8193, 20000, 70000, 200000})
        for (int i = 0; i < 40; ++i)
            blocks.push_back({DocumentArena::Allocate(size), size, 0});
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        ASSERT_NE(blocks[i].p, nullptr);
        EXPECT_TRUE(aligned(blocks[i].p)) << blocks[i].size;
        // The fill value is the block's index modulo 256, so neighbouring blocks hold different
        // bytes and an overrun shows in the check below.
        std::memset(blocks[i].p, int(i & 0xFF), blocks[i].size);
    }
    std::set<void*> distinct;
    for (const auto& b : blocks)
        distinct.insert(b.p);
    EXPECT_EQ(distinct.size(), blocks.size());
    // No block wrote over another.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t k = 0; k < blocks[i].size; ++k)
            ASSERT_EQ(static_cast<unsigned char*>(blocks[i].p)[k], i & 0xFF) << "block " << i << " byte " << k;
    for (const auto& b : blocks)
        DocumentArena::Release(b.p);
    DocumentArena::Release(nullptr);
}

TEST(DocumentArena, AChunkGoesBackWhenItsLastBlockIsFreed)
{
    settle();
    const std::size_t base = DocumentArena::ChunksHeld();
    auto blocks = allocateChunks(3, 1000);
    ASSERT_EQ(DocumentArena::ChunksHeld(), base + 3);
    // The blocks of the second new chunk, which no thread allocates from any more.
    std::vector<void*> middle;
    for (const auto& b : blocks)
        if (b.chunk == base + 2 && b.p != blocks.back().p)
            middle.push_back(b.p);
    ASSERT_GT(middle.size(), 2u);
    for (std::size_t i = 0; i + 1 < middle.size(); ++i)
        DocumentArena::Release(middle[i]);
    EXPECT_EQ(DocumentArena::ChunksHeld(), base + 3) << "released while a block of it lives";
    DocumentArena::Release(middle.back());
    EXPECT_EQ(DocumentArena::ChunksHeld(), base + 2);
    // With a base of 1, four chunks were held and three remain after the middle one went. These
    // releases empty the old chunk and the first new one, which leaves the current chunk.
    for (const auto& b : blocks)
        if (b.chunk != base + 2 || b.p == blocks.back().p)
            DocumentArena::Release(b.p);
    // Only the chunk this thread allocates from is kept.
    EXPECT_LE(DocumentArena::ChunksHeld(), base);
}

TEST(DocumentArena, LargeBlocksComeFromMallocAndTakeNoChunk)
{
    settle();
    const std::size_t base = DocumentArena::ChunksHeld();
    std::vector<void*> large;
    // The first size is the smallest that counts as large.
    for (std::size_t size : {DocumentArena::kLargeBlock + 1, DocumentArena::kChunkSize, 4 * DocumentArena::kChunkSize})
    {
        void* p = DocumentArena::Allocate(size);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(aligned(p));
        std::memset(p, 0xAB, size);
        large.push_back(p);
    }
    EXPECT_EQ(DocumentArena::ChunksHeld(), base);
    for (void* p : large)
        DocumentArena::Release(p);
}

TEST(DocumentArena, BlocksOfAThreadThatEndedAreFreedElsewhere)
{
    settle();
    const std::size_t base = DocumentArena::ChunksHeld();
    std::vector<Block> blocks;
    std::thread([&] { blocks = allocateChunks(2, 500); }).join();
    EXPECT_EQ(DocumentArena::ChunksHeld(), base + 2);
    for (const auto& b : blocks)
        DocumentArena::Release(b.p);
    // The chunk the ended thread used last must go too, since no thread allocates from it now.
    EXPECT_EQ(DocumentArena::ChunksHeld(), base);
}

// Blocks of the chunk a thread still allocates from, freed partly on another thread: once all
// are back the chunk starts over, and after moving on it goes when its last block goes.
TEST(DocumentArena, FreesFromAnotherThreadMixWithTheOwnersOwn)
{
    settle();
    const std::size_t base = DocumentArena::ChunksHeld();
    std::vector<void*> blocks;
    for (int i = 0; i < 10; ++i)
        blocks.push_back(DocumentArena::Allocate(64));
    ASSERT_EQ(DocumentArena::ChunksHeld(), base);
    std::thread([&] {
        for (int i = 0; i < 10; i += 2)
            DocumentArena::Release(blocks[i]);
    }).join();
    for (int i = 1; i < 10; i += 2)
        DocumentArena::Release(blocks[i]);
    // Getting the first address again shows that the frees from both threads were counted
    // together.
    void* again = DocumentArena::Allocate(64);
    EXPECT_EQ(again, blocks[0]) << "the emptied chunk did not start over";

    // The same across a move to new chunks, with a block the owner freed before moving on:
    // the first chunk goes once its blocks are back.
    void* early = DocumentArena::Allocate(64);
    void* kept = DocumentArena::Allocate(64);
    DocumentArena::Release(early);
    auto more = allocateChunks(2, 1000);
    DocumentArena::Release(kept);
    // The first chunk is still held here: again and the first blocks of more live in it.
    EXPECT_EQ(DocumentArena::ChunksHeld(), base + 2);
    std::thread([&] { DocumentArena::Release(again); }).join();
    for (const auto& b : more)
        if (b.chunk == base)
            DocumentArena::Release(b.p);
    // With a base of 1, the count goes from 3 to 2 here and to 1 after the last loop, when this
    // thread's current chunk remains.
    EXPECT_EQ(DocumentArena::ChunksHeld(), base + 1);
    for (const auto& b : more)
        if (b.chunk != base)
            DocumentArena::Release(b.p);
    EXPECT_EQ(DocumentArena::ChunksHeld(), base);
}

TEST(DocumentArena, DocumentsMadeOneAfterTheOtherKeepNoMemory)
{
    auto make = [] {
        PDFlib p;
        p.begin_document("", "");
        const int font = p.load_font("Helvetica", "winansi", "");
        for (int page = 0; page < 30; ++page)
        {
            p.begin_page(595, 842);
            p.setfont(font, 9);
            // The last row lies at 800 - 12 * 59 = 92, still above the link's rectangle.
            for (int row = 0; row < 60; ++row)
                p.fit_textline("Zeile " + std::to_string(row), 50, 800 - 12.0f * row, "position {0 0}");
            p.add_weblink(50, 20, 200, 30, "https://example.org/");
            p.end_page();
        }
        p.end_document("");
        long size = 0;
        p.get_buffer(&size);
        EXPECT_GT(size, 10000);
    };
    make();
    // The base is taken after one document, as the first run may leave this thread a current
    // chunk.
    const std::size_t afterOne = DocumentArena::ChunksHeld();
    for (int i = 0; i < 5; ++i)
        make();
    EXPECT_EQ(DocumentArena::ChunksHeld(), afterOne);
    EXPECT_LE(afterOne, 1u) << "a freed document left chunks behind";
}
