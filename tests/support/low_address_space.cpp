/*
 * Walks the address space below 4 GiB region by region and reserves the free ranges with no
 * access, so later allocations find no room there; nothing here releases them.
 */
#include "low_address_space.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace test_support {

#if defined(_WIN64)
std::size_t reserve_low_address_space()
{
    constexpr std::uintptr_t kFourGiB = std::uintptr_t{1} << 32;
    constexpr std::uintptr_t kGrain = 0x10000;   // where a reservation may start
    std::size_t reserved = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (std::uintptr_t at = kGrain; at < kFourGiB && VirtualQuery(reinterpret_cast<void*>(at), &region, sizeof(region));
         at = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize) {
        if (region.State != MEM_FREE)
            continue;
        const auto base = reinterpret_cast<std::uintptr_t>(region.BaseAddress);
        // Rounds up to the grain: 0x11000 becomes 0x20000.
        const std::uintptr_t start = (base + kGrain - 1) & ~(kGrain - 1);
        const std::uintptr_t end = std::min(base + region.RegionSize, kFourGiB);
        // A free region too small to hold an aligned start gives start >= end and is skipped; a
        // failed reservation is just not counted.
        if (start < end && VirtualAlloc(reinterpret_cast<void*>(start), end - start, MEM_RESERVE, PAGE_NOACCESS))
            reserved += end - start;
    }
    return reserved;
}
#endif

} // namespace test_support
