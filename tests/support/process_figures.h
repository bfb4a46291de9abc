// Figures of the whole process that show leaks: the headroom of the GDI and USER handle
// tables, the bytes in use on its heaps, the free thread- and fiber-local slots.
// GetGuiResources answers 0 under Wine, so a handle leak shows as shrinking headroom: how
// many more objects the system gives before refusing. Header only: programs that link
// nothing of the project use it too.
#pragma once

#include <windows.h>

#include <vector>

namespace test_support {

// Brushes until CreateSolidBrush fails (or `limit` of them).
inline long gdi_headroom(long limit = 200000)
{
    std::vector<HBRUSH> brushes;
    brushes.reserve(70000);
    while (static_cast<long>(brushes.size()) < limit) {
        const HBRUSH brush = ::CreateSolidBrush(RGB(brushes.size() & 0xFF, 1, 2));
        if (brush == nullptr)
            break;
        brushes.push_back(brush);
    }
    for (HBRUSH brush : brushes)
        ::DeleteObject(brush);
    return static_cast<long>(brushes.size());
}

// Menus until CreateMenu fails: menus and windows share the table of USER handles.
inline long user_headroom(long limit = 200000)
{
    std::vector<HMENU> menus;
    menus.reserve(70000);
    while (static_cast<long>(menus.size()) < limit) {
        const HMENU menu = ::CreateMenu();
        if (menu == nullptr)
            break;
        menus.push_back(menu);
    }
    for (HMENU menu : menus)
        ::DestroyMenu(menu);
    return static_cast<long>(menus.size());
}

// Bytes in busy blocks on every heap of the process (the C runtime has a heap of its own).
inline unsigned long long heap_bytes_in_use()
{
    HANDLE heaps[64];
    const DWORD count = ::GetProcessHeaps(64, heaps);
    unsigned long long bytes = 0;
    for (DWORD i = 0; i < count && i < 64; ++i) {
        if (!::HeapLock(heaps[i]))
            continue;
        PROCESS_HEAP_ENTRY entry{};
        while (::HeapWalk(heaps[i], &entry))
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0)
                bytes += entry.cbData;
        ::HeapUnlock(heaps[i]);
    }
    return bytes;
}

// The lowest free thread-local and fiber-local slots: each moves up by one for every slot
// left taken below it.
inline DWORD lowest_free_tls_slot()
{
    const DWORD slot = ::TlsAlloc();
    ::TlsFree(slot);
    return slot;
}

inline DWORD lowest_free_fls_slot()
{
    const DWORD slot = ::FlsAlloc(nullptr);
    ::FlsFree(slot);
    return slot;
}

}  // namespace test_support
