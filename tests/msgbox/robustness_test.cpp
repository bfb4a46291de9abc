// Bad and extreme arguments: the box still opens, lays out within the screen and closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include <mfc_utils/mfc_utils.h>

#include "box_session.h"
#include "font_units.h"
#include "import_patch.h"

namespace {

constexpr int kScrollingTextId = 10000;

// The rich edit answers with CR LF where the text had a line feed.
std::wstring window_text_without_returns(HWND window)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    text.erase(std::remove(text.begin(), text.end(), L'\r'), text.end());
    return text;
}

} // namespace

TEST(MessageBoxInput, NullTextAndCaptionAreEmpty)
{
    const BoxSession s = run_box(
        [] { return mfc_utils::MessageBoxW(nullptr, static_cast<const wchar_t*>(nullptr), nullptr, MB_OK); },
        {press_key(VK_ESCAPE)});
    EXPECT_EQ(IDCANCEL, s.result);
    EXPECT_EQ(L"", s.view.caption);
    EXPECT_EQ(1u, s.view.children.size()) << "no text control, only OK";
    EXPECT_EQ(s.view.button_ids(), std::vector<int>{IDOK});
}

// A megabyte on one line and ten thousand lines: both scroll, the rich edit holds every
// character, and Esc still closes the box.
TEST(MessageBoxInput, HugeTextsScrollAndClose)
{
    std::wstring manyLines;
    for (int i = 0; i < 10000; ++i)
        manyLines += L"line number " + std::to_wstring(i) + L"\n";
    const std::wstring texts[] = {std::wstring(1 << 20, L'm'), manyLines};
    const SIZE max = max_box_client();
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(::testing::Message() << text.size() << " characters");
        std::wstring shown;
        const auto start = std::chrono::steady_clock::now();
        const BoxSession s = run_box(library_box(nullptr, text, L"Huge", MB_OK | MB_ICONEXCLAMATION),
                                     {[&](HWND box) {
                                          shown = window_text_without_returns(GetDlgItem(box, kScrollingTextId));
                                      },
                                      press_key(VK_ESCAPE)});
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_FALSE(s.watchdog);
        EXPECT_EQ(IDCANCEL, s.result);
        EXPECT_EQ(text.size(), shown.size());
        EXPECT_TRUE(text == shown) << "the scrolling text holds every character";
        EXPECT_LE(s.view.client.cx, max.cx);
        EXPECT_LE(s.view.client.cy, max.cy);
        EXPECT_LT(seconds, 10.0);
        RecordProperty("seconds_" + std::to_string(text.size()), std::to_string(seconds));
    }
}

namespace {

HWND create_owner(int x, int y, int w, int h)
{
    return CreateWindowExW(0, L"Static", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, w, h, nullptr,
                           nullptr, nullptr, nullptr);
}

} // namespace

// With an owner the box is owned by it, disables it while it runs and sits centred over it.
TEST(MessageBoxInput, OwnerIsDisabledAndCentredOn)
{
    const HWND owner = create_owner(40, 60, 600, 400);
    ASSERT_NE(nullptr, owner);
    bool ownerEnabled = true;
    HWND boxOwner = nullptr;
    const BoxSession s = run_box(library_box(owner, L"Owned", L"", MB_OKCANCEL),
                                 {[&](HWND box) {
                                      ownerEnabled = IsWindowEnabled(owner) != FALSE;
                                      boxOwner = GetWindow(box, GW_OWNER);
                                  },
                                  click(IDOK)});
    EXPECT_EQ(IDOK, s.result);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(owner, boxOwner);
    EXPECT_TRUE(IsWindowEnabled(owner));
    RECT o;
    GetWindowRect(owner, &o);
    const RECT& b = s.view.window;
    EXPECT_NEAR((o.left + o.right) / 2, (b.left + b.right) / 2, 1);
    EXPECT_NEAR((o.top + o.bottom) / 2, (b.top + b.bottom) / 2, 1);
    DestroyWindow(owner);
}

// An owner handle that no longer names a window still shows the message, unowned, and
// Esc closes it.
TEST(MessageBoxInput, DestroyedOwnerStillShowsTheBox)
{
    const HWND owner = create_owner(0, 0, 200, 100);
    DestroyWindow(owner);
    ASSERT_FALSE(IsWindow(owner));
    const BoxSession s = run_box(library_box(owner, L"Orphan", L"", MB_OK), {press_key(VK_ESCAPE)});
    EXPECT_FALSE(s.watchdog);
    EXPECT_EQ(IDCANCEL, s.result);
    EXPECT_EQ(2u, s.stepsRun) << "the box came up: inspected, then given the key";
}

namespace {

HWND WINAPI refuse_dialog(HINSTANCE, LPCDLGTEMPLATEW, HWND, DLGPROC, LPARAM)
{
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

decltype(&CreateWindowExW) g_createWindow = nullptr;

// Refuses rich edit windows only.
HWND WINAPI refuse_rich_edit(DWORD exStyle, LPCWSTR className, LPCWSTR name, DWORD style, int x, int y, int w,
                             int h, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    if (!IS_INTRESOURCE(className) && lstrcmpiW(className, L"RichEdit20W") == 0)
        return nullptr;
    return g_createWindow(exStyle, className, name, style, x, y, w, h, parent, menu, instance, param);
}

} // namespace

// A box whose window cannot be made returns -1 at once and gives the owner back enabled;
// a scrolling text that cannot be made leaves a box that still shows its buttons and closes.
TEST(MessageBoxInput, FailedWindowsAreReportedOrLeftOut)
{
    const HMODULE platform = GetModuleHandleW(L"mfc_platform.dll");
    ASSERT_NE(nullptr, platform);
    const HWND owner = create_owner(40, 60, 400, 300);
    ASSERT_NE(nullptr, owner);
    {
        const auto patch = test_support::patch_import(platform, "user32.dll", "CreateDialogIndirectParamW",
                                                      reinterpret_cast<void*>(&refuse_dialog));
        const auto start = std::chrono::steady_clock::now();
        const int result = mfc_utils::MessageBoxW(owner, L"Lost", L"", MB_OKCANCEL);
        EXPECT_EQ(-1, result);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
    {
        auto patch = test_support::patch_import(platform, "user32.dll", "CreateWindowExW",
                                                reinterpret_cast<void*>(&refuse_rich_edit));
        g_createWindow = patch.original_as<decltype(&CreateWindowExW)>();
        const BoxSession s = run_box(library_box(owner, std::wstring(100000, L'w'), L"", MB_OKCANCEL),
                                     {press_key(VK_ESCAPE)});
        EXPECT_FALSE(s.watchdog);
        EXPECT_EQ(IDCANCEL, s.result);
        EXPECT_EQ(nullptr, s.view.child(kScrollingTextId));
        EXPECT_EQ(s.view.button_ids(), (std::vector<int>{IDOK, IDCANCEL}));
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
    DestroyWindow(owner);
}
