// The host's objects: a unit converter built on the unit helpers and records-count statics
// over the host stand-in's tables.
#include <mfc_utils/mfc_utils.h>
#include <host_standin.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "gallery_page.h"

namespace {

enum : int { id_value = 200, id_from, id_to, id_result, id_unit_info };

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

std::wstring window_text(HWND window)
{
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

// Converts through the host's unit objects: each name becomes a unit object, whose code
// gives its size in metres.
void convert(HWND page)
{
    const double value = _wtof(window_text(GetDlgItem(page, id_value)).c_str());
    const std::wstring from_name = window_text(GetDlgItem(page, id_from));
    const std::wstring to_name = window_text(GetDlgItem(page, id_to));
    std::wstring result;
    try {
        const esriSystem::esriUnits from = utils::units_gettype(utils::create_unit(from_name));
        const esriSystem::esriUnits to = utils::units_gettype(utils::create_unit(to_name));
        if (utils::is_units_degree(from) != utils::is_units_degree(to)) {
            result = L"An angle is no length.";
        } else {
            wchar_t text[64];
            swprintf(text, 64, L"= %.10g ", value * utils::meters_per_unit(from) / utils::meters_per_unit(to));
            result = text + utils::units_description(to);
        }
    } catch (const std::exception& error) {
        wchar_t text[128] = {};
        MultiByteToWideChar(CP_THREAD_ACP, 0, error.what(), -1, text, 127);
        result = text;
    } catch (const _com_error& error) {
        result = L"Host error " + std::to_wstring(static_cast<unsigned long>(error.Error()));
    }
    SetDlgItemTextW(page, id_result, result.c_str());
}

LRESULT CALLBACK host_page_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* page = reinterpret_cast<HostPage*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    const WNDPROC previous = page->previous_proc;
    if (msg == WM_COMMAND && (HIWORD(wp) == EN_CHANGE || HIWORD(wp) == CBN_SELCHANGE)) {
        convert(hwnd);
        return 0;
    }
    if (msg == WM_DESTROY) {
        for (auto& count : page->counts)
            count->DestroyWindow();
    } else if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        delete page;
    }
    return CallWindowProcW(previous, hwnd, msg, wp, lp);
}

HWND add_unit_combo(HWND parent, int id, int x, int y, int selected)
{
    HWND combo = add_child(parent, L"COMBOBOX", nullptr, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, x, y, 150, 300, id);
    for (int code = 1; code <= 12; ++code)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(
                         utils::units_description(static_cast<esriSystem::esriUnits>(code)).c_str()));
    SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(
                     utils::units_description(static_cast<esriSystem::esriUnits>(selected)).c_str()));
    return combo;
}

void build_converter(HWND window)
{
    add_child(window, L"BUTTON", L"Unit converter", BS_GROUPBOX, 10, 10, 360, 190);
    add_child(window, L"STATIC", L"Value:", 0, 24, 38, 60, 16);
    add_child(window, L"EDIT", L"12.5", ES_AUTOHSCROLL | WS_TABSTOP, 90, 35, 150, 22, id_value, WS_EX_CLIENTEDGE);
    add_child(window, L"STATIC", L"From:", 0, 24, 68, 60, 16);
    add_unit_combo(window, id_from, 90, 65, esriSystem::esriMiles);
    add_child(window, L"STATIC", L"To:", 0, 24, 98, 60, 16);
    add_unit_combo(window, id_to, 90, 95, esriSystem::esriKilometers);
    add_child(window, L"STATIC", L"", 0, 90, 128, 270, 16, id_result);

    // The unit of a spatial reference, read through the host's object model.
    IUnknown* feet = host_standin::new_linear_unit(L"Foot_US", 0.3048);
    IUnknown* sr = host_standin::new_spatial_reference(host_standin::unit_source::primary, feet);
    const esriGeometry::IUnitPtr unit =
        utils::get_spatial_reference_units(esriGeometry::ISpatialReferencePtr(sr));
    sr->Release();
    feet->Release();
    const esriSystem::esriUnits code = utils::units_gettype(unit);
    const std::wstring info = L"The sample spatial reference measures in " +
                              utils::units_description(code) + L" (code " + std::to_wstring(code) + L").";
    add_child(window, L"STATIC", info.c_str(), 0, 24, 160, 340, 32, id_unit_info);
    convert(window);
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
    for (const SampleTable& sample : samples) {
        add_child(window, L"STATIC", sample.label, 0, 394, y, 160, 16);
        auto count = std::make_unique<mfc_utils::CRecordsCount>();
        count->Create(L"", WS_CHILD | WS_VISIBLE, CRect(560, y, 770, y + 16), CWnd::FromHandle(window));
        count->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(gui_font()), TRUE);
        IUnknown* layer = host_standin::new_attribute_table(sample.setup);
        count->attribute_table(esriCarto::IAttributeTablePtr(layer));
        layer->Release();
        page.counts.push_back(std::move(count));
        y += 30;
    }
}

void show_host(HWND owner, bool tour)
{
    static const HRESULT registered = host_standin::register_classes();
    if (FAILED(registered))
        return;
    HWND window = create_page_window(owner, L"Host units and records count", 800, 245);
    auto* page = new HostPage;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
    page->previous_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(host_page_proc)));
    build_converter(window);
    build_counts(window, *page);
    if (!tour)
        return;                       // a person closes it
    pump_for(600);
    save_picture(window, L"host");
    DestroyWindow(window);
}

} // namespace

GALLERY_PAGE(L"Host units and records count", show_host);
