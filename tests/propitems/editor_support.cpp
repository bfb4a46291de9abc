/*
 * Looks at the tree and its editors from outside, through window messages and the accessibility
 * interface, so that tests check what a user would meet. Keys are sent straight to a window and
 * pending messages are then run, so the effects are there when the helper returns. Recorded
 * notifications are filtered or counted by tree and by row. When something cannot be found, the
 * text helpers return a marker such as "<no tool>", which then shows up in the failed comparison.
 */
#include "editor_support.h"

#include <gtest/gtest.h>
#include <oleacc.h>
#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include <mfc_utils/proptree/prop_tree.h>

#include "tree_host.h"

namespace propitems_test {

namespace {

// The name and value getters share one signature, so a member pointer selects which is called. The
// string belongs to the caller and is freed on each path; a failure or a null string gives an
// empty result.
std::wstring read(IAccessible* acc, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), const VARIANT& id)
{
    BSTR s = nullptr;
    const HRESULT hr = (acc->*get)(id, &s);
    std::wstring result = SUCCEEDED(hr) && s ? std::wstring(s, SysStringLen(s)) : std::wstring();
    SysFreeString(s);
    return result;
}

// Returning FALSE ends the enumeration, so the first visible tip wins.
BOOL CALLBACK find_tip(HWND window, LPARAM found)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (_wcsicmp(name, TOOLTIPS_CLASSW) == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::wstring accessible_value(HWND list, const std::wstring& label)
{
    IAccessible* acc = nullptr;
    if (FAILED(AccessibleObjectFromWindow(list, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&acc))) || !acc)
        return L"<no object>";
    long count = 0;
    acc->get_accChildCount(&count);
    std::vector<VARIANT> children(static_cast<size_t>(count));
    long got = 0;
    AccessibleChildren(acc, 0, count, children.data(), &got);
    std::wstring value = L"<no row " + label + L">";
    for (long i = 0; i < got; ++i) {
        // Plain rows come as VT_I4 child ids; children that are objects of their own are skipped,
        // yet still cleared below to release them. The loop does not stop at a match, so of two
        // rows with the same label the last one counts.
        if (children[i].vt == VT_I4 && read(acc, &IAccessible::get_accName, children[i]) == label)
            value = read(acc, &IAccessible::get_accValue, children[i]);
        VariantClear(&children[i]);
    }
    acc->Release();
    return value;
}

HWND shown_tool_tip()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &find_tip, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::wstring tool_tip_text(HWND tip)
{
    wchar_t text[512] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // The message writes into this buffer without being told its size, so it has to be large
    // enough for the longest tip.
    tool.lpszText = text;
    if (!SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)))
        return L"<no tool>";
    return text;
}

void press(HWND window, UINT virtualKey)
{
    SendMessageW(window, WM_KEYDOWN, virtualKey, 1);
    // The key down may have destroyed the window. In the key up, the two high bits say that the
    // key was down and is now being released, and the 1 is the repeat count.
    if (IsWindow(window))
        SendMessageW(window, WM_KEYUP, virtualKey, 0xC0000001);
    TreeHost::pump();
}

size_t commits_of(const std::vector<test_support::RecordedMessage>& notes, const CPropTreeItem* item)
{
    return static_cast<size_t>(std::count(notes.begin(), notes.end(), TreeHost::committed(item)));
}

std::vector<test_support::RecordedMessage> tree_notes(const std::vector<test_support::RecordedMessage>& notes)
{
    std::vector<test_support::RecordedMessage> ours;
    std::copy_if(notes.begin(), notes.end(), std::back_inserter(ours),
                 [](const test_support::RecordedMessage& m) { return m.id == k_treeId; });
    return ours;
}

std::wstring text_of(HWND window)
{
    // One more than the length, since GetWindowTextW counts the terminator in the buffer size:
    // "abc" needs 4, and the resize then cuts back to the 3 copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

RECT rect_in(HWND window, HWND parent)
{
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void expect_edit_box_over_first_value(const test_support::CreationLog& log, HWND list, HWND edit, unsigned ctrlId,
                                      const wchar_t* text)
{
    const auto* created = log.find(list, static_cast<int>(ctrlId));
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(0, _wcsicmp(L"Edit", created->className.c_str()));
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_CLIPCHILDREN | ES_AUTOHSCROLL), created->style);
    EXPECT_EQ(first_value_rect(), CRect(rect_in(edit, list)));
    EXPECT_EQ(edit, GetFocus());
    EXPECT_EQ(text, text_of(edit));
}

} // namespace propitems_test
