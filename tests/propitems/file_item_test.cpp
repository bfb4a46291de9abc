// The file row: the path kept and drawn shortened with the whole path in a tool tip, the
// edit box with its "..." button, the ends of an edit, and the file dialogs and the folder
// browser, intercepted here and once really driven.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_file.h>

#include <commdlg.h>
#include <shlobj.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "creation_log.h"
#include "editor_support.h"
#include "import_patch.h"
#include "modal_driver.h"
#include "tree_host.h"

using propitems_test::Canvas;
using propitems_test::TreeHost;
using propitems_test::first_value_rect;

namespace {

const HMODULE k_library = GetModuleHandleW(L"mfc_utils.dll");

CPropTreeItemFile* add_file(TreeHost& host, const std::wstring& path)
{
    auto* item = host.add(new CPropTreeItemFile);
    item->SetLabelText(L"Data source");
    item->SetItemValue(reinterpret_cast<PTREE_VALUE>(path.c_str()));
    host.paint();
    return item;
}

std::wstring path_of(CPropTreeItemFile& item)
{
    return reinterpret_cast<const wchar_t*>(item.GetItemValue());
}

// A folder of the test's own under the temporary folder, with one file in it.
struct TempFolder {
    TempFolder()
    {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        path = std::wstring(temp) + L"proptree_file_item";
        CreateDirectoryW(path.c_str(), nullptr);
        file = path + L"\\roads.shp";
        const HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(h);
    }
    ~TempFolder()
    {
        DeleteFileW(file.c_str());
        RemoveDirectoryW(path.c_str());
    }
    std::wstring path;
    std::wstring file;
};

// What an intercepted file dialog saw, and how it answers.
struct DialogCall {
    OPENFILENAMEW ofn;
    std::wstring filter;      // up to and with the closing double NUL
    std::wstring file;        // the buffer's text as handed in
    std::wstring initialDir;
    std::wstring defExt;
    bool parentEnabled;
    bool save;
};

struct FakeFileDialog {
    BOOL answer = TRUE;
    std::wstring picked = L"C:\\data\\rivers.shp";
    std::vector<DialogCall> calls;
    HWND parent = nullptr;
    std::function<void()> during;
};
FakeFileDialog* g_fake = nullptr;

std::wstring double_nul_list(const wchar_t* list)
{
    if (!list)
        return L"(null)";
    const wchar_t* end = list;
    while (end[0] || end[1])
        ++end;
    return std::wstring(list, end + 2);
}

BOOL answer(OPENFILENAMEW* ofn, bool save)
{
    DialogCall call{};
    call.ofn = *ofn;
    call.filter = double_nul_list(ofn->lpstrFilter);
    call.file = ofn->lpstrFile;
    call.initialDir = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : L"(null)";
    call.defExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : L"(null)";
    call.parentEnabled = IsWindowEnabled(g_fake->parent) != FALSE;
    call.save = save;
    g_fake->calls.push_back(call);
    if (g_fake->during)
        g_fake->during();
    if (!g_fake->answer)
        return FALSE;
    if (g_fake->picked.size() + 1 > ofn->nMaxFile)
        return FALSE;
    std::copy(g_fake->picked.begin(), g_fake->picked.end(), ofn->lpstrFile);
    ofn->lpstrFile[g_fake->picked.size()] = L'\0';
    return TRUE;
}

BOOL WINAPI fake_open(OPENFILENAMEW* ofn) { return answer(ofn, false); }
BOOL WINAPI fake_save(OPENFILENAMEW* ofn) { return answer(ofn, true); }

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake.parent = host.parent.hwnd();
        g_fake = &fake;
    }
    void TearDown() override { g_fake = nullptr; }

    // Opens the editor and clicks its button.
    void browse(CPropTreeItemFile* item)
    {
        item->Activate();
        SendMessageW(item->GetBrowseButton(), BM_CLICK, 0, 0);
        TreeHost::pump();
    }

    TreeHost host;
    FakeFileDialog fake;
    const test_support::ImportPatch open =
        test_support::patch_import(k_library, "comdlg32.dll", "GetOpenFileNameW", reinterpret_cast<void*>(&fake_open));
    const test_support::ImportPatch save =
        test_support::patch_import(k_library, "comdlg32.dll", "GetSaveFileNameW", reinterpret_cast<void*>(&fake_save));
};

} // namespace

TEST(FileItemValue, TheItemKeepsItsOwnCopy)
{
    CPropTreeItemFile item;
    std::wstring source = L"C:\\data\\roads.shp";
    item.SetItemValue(reinterpret_cast<PTREE_VALUE>(source.c_str()));
    source[3] = L'X';
    EXPECT_EQ(L"C:\\data\\roads.shp", path_of(item));
    EXPECT_NE(reinterpret_cast<PTREE_VALUE>(source.c_str()), item.GetItemValue());
    item.SetItemValue(0);
    EXPECT_EQ(L"C:\\data\\roads.shp", path_of(item)) << "null leaves the path";
    item.SetItemValue(reinterpret_cast<PTREE_VALUE>(L""));
    EXPECT_EQ(L"", path_of(item));
    const std::wstring longPath = L"C:\\" + std::wstring(400, L'a') + L"\\b.shp";
    item.SetItemValue(reinterpret_cast<PTREE_VALUE>(longPath.c_str()));
    EXPECT_EQ(longPath, path_of(item));
}

TEST(FileItemDrawing, ThePathIsShortenedToTheRow)
{
    const std::wstring deep = L"C:\\projects\\county survey\\2026\\layers\\hydrography\\rivers.shp";
    const std::wstring beyondMaxPath = L"D:\\" + std::wstring(300, L'f') + L"\\" + std::wstring(20, L'g') + L"\\lakes.shp";
    const struct { const char* name; std::wstring path; bool whole; std::wstring ends; } cases[] = {
        {"short", L"C:\\a.shp", true, L"a.shp"},
        {"empty", L"", true, L""},
        {"deep", deep, false, L"\\rivers.shp"},
        {"longer than MAX_PATH", beyondMaxPath, false, L"\\lakes.shp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost host;
        add_file(host, c.path);
        const std::wstring shown = propitems_test::accessible_value(host.list(), L"Data source");
        if (c.whole) {
            EXPECT_EQ(c.path, shown);
            continue;
        }
        EXPECT_EQ(c.path.substr(0, 3), shown.substr(0, 3)) << "the drive stays";
        EXPECT_NE(std::wstring::npos, shown.find(L"..."));
        ASSERT_GE(shown.size(), c.ends.size());
        EXPECT_EQ(c.ends, shown.substr(shown.size() - c.ends.size())) << "the name stays";
        // It fits the value rectangle in the value's bold font.
        CClientDC dc(CWnd::FromHandle(host.list()));
        CFont* old = dc.SelectObject(CPropTree::GetBoldFont());
        const CSize extent = dc.GetTextExtent(shown.c_str(), static_cast<int>(shown.size()));
        dc.SelectObject(old);
        EXPECT_LE(extent.cx, first_value_rect().Width());
    }

    // By pixels: a short path is drawn as the edit item draws its text.
    TreeHost host;
    auto* item = add_file(host, L"C:\\data\\roads.shp");
    Canvas drawn(300, 30);
    item->DrawAttribute(&drawn.dc, CRect(10, 5, 210, 25));
    Canvas expected(300, 30);
    expected.text(L"C:\\data\\roads.shp", CRect(10, 5, 210, 25), CPropTree::GetBoldFont(), RGB(0, 0, 0));
    EXPECT_EQ("", propitems_test::first_difference(drawn, expected, CRect(0, 0, 300, 30)));
    EXPECT_TRUE(propitems_test::has_ink(drawn, CRect(10, 5, 210, 25)));
}

namespace {

HWND row_tip(const test_support::CreationLog& log)
{
    for (const auto& w : log.windows())
        if (_wcsicmp(w.className.c_str(), TOOLTIPS_CLASSW) == 0 && IsWindow(w.handle))
            return w.handle;
    return nullptr;
}

// The text the row's tool tip would show now, as the tip asks its owner for it.
std::wstring row_tip_text(const test_support::CreationLog& log, HWND list)
{
    if (const HWND tip = row_tip(log)) {
        std::vector<wchar_t> buffer(1024, L'\0');
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = list;
        tool.uId = 1;
        tool.lpszText = buffer.data();
        SendMessageW(tip, TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&tool));
        return buffer.data();
    }
    return L"<no tip>";
}

} // namespace

TEST(FileItemDrawing, TheToolTipOverTheValueShowsTheWholePath)
{
    TreeHost host;
    test_support::CreationLog log;
    const std::wstring deep = L"C:\\projects\\county survey\\2026\\layers\\hydrography\\rivers.shp";
    auto* item = add_file(host, deep);
    EXPECT_EQ(deep, row_tip_text(log, host.list()));

    // Its tool lies over the value as last painted.
    host.tree.SetColumn(150);
    host.paint();
    const HWND tip = row_tip(log);
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = host.list();
    tool.uId = 1;
    ASSERT_TRUE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(CRect(155, 21, 298, 41), CRect(tool.rect));

    // A changed path, and none while the row is not shown or is being edited.
    const std::wstring other = L"C:\\other\\lakes.shp";
    item->SetItemValue(reinterpret_cast<PTREE_VALUE>(other.c_str()));
    host.paint();
    EXPECT_EQ(other, row_tip_text(log, host.list()));
    item->Activate();
    EXPECT_EQ(L"", row_tip_text(log, host.list()));
    item->CommitChanges();
    host.heading->Expand(FALSE);
    host.tree.UpdatedItems();
    host.paint();
    EXPECT_EQ(L"", row_tip_text(log, host.list()));
}

TEST(FileItemEditor, EditBoxWithTheBrowseButtonAtItsRightEnd)
{
    TreeHost host;
    test_support::CreationLog log;
    auto* item = add_file(host, L"C:\\data\\roads.shp");
    item->Activate();
    const HWND edit = item->GetSafeHwnd();
    const HWND button = item->GetBrowseButton();
    ASSERT_NE(nullptr, edit);
    ASSERT_NE(nullptr, button);

    propitems_test::expect_edit_box_over_first_value(log, host.list(), edit, item->GetCtrlID(), L"C:\\data\\roads.shp");
    if (HasFatalFailure())
        return;

    wchar_t name[64] = {};
    GetClassNameW(button, name, 64);
    EXPECT_EQ(0, _wcsicmp(L"Button", name));
    EXPECT_EQ(edit, GetParent(button));
    EXPECT_EQ(std::wstring(1, L'\x2026'), propitems_test::text_of(button));
    EXPECT_EQ(static_cast<LONG>(BS_PUSHBUTTON), GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK);
    EXPECT_TRUE(IsWindowVisible(button));
    const CRect value = first_value_rect();
    EXPECT_EQ(CRect(value.Width() - value.Height(), 0, value.Width(), value.Height()),
              CRect(propitems_test::rect_in(button, edit)));
    EXPECT_EQ(value.Height(), HIWORD(SendMessageW(edit, EM_GETMARGINS, 0, 0))) << "the text keeps off the button";
}

TEST(FileItemEditor, OneCommitForEachEndWithAChangeAndNoneWithout)
{
    const struct {
        const char* name;
        const wchar_t* typed;
        std::function<void(TreeHost&, CPropTreeItemFile&)> end;
        size_t commits;
        const wchar_t* path;
    } cases[] = {
        {"Enter after typing", L"C:\\b.shp", [](TreeHost&, CPropTreeItemFile& i) { propitems_test::press(i.GetSafeHwnd(), VK_RETURN); }, 1, L"C:\\b.shp"},
        {"focus loss after typing", L"C:\\b.shp", [](TreeHost& h, CPropTreeItemFile&) { SetFocus(h.list()); }, 1, L"C:\\b.shp"},
        {"Tab after typing", L"", [](TreeHost&, CPropTreeItemFile& i) { propitems_test::press(i.GetSafeHwnd(), VK_TAB); }, 1, L""},
        {"Enter unchanged", nullptr, [](TreeHost&, CPropTreeItemFile& i) { propitems_test::press(i.GetSafeHwnd(), VK_RETURN); }, 0, L"C:\\a.shp"},
        {"focus loss unchanged", nullptr, [](TreeHost& h, CPropTreeItemFile&) { SetFocus(h.list()); }, 0, L"C:\\a.shp"},
        {"Tab unchanged", nullptr, [](TreeHost&, CPropTreeItemFile& i) { propitems_test::press(i.GetSafeHwnd(), VK_TAB); }, 0, L"C:\\a.shp"},
        {"Escape after typing", L"C:\\b.shp", [](TreeHost&, CPropTreeItemFile& i) { propitems_test::press(i.GetSafeHwnd(), VK_ESCAPE); }, 0, L"C:\\a.shp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost host;
        auto* item = add_file(host, L"C:\\a.shp");
        item->Activate();
        const HWND edit = item->GetSafeHwnd();
        if (c.typed)
            SetWindowTextW(edit, c.typed);

        c.end(host, *item);
        TreeHost::pump();

        EXPECT_EQ(c.commits, propitems_test::commits_of(host.notifications(), item));
        EXPECT_EQ(c.path, path_of(*item));
        EXPECT_FALSE(IsWindowVisible(edit));
        EXPECT_FALSE(item->IsActivated());
        EXPECT_NE(edit, GetFocus());
    }
}

TEST_F(FileDialogTest, TheButtonOpensTheDialogOfTheMode)
{
    TempFolder folder;
    const struct {
        const char* name;
        bool save;
        std::wstring path;
        std::wstring file;        // what the dialog's buffer starts with
        std::wstring initialDir;
        DWORD modeFlag;
    } cases[] = {
        {"open, existing folder", false, folder.file, L"roads.shp", folder.path + L"\\", OFN_FILEMUSTEXIST},
        {"save, existing folder", true, folder.file, L"roads.shp", folder.path + L"\\", OFN_OVERWRITEPROMPT},
        {"open, missing folder", false, L"Q:\\no such folder\\x.shp", L"", L"(null)", OFN_FILEMUSTEXIST},
        {"open, a bare name", false, L"x.shp", L"x.shp", L"(null)", OFN_FILEMUSTEXIST},
        {"open, no path", false, L"", L"", L"(null)", OFN_FILEMUSTEXIST},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.calls.clear();
        host.parent.clear();
        auto* item = add_file(host, c.path);
        item->SetSaveMode(c.save);
        item->SetFilter(L"Shapefiles (*.shp)|*.shp|All files (*.*)|*.*");
        item->SetDefaultExt(L".shp");
        browse(item);

        ASSERT_EQ(1u, fake.calls.size());
        const DialogCall& call = fake.calls[0];
        EXPECT_EQ(c.save, call.save);
        EXPECT_EQ(sizeof(OPENFILENAMEW), call.ofn.lStructSize);
        EXPECT_EQ(item->GetSafeHwnd(), call.ofn.hwndOwner);
        EXPECT_EQ(std::wstring(L"Shapefiles (*.shp)\0*.shp\0All files (*.*)\0*.*\0\0", 46), call.filter);
        EXPECT_EQ(1u, call.ofn.nFilterIndex);
        EXPECT_EQ(c.file, call.file);
        EXPECT_GE(call.ofn.nMaxFile, 32768u) << "room for long paths";
        EXPECT_EQ(c.initialDir, call.initialDir);
        EXPECT_EQ(L"shp", call.defExt);
        const DWORD common = OFN_EXPLORER | OFN_LONGNAMES | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                             OFN_ENABLESIZING;
        EXPECT_EQ(common | c.modeFlag, call.ofn.Flags);
        EXPECT_EQ(nullptr, call.ofn.lpfnHook);
        EXPECT_FALSE(call.parentEnabled) << "the tree's parent is disabled while the dialog is open";
        EXPECT_TRUE(IsWindowEnabled(host.parent.hwnd()));
        EXPECT_FALSE(host.tree.IsDisableInput());
        EXPECT_EQ(fake.picked, path_of(*item));
        EXPECT_TRUE(test_support::same_sequence({TreeHost::committed(item)}, host.notifications()));
        EXPECT_FALSE(IsWindowVisible(item->GetSafeHwnd()));
        EXPECT_EQ(host.list(), GetFocus()) << "the keyboard is back in the tree";
    }
}

TEST_F(FileDialogTest, FiltersAsGivenOrAllFiles)
{
    const auto list = [](std::initializer_list<std::wstring> texts) {
        std::wstring result;
        for (const std::wstring& t : texts)
            result += t + L'\0';
        return result + L'\0';
    };
    const std::wstring all = list({L"All files (*.*)", L"*.*"});
    const struct { const wchar_t* given; std::wstring passed; } cases[] = {
        {L"Shapefiles (*.shp)|*.shp", list({L"Shapefiles (*.shp)", L"*.shp"})},
        {L"Shapefiles (*.shp)|*.shp|All files", list({L"Shapefiles (*.shp)", L"*.shp"})},
        {L"Shapefiles (*.shp)|*.shp|", list({L"Shapefiles (*.shp)", L"*.shp"})},
        {L"Images|*.png;*.tif|Text|*.txt", list({L"Images", L"*.png;*.tif", L"Text", L"*.txt"})},
        {L"Shapefiles (*.shp)", all},
        {L"Shapefiles (*.shp)|", all},
        {L"|*.shp", all},
        {L"", all},
        {nullptr, all},
    };
    auto* item = add_file(host, L"");
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.given ? c.given : L"(null)")));
        fake.calls.clear();
        fake.answer = FALSE;
        item->SetFilter(c.given);
        browse(item);
        ASSERT_EQ(1u, fake.calls.size());
        EXPECT_EQ(c.passed, fake.calls[0].filter);
        propitems_test::press(item->GetSafeHwnd(), VK_ESCAPE);
    }
}

TEST_F(FileDialogTest, APickedLongPathCommitsOnceACancelOrAFailureNothing)
{
    const std::wstring longPath = L"C:\\" + std::wstring(250, L'd') + L"\\" + std::wstring(100, L'e') + L"\\f.shp";
    const struct { const char* name; BOOL answer; std::wstring picked; size_t commits; bool open; std::wstring path; } cases[] = {
        {"a path longer than MAX_PATH", TRUE, longPath, 1, false, longPath},
        {"the same path again", TRUE, L"C:\\a.shp", 0, false, L"C:\\a.shp"},
        {"cancelled or failed", FALSE, L"", 0, true, L"C:\\a.shp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost local;
        fake.parent = local.parent.hwnd();
        fake.answer = c.answer;
        fake.picked = c.picked;
        auto* item = add_file(local, L"C:\\a.shp");
        browse(item);
        EXPECT_EQ(c.commits, propitems_test::commits_of(local.notifications(), item));
        EXPECT_EQ(c.path, path_of(*item));
        EXPECT_EQ(c.open, IsWindowVisible(item->GetSafeHwnd()) != FALSE);
        EXPECT_EQ(c.open, item->IsActivated() != FALSE);
        if (c.open) {
            EXPECT_EQ(item->GetSafeHwnd(), GetFocus()) << "the edit goes on";
            EXPECT_EQ(L"C:\\a.shp", propitems_test::text_of(item->GetSafeHwnd()));
        }
        EXPECT_TRUE(IsWindowEnabled(local.parent.hwnd()));
    }
}

namespace {

struct FakeBrowser {
    std::wstring choose;  // empty: cancelled
    std::vector<BROWSEINFOW> calls;
    std::wstring description;
};
FakeBrowser* g_browser = nullptr;

LPITEMIDLIST WINAPI fake_browse(LPBROWSEINFOW info)
{
    g_browser->calls.push_back(*info);
    g_browser->description = info->lpszTitle ? info->lpszTitle : L"(null)";
    return g_browser->choose.empty() ? nullptr : ILCreateFromPathW(g_browser->choose.c_str());
}

} // namespace

TEST(FileItemFolder, TheLibrarysFolderBrowserPicksAFolder)
{
    TempFolder folder;
    const struct { const char* name; std::wstring choose; size_t commits; std::wstring path; } cases[] = {
        {"a folder", folder.path, 1, folder.path},
        {"a drive's root", L"C:\\", 1, L"C:\\"},
        {"cancelled", L"", 0, L"C:\\before"},
    };
    FakeBrowser fake;
    g_browser = &fake;
    const auto patch = test_support::patch_import(k_library, "shell32.dll", "SHBrowseForFolderW",
                                                  reinterpret_cast<void*>(&fake_browse));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost host;
        fake.calls.clear();
        fake.choose = c.choose;
        auto* item = add_file(host, L"C:\\before");
        item->SetFolderMode(true);
        item->Activate();
        SendMessageW(item->GetBrowseButton(), BM_CLICK, 0, 0);
        TreeHost::pump();

        ASSERT_EQ(1u, fake.calls.size());
        EXPECT_EQ(L"Data source", fake.description) << "the row's label says what the folder is for";
        EXPECT_NE(nullptr, fake.calls[0].hwndOwner);
        EXPECT_EQ(c.commits, propitems_test::commits_of(host.notifications(), item));
        EXPECT_EQ(c.path, path_of(*item));
    }
    g_browser = nullptr;
}

TEST(FileItemDialog, TheRealOpenDialogPicksAFileOrIsCancelled)
{
    TempFolder folder;
    const struct { const char* name; bool pick; size_t commits; std::wstring path; } cases[] = {
        {"cancelled", false, 0, L"C:\\a.shp"},
        {"a file named and confirmed", true, 1, folder.file},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost host;
        auto* item = add_file(host, L"C:\\a.shp");
        item->Activate();
        const HWND button = item->GetBrowseButton();
        bool parentEnabled = true;
        test_support::ModalDriver driver({[&](HWND dialog) {
            parentEnabled = IsWindowEnabled(host.parent.hwnd()) != FALSE;
            if (!c.pick) {
                test_support::click_button(dialog, IDCANCEL);
                return;
            }
            // The name field of the explorer-style dialog.
            HWND field = GetDlgItem(dialog, cmb13);
            if (!field)
                field = GetDlgItem(dialog, edt1);
            SetWindowTextW(field, folder.file.c_str());
            test_support::click_button(dialog, IDOK);
        }});
        driver.run([&] {
            SendMessageW(button, BM_CLICK, 0, 0);
            return 0;
        });
        TreeHost::pump();

        EXPECT_FALSE(driver.ended_by_watchdog());
        EXPECT_EQ(1u, driver.steps_run());
        EXPECT_FALSE(parentEnabled);
        EXPECT_TRUE(IsWindowEnabled(host.parent.hwnd()));
        EXPECT_EQ(c.commits, propitems_test::commits_of(host.notifications(), item));
        EXPECT_EQ(0, _wcsicmp(c.path.c_str(), path_of(*item).c_str())) << path_of(*item).c_str();
    }
}

TEST(FileItemDialog, TheRealDialogOfEachModeOpensAndIsCancelled)
{
    const struct { const char* name; bool save; bool folder; } modes[] = {
        {"save-file dialog", true, false},
        {"folder browser", false, true},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        TreeHost host;
        auto* item = add_file(host, L"C:\\a.shp");
        item->SetSaveMode(m.save);
        item->SetFolderMode(m.folder);
        item->Activate();
        const HWND button = item->GetBrowseButton();
        std::wstring caption;
        test_support::ModalDriver driver({[&](HWND dialog) {
            caption = propitems_test::text_of(dialog);
            test_support::click_button(dialog, IDCANCEL);
        }});
        driver.run([&] {
            SendMessageW(button, BM_CLICK, 0, 0);
            return 0;
        });
        TreeHost::pump();

        EXPECT_FALSE(driver.ended_by_watchdog());
        EXPECT_EQ(1u, driver.steps_run());
        if (m.folder) {
            EXPECT_EQ(L"Choose a Folder", caption);
        }
        EXPECT_TRUE(IsWindowEnabled(host.parent.hwnd()));
        EXPECT_TRUE(item->IsActivated()) << "a cancel leaves the edit open";
        EXPECT_EQ(item->GetSafeHwnd(), GetFocus());
        EXPECT_EQ(0u, propitems_test::commits_of(host.notifications(), item));
        EXPECT_EQ(L"C:\\a.shp", path_of(*item));
    }
}
