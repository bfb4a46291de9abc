// The property tree beside a native tree view holding the same rows: full paint,
// insertion, look-up by id, moving the focus down every row, and deleting everything,
// for 1 000, 10 000 and 100 000 shown rows (headings of 99 expanded children each).
//
// The property tree inserts with the update flag off and refreshes once at the end. The
// native tree inserts twice: in bulk (redraw off while inserting) and plainly, which
// updates its scroll bar on every row (about 11 ms a row under Wine, so only for 1 000
// rows unless --plain-all is given). Moving the native selection also redraws its scroll
// bar at every step, so both trees move the focus over the same first rows only: the
// growth then shows whether a step costs more in a bigger tree.
//
// Each size is measured over several rounds, alternating ours and the native tree, and
// the medians are reported.
#include "bench_table.h"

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

using bench::median_ms;
using bench::time_ms;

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

int g_nativePlainInsertLimit = 1000;  // --plain-all: also 10 000 and 100 000 (about 20 minutes)
int g_focusSteps = 300;               // per tree, the same for both
int g_repeats = 5;                    // timed repetitions of paint and look-up, per round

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
        t.paint = median_ms(g_repeats, [&] { RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
        const unsigned lastId = static_cast<unsigned>(rows);
        t.find = median_ms(g_repeats, [&] {
            if (!tree.FindItem(lastId))
                std::fprintf(stderr, "look-up failed\n");
        });
        t.focusSteps = std::min(rows, g_focusSteps);
        t.focus = time_ms([&] {
            for (int step = 0; step < t.focusSteps; ++step)
                if (!tree.FocusNext())
                    std::fprintf(stderr, "FocusNext stopped early\n");
        });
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

Timings measure_native(int rows, bool plainToo)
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
    if (plainToo && rows <= g_nativePlainInsertLimit) {
        TreeView_DeleteAllItems(tree);
        pump();
        t.plainInsert = time_ms([&] { insert_native_rows(tree, rows); });
    } else {
        t.plainInsert = -1;
    }
    pump();
    t.paint = median_ms(g_repeats, [&] { RedrawWindow(tree, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
    // The same look-up: every item in display order until the one with the last id.
    t.find = median_ms(g_repeats, [&] {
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
            std::fprintf(stderr, "native look-up failed\n");
    });
    t.focusSteps = std::min(rows, g_focusSteps);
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

// The median of each field over the rounds.
Timings medians(const std::vector<Timings>& rounds)
{
    Timings m{};
    for (double Timings::*field :
         {&Timings::paint, &Timings::insert, &Timings::plainInsert, &Timings::find, &Timings::focus, &Timings::erase}) {
        std::vector<double> values;
        for (const Timings& t : rounds)
            if (t.*field >= 0)
                values.push_back(t.*field);
        m.*field = bench::median(values);
    }
    m.focusSteps = rounds.front().focusSteps;
    return m;
}

} // namespace

void run_proptree_bench(bench::Table& table, const bench::Options& options)
{
    if (options.plainAll)
        g_nativePlainInsertLimit = 100000;
    const int rounds = options.quick ? 1 : 3;
    g_repeats = options.quick ? 3 : 5;
    g_focusSteps = options.quick ? 100 : 300;

    const int sizes[] = {1000, 10000, 100000};
    std::map<int, Timings> ours, native;
    for (int rows : sizes) {
        std::vector<Timings> a, b;
        for (int round = 0; round < rounds; ++round) {
            a.push_back(measure_ours(rows));
            // The plain insertion is flat per row and slow: one round is enough.
            b.push_back(measure_native(rows, round == 0));
        }
        ours[rows] = medians(a);
        native[rows] = medians(b);
        std::fprintf(stderr, "property tree and native tree, %d rows: done\n", rows);
    }

    auto growth = [&](double Timings::*field, int rows, double& a, double& b) {
        if (rows != 100000)
            return;
        a = ours[100000].*field / ours[10000].*field;
        b = native[100000].*field > 0 && native[10000].*field > 0 ? native[100000].*field / native[10000].*field : -1;
    };
    struct Operation {
        const char* name;
        const char* reference;
        double Timings::*ours;
        double Timings::*native;
    };
    const Operation operations[] = {
        {"full paint", "SysTreeView32", &Timings::paint, &Timings::paint},
        {"insert", "SysTreeView32, redraw off", &Timings::insert, &Timings::insert},
        {"insert", "SysTreeView32, plainly", &Timings::insert, &Timings::plainInsert},
        {"FindItem by id (the last)", "SysTreeView32, walk", &Timings::find, &Timings::find},
        {"FocusNext, the first steps", "SysTreeView32, TVM_SELECTITEM", &Timings::focus, &Timings::focus},
        {"DeleteAllItems", "SysTreeView32", &Timings::erase, &Timings::erase},
    };
    for (const Operation& op : operations)
        for (int rows : sizes) {
            if (native[rows].*op.native < 0)
                continue;  // the plain insertion of many rows, without --plain-all
            const bool focus = op.ours == &Timings::focus;
            std::string name = std::string("CPropTree, ") + op.name + ", " + std::to_string(rows) + " rows";
            if (focus)
                name += " (" + std::to_string(ours[rows].focusSteps) + " steps)";
            bench::Row row{name, op.reference, ours[rows].*op.ours, native[rows].*op.native};
            row.rows = focus ? ours[rows].focusSteps : rows;
            row.theirRows = focus ? native[rows].focusSteps : rows;
            if (op.native != &Timings::plainInsert)
                growth(op.ours, rows, row.oursGrowth, row.theirGrowth);
            table.add(row);
        }
}
