// The property tree beside a native tree view holding the same rows, in three shapes:
// flat (every row at the top level), headings of nine (one row in ten is an expanded
// heading, the nine after it its children) and a chain (each row the only child of the
// one before, all expanded; 100 000 rows at most). At each size: insertion, a full paint,
// a line, a page and a wheel step (each followed by the paint it causes), look-up by id,
// moving the focus over the first rows, and deleting everything. Besides: expanding and
// collapsing a heading of 100 000 children, and the heap bytes a row costs.
//
// The property tree inserts with the update flag off and refreshes once at the end; the
// native tree inserts with redraw off. Inserting into the native tree plainly updates its
// scroll bar on every row (milliseconds a row under Wine): that is timed for 1 000 rows,
// and with --plain-all for 10 000 and 100 000 as well.
//
// Sizes go up to --max-rows (1 000 000 by default), with a tenth of it beside for the
// growth. The native tree takes minutes to fill 1 000 000 rows. Under Wine, walking the
// native tree item by item grows about 100-fold from 10 000 to 100 000 rows, and its walk
// and DeleteAllItems of a million rows did not end in ten minutes: the native look-up walk
// and deletion run up to 100 000 rows, and the larger native trees are left to the end of
// the process. Its tree view also ran out of stack on the chain of 100 000 rows (10 000
// works): the native chain stops at 10 000.
#include "bench_table.h"

#include <mfc_utils/mfc_utils.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int kHeading = 10;   // a heading and its nine rows
constexpr int kMaxChain = 100000;
constexpr int kWidth = 400;
constexpr int kHeight = 600;
constexpr int kWideHeading = 100000;
constexpr int kNativeWalkMax = 100000;
constexpr int kNativeChainMax = 10000;

using bench::median_ms;
using bench::time_ms;

int g_repeats = 9;        // timed repetitions of the quick operations
int g_focusSteps = 300;   // per tree, the same for both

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

enum class Shape { Flat, Headings, Chain };

const char* shape_name(Shape shape)
{
    switch (shape) {
    case Shape::Flat: return "flat";
    case Shape::Headings: return "headings of nine";
    default: return "chain";
    }
}

// Where row i of a shape goes: its parent's index (-1: the top level) and whether it is
// expanded.
struct Placement {
    int parent;
    bool expanded;
};

Placement place(Shape shape, int i)
{
    switch (shape) {
    case Shape::Flat: return {-1, false};
    case Shape::Headings: return i % kHeading == 0 ? Placement{-1, true} : Placement{i - i % kHeading, false};
    default: return {i - 1, true};
    }
}

// Milliseconds; a negative value was not measured.
struct Timings {
    double insert = -1, paint = -1, line = -1, page = -1, wheel = -1, find = -1, focus = -1, erase = -1;
};

// The scroll steps, each followed by the paint it causes, from the top downwards.
void time_steps(HWND list, Timings& t)
{
    const auto step = [list](UINT message, WPARAM wParam) {
        return median_ms(g_repeats, [&] {
            SendMessageW(list, message, wParam, 0);
            UpdateWindow(list);
        });
    };
    t.line = step(WM_VSCROLL, SB_LINEDOWN);
    t.page = step(WM_VSCROLL, SB_PAGEDOWN);
    t.wheel = step(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
}

void full_paint(HWND window, Timings& t)
{
    t.paint = median_ms(g_repeats, [&] { RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
}

Timings measure_ours(Shape shape, int rows)
{
    HWND host = make_host(L"property tree");
    Timings t;
    {
        CPropTree tree;
        tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), CWnd::FromHandle(host), 1);
        pump();
        std::vector<CPropTreeItem*> items(static_cast<size_t>(rows));
        t.insert = time_ms([&] {
            for (int i = 0; i < rows; ++i) {
                const Placement p = place(shape, i);
                auto* item = new CPropTreeItem;
                item->SetLabelText(L"Property row");
                item->Expand(p.expanded);
                items[static_cast<size_t>(i)] = tree.InsertItem(item, p.parent < 0 ? nullptr : items[static_cast<size_t>(p.parent)], false);
            }
            tree.UpdatedItems();
        });
        const HWND list = tree.GetCtrlParent()->GetSafeHwnd();
        pump();
        full_paint(list, t);
        time_steps(list, t);
        const unsigned lastId = static_cast<unsigned>(rows);
        t.find = median_ms(g_repeats, [&] {
            if (!tree.FindItem(lastId))
                std::fprintf(stderr, "look-up failed\n");
        });
        t.focus = time_ms([&] {
            for (int step = 0; step < std::min(rows, g_focusSteps); ++step)
                if (!tree.FocusNext())
                    std::fprintf(stderr, "FocusNext stopped early\n");
        });
        pump();
        t.erase = time_ms([&] { tree.DeleteAllItems(); });
    }
    DestroyWindow(host);
    pump();
    return t;
}

HWND make_native_tree(HWND host)
{
    HWND tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, 0, 0,
                                kWidth, kHeight, host, nullptr, GetModuleHandleW(nullptr), nullptr);
    pump();
    return tree;
}

HTREEITEM insert_native(HWND tree, HTREEITEM parent, const wchar_t* label, LPARAM param, bool expanded)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
    insert.item.pszText = const_cast<wchar_t*>(label);
    insert.item.lParam = param;
    insert.item.stateMask = TVIS_EXPANDED;
    insert.item.state = expanded ? TVIS_EXPANDED : 0;
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

void fill_native(HWND tree, Shape shape, int rows)
{
    std::vector<HTREEITEM> items(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        const Placement p = place(shape, i);
        items[static_cast<size_t>(i)] =
            insert_native(tree, p.parent < 0 ? TVI_ROOT : items[static_cast<size_t>(p.parent)], L"Property row", i + 1, p.expanded);
    }
}

// The native look-up by id: every item in tree order until the one with the id.
HTREEITEM find_native(HWND tree, LPARAM id)
{
    HTREEITEM item = TreeView_GetRoot(tree);
    while (item) {
        TVITEMW data{};
        data.mask = TVIF_PARAM;
        data.hItem = item;
        TreeView_GetItem(tree, &data);
        if (data.lParam == id)
            return item;
        HTREEITEM next = TreeView_GetChild(tree, item);
        for (HTREEITEM up = item; !next && up; up = TreeView_GetParent(tree, up))
            next = TreeView_GetNextSibling(tree, up);
        item = next;
    }
    return nullptr;
}

Timings measure_native(Shape shape, int rows)
{
    HWND host = make_host(L"tree view");
    HWND tree = make_native_tree(host);
    Timings t;
    t.insert = time_ms([&] {
        SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
        fill_native(tree, shape, rows);
        SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    });
    pump();
    full_paint(tree, t);
    time_steps(tree, t);
    if (rows <= kNativeWalkMax)
        t.find = time_ms([&] {
            if (!find_native(tree, rows))
                std::fprintf(stderr, "native look-up failed\n");
        });
    t.focus = time_ms([&] {
        HTREEITEM item = TreeView_GetRoot(tree);
        for (int step = 0; item && step < std::min(rows, g_focusSteps); ++step) {
            TreeView_SelectItem(tree, item);
            item = TreeView_GetNextVisible(tree, item);
        }
    });
    pump();
    if (rows > kNativeWalkMax) {
        ShowWindow(host, SW_HIDE);
        return t;
    }
    t.erase = time_ms([&] { TreeView_DeleteAllItems(tree); });
    DestroyWindow(host);
    pump();
    return t;
}

// Expanding and collapsing a heading of many children, then the paint that follows.
struct Toggle {
    double expand, collapse;
};

Toggle toggle_ours()
{
    HWND host = make_host(L"property tree");
    Toggle t{};
    {
        CPropTree tree;
        tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), CWnd::FromHandle(host), 1);
        auto* heading = tree.InsertItem(new CPropTreeItem, nullptr, false);
        heading->SetLabelText(L"Heading");
        for (int i = 0; i < kWideHeading; ++i)
            tree.InsertItem(new CPropTreeItem, heading, false)->SetLabelText(L"Property row");
        tree.UpdatedItems();
        const HWND list = tree.GetCtrlParent()->GetSafeHwnd();
        UpdateWindow(list);
        tree.SetFocusedItem(heading);
        std::vector<double> expand, collapse;
        for (int round = 0; round < g_repeats / 3 + 1; ++round) {
            expand.push_back(time_ms([&] {
                SendMessageW(list, WM_KEYDOWN, VK_RIGHT, 1);
                UpdateWindow(list);
            }));
            collapse.push_back(time_ms([&] {
                SendMessageW(list, WM_KEYDOWN, VK_LEFT, 1);
                UpdateWindow(list);
            }));
        }
        t.expand = bench::median(expand);
        t.collapse = bench::median(collapse);
    }
    DestroyWindow(host);
    pump();
    return t;
}

Toggle toggle_native()
{
    HWND host = make_host(L"tree view");
    HWND tree = make_native_tree(host);
    SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    HTREEITEM heading = insert_native(tree, TVI_ROOT, L"Heading", 0, false);
    for (int i = 0; i < kWideHeading; ++i)
        insert_native(tree, heading, L"Property row", i + 1, false);
    SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    UpdateWindow(tree);
    std::vector<double> expand, collapse;
    for (int round = 0; round < g_repeats / 3 + 1; ++round) {
        expand.push_back(time_ms([&] {
            TreeView_Expand(tree, heading, TVE_EXPAND);
            UpdateWindow(tree);
        }));
        collapse.push_back(time_ms([&] {
            TreeView_Expand(tree, heading, TVE_COLLAPSE);
            UpdateWindow(tree);
        }));
    }
    DestroyWindow(host);
    pump();
    return {bench::median(expand), bench::median(collapse)};
}

// The busy bytes of every heap of the process.
double busy_heap_bytes()
{
    std::vector<HANDLE> heaps(256);
    const DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    double total = 0;
    for (DWORD i = 0; i < count && i < heaps.size(); ++i) {
        HeapLock(heaps[i]);
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                total += static_cast<double>(entry.cbData);
        HeapUnlock(heaps[i]);
    }
    return total;
}

// Labels of a fixed length, each its own: "P012345" (7) or "Property 12345" (14).
std::wstring label_of(int i, int length)
{
    wchar_t text[32];
    if (length == 7)
        std::swprintf(text, 32, L"P%06d", i);
    else
        std::swprintf(text, 32, L"Property %05d", i % 100000);
    return text;
}

constexpr int kMemoryRows = 100000;

double bytes_per_row_ours(int length)
{
    HWND host = make_host(L"property tree");
    double bytes = 0;
    {
        CPropTree tree;
        tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), CWnd::FromHandle(host), 1);
        pump();
        const double before = busy_heap_bytes();
        for (int i = 0; i < kMemoryRows; ++i)
            tree.InsertItem(new CPropTreeItem, nullptr, false)->SetLabelText(label_of(i, length).c_str());
        tree.UpdatedItems();
        bytes = (busy_heap_bytes() - before) / kMemoryRows;
    }
    DestroyWindow(host);
    pump();
    return bytes;
}

double bytes_per_row_native(int length)
{
    HWND host = make_host(L"tree view");
    HWND tree = make_native_tree(host);
    const double before = busy_heap_bytes();
    SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < kMemoryRows; ++i)
        insert_native(tree, TVI_ROOT, label_of(i, length).c_str(), i + 1, false);
    SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    const double bytes = (busy_heap_bytes() - before) / kMemoryRows;
    DestroyWindow(host);
    pump();
    return bytes;
}

// The plain native insertion beside ours, per row.
void plain_insertion(bench::Table& table, bool all)
{
    for (int rows : {1000, 10000, 100000}) {
        if (rows > 1000 && !all)
            break;
        const double ours = measure_ours(Shape::Headings, rows).insert;
        HWND host = make_host(L"tree view");
        HWND tree = make_native_tree(host);
        const double plain = time_ms([&] { fill_native(tree, Shape::Headings, rows); });
        DestroyWindow(host);
        pump();
        bench::Row row{"CPropTree, insert, headings of nine, " + std::to_string(rows) + " rows",
                       "SysTreeView32, plainly", ours, plain};
        row.rows = row.theirRows = rows;
        table.add(row);
    }
}

struct Operation {
    const char* name;
    double Timings::*field;
    bool perRow;
};

const Operation kOperations[] = {
    {"insert", &Timings::insert, true},
    {"full paint", &Timings::paint, false},
    {"line step and paint", &Timings::line, false},
    {"page step and paint", &Timings::page, false},
    {"wheel notch and paint", &Timings::wheel, false},
    {"FindItem by id (the last)", &Timings::find, false},
    {"FocusNext, the first steps", &Timings::focus, false},
    {"DeleteAllItems", &Timings::erase, true},
};

void add_shape(bench::Table& table, Shape shape, const std::vector<int>& sizes)
{
    std::vector<Timings> ours, native;
    for (int rows : sizes) {
        ours.push_back(measure_ours(shape, rows));
        native.push_back(shape == Shape::Chain && rows > kNativeChainMax ? Timings{} : measure_native(shape, rows));
        std::fprintf(stderr, "%s, %d rows: done\n", shape_name(shape), rows);
    }
    for (const Operation& op : kOperations)
        for (size_t i = 0; i < sizes.size(); ++i) {
            const int rows = sizes[i];
            bench::Row row{std::string("CPropTree, ") + op.name + ", " + shape_name(shape) + ", " +
                               std::to_string(rows) + " rows",
                           op.field == &Timings::find ? "SysTreeView32, walk" : "SysTreeView32", ours[i].*op.field,
                           native[i].*op.field};
            if (op.perRow)
                row.rows = row.theirRows = rows;
            if (i > 0 && sizes[i] == 10 * sizes[i - 1]) {
                row.oursGrowth = ours[i].*op.field / ours[i - 1].*op.field;
                if (native[i].*op.field > 0 && native[i - 1].*op.field > 0)
                    row.theirGrowth = native[i].*op.field / native[i - 1].*op.field;
            }
            table.add(row);
        }
}

} // namespace

void run_proptree_bench(bench::Table& table, const bench::Options& options)
{
    g_repeats = options.quick ? 3 : 9;
    g_focusSteps = options.quick ? 100 : 300;
    const int largest = std::max(options.maxRows, 10);
    const std::vector<int> sizes = {largest / 10, largest};

    add_shape(table, Shape::Flat, sizes);
    add_shape(table, Shape::Headings, sizes);
    const int chain = std::min(largest, kMaxChain);
    add_shape(table, Shape::Chain, chain == largest ? sizes : std::vector<int>{chain / 10, chain});

    const Toggle ours = toggle_ours();
    const Toggle native = toggle_native();
    table.add({"CPropTree, expanding a heading of 100 000 rows, then the paint", "SysTreeView32, TVE_EXPAND",
               ours.expand, native.expand});
    table.add({"CPropTree, collapsing a heading of 100 000 rows, then the paint", "SysTreeView32, TVE_COLLAPSE",
               ours.collapse, native.collapse});

    plain_insertion(table, options.plainAll);

    for (int length : {7, 14}) {
        const double a = bytes_per_row_ours(length);
        const double b = bytes_per_row_native(length);
        bench::Row row{"CPropTree, heap bytes per row of 100 000, " + std::to_string(length) + "-character labels",
                       "SysTreeView32, same labels", a, b};
        row.bytes = true;
        table.add(row);
    }
}
