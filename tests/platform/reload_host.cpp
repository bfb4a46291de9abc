// Loads and frees the library many times in one process (1000, or the number given as
// its argument), with nothing else of the framework loaded, and reports how many
// thread-local slots stayed taken. Exit code 0 when none did; otherwise the number of slots
// lost (at most 250), or 254/255 when the library did not load or unload.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The lowest free slot: it moves up by one for every slot left taken.
DWORD lowest_free_slot()
{
    const DWORD slot = ::TlsAlloc();
    ::TlsFree(slot);
    return slot;
}

// One load and free; false when the library did not load or its framework stayed.
bool load_and_free()
{
    HMODULE library = ::LoadLibraryW(L"mfc_utils.dll");
    if (library == nullptr)
        return false;
    ::FreeLibrary(library);
    return ::GetModuleHandleW(L"mfc_platform.dll") == nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;
    // The first cycle settles what the runtime keeps for the process once it has been used.
    if (!load_and_free())
        return 255;
    const DWORD before = lowest_free_slot();
    for (int cycle = 1; cycle < cycles; ++cycle)
        if (!load_and_free())
            return 254;
    const long lost = static_cast<long>(lowest_free_slot()) - static_cast<long>(before);
    std::printf("%d cycles, %ld thread-local slots lost\n", cycles, lost);
    return lost <= 0 ? 0 : lost > 250 ? 250 : static_cast<int>(lost);
}
