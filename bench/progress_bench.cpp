// The progress dialog beside plain modeless dialogs that do the same job with raw Win32:
// setter calls per second (position changed or not, idle or busy queue) and the cost of
// creating and destroying the window. Every contender uses the same pump; a setter's
// rate is reported as its time per call.
#include "bench_table.h"

#include <mfc_utils/mfc_utils.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

double seconds_since(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The pump the library uses, without its guard.
void pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A window of the thread that gets the messages of a busy queue.
LRESULT CALLBACK sink_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_APP ? 0 : DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND make_window(const wchar_t* title, WNDPROC proc)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = title;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&wc);
    return CreateWindowExW(0, title, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr,
                           wc.hInstance, nullptr);
}

INT_PTR CALLBACK plain_dialog_proc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// An in-memory template: a progress bar and a Cancel button, sized like template 8000.
std::vector<WORD> bar_only_template()
{
    std::vector<WORD> t;
    auto dword = [&](DWORD v) { t.push_back(LOWORD(v)); t.push_back(HIWORD(v)); };
    auto text = [&](const wchar_t* s) { for (; *s; ++s) t.push_back(*s); t.push_back(0); };
    auto align = [&] { if (t.size() % 2) t.push_back(0); };
    dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    dword(0);
    t.push_back(2);                      // controls
    t.insert(t.end(), {0, 0, 211, 114});
    t.push_back(0); t.push_back(0);      // no menu, default class
    text(L"Plain");
    t.push_back(8);
    text(L"MS Shell Dlg");
    auto item = [&](DWORD style, short x, short y, short cx, short cy, WORD id, const wchar_t* cls) {
        align();
        dword(style | WS_CHILD | WS_VISIBLE);
        dword(0);
        t.insert(t.end(), {static_cast<WORD>(x), static_cast<WORD>(y), static_cast<WORD>(cx), static_cast<WORD>(cy), id});
        text(cls);
        t.push_back(0);                  // no text
        t.push_back(0);                  // no creation data
    };
    item(WS_TABSTOP, 78, 93, 50, 14, IDCANCEL, L"BUTTON");
    item(WS_BORDER, 7, 74, 197, 15, 8001, PROGRESS_CLASSW);
    return t;
}

// A contender: creates its window over `owner` (range 0 to 100, position 0), sets a
// range and positions, is destroyed.
struct Contender {
    virtual ~Contender() = default;
    virtual void range(int low, int high) = 0;
    virtual void position(int p) = 0;
};

struct Library : Contender {
    explicit Library(HWND owner) : dialog(owner) {}
    void range(int low, int high) override { dialog.range(low, high); }
    void position(int p) override { dialog.position(p); }
    mfc_utils::ProgressDlg dialog;
};

// The same job as the library's dialog in raw Win32: disable the owner, create, show,
// pump; send PBM_SETPOS and pump; enable the owner, destroy.
struct Plain : Contender {
    Plain(HWND owner, bool sameTemplate) : owner(owner)
    {
        EnableWindow(owner, FALSE);
        if (sameTemplate) {
            const HMODULE library = GetModuleHandleW(L"mfc_utils.dll");
            window = CreateDialogParamW(library, MAKEINTRESOURCEW(8000), owner, plain_dialog_proc, 0);
            SendDlgItemMessageW(window, 8002, ACM_OPENW, reinterpret_cast<WPARAM>(library), 8001);
        } else {
            static const std::vector<WORD> t = bar_only_template();
            window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(t.data()),
                                                owner, plain_dialog_proc, 0);
        }
        bar = GetDlgItem(window, 8001);
        ShowWindow(window, SW_SHOW);
        pump();
    }
    ~Plain() override
    {
        EnableWindow(owner, TRUE);
        DestroyWindow(window);
    }
    void range(int low, int high) override
    {
        SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(low, high));
        SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(low), 0);
        pump();
    }
    void position(int p) override
    {
        SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(p), 0);
        pump();
    }
    HWND owner;
    HWND window = nullptr;
    HWND bar = nullptr;
};

using Factory = std::function<std::unique_ptr<Contender>(HWND)>;

// Calls per second over about `seconds`: each call sets position(next(i)), after
// `busy` messages were posted to the sink.
double calls_per_second(Contender& c, HWND sink, int busy, bool changing, double seconds)
{
    c.range(0, 1000);
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    long calls = 0;
    while (true) {
        for (int i = 0; i < 200; ++i, ++calls) {
            for (int b = 0; b < busy; ++b)
                PostMessageW(sink, WM_APP, 0, 0);
            c.position(changing ? static_cast<int>(calls % 1000) : 500);
        }
        const double elapsed = seconds_since(start);
        if (elapsed >= seconds)
            return static_cast<double>(calls) / elapsed;
    }
}

double create_destroy_ms(const Factory& make, HWND owner, int rounds)
{
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < rounds; ++i)
        make(owner).reset();
    pump();
    return 1000.0 * seconds_since(start) / rounds;
}

} // namespace

void run_progress_bench(bench::Table& table, const bench::Options& options)
{
    const HWND owner = make_window(L"Owner", DefWindowProcW);
    const HWND sink = make_window(L"Sink", sink_proc);
    pump();

    const Factory library = [](HWND o) { return std::unique_ptr<Contender>(new Library(o)); };
    const Factory sameTemplate = [](HWND o) { return std::unique_ptr<Contender>(new Plain(o, true)); };
    const Factory barOnly = [](HWND o) { return std::unique_ptr<Contender>(new Plain(o, false)); };
    struct Load { const char* name; int busy; bool changing; };
    const Load loads[] = {
        {"idle queue, position changes", 0, true},
        {"idle queue, same position", 0, false},
        {"20 posted messages a call, position changes", 20, true},
        {"20 posted messages a call, same position", 20, false},
    };

    // Rounds alternate between ours and the reference; the medians are compared.
    const int rounds = options.quick ? 1 : 5;
    const double seconds = options.quick ? 0.3 : 0.7;
    for (const Load& load : loads) {
        std::vector<double> ours, plain;
        for (int round = 0; round < rounds; ++round) {
            ours.push_back(1000.0 / calls_per_second(*library(owner), sink, load.busy, load.changing, seconds));
            plain.push_back(1000.0 / calls_per_second(*sameTemplate(owner), sink, load.busy, load.changing, seconds));
        }
        table.add({std::string("ProgressDlg::position, ") + load.name + ", per call",
                   "plain dialog, same template", bench::median(ours), bench::median(plain)});
    }

    std::vector<double> ours, plain, bare;
    for (int round = 0; round < rounds; ++round) {
        ours.push_back(create_destroy_ms(library, owner, 20));
        plain.push_back(create_destroy_ms(sameTemplate, owner, 20));
        bare.push_back(create_destroy_ms(barOnly, owner, 20));
    }
    table.add({"ProgressDlg, create + destroy", "plain dialog, same template", bench::median(ours),
               bench::median(plain)});
    table.add({"ProgressDlg, create + destroy", "plain dialog, bar and Cancel only", bench::median(ours),
               bench::median(bare)});

    DestroyWindow(sink);
    DestroyWindow(owner);
}
