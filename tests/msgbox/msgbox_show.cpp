// Shows one message box for a few seconds and prints its window rectangle, so that a
// screenshot can be taken of it:  msgbox_show plain|icon|scrolling|system [seconds]
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <mfc_utils/mfc_utils.h>

namespace {

// SetTimer picks these ids itself when it gets no window, so they are kept for on_timer to tell
// the two timers apart.
UINT_PTR g_reportTimer = 0;
UINT_PTR g_closeTimer = 0;

// Runs from the message loop of the open box, while main is still waiting inside the message box
// call. Each timer is killed at its first tick, so it acts once.
void CALLBACK on_timer(HWND, UINT, UINT_PTR id, DWORD)
{
    // No handle reaches this code, so the box is found as this thread's active window.
    HWND box = GetActiveWindow();
    if (id == g_reportTimer) {
        KillTimer(nullptr, g_reportTimer);
        RECT r{};
        GetWindowRect(box, &r);
        std::printf("rect %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
        // Output to a pipe is buffered; the flush lets a reader have the rectangle while the box
        // is still up.
        std::fflush(stdout);
    } else if (id == g_closeTimer) {
        KillTimer(nullptr, g_closeTimer);
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    }
}

// Has many lines to overflow the height, and ends in 120 characters without a space.
std::wstring scrolling_text()
{
    std::wstring text = L"The import stopped at the first of these records:\n";
    for (int i = 1; i <= 60; ++i)
        text += L"Record " + std::to_wstring(i) + L": the field SHAPE_LENGTH holds a value that is out of range\n";
    return text + std::wstring(120, L'=');
}

} // namespace

int main(int argc, char** argv)
{
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    const char* kind = argc > 1 ? argv[1] : "plain";
    const UINT seconds = argc > 2 ? static_cast<UINT>(std::atoi(argv[2])) : 4;
    // Both timers must be set before the box opens, because that call returns only once it is
    // closed. By default the rectangle is printed at 700 ms and the box closed at 4000 ms.
    g_reportTimer = SetTimer(nullptr, 0, 700, on_timer);
    g_closeTimer = SetTimer(nullptr, 0, seconds * 1000, on_timer);

    const wchar_t* question = L"The drawing has changed.\nDo you want to save the changes before closing?";
    int result = 0;
    if (!std::strcmp(kind, "plain"))
        result = mfc_utils::MessageBoxW(nullptr, L"The export finished.\nAll 1204 features were written.",
                                        L"Export", MB_OKCANCEL);
    else if (!std::strcmp(kind, "icon"))
        result = mfc_utils::MessageBoxW(nullptr, question, L"Drawing", MB_YESNOCANCEL | MB_ICONQUESTION);
    else if (!std::strcmp(kind, "scrolling"))
        result = mfc_utils::MessageBoxW(nullptr, scrolling_text(), L"Import", MB_OK | MB_ICONEXCLAMATION);
    else if (!std::strcmp(kind, "system"))
        result = ::MessageBoxW(nullptr, question, L"Drawing", MB_YESNOCANCEL | MB_ICONQUESTION);
    std::printf("result %d\n", result);
    return 0;
}
