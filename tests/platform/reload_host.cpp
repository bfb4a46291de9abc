// Loads and frees the library many times in one process (1000, or the number given as
// its first argument), with nothing else of the framework loaded, and reports what stayed
// taken: thread- and fiber-local slots, GDI and USER handles (not USER when the second
// argument is "nouser": measuring it takes seconds), heap bytes. Exit code 0 when no
// slot or handle stayed; otherwise the number lost (at most 250), or 254/255 when the
// library did not load or unload.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "process_figures.h"

namespace {

// One load and free; false when the library did not load or its framework stayed.
bool load_and_free()
{
    HMODULE library = ::LoadLibraryW(L"mfc_utils.dll");
    if (library == nullptr)
        return false;
    ::FreeLibrary(library);
    return ::GetModuleHandleW(L"mfc_platform.dll") == nullptr;
}

struct Figures {
    long tls;
    long fls;
    long gdi;
    long user;
    unsigned long long heap;
};

Figures measure(bool user)
{
    return {static_cast<long>(test_support::lowest_free_tls_slot()),
            static_cast<long>(test_support::lowest_free_fls_slot()), test_support::gdi_headroom(),
            user ? test_support::user_headroom() : 0, test_support::heap_bytes_in_use()};
}

}  // namespace

int main(int argc, char** argv)
{
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;
    const bool user = argc <= 2 || std::strcmp(argv[2], "nouser") != 0;
    // The first cycle settles what the runtime keeps for the process once it has been used.
    if (!load_and_free())
        return 255;
    const Figures before = measure(user);
    for (int cycle = 1; cycle < cycles; ++cycle)
        if (!load_and_free())
            return 254;
    const Figures after = measure(user);
    const long slots = (after.tls - before.tls) + (after.fls - before.fls);
    const long handles = (before.gdi - after.gdi) + (before.user - after.user);
    std::printf("%d cycles: thread-local slots lost %ld, fiber-local slots lost %ld, "
                "GDI headroom %ld -> %ld, USER headroom %ld -> %ld, heap bytes in use %llu -> %llu\n",
                cycles, after.tls - before.tls, after.fls - before.fls, before.gdi, after.gdi, before.user,
                after.user, before.heap, after.heap);
    const long lost = (slots > 0 ? slots : 0) + (handles > 0 ? handles : 0);
    return lost > 250 ? 250 : static_cast<int>(lost);
}
