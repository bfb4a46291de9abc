// The library's dialog templates, read back from mfc_utils.dll.
#include <algorithm>
#include <cwctype>
#include <vector>
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "dialog_template_reader.h"

namespace {

// What is compared for one control. Extended style and creation data size have no field here
// because the test expects 0 for both in every control.
struct expected_control {
    DWORD id;
    const wchar_t* class_name;
    const wchar_t* text;
    short x, y, cx, cy;
    DWORD style;
};

// Only what differs between the dialogs is listed. Position, style, font, menu and window class
// are the same for all and are written out in the test itself.
struct expected_dialog {
    UINT id;
    const wchar_t* caption;
    short cx, cy;
    // The order counts: controls are compared by index with those in the template, so an entry
    // must stand where its control is stored.
    std::vector<expected_control> controls;
};

const DWORD push_button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
const DWORD progress_bar = WS_CHILD | WS_VISIBLE | WS_BORDER;
const DWORD centred_text = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER;
const DWORD animation = WS_CHILD | WS_VISIBLE | ACS_CENTER | ACS_TRANSPARENT | ACS_AUTOPLAY;
const wchar_t wait_text[] = L"Processing. Pease wait ...";

// Positions and sizes are in dialog units, as the template stores them, not in pixels.
const expected_dialog library_dialogs[] = {
    {8000, L"Progress", 211, 114, {
        {IDCANCEL, L"button", L"Cancel", 78, 93, 50, 14, push_button},
        {8001, L"msctls_progress32", L"", 7, 74, 197, 15, progress_bar},
        {8003, L"static", wait_text, 9, 61, 195, 10, centred_text},
        {8002, L"SysAnimate32", L"", 7, 7, 197, 50, animation},
    }},
    {8100, L"Progress", 211, 146, {
        {IDCANCEL, L"button", L"Cancel", 76, 125, 50, 14, push_button},
        {8102, L"msctls_progress32", L"", 7, 107, 197, 12, progress_bar},
        {8104, L"static", wait_text, 7, 93, 195, 10, centred_text},
        {8103, L"msctls_progress32", L"", 7, 76, 197, 12, progress_bar},
        {8105, L"static", wait_text, 8, 64, 195, 10, centred_text},
        {8101, L"SysAnimate32", L"", 7, 4, 197, 55, animation},
    }},
    {8200, L"MessageBox", 50, 50, {}},
};

HMODULE library_module()
{
    // GetModuleHandleW adds no reference, so callers must not free the result.
    return GetModuleHandleW(L"mfc_utils.dll");
}

// Window class names compare without regard to case; the resource compiler stores those
// of custom controls in capitals.
std::wstring lower_case(std::wstring text)
{
    // towlower takes and returns wint_t, so the lambda narrows the result back to wchar_t.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return text;
}

// FALSE tells the dialog manager that the message was not handled, which leaves all behaviour to
// its defaults.
INT_PTR CALLBACK passive_dialog_proc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

} // namespace

TEST(DialogTemplates, MatchTheirDescription)
{
    const WORD us_english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    for (const expected_dialog& expected : library_dialogs) {
        SCOPED_TRACE(testing::Message() << "dialog " << expected.id);
        const dialog_template dialog =
            read_dialog_template(library_module(), expected.id, us_english);
        // The whole value is compared, so an extra style bit fails as well as a missing one.
        // DS_SETFONT also makes the reader fill in the font fields checked below.
        EXPECT_EQ(dialog.style, DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
                                      | DS_SETFONT | DS_FIXEDSYS));
        EXPECT_EQ(dialog.ex_style, 0u);
        EXPECT_EQ(dialog.x, 0);
        EXPECT_EQ(dialog.y, 0);
        EXPECT_EQ(dialog.cx, expected.cx);
        EXPECT_EQ(dialog.cy, expected.cy);
        EXPECT_EQ(dialog.menu, L"");
        EXPECT_EQ(dialog.window_class, L"");
        EXPECT_EQ(dialog.caption, expected.caption);
        EXPECT_EQ(dialog.font, L"MS Shell Dlg");
        EXPECT_EQ(dialog.point_size, 8);
        EXPECT_EQ(dialog.weight, 400);
        EXPECT_EQ(dialog.italic, 0);
        EXPECT_EQ(dialog.charset, DEFAULT_CHARSET);

        // This must stop the test on a mismatch, since the loop indexes the controls read with the
        // expected count.
        ASSERT_EQ(dialog.controls.size(), expected.controls.size());
        for (size_t i = 0; i < expected.controls.size(); ++i) {
            const expected_control& want = expected.controls[i];
            const dialog_control& got = dialog.controls[i];
            SCOPED_TRACE(testing::Message() << "control " << i << " (id " << want.id << ")");
            EXPECT_EQ(got.id, want.id);
            EXPECT_EQ(lower_case(got.class_name), lower_case(want.class_name));
            EXPECT_EQ(got.text, want.text);
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
            EXPECT_EQ(got.cx, want.cx);
            EXPECT_EQ(got.cy, want.cy);
            EXPECT_EQ(got.style, want.style);
            EXPECT_EQ(got.ex_style, 0u);
            EXPECT_EQ(got.creation_data_size, 0);
        }
    }
}

TEST(DialogTemplates, CreateTheirControls)
{
    for (const expected_dialog& expected : library_dialogs) {
        SCOPED_TRACE(testing::Message() << "dialog " << expected.id);
        // The style checked above lacks DS_NOFAILCREATE, so creation fails if any control cannot
        // be made, for instance because its window class is not registered.
        HWND dialog = CreateDialogParamW(library_module(), MAKEINTRESOURCEW(expected.id), nullptr,
                                         passive_dialog_proc, 0);
        ASSERT_NE(dialog, nullptr);
        // The template has no WS_VISIBLE and nothing here calls ShowWindow, so the test runs
        // without a dialog appearing.
        EXPECT_FALSE(IsWindowVisible(dialog));
        int children = 0;
        // Walks the direct children only, sibling by sibling until null. For dialog 8200, which
        // has no controls, the first GetWindow is null and the count stays 0.
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            ++children;
        EXPECT_EQ(children, static_cast<int>(expected.controls.size()));
        for (const expected_control& control : expected.controls) {
            HWND window = GetDlgItem(dialog, static_cast<int>(control.id));
            ASSERT_NE(window, nullptr) << "control " << control.id;
            // The size passed includes the terminator; the longest expected name,
            // msctls_progress32, needs 18 characters.
            wchar_t class_name[64] = {};
            GetClassNameW(window, class_name, 64);
            EXPECT_EQ(lower_case(class_name), lower_case(control.class_name))
                << "control " << control.id;
        }
        // A dialog made by CreateDialogParamW is modeless and is ended with DestroyWindow, not
        // EndDialog.
        DestroyWindow(dialog);
    }
}
