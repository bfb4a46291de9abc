/*
 * Creates the converter's controls in a parent window and keeps the result line up to date.
 * Building ends with a first conversion; after that the parent passes on its WM_COMMAND, and an
 * edit or a new pick converts again. No values are stored between calls: number and unit names are
 * read back from the controls by id each time, so one parent can hold one converter. Units travel
 * by name, and each name is turned into a unit object and then into a code.
 */
#include "unit_converter.h"

#include <mfc_utils/mfc_utils.h>
#include <host_standin.h>

#include <cwchar>
#include <string>

namespace {

// Controls that are never looked up again, such as the captions, keep id 0.
HWND add_child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h,
               int id = 0, DWORD ex_style = 0)
{
    HWND child = CreateWindowExW(ex_style, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    return child;
}

std::wstring window_text(HWND window)
{
    // Text beyond 127 characters is cut off. The buffer starts zeroed, so a window without text
    // gives an empty string.
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

HWND add_unit_combo(HWND parent, int id, int x, int y, int selected)
{
    HWND combo = add_child(parent, L"COMBOBOX", nullptr, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, x, y, 150, 300, id);
    // Starts at 1, so code 0 is not offered. The temporary string lives until SendMessageW has
    // returned, by which time the combo box has its own copy.
    for (int code = 1; code <= 12; ++code)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(
                         utils::units_description(static_cast<esriSystem::esriUnits>(code)).c_str()));
    // Selects by text, searching from the top of the list; the first entry that begins with the
    // name wins.
    SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(
                     utils::units_description(static_cast<esriSystem::esriUnits>(selected)).c_str()));
    return combo;
}

} // namespace

bool host_classes_ready()
{
    // Initialised on the first call only, so a failure is remembered too and later calls do not
    // try again.
    static const HRESULT registered = host_standin::register_classes();
    return SUCCEEDED(registered);
}

// Each name becomes a host unit object, whose code gives its size in metres.
void convert_units(HWND parent)
{
    // Text that does not start with a number, or an empty box, counts as 0.
    const double value = _wtof(window_text(GetDlgItem(parent, k_converter_value)).c_str());
    const std::wstring from_name = window_text(GetDlgItem(parent, k_converter_from));
    const std::wstring to_name = window_text(GetDlgItem(parent, k_converter_to));
    std::wstring result;
    try {
        const esriSystem::esriUnits from = utils::units_gettype(utils::create_unit(from_name));
        const esriSystem::esriUnits to = utils::units_gettype(utils::create_unit(to_name));
        // Two lengths or two angles pass; a mix of them has no meaningful ratio.
        if (utils::is_units_degree(from) != utils::is_units_degree(to)) {
            result = L"An angle is no length.";
        } else {
            wchar_t text[64];
            // Goes through metres: 12.5 miles of 1609.344 m are 20116.8 m, divided by 1000 for
            // kilometres gives 20.1168.
            swprintf(text, 64, L"= %.10g ", value * utils::meters_per_unit(from) / utils::meters_per_unit(to));
            result = text + utils::units_description(to);
        }
    } catch (const std::exception& error) {
        // At most 127 characters are converted into the zeroed buffer, so a terminator remains.
        wchar_t text[128] = {};
        MultiByteToWideChar(CP_THREAD_ACP, 0, error.what(), -1, text, 127);
        result = text;
    } catch (const _com_error& error) {
        // _com_error does not derive from std::exception and needs its own handler. The code is
        // shown as an unsigned decimal: 0x80004005 reads 2147500037.
        result = L"Host error " + std::to_wstring(static_cast<unsigned long>(error.Error()));
    }
    SetDlgItemTextW(parent, k_converter_result, result.c_str());
}

bool unit_converter_command(HWND parent, WPARAM wp)
{
    const int id = LOWORD(wp);
    // The meaning of a notification code depends on the kind of control, so it is tested together
    // with the id.
    const bool edited = id == k_converter_value && HIWORD(wp) == EN_CHANGE;
    const bool picked = (id == k_converter_from || id == k_converter_to) && HIWORD(wp) == CBN_SELCHANGE;
    // False leaves the command to the parent's own handling.
    if (!edited && !picked)
        return false;
    convert_units(parent);
    return true;
}

void build_unit_converter(HWND parent, int x, int y)
{
    add_child(parent, L"BUTTON", L"Unit converter", BS_GROUPBOX, x, y, 360, 190);
    add_child(parent, L"STATIC", L"Value:", 0, x + 14, y + 28, 60, 16);
    add_child(parent, L"EDIT", L"12.5", ES_AUTOHSCROLL | WS_TABSTOP, x + 80, y + 25, 150, 22, k_converter_value,
              WS_EX_CLIENTEDGE);
    add_child(parent, L"STATIC", L"From:", 0, x + 14, y + 58, 60, 16);
    add_unit_combo(parent, k_converter_from, x + 80, y + 55, esriSystem::esriMiles);
    add_child(parent, L"STATIC", L"To:", 0, x + 14, y + 88, 60, 16);
    add_unit_combo(parent, k_converter_to, x + 80, y + 85, esriSystem::esriKilometers);
    // Starts empty; the conversion at the end of this function fills it.
    add_child(parent, L"STATIC", L"", 0, x + 80, y + 118, 270, 16, k_converter_result);

    // The unit of a spatial reference, read through the host's object model.
    IUnknown* feet = host_standin::new_linear_unit(L"Foot_US", 0.3048);
    IUnknown* sr = host_standin::new_spatial_reference(host_standin::unit_source::primary, feet);
    // The temporary pointer asks the object for ISpatialReference and drops that reference at the
    // end of the statement. The unit pointer holds its own, so it stays usable after the two
    // Release calls below.
    const esriGeometry::IUnitPtr unit =
        utils::get_spatial_reference_units(esriGeometry::ISpatialReferencePtr(sr));
    sr->Release();
    feet->Release();
    const esriSystem::esriUnits code = utils::units_gettype(unit);
    const std::wstring info = L"The sample spatial reference measures in " +
                              utils::units_description(code) + L" (code " + std::to_wstring(code) + L").";
    add_child(parent, L"STATIC", info.c_str(), 0, x + 14, y + 150, 340, 32, k_converter_info);
    // Comes last because it reads both lists and the value and writes to the result line.
    convert_units(parent);
}
