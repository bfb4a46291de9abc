// The bit pattern of a double and back, for tests that compare values bit for bit.
#pragma once

#include <cstdint>
#include <cstring>

namespace test_support {

inline uint64_t bits_of(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline double from_bits(uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace test_support
