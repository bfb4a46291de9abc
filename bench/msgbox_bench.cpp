// The library's message box beside the system one: the time from the call to its return
// for boxes that are closed as soon as they are active, for a few sizes of text; medians
// of interleaved calls.
#include "bench_table.h"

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

void run_msgbox_bench(bench::Table& table, const bench::Options& options)
{
    g_hook = SetWindowsHookExW(WH_CBT, close_when_active, nullptr, GetCurrentThreadId());
    const int few = options.quick ? 1 : 5;
    const int many = options.quick ? 3 : 21;
    const Case cases[] = {
        {"one line", L"The layer was saved.", many},
        {"40 lines", lines_of(40, L"A line of a report."), many},
        {"10 000 lines", lines_of(10000, L"A line of a report."), few},
        {"1 MB on one line", std::wstring(1 << 20, L'x'), few},
    };
    const UINT type = MB_OKCANCEL | MB_ICONASTERISK;
    // One untimed box each first: the first box loads the rich edit and the icons.
    mfc_utils::MessageBoxW(nullptr, L"warm-up", L"Bench", type);
    ::MessageBoxW(nullptr, L"warm-up", L"Bench", type);
    for (const Case& c : cases) {
        std::vector<double> ours, system;
        // Interleaved, so that both see the same state of the machine.
        for (int i = 0; i < c.rounds; ++i) {
            ours.push_back(bench::time_ms([&] { mfc_utils::MessageBoxW(nullptr, c.text, L"Bench", type); }));
            system.push_back(bench::time_ms([&] { ::MessageBoxW(nullptr, c.text.c_str(), L"Bench", type); }));
        }
        table.add({std::string("message box, ") + c.name + ", call to return", "system MessageBoxW",
                   bench::median(ours), bench::median(system)});
    }
    UnhookWindowsHookEx(g_hook);
}
