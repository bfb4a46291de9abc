// The property tree beside a native tree view holding the same rows: full paint,
// insertion, look-up by id, moving the focus down every row, and deleting everything,
// for 1 000, 10 000 and 100 000 shown rows (headings of 99 expanded children each).
//
// The property tree inserts with the update flag off and refreshes once at the end. The
// native tree inserts twice: in bulk (redraw off while inserting) and plainly, which
// updates its scroll bar on every row (about 9 ms a row under Wine, so only up to 10 000
// rows unless --plain-all is given). Moving the native selection also redraws its scroll bar at every step, so it is
// timed over the first 1 000 rows only.
#include <mfc_utils/mfc_utils.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kGroup = 100;  // a heading and its 99 rows
constexpr int kWidth = 300;
constexpr int kHeight = 450;

double now_ms()
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double time_ms(const std::function<void()>& call)
{
    const double start = now_ms();
    call();
    return now_ms() - start;
}

double median_ms(int rounds, const std::function<void()>& call)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i)
        times.push_back(time_ms(call));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

HWND make_host(const wchar_t* title)
{
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = L"ProptreeBenchHost";
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    HWND host = CreateWindowExW(0, L"ProptreeBenchHost", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                kWidth + 40, kHeight + 60, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    pump();
    return host;
}

int g_nativePlainInsertLimit = 10000;  // --plain-all: also 100 000 (about 15 minutes)
constexpr int kNativeFocusSteps = 1000;

// Milliseconds; a negative value was not measured.
struct Timings {
    double paint, insert, plainInsert, find, focus, erase;
    int focusSteps;
};

Timings measure_ours(int rows)
{
    HWND host = make_host(L"property tree");
    Timings t{};
    {
        CPropTree tree;
        tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), CWnd::FromHandle(host), 1);
        pump();
        t.insert = time_ms([&] {
            CPropTreeItem* heading = nullptr;
            for (int i = 0; i < rows; ++i) {
                auto* item = new CPropTreeItem;
                item->SetLabelText(L"Property row");
                if (i % kGroup == 0) {
                    item->Expand();
                    heading = tree.InsertItem(item, nullptr, false);
                } else {
                    tree.InsertItem(item, heading, false);
                }
            }
            tree.UpdatedItems();
        });
        const HWND list = tree.GetCtrlParent()->GetSafeHwnd();
        pump();
        t.paint = median_ms(5, [&] { RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
        const unsigned lastId = static_cast<unsigned>(rows);
        t.find = median_ms(5, [&] {
            if (!tree.FindItem(lastId))
                std::printf("look-up failed\n");
        });
        t.focus = time_ms([&] {
            while (tree.FocusNext()) {
            }
        });
        t.focusSteps = rows;
        t.plainInsert = -1;
        pump();
        t.erase = time_ms([&] { tree.DeleteAllItems(); });
    }
    DestroyWindow(host);
    pump();
    return t;
}

void insert_native_rows(HWND tree, int rows)
{
    HTREEITEM heading = TVI_ROOT;
    for (int i = 0; i < rows; ++i) {
        TVINSERTSTRUCTW insert{};
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
        insert.item.pszText = const_cast<wchar_t*>(L"Property row");
        insert.item.lParam = i + 1;
        if (i % kGroup == 0) {
            insert.hParent = TVI_ROOT;
            insert.item.state = insert.item.stateMask = TVIS_EXPANDED;
            heading = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        } else {
            insert.hParent = heading;
            SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
        }
    }
}

Timings measure_native(int rows)
{
    HWND host = make_host(L"tree view");
    HWND tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, 0, 0,
                                kWidth, kHeight, host, nullptr, GetModuleHandleW(nullptr), nullptr);
    pump();
    Timings t{};
    t.insert = time_ms([&] {
        SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
        insert_native_rows(tree, rows);
        SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    });
    if (rows <= g_nativePlainInsertLimit) {
        TreeView_DeleteAllItems(tree);
        pump();
        t.plainInsert = time_ms([&] { insert_native_rows(tree, rows); });
    } else {
        t.plainInsert = -1;
    }
    pump();
    t.paint = median_ms(5, [&] { RedrawWindow(tree, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
    // The same look-up: every item in display order until the one with the last id.
    t.find = median_ms(5, [&] {
        HTREEITEM item = TreeView_GetRoot(tree);
        while (item) {
            TVITEMW data{};
            data.mask = TVIF_PARAM;
            data.hItem = item;
            TreeView_GetItem(tree, &data);
            if (data.lParam == rows)
                break;
            HTREEITEM next = TreeView_GetChild(tree, item);
            if (!next)
                next = TreeView_GetNextSibling(tree, item);
            if (!next) {
                HTREEITEM parent = TreeView_GetParent(tree, item);
                next = parent ? TreeView_GetNextSibling(tree, parent) : nullptr;
            }
            item = next;
        }
        if (!item)
            std::printf("native look-up failed\n");
    });
    t.focusSteps = std::min(rows, kNativeFocusSteps);
    t.focus = time_ms([&] {
        HTREEITEM item = TreeView_GetRoot(tree);
        for (int step = 0; item && step < t.focusSteps; ++step) {
            TreeView_SelectItem(tree, item);
            item = TreeView_GetNextVisible(tree, item);
        }
    });
    pump();
    t.erase = time_ms([&] { TreeView_DeleteAllItems(tree); });
    DestroyWindow(host);
    pump();
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--plain-all")
            g_nativePlainInsertLimit = 100000;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&icc);

    const int sizes[] = {1000, 10000, 100000};
    std::map<int, Timings> ours, native;
    for (int rows : sizes) {
        ours[rows] = measure_ours(rows);
        std::fprintf(stderr, "property tree, %d rows: done\n", rows);
        native[rows] = measure_native(rows);
        std::fprintf(stderr, "native tree, %d rows: done\n", rows);
    }

    std::printf("| operation | rows | property tree ms | us/row | native tree ms | us/row | ours / native |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    auto row = [](const char* name, int rows, double a, int aRows, double b, int bRows) {
        if (b < 0) {
            std::printf("| %s | %d | %.2f | %.3f | not run | | |\n", name, rows, a, 1000.0 * a / aRows);
            return;
        }
        const double perA = 1000.0 * a / aRows, perB = 1000.0 * b / bRows;
        std::printf("| %s | %d | %.2f | %.3f | %.2f | %.3f | %.4f |\n", name, rows, a, perA, b, perB, perA / perB);
    };
    for (int rows : sizes)
        row("full paint", rows, ours[rows].paint, rows, native[rows].paint, rows);
    for (int rows : sizes)
        row("insert, native in bulk", rows, ours[rows].insert, rows, native[rows].insert, rows);
    for (int rows : sizes)
        row("insert, native plainly", rows, ours[rows].insert, rows, native[rows].plainInsert, rows);
    for (int rows : sizes)
        row("FindItem by id (last)", rows, ours[rows].find, rows, native[rows].find, rows);
    for (int rows : sizes)
        row("FocusNext, each row", rows, ours[rows].focus, ours[rows].focusSteps, native[rows].focus,
            native[rows].focusSteps);
    for (int rows : sizes)
        row("DeleteAllItems", rows, ours[rows].erase, rows, native[rows].erase, rows);
    std::printf("\n(Ratios compare the per-row costs; the native selection was moved over its first %d rows.)\n",
                kNativeFocusSteps);

    std::printf("\nGrowth of the total time from 10 000 to 100 000 rows (linear is about 10):\n\n");
    std::printf("| operation | property tree | native tree |\n|---|---:|---:|\n");
    auto growth = [&](const char* name, double Timings::*field, bool nativeComparable) {
        const double a = ours[100000].*field / ours[10000].*field;
        if (nativeComparable)
            std::printf("| %s | %.1f | %.1f |\n", name, a, native[100000].*field / native[10000].*field);
        else
            std::printf("| %s | %.1f | (fixed %d steps) |\n", name, a, kNativeFocusSteps);
    };
    growth("full paint", &Timings::paint, true);
    growth("insert (native in bulk)", &Timings::insert, true);
    growth("FindItem by id", &Timings::find, true);
    growth("FocusNext, each row", &Timings::focus, false);
    growth("DeleteAllItems", &Timings::erase, true);
    return 0;
}
