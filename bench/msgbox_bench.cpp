// The library's message box beside the system one, in the same run: the time from the
// call until the box is shown and painted, for reports of several sizes.
//
// "Painted" is taken from a zero-delay thread timer started when the box is activated:
// a timer message is only delivered once no window of the thread has a paint pending.
// That tick then asks the library's scrolling text for its length, which it answers only
// with the whole text in ("complete": when the user could act on all of it), and closes
// the box with a posted IDOK. The system box holds its whole text once it is painted.
#include "bench_table.h"

#include <mfc_utils/mfc_utils.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

LARGE_INTEGER g_start;
double g_paintedMs = 0;
double g_completeMs = 0;
HWND g_box = nullptr;
UINT_PTR g_timer = 0;
std::vector<HWND> g_created;

double milliseconds_since(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void CALLBACK on_painted(HWND, UINT, UINT_PTR, DWORD)
{
    KillTimer(nullptr, g_timer);
    // A dialog is activated while it is built, before its loop shows it: wait for that.
    if (!IsWindowVisible(g_box)) {
        g_timer = SetTimer(nullptr, 0, 0, on_painted);
        return;
    }
    g_timer = 0;
    g_paintedMs = milliseconds_since(g_start);
    if (const HWND text = GetDlgItem(g_box, 10000))
        SendMessageW(text, WM_GETTEXTLENGTH, 0, 0);
    g_completeMs = milliseconds_since(g_start);
    PostMessageW(g_box, WM_COMMAND, IDOK, 0);
}

LRESULT CALLBACK watch_boxes(int code, WPARAM wp, LPARAM lp)
{
    const HWND window = reinterpret_cast<HWND>(wp);
    if (code == HCBT_CREATEWND && !(reinterpret_cast<CBT_CREATEWNDW*>(lp)->lpcs->style & WS_CHILD))
        g_created.push_back(window);
    if (code == HCBT_ACTIVATE && !g_box && std::find(g_created.begin(), g_created.end(), window) != g_created.end()) {
        g_box = window;
        g_timer = SetTimer(nullptr, 0, 0, on_painted);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

struct Times {
    double painted;
    double complete;
};

// Milliseconds from the call until the box it opens has been painted, and until its
// whole text is in.
Times time_to_painted(const std::function<void()>& show)
{
    g_box = nullptr;
    g_created.clear();
    g_paintedMs = g_completeMs = -1;
    QueryPerformanceCounter(&g_start);
    show();
    return {g_paintedMs, g_completeMs};
}

std::wstring lines_of(int count, const std::wstring& line)
{
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += line + std::to_wstring(i + 1) + L"\n";
    return text;
}

std::wstring one_line_of(std::size_t characters, const std::wstring& phrase)
{
    std::wstring text;
    while (text.size() < characters)
        text += phrase;
    text.resize(characters);
    return text;
}

struct Case {
    const char* name;
    std::wstring text;
    int rounds;
};

} // namespace

void run_msgbox_bench(bench::Table& table, const bench::Options& options)
{
    const HWND owner = CreateWindowExW(0, L"Static", L"Bench owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640,
                                       480, nullptr, nullptr, nullptr, nullptr);
    const HHOOK hook = SetWindowsHookExW(WH_CBT, watch_boxes, nullptr, GetCurrentThreadId());
    const int many = options.quick ? 3 : 15;
    const int few = options.quick ? 1 : 5;
    const int fewest = options.quick ? 1 : 3;
    const Case cases[] = {
        {"one line", L"The layer was saved.", many},
        {"40 lines", lines_of(40, L"Feature class written: parcels_"), many},
        {"10 000 lines", lines_of(10000, L"Feature class written: parcels_"), few},
        {"100 000 lines", lines_of(100000, L"Feature class written: parcels_"), fewest},
        {"1 MB on one line", one_line_of(1 << 20, L"The layer was saved. "), fewest},
    };
    const UINT type = MB_OKCANCEL | MB_ICONASTERISK;
    // One untimed box each first: the first box loads the rich edit and the icons.
    time_to_painted([&] { mfc_utils::MessageBoxW(owner, L"warm-up", L"Bench", type); });
    time_to_painted([&] { ::MessageBoxW(owner, L"warm-up", L"Bench", type); });
    for (const Case& c : cases) {
        std::vector<double> ours, oursComplete, system;
        // Interleaved, so that both see the same state of the machine.
        for (int i = 0; i < c.rounds; ++i) {
            const Times t = time_to_painted([&] { mfc_utils::MessageBoxW(owner, c.text, L"Bench", type); });
            ours.push_back(t.painted);
            oursComplete.push_back(t.complete);
            system.push_back(time_to_painted([&] { ::MessageBoxW(owner, c.text.c_str(), L"Bench", type); }).painted);
        }
        const std::string name = std::string("message box, ") + c.name;
        table.add({name + ", call until painted", "system MessageBoxW", bench::median(ours), bench::median(system)});
        table.add({name + ", call until the whole text is in", "system MessageBoxW, painted",
                   bench::median(oursComplete), bench::median(system)});
    }
    UnhookWindowsHookEx(hook);
    DestroyWindow(owner);
}
