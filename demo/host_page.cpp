// The host's objects: a unit converter built on the unit helpers and records-count statics
// over the host stand-in's tables.
#include <mfc_utils/mfc_utils.h>
#include <host_standin.h>

#include <memory>
#include <string>
#include <vector>

#include "gallery_page.h"
#include "unit_converter.h"

namespace {

// State of one page window. The window owns it through GWLP_USERDATA: show_host allocates it and
// host_page_proc deletes it on WM_NCDESTROY.
struct HostPage {
    std::vector<std::unique_ptr<mfc_utils::CRecordsCount>> counts;
    WNDPROC previous_proc = nullptr;
};

HFONT gui_font()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HWND add_child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h,
               int id = 0, DWORD ex_style = 0)
{
    HWND child = CreateWindowExW(ex_style, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(gui_font()), TRUE);
    return child;
}

LRESULT CALLBACK host_page_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* page = reinterpret_cast<HostPage*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Copied out first, because WM_NCDESTROY deletes the page and the call at the end still needs
    // the procedure.
    const WNDPROC previous = page->previous_proc;
    if (msg == WM_COMMAND && unit_converter_command(hwnd, wp))
        return 0;
    if (msg == WM_DESTROY) {
        // WM_DESTROY arrives while the child windows still exist, so the count controls are
        // destroyed through their own objects before those objects are deleted with the page.
        for (auto& count : page->counts)
            count->DestroyWindow();
    } else if (msg == WM_NCDESTROY) {
        // WM_NCDESTROY is the last message a window gets; the old procedure goes back before the
        // page it was kept in is deleted.
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        delete page;
    }
    return CallWindowProcW(previous, hwnd, msg, wp, lp);
}

struct SampleTable {
    const wchar_t* label;
    host_standin::table_setup setup;
};

void build_counts(HWND window, HostPage& page)
{
    SampleTable samples[3];
    samples[0] = {L"Parcels (feature layer):", {}};
    samples[0].setup.feature_class = true;
    samples[0].setup.rows = 120;
    samples[0].setup.selected = 7;
    samples[1] = {L"Wells (feature layer):", {}};
    samples[1].setup.feature_class = true;
    samples[1].setup.rows = 48;
    samples[1].setup.selected = 1;
    samples[2] = {L"Owners (standalone table):", {}};
    samples[2].setup.rows = 35;

    add_child(window, L"BUTTON", L"Records count", BS_GROUPBOX, 380, 10, 400, 190);
    int y = 38;
    // Each pass adds a label and its count 30 pixels further down, at 38, 68 and 98.
    for (const SampleTable& sample : samples) {
        add_child(window, L"STATIC", sample.label, 0, 394, y, 160, 16);
        auto count = std::make_unique<mfc_utils::CRecordsCount>();
        count->Create(L"", WS_CHILD | WS_VISIBLE, CRect(560, y, 770, y + 16), CWnd::FromHandle(window));
        count->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(gui_font()), TRUE);
        IUnknown* layer = host_standin::new_attribute_table(sample.setup);
        count->attribute_table(esriCarto::IAttributeTablePtr(layer));
        // Drops the reference held here once the control has been given the table.
        layer->Release();
        // The vector holds pointers, so a control keeps its address when the vector grows; MFC
        // maps the window handle to that address.
        page.counts.push_back(std::move(count));
        y += 30;
    }
}

void show_host(HWND owner, bool tour)
{
    // Without the host's classes the page opens no window at all.
    if (!host_classes_ready())
        return;
    HWND window = create_page_window(owner, L"Host units and records count", 800, 245);
    auto* page = new HostPage;
    // The page must be attached before the procedure is replaced, since host_page_proc reads it on
    // each message without a null test.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
    page->previous_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(host_page_proc)));
    build_unit_converter(window, 10, 10);
    build_counts(window, *page);
    if (!tour)
        return;                       // a person closes it
    pump_for(600);
    save_picture(window, L"host");
    // This also deletes the page, through WM_NCDESTROY, so the pointer must not be used
    // afterwards.
    DestroyWindow(window);
}

} // namespace

GALLERY_PAGE(L"Host units and records count", show_host);
