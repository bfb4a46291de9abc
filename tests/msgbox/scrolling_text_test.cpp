// The scrolling text as a user meets it: keys with the focus in it, copying a selection,
// and texts at the sizes where the box splits what it puts in first.
#include <gtest/gtest.h>

#include <richedit.h>

#include <cstddef>
#include <string>
#include <vector>

#include <mfc_utils/mfc_utils.h>

#include "modal_driver.h"
#include "scrolling_reference.h"

using test_support::ModalDriver;

namespace {

constexpr int kScrollingTextId = 10000;

std::wstring lines_of(int count, const std::wstring& feed)
{
    std::wstring text;
    for (int i = 1; i <= count; ++i)
        text += L"Row " + std::to_wstring(i) + L" of the export log" + feed;
    return text;
}

std::wstring clipboard_text(HWND owner)
{
    std::wstring text;
    if (!OpenClipboard(owner))
        return L"<clipboard busy>";
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void empty_clipboard(HWND owner)
{
    if (OpenClipboard(owner)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

// Posts a key press with Ctrl held, as the thread's key state shows it to the control.
void post_ctrl_key(HWND target, UINT key)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

void release_ctrl()
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

// The user clicks into the text: the focus goes there, as the dialog manager moves it.
void focus_text(HWND box)
{
    SendMessageW(box, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(box, kScrollingTextId)), TRUE);
}

} // namespace

// With the focus in the text, Tab leaves it for the buttons, Esc cancels where the box may
// be cancelled and Enter presses the default button, as with the focus on a button.
TEST(MessageBoxScrollingText, DialogKeysWorkWithTheFocusInTheText)
{
    const std::wstring text = lines_of(3000, L"\n");
    const struct {
        const char* name;
        UINT type;
        UINT key;
        int focusAfterKey;   // 0: the box ended on the key
        int result;          // what the box returned (a left-open box is closed with IDNO/IDOK)
    } cases[] = {
        {"Tab, OK", MB_OK, VK_TAB, IDOK, IDOK},
        {"Tab, Yes/No", MB_YESNO, VK_TAB, IDYES, IDNO},
        {"Esc, OK", MB_OK, VK_ESCAPE, 0, IDCANCEL},
        {"Esc, Retry/Cancel", MB_RETRYCANCEL, VK_ESCAPE, 0, IDCANCEL},
        {"Esc, Yes/No does nothing", MB_YESNO, VK_ESCAPE, kScrollingTextId, IDNO},
        {"Enter, OK", MB_OK, VK_RETURN, 0, IDOK},
        {"Enter, Yes/No, second default", MB_YESNO | MB_DEFBUTTON2, VK_RETURN, 0, IDNO},
        {"Enter, Abort/Retry/Ignore, third default", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, VK_RETURN, 0, IDIGNORE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int focusBefore = -1;
        int focusAfter = 0;
        ModalDriver driver({[&](HWND box) { focus_text(box); },
                            [&](HWND box) {
                                focusBefore = GetDlgCtrlID(GetFocus());
                                test_support::post_key(box, c.key);
                            },
                            [&](HWND box) {
                                focusAfter = GetFocus() ? GetDlgCtrlID(GetFocus()) : -1;
                                PostMessageW(box, WM_COMMAND, c.result == IDNO ? IDNO : IDOK, 0);
                            }});
        const int result = driver.run([&] { return mfc_utils::MessageBoxW(nullptr, text, L"Keys", c.type); });
        EXPECT_FALSE(driver.ended_by_watchdog());
        EXPECT_EQ(kScrollingTextId, focusBefore);
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.focusAfterKey, focusAfter);
    }
}

// Ctrl+C copies what is selected, across line ends and beyond what the box first showed,
// as a rich edit given the whole text at once copies it.
TEST(MessageBoxScrollingText, CtrlCCopiesTheSelection)
{
    const struct {
        const char* name;
        std::wstring text;
        CHARRANGE selection;
    } cases[] = {
        {"line feeds, deep into the report", lines_of(5000, L"\n"), {100, 60000}},
        {"CR LF, across a few lines", lines_of(500, L"\r\n"), {10, 200}},
        {"Unicode, all of it", L"Flurstück 1 \u00e4\u00f6\u00fc \u6e2c\u91cf \U0001F5FA\n" + lines_of(400, L"\n"), {0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring ours, theirs;
        HWND ref = nullptr;
        ModalDriver driver({[&](HWND box) {
                                ref = reference_beside(GetDlgItem(box, kScrollingTextId), c.text);
                                focus_text(box);
                            },
                            [&](HWND box) {
                                const HWND edit = GetDlgItem(box, kScrollingTextId);
                                SendMessageW(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&c.selection));
                                empty_clipboard(box);
                                post_ctrl_key(edit, 'C');
                            },
                            [&](HWND box) {
                                release_ctrl();
                                ours = clipboard_text(box);
                                SendMessageW(ref, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&c.selection));
                                empty_clipboard(box);
                                SendMessageW(ref, WM_COPY, 0, 0);
                                theirs = clipboard_text(box);
                                DestroyWindow(ref);
                                PostMessageW(box, WM_COMMAND, IDOK, 0);
                            }});
        EXPECT_EQ(IDOK, driver.run([&] { return mfc_utils::MessageBoxW(nullptr, c.text, L"Copy", MB_OK); }));
        EXPECT_FALSE(driver.ended_by_watchdog());
        EXPECT_FALSE(theirs.empty());
        EXPECT_TRUE(theirs == ours) << "lengths " << theirs.size() << " and " << ours.size();
        if (c.selection.cpMax == -1) {
            EXPECT_EQ(c.text.substr(0, c.text.find(L'\n')), ours.substr(0, ours.find(L'\r')));
        }
    }
}

// Texts at the sizes where the box cuts what it puts in first (a line of 4096 characters,
// a surrogate pair or CR LF at the cut, two views, the control's default limit of 32767
// characters, an empty last line): once the user is in the text, it holds the whole text
// as a rich edit given it at once does, line for line.
TEST(MessageBoxScrollingText, TextsAtTheLimitsEndUpWhole)
{
    const std::wstring rows = lines_of(300, L"\n");
    const std::wstring row = L"Row 1 of the export log\n";   // 24 characters
    std::wstring exactLimit;
    while (exactLimit.size() + row.size() <= 32767)
        exactLimit += row;
    exactLimit.resize(32767, L'x');
    const std::wstring overLimit = exactLimit + L"y";
    const std::wstring pairAtCut = std::wstring(4095, L'a') + L"\U0001F5FA" + std::wstring(3000, L'b') + L"\n" + rows;
    const struct {
        const char* name;
        std::wstring text;
    } cases[] = {
        {"a line of 4095", std::wstring(4095, L'a') + L"\n" + rows},
        {"a line of 4096", std::wstring(4096, L'a') + L"\n" + rows},
        {"a line of 4097", std::wstring(4097, L'a') + L"\n" + rows},
        {"a line of 4096, CR LF", std::wstring(4096, L'a') + L"\r\n" + lines_of(300, L"\r\n")},
        {"a surrogate pair where a long line is cut", pairAtCut},
        {"exactly the default limit", exactLimit},
        {"one over the default limit", overLimit},
        {"an empty last line", rows + L"\n"},
        {"an empty last line, CR LF", lines_of(300, L"\r\n") + L"\r\n"},
        {"a line end only", L"\n" + std::wstring(5000, L'c')},
        {"Unicode rows", [] {
             std::wstring t;
             for (int i = 0; i < 400; ++i)
                 t += L"\u6e2c\u91cf\u70b9 " + std::to_wstring(i) + L" \u00e4\u0301 \U0001F5FA\n";
             return t;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring ours, theirs;
        LRESULT ourLines = 0, theirLines = 0;
        ModalDriver driver({[&](HWND box) {
                                const HWND edit = GetDlgItem(box, kScrollingTextId);
                                const HWND ref = reference_beside(edit, c.text);
                                theirs = text_of(ref);
                                theirLines = SendMessageW(ref, EM_GETLINECOUNT, 0, 0);
                                DestroyWindow(ref);
                                focus_text(box);
                                ours = text_of(edit);
                                ourLines = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
                                PostMessageW(box, WM_COMMAND, IDOK, 0);
                            }});
        EXPECT_EQ(IDOK, driver.run([&] { return mfc_utils::MessageBoxW(nullptr, c.text, L"Limits", MB_OK); }));
        EXPECT_FALSE(driver.ended_by_watchdog());
        EXPECT_TRUE(theirs == ours) << "lengths " << theirs.size() << " and " << ours.size();
        EXPECT_EQ(theirLines, ourLines);
    }
}

namespace {

// The scrolling text's vertical range and view height just after the box gave it its
// first part, before the box is shown or idle.
struct FirstPart {
    int rangeHeight = -1;
    int viewHeight = -1;
};

FirstPart g_firstPart;

LRESULT CALLBACK after_message(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && m->message == EM_SETBKGNDCOLOR && GetDlgCtrlID(m->hwnd) == kScrollingTextId
        && g_firstPart.rangeHeight < 0) {
        SCROLLINFO info{sizeof(info), SIF_RANGE, 0, 0, 0, 0, 0};
        g_firstPart.rangeHeight = GetScrollInfo(m->hwnd, SB_VERT, &info) ? info.nMax - info.nMin + 1 : 0;
        RECT client;
        GetClientRect(m->hwnd, &client);
        g_firstPart.viewHeight = client.bottom;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// The box comes up with its view full: the lines after a first line of up to 4096
// characters are in the first part, whichever line ends the text uses.
TEST(MessageBoxScrollingText, FirstPartFillsTheViewAfterALineOfUpTo4096)
{
    const struct {
        const char* name;
        std::wstring text;
    } cases[] = {
        {"short lines", lines_of(3000, L"\n")},
        {"a line of 4095", std::wstring(4095, L'a') + L"\n" + lines_of(3000, L"\n")},
        {"a line of 4096", std::wstring(4096, L'a') + L"\n" + lines_of(3000, L"\n")},
        {"a line of 4096, CR LF", std::wstring(4096, L'a') + L"\r\n" + lines_of(3000, L"\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_firstPart = FirstPart{};
        const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &after_message, nullptr, GetCurrentThreadId());
        ASSERT_NE(nullptr, hook);
        ModalDriver driver({[](HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); }});
        EXPECT_EQ(IDOK, driver.run([&] { return mfc_utils::MessageBoxW(nullptr, c.text, L"First part", MB_OK); }));
        UnhookWindowsHookEx(hook);
        ASSERT_GT(g_firstPart.viewHeight, 0);
        EXPECT_GE(g_firstPart.rangeHeight, g_firstPart.viewHeight);
    }
}

// Typing, Delete, Backspace, Ctrl+V and Ctrl+X change nothing of the report.
TEST(MessageBoxScrollingText, TheTextStaysReadOnly)
{
    const std::wstring text = lines_of(3000, L"\n");
    std::wstring before, after;
    ModalDriver driver({[&](HWND box) {
                            focus_text(box);
                            const HWND edit = GetDlgItem(box, kScrollingTextId);
                            before = text_of(edit);
                            CHARRANGE all{0, -1};
                            SendMessageW(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
                            SendMessageW(edit, WM_COPY, 0, 0);
                            CHARRANGE some{10, 20};
                            SendMessageW(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&some));
                            PostMessageW(edit, WM_CHAR, L'x', 1);
                            test_support::post_key(box, VK_DELETE);
                            test_support::post_key(box, VK_BACK);
                            post_ctrl_key(edit, 'V');
                            post_ctrl_key(edit, 'X');
                        },
                        [&](HWND box) {
                            release_ctrl();
                            after = text_of(GetDlgItem(box, kScrollingTextId));
                            PostMessageW(box, WM_COMMAND, IDOK, 0);
                        }});
    EXPECT_EQ(IDOK, driver.run([&] { return mfc_utils::MessageBoxW(nullptr, text, L"Read only", MB_OK); }));
    EXPECT_FALSE(driver.ended_by_watchdog());
    EXPECT_FALSE(before.empty());
    EXPECT_TRUE(before == after) << "lengths " << before.size() << " and " << after.size();
}
