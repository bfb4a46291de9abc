// Figures of the process and the thread for the stress program.
#include "figures.h"

#include <afxwin.h>
#include <diagnostics.h>
#include <host_standin.h>
#include <process_figures.h>

namespace stress {
namespace {

// EnumThreadWindows hands over the non-child windows; EnumChildWindows already walks nested
// children, so the lambda must not recurse or they would count twice.
BOOL CALLBACK count_window(HWND window, LPARAM counter)
{
    auto* count = reinterpret_cast<long*>(counter);
    ++*count;
    ::EnumChildWindows(window, [](HWND, LPARAM c) CALLBACK -> BOOL { ++*reinterpret_cast<long*>(c); return TRUE; },
                       counter);
    return TRUE;
}

}  // namespace

Figures Figures::measure(Headroom headroom)
{
    Figures figures;
    if (headroom != no_headroom)
        figures.gdiHeadroom = test_support::gdi_headroom();
    if (headroom == gdi_and_user)
        figures.userHeadroom = test_support::user_headroom();
    ::EnumThreadWindows(::GetCurrentThreadId(), count_window, reinterpret_cast<LPARAM>(&figures.windows));
    figures.temporaries = static_cast<long>(AfxTempObjectCount());
    figures.hostObjects = host_standin::live_objects();
    figures.heapBytes = test_support::heap_bytes_in_use();
    return figures;
}

// Both readings need the same headroom choice: unmeasured figures are 0 on both sides and cancel
// out. Temporaries are not compared.
std::wstring losses(const Figures& before, const Figures& after, unsigned long long heapSlack)
{
    std::wstring text;
    auto lost = [&](const wchar_t* what, long count) {
        if (count > 0)
            text += (text.empty() ? L"" : L", ") + std::to_wstring(count) + L" " + what;
    };
    // Headroom falls as handles leak, hence before minus after, the reverse of the counts below:
    // 9000 then 8997 gives "3 GDI handles".
    lost(L"GDI handles", before.gdiHeadroom - after.gdiHeadroom);
    lost(L"USER handles", before.userHeadroom - after.userHeadroom);
    lost(L"windows", after.windows - before.windows);
    lost(L"host objects", after.hostObjects - before.hostObjects);
    // The byte counts are unsigned: adding the slack to the earlier one avoids a wrap to a huge
    // difference when the heap shrank.
    if (after.heapBytes > before.heapBytes + heapSlack)
        lost(L"heap bytes", static_cast<long>(after.heapBytes - before.heapBytes));
    return text;
}

}  // namespace stress
