// CFilenameEdit and DDX_Filename: the shortened path, the full path in the tool tip and
// in the exchange, read-only, and the temporary-object case.
#include <mfc_utils/mfc_utils.h>
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <ostream>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "creation_log.h"
#include "import_patch.h"
#include "statics_support.h"

using statics_test::window_text;

namespace {

// Tests that CFilenameEdit keeps the full path while its window shows a shortened one and its tool
// tip the whole. A test attaches the control to an edit in the fixture's window, calls SetFilename
// and reads the window text and the tip back through messages. Tips are found with a CreationLog,
// which has to exist before the call expected to create them. The exchange tests at the end run
// DDX_Filename against a CFilenameEdit, a bare edit window and an edit held by a plain CEdit.
constexpr int kEditId = 400;
const std::wstring kLongPath =
    L"C:\\Projects\\Regional water survey 2026\\Catchment boundaries\\Working copies\\rivers_and_lakes.shp";

// Window class names are not case-sensitive, hence _wcsicmp. A handle in the list may belong to a
// window destroyed since, which the temporary-object test relies on.
std::vector<HWND> tool_tips(const test_support::CreationLog& log)
{
    std::vector<HWND> tips;
    for (const auto& w : log.windows())
        if (_wcsicmp(w.className.c_str(), TOOLTIPS_CLASSW) == 0)
            tips.push_back(w.handle);
    return tips;
}

// A tool tip control identifies a tool by hwnd and uId together, so these must match the
// registration: the parent window and the edit's own handle. With TTF_IDISHWND, uId is read as a
// window handle.
TTTOOLINFOW tool_of(HWND edit, wchar_t* text = nullptr)
{
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = GetParent(edit);
    info.uFlags = TTF_IDISHWND;
    info.uId = reinterpret_cast<UINT_PTR>(edit);
    info.lpszText = text;
    return info;
}

std::wstring tip_text(HWND tip, HWND edit)
{
    // Filled with zeros, so a tip that does not know the tool yields an empty string. The size
    // must stay above the longest path read back this way.
    std::wstring buffer(4096, L'\0');
    TTTOOLINFOW info = tool_of(edit, buffer.data());
    SendMessageW(tip, TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&info));
    buffer.resize(wcslen(buffer.c_str()));
    return buffer;
}

// Width of `text` in the edit's font, and the width its formatting rectangle offers.
int text_width(HWND edit, const std::wstring& text)
{
    HDC dc = GetDC(edit);
    // A fresh device context holds the system font, so measuring without this would give the wrong
    // width. If the edit has no font set, WM_GETFONT returns null and the system font stays
    // selected, which is also what the edit draws with.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    return size.cx;
}

int format_width(HWND edit)
{
    RECT rect{};
    // The formatting rectangle is the area text is laid out in. It can be narrower than the client
    // area, so the window width would be too generous a limit.
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    return rect.right - rect.left;
}

bool ends_with(const std::wstring& text, const std::wstring& tail)
{
    // The length test comes first because the subtraction is unsigned: with a text of 3 and a tail
    // of 8 characters, 3 - 8 would wrap to a huge offset.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class FilenameEditTest : public statics_test::StaticsHost {
protected:
    HWND add_edit(int width = 200) { return add_child(L"EDIT", L"", WS_BORDER | ES_AUTOHSCROLL, kEditId, width, 22); }
    HWND add_filename_edit(CFilenameEdit& edit, int width = 200)
    {
        HWND hwnd = add_edit(width);
        // Finds the edit by its identifier, so the parent should hold just one child with kEditId
        // at a time.
        EXPECT_TRUE(edit.SubclassDlgItem(kEditId, &parent));
        return hwnd;
    }
};

struct PathCase {
    const char* name;
    std::wstring path;
    bool shortened;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class FilenameEditPaths : public FilenameEditTest, public ::testing::WithParamInterface<PathCase> {};

} // namespace

TEST_P(FilenameEditPaths, WindowShowsWhatFitsTipAndGetterTheFullPath)
{
    const PathCase& c = GetParam();
    CFilenameEdit edit;
    HWND hwnd = add_filename_edit(edit);
    test_support::CreationLog log;
    edit.SetFilename(c.path.c_str());

    const std::wstring shown = window_text(hwnd);
    EXPECT_EQ(c.path, std::wstring(edit.GetFilename()));
    if (c.shortened) {
        EXPECT_NE(std::wstring::npos, shown.find(L"...")) << shown;
        // The drive and the file name both survive; the dots replace folders between them.
        EXPECT_EQ(0u, shown.find(L"C:\\")) << shown;
        EXPECT_TRUE(ends_with(shown, L"\\rivers_and_lakes.shp")) << shown;
        EXPECT_LE(text_width(hwnd, shown), format_width(hwnd));
    } else {
        EXPECT_EQ(c.path, shown);
    }
    const auto tips = tool_tips(log);
    // Holds for the empty path too: a tip is made, and its text is empty.
    ASSERT_EQ(1u, tips.size());
    EXPECT_EQ(c.path, tip_text(tips[0], hwnd));
}

INSTANTIATE_TEST_SUITE_P(Paths, FilenameEditPaths,
                         ::testing::Values(PathCase{"Short", L"C:\\Data\\roads.shp", false},
                                           PathCase{"Long", kLongPath, true},
                                           PathCase{"Empty", L"", false}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct WindowCase {
    const char* name;
    bool created;   // made by the object itself, else a dialog item subclassed
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class FilenameEditWindows : public FilenameEditTest, public ::testing::WithParamInterface<WindowCase> {};

} // namespace

TEST_P(FilenameEditWindows, TypingIsImpossible)
{
    CFilenameEdit edit;
    HWND hwnd = nullptr;
    // The style passed here lacks ES_READONLY, so the check below shows that the control adds it
    // itself, on this route as on the subclassing one.
    if (GetParam().created) {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 210, 32), &parent,
                                kEditId));
        hwnd = edit.m_hWnd;
    } else {
        hwnd = add_filename_edit(edit);
    }
    EXPECT_NE(0, GetWindowLongW(hwnd, GWL_STYLE) & ES_READONLY);
    edit.SetFilename(L"C:\\a.txt");
    // With everything selected, a typed character would replace the whole text, so an edit that
    // accepted input could not go unnoticed.
    SendMessageW(hwnd, EM_SETSEL, 0, -1);
    SendMessageW(hwnd, WM_CHAR, L'x', 1);
    EXPECT_EQ(L"C:\\a.txt", window_text(hwnd));
}

INSTANTIATE_TEST_SUITE_P(Windows, FilenameEditWindows,
                         ::testing::Values(WindowCase{"Subclassed", false}, WindowCase{"Created", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilenameEditTest, OneToolTipForTheWholeEditWhateverTheNumberOfCalls)
{
    CFilenameEdit edit;
    HWND hwnd = add_filename_edit(edit);
    test_support::CreationLog log;
    edit.SetFilename(L"C:\\first.txt");
    // The log covers both calls, so the second has to change the text of the existing tip, not
    // make another.
    edit.SetFilename(kLongPath.c_str());
    const auto tips = tool_tips(log);
    ASSERT_EQ(1u, tips.size());
    HWND tip = tips[0];
    EXPECT_NE(0, GetWindowLongW(tip, GWL_STYLE) & TTS_ALWAYSTIP);
    EXPECT_EQ(1, SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
    TTTOOLINFOW info = tool_of(hwnd);
    EXPECT_TRUE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_NE(0u, info.uFlags & TTF_IDISHWND) << "the edit window itself is the tool";
    EXPECT_EQ(kLongPath, tip_text(tip, hwnd));
}

TEST_F(FilenameEditTest, PathsFarLongerThanAnyBufferAreShortenedSafelyAndQuickly)
{
    std::wstring folders = L"C:";
    // Each pass adds 7 characters to the initial 2, so the loop stops after 14286 passes at
    // 100004. With the file name of 8, the path has 100012 characters.
    while (folders.size() < 100000)
        folders += L"\\folder";
    folders += L"\\end.txt";
    const std::wstring longName = L"C:\\maps\\" + std::wstring(100000, L'x') + L".shp";
    const std::wstring noSeparator(100000, L'y');
    const std::wstring* const paths[] = {&folders, &longName, &noSeparator};
    for (const std::wstring* path : paths) {
        SCOPED_TRACE(path == &folders ? "many folders" : path == &longName ? "long file name" : "no separator");
        CFilenameEdit edit;
        HWND hwnd = add_filename_edit(edit);
        const DWORD start = GetTickCount();
        edit.SetFilename(path->c_str());
        // Unsigned subtraction gives the right interval even if the tick counter wraps in between.
        const DWORD elapsed = GetTickCount() - start;
        EXPECT_LT(elapsed, 3000u);
        EXPECT_EQ(*path, std::wstring(edit.GetFilename()));
        const std::wstring shown = window_text(hwnd);
        EXPECT_LT(shown.size(), path->size());
        // Only this path has folders that can be left out. The other two consist mainly of one
        // name far wider than the edit, so for them it is enough that the text shown is shorter.
        if (path == &folders) {
            EXPECT_EQ(0u, shown.find(L"C:\\")) << shown;
            EXPECT_NE(std::wstring::npos, shown.find(L"...")) << shown;
            EXPECT_TRUE(ends_with(shown, L"\\end.txt")) << shown;
            EXPECT_LE(text_width(hwnd, shown), format_width(hwnd));
        }
        std::cout << "  " << path->size() << " characters: " << elapsed << " ms, " << shown.size() << " shown: "
                  << std::string(shown.begin(), shown.begin() + std::min<size_t>(shown.size(), 40)) << std::endl;
        // Removes the child, so that the next pass can add an edit with the same identifier.
        edit.DestroyWindow();
    }
}

TEST_F(FilenameEditTest, LongPathShowsWhatTheShellItselfMakesOfIt)
{
    // Long enough to be cut down before shortening, short enough for the shell alone.
    std::wstring path = L"C:\\Survey";
    // Goes on until the path has at least 700 characters, well above MAX_PATH (260).
    for (int i = 0; path.size() < 700; ++i)
        path += L"\\area " + std::to_wstring(i);
    path += L"\\rivers.shp";
    CFilenameEdit edit;
    HWND hwnd = add_filename_edit(edit);
    edit.SetFilename(path.c_str());

    // A writable, terminated copy, because PathCompactPathW shortens the text in place.
    std::vector<wchar_t> expected(path.begin(), path.end());
    expected.push_back(L'\0');
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    // Uses the same font and the same width as the control, so the two results have to agree
    // character for character.
    PathCompactPathW(dc, expected.data(), static_cast<UINT>(format_width(hwnd)));
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    EXPECT_EQ(std::wstring(expected.data()), window_text(hwnd));
}

namespace {

// Fails the creation of tool tips while `g_failTips` is set; other windows are made.
bool g_failTips = false;
using CreateWindowExWFn = HWND(WINAPI*)(DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, LPVOID);
// The function that was replaced. It must be set before the next window is created through the
// patched import, since create_without_tips calls it without a check.
CreateWindowExWFn g_createWindow = nullptr;

HWND WINAPI create_without_tips(DWORD exStyle, LPCWSTR cls, LPCWSTR name, DWORD style, int x, int y, int w, int h,
                                HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    // A class may be given as an atom in place of a string pointer. IS_INTRESOURCE has to be
    // tested first, or the comparison would read from an address that is no string.
    if (g_failTips && !IS_INTRESOURCE(cls) && _wcsicmp(cls, TOOLTIPS_CLASSW) == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return g_createWindow(exStyle, cls, name, style, x, y, w, h, parent, menu, instance, param);
}

} // namespace

TEST_F(FilenameEditTest, WorksWithoutATipThatCannotBeMadeAndTriesAgain)
{
    CFilenameEdit edit;
    HWND hwnd = add_filename_edit(edit);
    // Only the imports of this module are patched, so it is the creation of the tip from there
    // that can fail.
    const auto patch = test_support::patch_import(GetModuleHandleW(L"mfc_platform.dll"), "user32.dll",
                                                  "CreateWindowExW", reinterpret_cast<void*>(&create_without_tips));
    g_createWindow = patch.original_as<CreateWindowExWFn>();
    g_failTips = true;
    edit.SetFilename(kLongPath.c_str());
    EXPECT_EQ(kLongPath, std::wstring(edit.GetFilename()));
    EXPECT_NE(std::wstring::npos, window_text(hwnd).find(L"...")) << "shortened all the same";

    // The patch stays in place, but with the flag off it passes tool tips on to the original
    // function.
    g_failTips = false;
    test_support::CreationLog log;
    edit.SetFilename(L"C:\\second.txt");
    const auto tips = tool_tips(log);
    ASSERT_EQ(1u, tips.size()) << "made on the next call";
    EXPECT_EQ(L"C:\\second.txt", tip_text(tips[0], hwnd));
}

TEST_F(FilenameEditTest, WithoutWindowThePathIsOnlyKept)
{
    CFilenameEdit edit;
    test_support::CreationLog log;
    edit.SetFilename(L"C:\\kept.txt");
    EXPECT_EQ(L"C:\\kept.txt", std::wstring(edit.GetFilename()));
    // Storing the path has created no window, so no tip either.
    EXPECT_TRUE(log.windows().empty());

    // The same once the window is gone.
    add_filename_edit(edit);
    edit.DestroyWindow();
    edit.SetFilename(L"C:\\after.txt");
    EXPECT_EQ(L"C:\\after.txt", std::wstring(edit.GetFilename()));
}

namespace {

struct AgainCase {
    const char* name;
    bool dialogClosed;   // else only the edit window was destroyed, its dialog stays
};

void PrintTo(const AgainCase& c, std::ostream* out) { *out << c.name; }

class FilenameEditAgain : public FilenameEditTest, public ::testing::WithParamInterface<AgainCase> {};

} // namespace

TEST_P(FilenameEditAgain, ObjectAttachedAgainGetsATipForItsNewWindow)
{
    // A member control attached to a new window: a dialog object shown twice, or an edit
    // made again in the same dialog.
    CFilenameEdit edit;
    add_filename_edit(edit);
    HWND firstTip = nullptr;
    {
        test_support::CreationLog log;
        edit.SetFilename(L"C:\\first.txt");
        ASSERT_EQ(1u, tool_tips(log).size());
        firstTip = tool_tips(log)[0];
    }
    if (GetParam().dialogClosed) {
        // Destroying the parent destroys the edit with it, and MFC then detaches the control
        // object, as the check on m_hWnd confirms.
        parent.DestroyWindow();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 20, 20, 400, 200, nullptr,
                                    nullptr));
    } else {
        edit.DestroyWindow();
    }
    // The object must be free of its old window before SubclassDlgItem can attach it to a new one.
    ASSERT_EQ(nullptr, edit.m_hWnd);

    test_support::CreationLog log;
    HWND hwnd = add_filename_edit(edit);
    edit.SetFilename(L"C:\\second.txt");
    const auto tips = tool_tips(log);
    ASSERT_EQ(1u, tips.size());
    EXPECT_EQ(L"C:\\second.txt", tip_text(tips[0], hwnd));
    EXPECT_FALSE(IsWindow(firstTip)) << "the tip of the first window is gone";
}

INSTANTIATE_TEST_SUITE_P(Again, FilenameEditAgain,
                         ::testing::Values(AgainCase{"DialogClosed", true}, AgainCase{"EditDestroyed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilenameEditTest, ExchangeMovesTheFullPathBothWays)
{
    CFilenameEdit edit;
    HWND hwnd = add_filename_edit(edit);
    CString value(kLongPath.c_str());
    // FALSE moves the value into the control, TRUE reads it back from there.
    CDataExchange load(&parent, FALSE);
    DDX_Filename(&load, kEditId, value);
    EXPECT_NE(kLongPath, window_text(hwnd));
    EXPECT_EQ(kLongPath, std::wstring(edit.GetFilename()));

    // Starts with a text of its own, so an exchange that wrote nothing would be noticed.
    CString saved(L"previous");
    CDataExchange save(&parent, TRUE);
    DDX_Filename(&save, kEditId, saved);
    EXPECT_EQ(kLongPath, std::wstring(saved)) << "the full path, not the window text";

    CString empty;
    DDX_Filename(&load, kEditId, empty);
    // An empty path must overwrite the long one saved just before, not leave it standing.
    DDX_Filename(&save, kEditId, saved);
    EXPECT_TRUE(saved.IsEmpty());
    EXPECT_EQ(L"", window_text(hwnd));
}

TEST_F(FilenameEditTest, ExchangeThroughAPlainEditUsesATemporaryObject)
{
    HWND hwnd = add_edit();
    CString value(kLongPath.c_str());
    {
        test_support::CreationLog log;
        CDataExchange load(&parent, FALSE);
        DDX_Filename(&load, kEditId, value);
        const auto tips = tool_tips(log);
        ASSERT_EQ(1u, tips.size());
        // The log still has the handle, although the window behind it no longer exists.
        EXPECT_FALSE(IsWindow(tips[0])) << "the temporary object's tip ends with the call";
    }
    const std::wstring shown = window_text(hwnd);
    EXPECT_NE(std::wstring::npos, shown.find(L"...")) << shown;
    // FromHandlePermanent does not create a wrapper, so null means that no object is attached to
    // the window any more.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd)) << "detached again";
    EXPECT_EQ(0, GetWindowLongW(hwnd, GWL_STYLE) & ES_READONLY) << "attached, not subclassed";

    CString saved(L"previous");
    CDataExchange save(&parent, TRUE);
    DDX_Filename(&save, kEditId, saved);
    // The full path went away with the temporary object, and the window has only the shortened
    // text. The result is empty, so that text is not passed off as a path.
    EXPECT_TRUE(saved.IsEmpty());
    EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(FilenameEditTest, ExchangeThroughAnotherKindOfObjectLeavesItInPlace)
{
    HWND hwnd = add_edit();
    CEdit other;
    // MFC's permanent map now ties the handle to this object, so the exchange has to work without
    // attaching one of its own.
    ASSERT_TRUE(other.SubclassDlgItem(kEditId, &parent));
    CString value(kLongPath.c_str());
    CDataExchange load(&parent, FALSE);
    DDX_Filename(&load, kEditId, value);
    EXPECT_NE(std::wstring::npos, window_text(hwnd).find(L"..."));
    // The same object is still mapped to the window after the exchange, so its subclassing was
    // left undisturbed.
    EXPECT_EQ(&other, CWnd::FromHandlePermanent(hwnd));

    CString saved(L"previous");
    CDataExchange save(&parent, TRUE);
    DDX_Filename(&save, kEditId, saved);
    // As with the bare edit: a plain CEdit keeps no full path, so nothing is returned although the
    // window shows text.
    EXPECT_TRUE(saved.IsEmpty());
}
