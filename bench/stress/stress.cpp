// stress.exe: creates and destroys every control and dialog of the library more times than
// the process's handle tables hold, drives a long modal session, and loads and frees the
// library again and again in a process of its own; prints the figures and exits non-zero
// on any leak.
//
//   stress.exe            the full run (cycles past the measured handle headroom,
//                         100 000 messages, 1 000 reloads)
//   stress.exe --short    the short run that the tests use (8 cycles, 3 000 messages,
//                         30 reloads; USER headroom around the whole run only)
//   --cycles N --messages N --reloads N   override the counts
//   --only A,B            only the kinds whose names contain A or B
//   --warmup N            messages of the unmeasured first session (2 000)
//   (--messages 0 and --reloads 0 leave those parts out)
#include <mfc_utils/mfc_utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "churn.h"
#include "figures.h"
#include "session.h"

namespace {

struct Options {
    bool shortRun = false;
    long cycles = 0;  // 0: past the handle headroom measured at the start
    long messages = 100000;
    long reloads = 1000;
    long warmup = 2000;  // messages of the unmeasured first session
    std::vector<std::wstring> only;  // run only the kinds whose names contain one of these
};

Options parse(int argc, wchar_t** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        const long value = i + 1 < argc ? std::wcstol(argv[i + 1], nullptr, 10) : 0;
        if (arg == L"--short") {
            options.shortRun = true;
            options.cycles = 8;
            options.messages = 3000;
            options.warmup = 1000;
            options.reloads = 30;
        } else if (arg == L"--cycles") {
            options.cycles = value, ++i;
        } else if (arg == L"--messages") {
            options.messages = value, ++i;
        } else if (arg == L"--warmup") {
            options.warmup = value, ++i;
        } else if (arg == L"--reloads") {
            options.reloads = value, ++i;
        } else if (arg == L"--only" && i + 1 < argc) {
            std::wstring list = argv[++i];
            for (size_t start = 0, comma; start <= list.size(); start = comma + 1) {
                comma = std::min(list.find(L',', start), list.size());
                options.only.push_back(list.substr(start, comma - start));
            }
        }
    }
    return options;
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Heap growth a run may show without leaking: the allocator's and containers' high-water
// marks (hash buckets, the window manager's per-thread data) settle in the first cycles.
constexpr unsigned long long kHeapSlack = 64 * 1024;
constexpr long kWrapperSlack = 64;

class ParentWindow : public CWnd {
public:
    bool Make()
    {
        return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE)),
                        L"mfc_utils stress", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 640, 480, nullptr, nullptr) !=
               FALSE;
    }
};

// Runs one kind's cycles and prints its row; false on a failure or a leak.
bool churn(const stress::Churn& kind, CWnd& parent, long cycles, stress::Figures::Headroom headroom)
{
    AfxDeleteTempMaps();
    const stress::Figures before = stress::Figures::measure(headroom);
    const auto start = std::chrono::steady_clock::now();
    long done = 0;
    bool failed = false;
    for (; done < cycles && !failed; ++done) {
        failed = !kind.cycle(parent, static_cast<int>(done));
        // What an application's idle time would do between the user's actions.
        if (done % 64 == 0)
            AfxDeleteTempMaps();
    }
    const double elapsed = seconds_since(start);
    AfxDeleteTempMaps();
    const stress::Figures after = stress::Figures::measure(headroom);
    const std::wstring lost = stress::losses(before, after, kHeapSlack);
    std::wprintf(L"  %-24ls %7ld %8.1f %6ld -> %-6ld %6ld -> %-6ld %4ld -> %-4ld %8llu -> %-8llu %ls\n",
                 kind.name.c_str(), done, elapsed, before.gdiHeadroom, after.gdiHeadroom, before.userHeadroom,
                 after.userHeadroom, before.windows, after.windows, before.heapBytes, after.heapBytes,
                 failed ? L"FAILED (a creation or a check failed)" : lost.empty() ? L"ok" : (L"LEAK: " + lost).c_str());
    std::fflush(stdout);
    return !failed && lost.empty();
}

bool session(CWnd& parent, long messages, stress::Figures::Headroom headroom)
{
    AfxDeleteTempMaps();
    const stress::Figures before = stress::Figures::measure(headroom);
    const auto start = std::chrono::steady_clock::now();
    const stress::SessionResult run = stress::run_session(parent, messages);
    const double elapsed = seconds_since(start);
    AfxDeleteTempMaps();
    const stress::Figures after = stress::Figures::measure(headroom);
    // Inside the loop, nothing may pile up: windows stay at what the first tenth of the run
    // had made, wrappers within a few (those of the windows that have the focus and the
    // capture at the moment), the heap within the slack.
    const bool bounded = run.peakTemporaries <= run.first.temporaries + kWrapperSlack &&
                         run.last.windows == run.first.windows && run.peakHeapBytes <= run.first.heapBytes + kHeapSlack;
    const std::wstring lost = stress::losses(before, after, kHeapSlack);
    std::wprintf(L"modal session: %ld messages in %.1f s; inside the loop from the first tenth to the end: "
                 L"wrappers %ld -> %ld (peak %ld), windows %ld -> %ld, heap bytes %llu -> %llu (peak %llu)\n"
                 L"  after it: GDI headroom %ld -> %ld, USER headroom %ld -> %ld: %ls\n",
                 run.messages, elapsed, run.first.temporaries, run.last.temporaries, run.peakTemporaries,
                 run.first.windows, run.last.windows, run.first.heapBytes, run.last.heapBytes, run.peakHeapBytes,
                 before.gdiHeadroom, after.gdiHeadroom, before.userHeadroom, after.userHeadroom,
                 !run.completed ? L"FAILED (the session did not run to its end)"
                 : !bounded     ? L"LEAK: memory grew inside the modal loop"
                 : lost.empty() ? L"ok"
                                : (L"LEAK: " + lost).c_str());
    std::fflush(stdout);
    return run.completed && bounded && lost.empty();
}

// The reload host beside this program loads and frees the library in a process that
// links nothing of ours, and prints its own figures; its exit code is what it lost.
bool reloads(long count)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program(path);
    program.replace(program.find_last_of(L'\\') + 1, std::wstring::npos, L"stress_reload.exe");
    std::wstring commandLine = L"\"" + program + L"\" " + std::to_wstring(count);
    std::fflush(stdout);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process)) {
        std::wprintf(L"reloads: stress_reload.exe could not be started (%lu)\n", ::GetLastError());
        return false;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    std::wprintf(L"reloads: %ls\n", exitCode == 0 ? L"ok" : exitCode >= 254 ? L"FAILED (load or unload)" : L"LEAK");
    return exitCode == 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const Options options = parse(argc, argv);
    ::CoInitialize(nullptr);
    ParentWindow parent;
    if (!parent.Make()) {
        std::wprintf(L"stress: no parent window\n");
        return 2;
    }
    const stress::Figures start = stress::Figures::measure(options.cycles > 0 ? stress::Figures::gdi_only
                                                                              : stress::Figures::gdi_and_user);
    const long cycles = options.cycles > 0 ? options.cycles : std::max(start.gdiHeadroom, start.userHeadroom) + 1;
    std::wprintf(L"stress (%ls): %ld cycles of each control and dialog; handle headroom at the start: GDI %ld, USER %ld\n",
                 options.shortRun ? L"short" : options.cycles > 0 || options.messages != 100000 || options.reloads != 1000 ? L"chosen counts" : L"full", cycles, start.gdiHeadroom, start.userHeadroom);
    std::wprintf(L"  %-24ls %7ls %8ls %16ls %16ls %12ls %20ls\n", L"kind", L"cycles", L"seconds", L"GDI headroom",
                 L"USER headroom", L"windows", L"heap bytes");
    // The short run measures the USER headroom around everything together only (each
    // measurement costs seconds); the full run around each kind as well.
    const auto perKind = options.shortRun ? stress::Figures::gdi_only : stress::Figures::gdi_and_user;
    bool ok = true;
    long total = 0;
    std::vector<stress::Churn> kinds;
    for (const stress::Churn& kind : stress::all_churns())
        if (options.only.empty() || std::any_of(options.only.begin(), options.only.end(), [&](const std::wstring& part) {
                return kind.name.find(part) != std::wstring::npos;
            }))
            kinds.push_back(kind);
    // The first cycles make what the library keeps for the process (shared fonts, cursors,
    // registered classes, the system's own caches); they are not counted.
    for (const stress::Churn& kind : kinds)
        for (int i = 0; i < 3; ++i)
            if (!kind.cycle(parent, i)) {
                std::wprintf(L"  %-24ls could not be made\n", kind.name.c_str());
                ok = false;
            }
    // So does a first, short modal session.
    if (options.messages > 0)
        stress::run_session(parent, options.warmup);
    AfxDeleteTempMaps();
    const stress::Figures churnStart = stress::Figures::measure();
    for (const stress::Churn& kind : kinds) {
        ok = churn(kind, parent, cycles, perKind) && ok;
        total += cycles;
    }
    if (options.messages > 0)
        ok = session(parent, options.messages, perKind) && ok;
    AfxDeleteTempMaps();
    const stress::Figures churnEnd = stress::Figures::measure();
    const std::wstring churnLost = stress::losses(churnStart, churnEnd, kHeapSlack);
    std::wprintf(L"all cycles and the session together: GDI headroom %ld -> %ld, USER headroom %ld -> %ld, "
                 L"windows %ld -> %ld: %ls\n",
                 churnStart.gdiHeadroom, churnEnd.gdiHeadroom, churnStart.userHeadroom, churnEnd.userHeadroom,
                 churnStart.windows, churnEnd.windows, churnLost.empty() ? L"ok" : (L"LEAK: " + churnLost).c_str());
    ok = churnLost.empty() && ok;
    parent.DestroyWindow();
    if (options.reloads > 0)
        ok = reloads(options.reloads) && ok;
    std::wprintf(L"stress: %ld create-destroy cycles, %ld modal messages, %ld reloads: %ls\n", total,
                 options.messages, options.reloads, ok ? L"no leak" : L"FAILED");
    ::CoUninitialize();
    return ok ? 0 : 1;
}
