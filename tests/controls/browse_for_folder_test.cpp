// mfc_utils::BrowseForFolder::Show: what it asks of the shell, what its callback does to
// the dialog, and the result rules; with the shell's dialog intercepted, and once real.
#include <mfc_utils/mfc_utils.h>
#include <gtest/gtest.h>

#include <ostream>
#include <shlobj.h>

#include <string>
#include <vector>

#include "import_patch.h"
#include "modal_driver.h"

namespace {

// Tests BrowseForFolder::Show in two ways. The intercepted tests patch the library's shell
// imports, so that Show reaches fake_browse, which copies the request into g_shell, runs the
// callback on a FakeDialog if one is set, and returns an item list for the chosen path. The test
// then compares the result and the folder with the table, and the freed pointers with what g_shell
// recorded. The patched functions take no context argument, so they share g_shell and g_malloc,
// which the fixture sets before each test. The RealDialog tests leave the imports alone and press
// a button in the dialog through a ModalDriver.
std::wstring text_of(HWND window)
{
    // GetWindowTextW also writes a terminator, hence the extra character: a caption of 5 needs a
    // buffer of 6, and the resize then cuts it to the 5 reported as copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A stand-in for the shell's dialog window: records the selection it is asked to show.
class FakeDialog {
public:
    FakeDialog()
    {
        // Registered once per process through the static initialiser, because registering the same
        // class name again would fail. Later objects reuse the atom.
        static const ATOM atom = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = &FakeDialog::proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"FakeBrowseDialog";
            return RegisterClassW(&wc);
        }();
        // Messages arrive before this call returns, while the hwnd member is still null, so proc
        // gets the object through the last argument. The selections vector is already constructed
        // by then.
        hwnd = CreateWindowExW(0, MAKEINTATOM(atom), L"Browse for Folder", WS_POPUP, 0, 0, 10, 10, nullptr,
                               nullptr, GetModuleHandleW(nullptr), this);
    }
    ~FakeDialog() { DestroyWindow(hwnd); }

    HWND hwnd = nullptr;
    struct Selection { WPARAM isPath; std::wstring path; };
    std::vector<Selection> selections;

private:
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<FakeDialog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        // The null check covers messages that arrive before WM_NCCREATE has stored the object.
        if (message == BFFM_SETSELECTIONW && self != nullptr) {
            // The text is copied into a string, so the test can read it after the sender's buffer
            // is gone.
            self->selections.push_back({wParam, reinterpret_cast<const wchar_t*>(lParam)});
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
};

// The shell as the tests play it: what Show asked for, and what the user "chose".
struct FakeShell {
    std::wstring choose;             // empty: the user cancels
    FakeDialog* dialog = nullptr;    // when set, the callback is run on it
    bool noFileSystemPath = false;
    // Shallow copies: the pointers inside belong to the caller and need not outlive Show. That is
    // why the title is copied separately into description.
    std::vector<BROWSEINFOW> calls;
    std::wstring description;        // lpszTitle of the last call
    std::vector<int> callbackResults;
    // Kept for comparison with the freed pointers, not for use after Show has returned.
    LPITEMIDLIST returned = nullptr;
    std::vector<void*> freed;
};
FakeShell g_shell;

LPITEMIDLIST WINAPI fake_browse(LPBROWSEINFOW info)
{
    g_shell.calls.push_back(*info);
    g_shell.description = info->lpszTitle ? info->lpszTitle : L"(null)";
    if (g_shell.dialog != nullptr && info->lpfn != nullptr) {
        // Plays the two moments the shell reports: the dialog is ready, then the selection
        // changes. Both get the caller's lParam, as the shell would pass it.
        g_shell.callbackResults.push_back(info->lpfn(g_shell.dialog->hwnd, BFFM_INITIALIZED, 0, info->lParam));
        g_shell.callbackResults.push_back(info->lpfn(g_shell.dialog->hwnd, BFFM_SELCHANGED, 0, info->lParam));
    }
    // A genuine item list, so that the real SHGetPathFromIDListW can convert it. Ownership passes
    // to the caller, which has to free it; null stands for a cancelled dialog.
    g_shell.returned = g_shell.choose.empty() ? nullptr : ILCreateFromPathW(g_shell.choose.c_str());
    return g_shell.returned;
}

// Plays an item without a file system path: the call fails and leaves an empty string in the
// buffer.
BOOL WINAPI failing_path(PCIDLIST_ABSOLUTE, LPWSTR path)
{
    path[0] = L'\0';
    return FALSE;
}

// The shell's allocator, counting what is freed through it.
class CountingMalloc : public IMalloc {
public:
    explicit CountingMalloc(IMalloc* real) : m_real(real) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { *out = nullptr; return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    // Counts but never deletes, since the fixture's unique_ptr owns the object. The value returned
    // is a constant, not a real reference count.
    ULONG STDMETHODCALLTYPE Release() override { ++releases; return 1; }
    void* STDMETHODCALLTYPE Alloc(SIZE_T size) override { return m_real->Alloc(size); }
    void* STDMETHODCALLTYPE Realloc(void* p, SIZE_T size) override { return m_real->Realloc(p, size); }
    // Records the pointer and then really frees it, so the item lists do not leak.
    void STDMETHODCALLTYPE Free(void* p) override { g_shell.freed.push_back(p); m_real->Free(p); }
    SIZE_T STDMETHODCALLTYPE GetSize(void* p) override { return m_real->GetSize(p); }
    int STDMETHODCALLTYPE DidAlloc(void* p) override { return m_real->DidAlloc(p); }
    void STDMETHODCALLTYPE HeapMinimize() override { m_real->HeapMinimize(); }
    int releases = 0;

private:
    IMalloc* m_real;
};
CountingMalloc* g_malloc = nullptr;

HRESULT WINAPI counting_get_malloc(IMalloc** out)
{
    *out = g_malloc;
    return S_OK;
}

class InterceptedShell : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_shell = FakeShell{};
        IMalloc* real = nullptr;
        // The task allocator is the one item lists are allocated from, so memory freed through the
        // wrapper goes back to where it came from.
        ASSERT_EQ(S_OK, CoGetMalloc(1, &real));
        allocator = std::make_unique<CountingMalloc>(real);
        g_malloc = allocator.get();
    }
    void TearDown() override { g_malloc = nullptr; }

    // Must stay above the two patches: members are initialised in order of declaration, and both
    // patches use this handle.
    const HMODULE library = GetModuleHandleW(L"mfc_utils.dll");
    const test_support::ImportPatch browse =
        test_support::patch_import(library, "shell32.dll", "SHBrowseForFolderW", reinterpret_cast<void*>(&fake_browse));
    const test_support::ImportPatch malloc =
        test_support::patch_import(library, "shell32.dll", "SHGetMalloc", reinterpret_cast<void*>(&counting_get_malloc));
    std::unique_ptr<CountingMalloc> allocator;
};

struct ShowCase {
    const char* name;
    std::wstring choose;
    bool noFileSystemPath;
    int result;
    std::wstring resultDir;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.name; }

class ShowResults : public InterceptedShell, public ::testing::WithParamInterface<ShowCase> {};

} // namespace

TEST_P(ShowResults, ResultAndFolderOfEachOutcome)
{
    const ShowCase& c = GetParam();
    mfc_utils::BrowseForFolder browser(nullptr);
    // A first successful choice leaves a folder in the object. Without it, the cases that expect
    // an empty folder would pass even if Show never cleared the old one.
    g_shell.choose = L"C:\\windows\\system32";
    ASSERT_EQ(IDOK, browser.Show());
    ASSERT_EQ(L"C:\\windows\\system32\\", browser.result_dir()) << "an earlier choice";
    // Drops the item freed by the first Show. The release count is not reset, which is why 2 is
    // expected below: one for each of the two calls.
    g_shell.freed.clear();

    g_shell.choose = c.choose;
    int result = 0;
    if (c.noFileSystemPath) {
        // Patched after the first Show, which therefore still got its path from the real function.
        const auto patch = test_support::patch_import(library, "shell32.dll", "SHGetPathFromIDListW",
                                                      reinterpret_cast<void*>(&failing_path));
        result = browser.Show();
    } else {
        result = browser.Show();
    }
    EXPECT_EQ(c.result, result);
    EXPECT_EQ(c.resultDir, browser.result_dir());
    if (g_shell.returned != nullptr) {
        EXPECT_EQ(std::vector<void*>{g_shell.returned}, g_shell.freed) << "the item is freed once";
        EXPECT_EQ(2, allocator->releases) << "the allocator is released after each use";
    } else {
        EXPECT_TRUE(g_shell.freed.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ShowResults,
                         ::testing::Values(ShowCase{"Cancel", L"", false, IDCANCEL, L""},
                                           ShowCase{"Folder", L"C:\\windows", false, IDOK, L"C:\\windows\\"},
                                           ShowCase{"DriveRoot", L"C:\\", false, IDOK, L"C:\\"},
                                           ShowCase{"NoFileSystemPath", L"C:\\windows", true, IDOK, L""}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct SetupCase {
    const char* name;
    std::wstring title;
    std::wstring description;
    std::wstring initialDir;
};

void PrintTo(const SetupCase& c, std::ostream* out) { *out << c.name; }

class ShowSetup : public InterceptedShell, public ::testing::WithParamInterface<SetupCase> {};

} // namespace

TEST_P(ShowSetup, AsksTheShellForFoldersAndPresetsTheDialog)
{
    const SetupCase& c = GetParam();
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    FakeDialog dialog;
    g_shell.dialog = &dialog;

    mfc_utils::BrowseForFolder browser(owner.m_hWnd);
    browser.title(c.title);
    browser.description(c.description);
    browser.initial_dir(c.initialDir);
    // SetUp left the choice empty, so the fake shell answers with a cancel after it has run the
    // callback.
    EXPECT_EQ(IDCANCEL, browser.Show());

    ASSERT_EQ(1u, g_shell.calls.size());
    const BROWSEINFOW& info = g_shell.calls[0];
    EXPECT_EQ(owner.m_hWnd, info.hwndOwner);
    EXPECT_EQ(nullptr, info.pidlRoot);
    EXPECT_NE(nullptr, info.pszDisplayName);
    // Compared for equality, so an additional flag fails the test as well as a missing one.
    EXPECT_EQ(static_cast<UINT>(BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE), info.ulFlags);
    EXPECT_EQ(c.description, g_shell.description);

    // One zero for each of the two messages sent by fake_browse.
    EXPECT_EQ((std::vector<int>{0, 0}), g_shell.callbackResults);
    ASSERT_EQ(1u, dialog.selections.size()) << "only the start selects, a change of selection does nothing";
    EXPECT_EQ(static_cast<WPARAM>(TRUE), dialog.selections[0].isPath);
    // Compared with the getter, not with the table, so the test holds even if the setter changes
    // the path it is given.
    EXPECT_EQ(browser.initial_dir(), dialog.selections[0].path);
    // The title ends up as the window caption, whereas the description travels in lpszTitle.
    EXPECT_EQ(c.title, text_of(dialog.hwnd));
}

// The long texts go far beyond MAX_PATH (260), so a fixed buffer on the way would show up as a cut
// or damaged string.
INSTANTIATE_TEST_SUITE_P(Texts, ShowSetup,
                         ::testing::Values(SetupCase{"Plain", L"Output folder", L"Where should the maps go?", L"C:\\windows"},
                                           SetupCase{"Empty", L"", L"", L""},
                                           SetupCase{"Long", std::wstring(100000, L'T'), std::wstring(100000, L'D'),
                                                     L"C:\\windows\\" + std::wstring(100000, L'x')}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct RealCase {
    const char* name;
    std::wstring start;
    int button;
    int result;
    std::wstring resultDir;
};

void PrintTo(const RealCase& c, std::ostream* out) { *out << c.name; }

class RealDialog : public ::testing::TestWithParam<RealCase> {};

} // namespace

TEST_P(RealDialog, OpensOnTheStartFolderWithTheCaption)
{
    const RealCase& c = GetParam();
    mfc_utils::BrowseForFolder browser(nullptr);
    browser.title(L"Choose the output folder");
    browser.description(L"Where should the maps go?");
    browser.initial_dir(c.start);
    std::wstring caption;
    // The step runs while Show is still inside its modal loop. The caption has to be read before
    // the click, which closes the dialog.
    test_support::ModalDriver driver({[&](HWND window) {
        caption = text_of(window);
        EXPECT_TRUE(test_support::click_button(window, c.button));
    }});
    const int result = driver.run([&] { return browser.Show(); });
    EXPECT_FALSE(driver.ended_by_watchdog());
    EXPECT_EQ(L"Choose the output folder", caption);
    EXPECT_EQ(c.result, result);
    EXPECT_EQ(c.resultDir, browser.result_dir());
}

// The start path ends in a file name, yet OK returns C:\windows\system32\, so the dialog opened on
// the folder that contains it.
INSTANTIATE_TEST_SUITE_P(Buttons, RealDialog,
                         ::testing::Values(RealCase{"Ok", L"C:\\windows\\system32\\missing.txt", IDOK, IDOK,
                                                    L"C:\\windows\\system32\\"},
                                           RealCase{"Cancel", L"C:\\windows\\system32\\missing.txt", IDCANCEL,
                                                    IDCANCEL, L""},
                                           // No folder on the path: the dialog opens without a selection.
                                           RealCase{"NoStartFolder", L"no_such_name", IDCANCEL, IDCANCEL, L""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RealDialogOwner, DestroyedOwnerStillShowsTheDialog)
{
    // The shell shows nothing for an owner that is gone, which would read as a cancel.
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The handle stays non-null but no longer names a window, which is the state Show has to cope
    // with.
    DestroyWindow(owner);
    mfc_utils::BrowseForFolder browser(owner);
    browser.title(L"Choose the output folder");
    std::wstring caption;
    test_support::ModalDriver driver({[&](HWND window) {
        caption = text_of(window);
        test_support::click_button(window, IDCANCEL);
    }});
    EXPECT_EQ(IDCANCEL, driver.run([&] { return browser.Show(); }));
    // The proof that a dialog appeared. IDCANCEL alone would not do, since it is also the result
    // when the shell shows nothing.
    EXPECT_EQ(1u, driver.steps_run());
    EXPECT_EQ(L"Choose the output folder", caption);
}
