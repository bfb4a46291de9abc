// Subclassing shared with other subclassers of the same window, and creation without the
// creation hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import_patch.h"
#include "platform_test_ids.h"
#include "platform_test_util.h"

using platform_test::PlainWindow;

namespace {

// Counts the characters that reach its map and passes them on.
class CharCounter : public CWnd {
public:
    int chars = 0;

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnChar(UINT, UINT, UINT)
    {
        ++chars;
        // Default hands the message being handled to the procedure that was there before the
        // object subclassed, so the edit still receives the character.
        Default();
    }
};

BEGIN_MESSAGE_MAP(CharCounter, CWnd)
    ON_WM_CHAR()
END_MESSAGE_MAP()

// A subclasser that knows nothing of the framework: it replaces the procedure directly and
// puts back what it found when it leaves.
class ForeignSubclass {
public:
    explicit ForeignSubclass(HWND hWnd) : m_hWnd(hWnd)
    {
        // The window procedure is static and finds its object through s_active, so one
        // ForeignSubclass can be in use at a time. The pointer is set before the procedure goes
        // in, because Procedure dereferences it on its first message.
        s_active = this;
        m_previous = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    }
    ~ForeignSubclass() { Remove(); }
    ForeignSubclass(const ForeignSubclass&) = delete;
    ForeignSubclass& operator=(const ForeignSubclass&) = delete;

    // Puts back the saved procedure without looking whether someone has subclassed on top in the
    // meantime, as simple subclassers do. Clearing m_previous makes a second call harmless, so the
    // destructor can follow an explicit Remove, and the IsWindow test covers a window that has
    // already been destroyed.
    void Remove()
    {
        if (m_previous != nullptr && ::IsWindow(m_hWnd))
            ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
        m_previous = nullptr;
    }
    int chars = 0;
    bool sawNcDestroy = false;

private:
    static LRESULT CALLBACK Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        ForeignSubclass& self = *s_active;
        if (message == WM_CHAR)
            ++self.chars;
        if (message == WM_NCDESTROY)
            self.sawNcDestroy = true;
        // Goes through CallWindowProcW to the procedure found at the start. In these tests that is
        // the one the framework had installed, which therefore has to stay callable while this
        // subclasser is on top.
        return ::CallWindowProcW(self.m_previous, hWnd, message, wParam, lParam);
    }

    static ForeignSubclass* s_active;
    HWND m_hWnd;
    WNDPROC m_previous = nullptr;
};
ForeignSubclass* ForeignSubclass::s_active = nullptr;

// ObjectLeaves ends the subclassing with UnsubclassWindow, while ObjectDetaches merely separates
// object and handle with Detach. Both must leave the edit working.
enum class Step { ObjectLeaves, ObjectDetaches, ForeignLeaves, NewObjectSubclasses, Destroy };

struct ChainCase {
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in
// failure messages.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

// Whether the edit control's own procedure still answers: only it keeps a text limit.
bool EditStillWorks(HWND edit)
{
    ::SendMessageW(edit, EM_SETLIMITTEXT, 37, 0);
    // A default window procedure answers 0 to this message, so reading 37 back proves that the
    // edit's own procedure handled both. The limit stays set, which is harmless because the
    // sequences type fewer characters than that.
    return ::SendMessageW(edit, EM_GETLIMITTEXT, 0, 0) == 37;
}

class SubclassChain : public ::testing::TestWithParam<ChainCase> {};

// The framework subclasses an edit, a foreign subclasser goes on top, and then the two
// leave and the window ends in every order. Each message reaches the edit once, and the
// object currently subclassing once.
TEST_P(SubclassChain, TheControlKeepsItsOwnProcedure)
{
    PlainWindow parent;
    const HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20,
                                        parent.get(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, edit);
    CharCounter first;
    ASSERT_TRUE(first.SubclassWindow(edit));
    ForeignSubclass foreign(edit);
    CharCounter second;
    // The object expected to hear the next character, or null while no object subclasses the edit.
    // The steps below keep it up to date, and the counts are checked against it.
    CharCounter* current = &first;
    bool alive = true;
    int typed = 0;

    for (const Step step : GetParam().steps) {
        switch (step) {
        case Step::ObjectLeaves:
            // The foreign procedure may be on top at this moment. The object has to leave without
            // cutting that one out of the chain and without breaking the way from it to the edit.
            EXPECT_EQ(edit, current->UnsubclassWindow());
            current = nullptr;
            break;
        case Step::ObjectDetaches:
            EXPECT_EQ(edit, current->Detach());
            current = nullptr;
            break;
        case Step::ForeignLeaves:
            foreign.Remove();
            break;
        case Step::NewObjectSubclasses:
            // If the foreign subclasser is still on top, its saved procedure leads into the
            // framework. The new object must get its messages there and keep getting them after
            // the foreign one has left.
            ASSERT_TRUE(second.SubclassWindow(edit));
            current = &second;
            break;
        case Step::Destroy:
            ASSERT_TRUE(::DestroyWindow(edit));
            alive = false;
            break;
        }
        // Once the window is gone there is nothing left to type into; the state of the objects is
        // checked after the loop.
        if (!alive)
            continue;
        // One character is sent after every step that leaves the window alive. For
        // NewObjectUnderForeign, typed runs 1, 2, 3, 4 while second.chars runs 0, 1, 2, 2 and
        // first.chars stays 0. A message delivered twice or lost shows in the text length or in a
        // counter.
        const int firstBefore = first.chars;
        const int secondBefore = second.chars;
        ::SendMessageW(edit, WM_CHAR, L'a', 0);
        ++typed;
        EXPECT_TRUE(EditStillWorks(edit));
        EXPECT_EQ(typed, ::GetWindowTextLengthW(edit)) << "each character reaches the edit once";
        EXPECT_EQ(firstBefore + (current == &first ? 1 : 0), first.chars);
        EXPECT_EQ(secondBefore + (current == &second ? 1 : 0), second.chars);
    }
    // The sequences below all end with Destroy; this covers a sequence that does not.
    if (alive) {
        ASSERT_TRUE(::DestroyWindow(edit));
    }
    EXPECT_FALSE(::IsWindow(edit));
    // Holds for an object that left earlier as well as for one that was still attached when the
    // window ended.
    EXPECT_EQ(nullptr, first.m_hWnd);
    EXPECT_EQ(nullptr, second.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(edit));
}

// The case name becomes part of the test name, so it must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Orders, SubclassChain,
    ::testing::Values(
        ChainCase{"ObjectThenForeignThenDestroy",
                  {Step::ObjectLeaves, Step::ForeignLeaves, Step::Destroy}},
        ChainCase{"ObjectThenDestroyUnderForeign", {Step::ObjectLeaves, Step::Destroy}},
        ChainCase{"DetachThenDestroyUnderForeign", {Step::ObjectDetaches, Step::Destroy}},
        ChainCase{"ForeignThenObjectThenDestroy",
                  {Step::ForeignLeaves, Step::ObjectLeaves, Step::Destroy}},
        ChainCase{"DestroyWhileBothSubclass", {Step::Destroy}},
        ChainCase{"NewObjectUnderForeign",
                  {Step::ObjectLeaves, Step::NewObjectSubclasses, Step::ForeignLeaves,
                   Step::ObjectLeaves, Step::Destroy}},
        ChainCase{"NewObjectDestroyedUnderForeign",
                  {Step::ObjectDetaches, Step::NewObjectSubclasses, Step::Destroy}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// The foreign subclasser that stays to the end still sees the window's last message.
TEST(SubclassChainEnd, ForeignSubclasserSeesTheEnd)
{
    PlainWindow parent;
    const HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 100, 20, parent.get(),
                                        nullptr, ::GetModuleHandleW(nullptr), nullptr);
    CharCounter object;
    ASSERT_TRUE(object.SubclassWindow(edit));
    ForeignSubclass foreign(edit);
    // The foreign subclasser saved the framework's procedure, not the edit's. That procedure must
    // go on passing messages along with no object attached, up to WM_NCDESTROY.
    object.UnsubclassWindow();
    ::DestroyWindow(edit);
    EXPECT_TRUE(foreign.sawNcDestroy);
}

// Fails the way SetWindowsHookExW does: a null handle, with the reason in the last error.
HHOOK WINAPI RefuseHook(int, HOOKPROC, HINSTANCE, DWORD)
{
    ::SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
}

// Counts the calls of PostNcDestroy, where an object may clean up after itself; it must also run
// when creation fails.
class Counted : public CWnd {
public:
    int postNcDestroyCalls = 0;

protected:
    void PostNcDestroy() override { ++postNcDestroyCalls; }
};

// A top-level window of this process with that class and caption: other test programs open
// windows of the same kind on the desktop at the same time.
HWND own_window(const wchar_t* className, const wchar_t* title)
{
    for (HWND window = ::FindWindowExW(nullptr, nullptr, className, title); window;
         window = ::FindWindowExW(nullptr, window, className, title)) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        if (process == ::GetCurrentProcessId())
            return window;
    }
    return nullptr;
}

// Without its creation hook the framework cannot attach the window before its first
// message: the creation fails and leaves no window behind.
TEST(CreationHook, CreateFailsWhenTheHookCannotBeInstalled)
{
    auto refuse = test_support::patch_import(::GetModuleHandleW(L"mfc_platform.dll"), "user32.dll",
                                             "SetWindowsHookExW",
                                             reinterpret_cast<void*>(&RefuseHook));
    const wchar_t* title = L"created without a hook";
    Counted wnd;
    EXPECT_FALSE(wnd.CreateEx(0, AfxRegisterWndClass(0), title, WS_POPUP, 0, 0, 50, 50, nullptr,
                              nullptr));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(1, wnd.postNcDestroyCalls);
    EXPECT_EQ(nullptr, own_window(nullptr, title));
}

TEST(CreationHook, DialogCreationFailsWhenTheHookCannotBeInstalled)
{
    auto refuse = test_support::patch_import(::GetModuleHandleW(L"mfc_platform.dll"), "user32.dll",
                                             "SetWindowsHookExW",
                                             reinterpret_cast<void*>(&RefuseHook));
    CDialog modeless(IDD_TEST_MODELESS);
    EXPECT_FALSE(modeless.Create(IDD_TEST_MODELESS));
    EXPECT_EQ(nullptr, modeless.m_hWnd);
    CDialog modal(IDD_TEST_MODAL);
    EXPECT_EQ(-1, modal.DoModal());
    // The templates' captions: neither dialog was left behind unattached.
    EXPECT_EQ(nullptr, own_window(L"#32770", L"Modeless"));
    EXPECT_EQ(nullptr, own_window(L"#32770", L"Modal"));
}

// A hook that is already installed (a creation inside a creation) is used again.
class CreatesAChild : public CWnd {
public:
    CWnd child;
    BOOL childCreated = FALSE;

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        // Runs inside the outer CreateEx, which has not returned yet, so the second creation
        // starts while the first is still under way.
        childCreated = child.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, 0, 0, 10, 10,
                                      m_hWnd, nullptr);
        return CWnd::OnCreate(cs);
    }
};

BEGIN_MESSAGE_MAP(CreatesAChild, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

HHOOK(WINAPI* g_realSetHook)(int, HOOKPROC, HINSTANCE, DWORD) = nullptr;
// The replacement must have the exact signature of the API and gets no context of its own, so its
// counter and the real function are globals.
int g_hookCalls = 0;

HHOOK WINAPI CountingHook(int id, HOOKPROC proc, HINSTANCE module, DWORD thread)
{
    ++g_hookCalls;
    // The call is passed on because the creations in this test need a working hook.
    return g_realSetHook(id, proc, module, thread);
}

TEST(CreationHook, NestedCreationSharesTheHook)
{
    auto count = test_support::patch_import(::GetModuleHandleW(L"mfc_platform.dll"), "user32.dll",
                                            "SetWindowsHookExW",
                                            reinterpret_cast<void*>(&CountingHook));
    // Must be set before the first window is created, since CountingHook calls through this
    // pointer.
    g_realSetHook = count.original_as<decltype(g_realSetHook)>();
    g_hookCalls = 0;
    CreatesAChild wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_TRUE(wnd.childCreated);
    // The hook must tell the two creations apart: the inner window belongs to the child object,
    // not to the outer one whose creation is unfinished.
    EXPECT_EQ(&wnd.child, CWnd::FromHandlePermanent(wnd.child.m_hWnd));
    // Two windows were created, but the hook was installed once.
    EXPECT_EQ(1, g_hookCalls);
}

}  // namespace
