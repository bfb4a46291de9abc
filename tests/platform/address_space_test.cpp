// The 64-bit test processes take their memory above 4 GB (see low_address_space.h): a
// pointer cut to 32 bits anywhere in the library or the framework then fails their tests.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

TEST(AddressSpace, FreshMemoryOfA64BitTestLiesAbove4GB)
{
    if (sizeof(void*) == 4)
        GTEST_SKIP() << "a 32-bit process has no addresses above 4 GB";
    constexpr std::uint64_t kFourGiB = std::uint64_t{1} << 32;
    // Blocks of the C runtime's heap beyond what its first part held, a block of its own,
    // and a heap made now.
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 4096; ++i)
        blocks.push_back(std::make_unique<char[]>(1024));
    const auto large = std::make_unique<char[]>(4u << 20);
    const HANDLE heap = HeapCreate(0, 0, 0);
    ASSERT_NE(nullptr, heap);
    void* const fromHeap = HeapAlloc(heap, 0, 64);
    EXPECT_GE(reinterpret_cast<std::uintptr_t>(blocks.back().get()), kFourGiB);
    EXPECT_GE(reinterpret_cast<std::uintptr_t>(large.get()), kFourGiB);
    EXPECT_GE(reinterpret_cast<std::uintptr_t>(fromHeap), kFourGiB);
    HeapDestroy(heap);
}
