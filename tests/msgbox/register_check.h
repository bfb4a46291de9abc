// call_with_register_check: runs a function with known values in the callee-saved
// registers and a canary below the caller's frame, and reports what came back.
#pragma once

#include <cstdint>

struct RegisterReport {
    std::uint32_t ebx, esi, edi, ebp;   // after the call; set to the k* values before it
    std::uint32_t esp, espBefore;       // the stack pointer after the call and before it
    std::uint32_t damagedCanaryWords;   // of kCanaryWords, between the caller and the callee
    int result;                         // what the function returned
};

constexpr std::uint32_t kEbx = 0xB0B0B0B0u;
constexpr std::uint32_t kEsi = 0x51515151u;
constexpr std::uint32_t kEdi = 0xD1D1D1D1u;
constexpr std::uint32_t kEbp = 0xEBEBEBEBu;
constexpr int kCanaryWords = 16;

// Calls `function(argument)` (cdecl) with EBX, ESI, EDI and EBP set to kEbx, kEsi, kEdi and
// kEbp, 16 words of canary pushed right above its argument, and fills `report`. The
// caller's registers and stack pointer are restored whatever the callee did to them.
// Not reentrant.
extern "C" void call_with_register_check(int (*function)(void*), void* argument, RegisterReport* report);
