// CFilenameEdit's tool tip: it shows the full path when the pointer rests on the control,
// because the framework's message loop lets the control relay the mouse to it.
#include <mfc_utils/mfc_utils.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "creation_log.h"
#include "statics_support.h"

namespace {

constexpr int kEditId = 410;
const wchar_t kPath[] = L"C:\\Projects\\Regional water survey 2026\\Catchment boundaries\\rivers_and_lakes.shp";

struct TipCase {
    const char* name;
    bool relay;     // messages pass through the framework's pre-translation, as in its loops
    bool shown;
};

void PrintTo(const TipCase& c, std::ostream* out) { *out << c.name; }

class FilenameEditTip : public statics_test::StaticsHost, public ::testing::WithParamInterface<TipCase> {};

// Dispatches the thread's messages for `ms` or until `done` holds.
template <class Done>
void pump(bool relay, DWORD ms, Done done)
{
    // The deadline is kept as a tick value that may wrap past zero; the signed difference in the
    // loop condition stays right across the wrap, where a plain comparison of the two ticks would
    // not.
    const DWORD end = GetTickCount() + ms;
    MSG msg;
    while (!done() && static_cast<LONG>(end - GetTickCount()) > 0) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // WalkPreTranslateTree returns TRUE for a message that was consumed, which must then
            // not be dispatched. With relay off this step is skipped, so nothing hands the mouse
            // move to the tip.
            if (relay && CWnd::WalkPreTranslateTree(nullptr, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

} // namespace

TEST_P(FilenameEditTip, FullPathShowsWhenThePointerRests)
{
    const TipCase& c = GetParam();
    HWND hwnd = add_child(L"EDIT", L"", WS_BORDER | ES_AUTOHSCROLL, kEditId, 200, 22);
    CFilenameEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(kEditId, &parent));
    HWND tip = nullptr;
    {
        // The log lives just around SetFilename, so a tool tip found in it was created by that
        // call.
        test_support::CreationLog log;
        edit.SetFilename(kPath);
        for (const auto& w : log.windows())
            if (_wcsicmp(w.className.c_str(), TOOLTIPS_CLASSW) == 0)
                tip = w.handle;
    }
    ASSERT_NE(nullptr, tip);

    RECT box{};
    GetWindowRect(hwnd, &box);
    SetCursorPos(box.left + 30, box.top + 8);
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(30, 8));
    // The wait ends as soon as the tip is visible. In the PlainLoop case it runs the full 3
    // seconds, which is what shows that no tip comes.
    pump(c.relay, 3000, [&] { return IsWindowVisible(tip) != FALSE; });

    EXPECT_EQ(c.shown, IsWindowVisible(tip) != FALSE);
    if (c.shown) {
        // TTM_GETCURRENTTOOLW is given no buffer length, so the buffer is made far larger than the
        // path.
        std::wstring text(1024, L'\0');
        TTTOOLINFOW info{};
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.lpszText = text.data();
        ASSERT_TRUE(SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
        EXPECT_EQ(reinterpret_cast<UINT_PTR>(hwnd), info.uId);
        // Cuts the 1024 characters down to the text before the null, since wstring comparison
        // would count the padding.
        text.resize(wcslen(text.c_str()));
        EXPECT_EQ(kPath, text);
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, FilenameEditTip,
                         ::testing::Values(TipCase{"FrameworkLoop", true, true},
                                           TipCase{"PlainLoop", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });
