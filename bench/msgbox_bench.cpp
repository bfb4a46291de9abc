// The library's message box beside the system one: the time from the call to its return
// for boxes that are closed as soon as they are active, for a few sizes of text.
#include <mfc_utils/mfc_utils.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

HHOOK g_hook;

// Closes each box the moment it becomes active: the posted OK arrives in its modal loop.
LRESULT CALLBACK close_when_active(int code, WPARAM wp, LPARAM lp)
{
    if (code == HCBT_ACTIVATE)
        PostMessageW(reinterpret_cast<HWND>(wp), WM_COMMAND, IDOK, 0);
    return CallNextHookEx(g_hook, code, wp, lp);
}

double milliseconds_since(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The median of `rounds` timed calls.
double median_ms(int rounds, const std::function<void()>& call)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        call();
        times.push_back(milliseconds_since(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::wstring lines_of(int count, const std::wstring& line)
{
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += line + L"\n";
    return text;
}

struct Case {
    const char* name;
    std::wstring text;
    int rounds;
};

} // namespace

int main()
{
    g_hook = SetWindowsHookExW(WH_CBT, close_when_active, nullptr, GetCurrentThreadId());
    const Case cases[] = {
        {"one line", L"The layer was saved.", 20},
        {"40 lines", lines_of(40, L"A line of a report."), 20},
        {"10 000 lines", lines_of(10000, L"A line of a report."), 3},
        {"1 MB on one line", std::wstring(1 << 20, L'x'), 3},
    };
    const UINT type = MB_OKCANCEL | MB_ICONASTERISK;
    std::printf("%-18s %14s %14s\n", "text", "library (ms)", "system (ms)");
    for (const Case& c : cases) {
        const double ours = median_ms(c.rounds, [&] { mfc_utils::MessageBoxW(nullptr, c.text, L"Bench", type); });
        const double system = median_ms(c.rounds, [&] { ::MessageBoxW(nullptr, c.text.c_str(), L"Bench", type); });
        std::printf("%-18s %14.1f %14.1f\n", c.name, ours, system);
    }
    UnhookWindowsHookEx(g_hook);
    return 0;
}
