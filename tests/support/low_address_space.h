// reserve_low_address_space: makes the memory that a 64-bit test process takes from now on
// lie above 4 GB, so that a pointer cut to 32 bits fails there as it would on Windows
// (Wine otherwise hands a 64-bit process heap memory below 4 GB).
#pragma once

#include <cstddef>

namespace test_support {

#if defined(_WIN64)
// Reserves, without committing, every free range below 4 GB; returns how many bytes.
std::size_t reserve_low_address_space();
#endif

} // namespace test_support
