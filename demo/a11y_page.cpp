// Property tree for screen readers: opens the values page and writes what an accessibility
// client reads of its tree to OUTDIR\proptree_accessible.txt, one line per shown row.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>

#include "gallery_page.h"
#include "gallery_state.h"

namespace {

// Reads one string property through a pointer to the getter, so name, value, action and
// description share this code. A getter may succeed and still hand back a null string, hence the
// second test; failure and null both give an empty result.
std::wstring text_of(IAccessible* acc, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), long id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    BSTR s = nullptr;
    std::wstring result;
    if (SUCCEEDED((acc->*get)(child, &s)) && s)
        result.assign(s, SysStringLen(s));
    SysFreeString(s);
    return result;
}

// The question mark stays when the call fails or the role is not a number. GetRoleTextW turns the
// number into words in the system's language.
std::wstring role_of(IAccessible* acc, long id)
{
    VARIANT child, role;
    VariantInit(&child);
    VariantInit(&role);
    child.vt = VT_I4;
    child.lVal = id;
    wchar_t text[64] = L"?";
    if (SUCCEEDED(acc->get_accRole(child, &role)) && role.vt == VT_I4)
        GetRoleTextW(static_cast<DWORD>(role.lVal), text, 64);
    return text;
}

std::wstring states_of(IAccessible* acc, long id)
{
    VARIANT child, state;
    VariantInit(&child);
    VariantInit(&state);
    child.vt = VT_I4;
    child.lVal = id;
    std::wstring result;
    if (FAILED(acc->get_accState(child, &state)) || state.vt != VT_I4)
        return result;
    // GetStateTextW names one state bit at a time. The loop ends when the shift pushes bit 31 out
    // and leaves zero; a state of 0x100004 gives the names for 0x4 and 0x100000, joined by a
    // comma.
    for (DWORD bit = 1; bit; bit <<= 1) {
        if (!(static_cast<DWORD>(state.lVal) & bit))
            continue;
        wchar_t text[64] = L"";
        GetStateTextW(bit, text, 64);
        result += (result.empty() ? L"" : L", ") + std::wstring(text);
    }
    return result;
}

std::wstring line_of(IAccessible* acc, long id, const wchar_t* indent)
{
    std::wstring line = indent + role_of(acc, id) + L" \"" + text_of(acc, &IAccessible::get_accName, id) + L"\"";
    const std::wstring value = text_of(acc, &IAccessible::get_accValue, id);
    // Value, action and description are left out when empty, while the quotes of the name and the
    // brackets of the states stay, so a missing name still shows in the line.
    if (!value.empty())
        line += L" = \"" + value + L"\"";
    line += L" [" + states_of(acc, id) + L"]";
    const std::wstring action = text_of(acc, &IAccessible::get_accDefaultAction, id);
    if (!action.empty())
        line += L" action: " + action;
    const std::wstring description = text_of(acc, &IAccessible::get_accDescription, id);
    if (!description.empty())
        line += L" -- " + description;
    return line + L"\n";
}

// Children by AccessibleChildren, as a screen reader walks them.
std::wstring dump(IAccessible* acc)
{
    std::wstring out = line_of(acc, CHILDID_SELF, L"");
    long count = 0;
    acc->get_accChildCount(&count);
    VARIANT children[256];
    long got = 0;
    // The array holds 256 entries, so a list of 300 children is written up to its 256th. A failed
    // count leaves the zero set above.
    if (count > 256)
        count = 256;
    if (SUCCEEDED(AccessibleChildren(acc, 0, count, children, &got))) {
        for (long i = 0; i < got; ++i) {
            if (children[i].vt == VT_I4)
                out += line_of(acc, children[i].lVal, L"  ");
            // Children that come as objects get no line, but their reference must still be
            // released, which VariantClear does.
            VariantClear(&children[i]);
        }
    }
    return out;
}

void show_accessible(HWND owner, bool tour)
{
    const GalleryPage* values = nullptr;
    for (const GalleryPage& page : gallery_pages())
        if (std::wstring(page.name) == L"Property tree values")
            values = &page;
    if (!values)
        return;
    // Opened with tour off so that the page leaves its window up; it is then found by its title.
    // Without a window or list no file is written.
    values->show(owner, false);
    HWND window = FindWindowW(nullptr, L"Property tree values");
    HWND tree = window ? GetDlgItem(window, 100) : nullptr;
    HWND list = tree ? GetDlgItem(tree, 100) : nullptr;
    pump_for(300);
    IAccessible* acc = nullptr;
    if (list && SUCCEEDED(AccessibleObjectFromWindow(list, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                     reinterpret_cast<void**>(&acc)))) {
        const std::wstring text = dump(acc);
        // The text has been copied out by now, so the interface can go before the file is written.
        acc->Release();
        const std::wstring path = gallery_state().outdir + L"\\proptree_accessible.txt";
        if (FILE* file = _wfopen(path.c_str(), L"w, ccs=UTF-8")) {
            fputws(text.c_str(), file);
            fclose(file);
        }
    }
    // In a tour the window must be gone on return; otherwise it stays for the person who opened
    // it.
    if (tour && window)
        DestroyWindow(window);
}

} // namespace

GALLERY_PAGE(L"Property tree for screen readers", show_accessible);
