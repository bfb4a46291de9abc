// CFixedAlloc: blocks are distinct and reused, empty slabs go back to the heap, threads
// share a pool safely.
#include <afxfixalloc.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr size_t kBlock = 40;
constexpr size_t kSlabBytes = 4096;

TEST(FixedAlloc, HandsOutDistinctBlocksAndReusesFreedOnes)
{
    CFixedAlloc pool(kBlock, kSlabBytes);
    std::vector<void*> blocks;
    for (int i = 0; i < 1000; ++i) {
        blocks.push_back(pool.Alloc());
        ASSERT_NE(nullptr, blocks.back());
        EXPECT_EQ(0u, reinterpret_cast<ULONG_PTR>(blocks.back()) % MEMORY_ALLOCATION_ALIGNMENT);
        std::fill_n(static_cast<char*>(blocks.back()), kBlock, static_cast<char>(i));
    }
    const std::set<void*> distinct(blocks.begin(), blocks.end());
    EXPECT_EQ(blocks.size(), distinct.size());
    for (size_t i = 0; i < blocks.size(); ++i)
        ASSERT_EQ(static_cast<char>(i), static_cast<char*>(blocks[i])[kBlock - 1]) << "blocks overlap";
    const size_t slabs = pool.GetSlabCount();
    EXPECT_GT(slabs, 1u);

    // Freed in a shuffled order, every slab but the one kept goes back to the heap.
    std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));
    void* freed = blocks.back();
    pool.Free(freed);
    blocks.pop_back();
    EXPECT_EQ(freed, pool.Alloc()) << "a freed block is handed out again";
    blocks.push_back(freed);
    for (void* block : blocks)
        pool.Free(block);
    EXPECT_EQ(1u, pool.GetSlabCount());
    void* again = pool.Alloc();
    EXPECT_TRUE(pool.Owns(again));
    EXPECT_EQ(1u, pool.GetSlabCount()) << "the kept slab serves the next block";
    pool.Free(again);
    int outside = 0;
    EXPECT_FALSE(pool.Owns(&outside));
}

TEST(FixedAlloc, ThreadsShareAPool)
{
    CFixedAlloc pool(kBlock, kSlabBytes);
    const auto work = [&pool](int id) {
        std::mt19937 random(static_cast<unsigned>(id));
        std::vector<int*> held;
        bool intact = true;
        for (int step = 0; step < 20000; ++step) {
            if (held.empty() || random() % 3 != 0) {
                auto* block = static_cast<int*>(pool.Alloc());
                std::fill_n(block, kBlock / sizeof(int), id);
                held.push_back(block);
            } else {
                const size_t at = random() % held.size();
                intact = intact && std::all_of(held[at], held[at] + kBlock / sizeof(int), [id](int v) { return v == id; });
                pool.Free(held[at]);
                held[at] = held.back();
                held.pop_back();
            }
        }
        for (int* block : held) {
            intact = intact && std::all_of(block, block + kBlock / sizeof(int), [id](int v) { return v == id; });
            pool.Free(block);
        }
        return intact;
    };
    bool results[4] = {};
    std::vector<std::thread> threads;
    for (int id = 0; id < 4; ++id)
        threads.emplace_back([&, id] { results[id] = work(id + 1); });
    for (std::thread& thread : threads)
        thread.join();
    for (bool intact : results)
        EXPECT_TRUE(intact) << "a block was handed to two owners";
    EXPECT_EQ(1u, pool.GetSlabCount());
}

}  // namespace
