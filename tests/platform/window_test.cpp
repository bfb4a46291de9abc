// Window objects: creation through the creation hook, subclassing, destruction.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform_test_util.h"

using platform_test::Log;
using platform_test::PlainWindow;

namespace {

// Records what reaches it; the fields choose how creation goes.
class TracingWnd : public CWnd {
public:
    // The log is held by reference and must outlive the object, so the tests declare it first. The
    // prefix tells apart several objects that share one log.
    explicit TracingWnd(Log& log, std::string name = "") : m_log(log), m_prefix(std::move(name)) {}

    int createResult = 0;
    bool throwInCreate = false;
    bool throwInPreSubclass = false;
    bool refusePreCreate = false;
    int postNcDestroyCalls = 0;
    // Kept from WM_NCCREATE on, because m_hWnd is cleared when creation fails and the test still
    // has to ask whether the window is gone.
    HWND createdWindow = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

    void Note(const std::string& event) { m_log.push_back(m_prefix + event); }

    void PreSubclassWindow() override
    {
        // The handle and the entry in the permanent map must both be in place before this is
        // called. Otherwise a different text is logged and the comparison of the log fails.
        Note(m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this ? "PreSubclassWindow"
                                                                       : "PreSubclassWindow unattached");
        if (throwInPreSubclass)
            throw std::runtime_error("preparation failed");
    }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        Note("PreCreateWindow");
        // A refusal skips the base class and returns FALSE, which ends the creation before there
        // is a window.
        return !refusePreCreate && CWnd::PreCreateWindow(cs);
    }
    void PostNcDestroy() override
    {
        ++postNcDestroyCalls;
        Note("PostNcDestroy");
    }
    LRESULT OnNcCreate(WPARAM, LPARAM)
    {
        createdWindow = m_hWnd;
        Note("WM_NCCREATE");
        return Default();
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        // Logs the creation parameter as a number, so the 7 passed to CreateEx appears as
        // "WM_CREATE 7". The entry is made before the throw and therefore also exists for a
        // handler that fails.
        Note("WM_CREATE " + std::to_string(reinterpret_cast<INT_PTR>(cs->lpCreateParams)));
        if (throwInCreate)
            throw std::runtime_error("creation handler failed");
        // A value other than 0 replaces the base class's answer; -1 tells Windows to give up the
        // creation.
        return createResult != 0 ? createResult : CWnd::OnCreate(cs);
    }
    afx_msg void OnDestroy()
    {
        Note("WM_DESTROY");
        CWnd::OnDestroy();
    }
    afx_msg void OnNcDestroy()
    {
        // Logged before the base class runs, because that call leads to PostNcDestroy, where a
        // derived class may delete the object. Nothing after it may touch a member.
        Note("WM_NCDESTROY");
        CWnd::OnNcDestroy();
    }

    Log& m_log;
    std::string m_prefix;
};

BEGIN_MESSAGE_MAP(TracingWnd, CWnd)
    ON_MESSAGE(WM_NCCREATE, &TracingWnd::OnNcCreate)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

LPCWSTR PlainClass() { return AfxRegisterWndClass(0); }

// Lets the tests see whether the window's procedure was replaced and whether the same one was put
// back.
WNDPROC ProcedureOf(HWND hWnd)
{
    return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
}

TEST(WindowCreation, FirstMessagesReachTheMessageMap)
{
    Log log;
    HWND hWnd = nullptr;
    {
        TracingWnd wnd(log);
        ASSERT_TRUE(wnd.CreateEx(0, PlainClass(), L"traced", WS_POPUP, 0, 0, 50, 50, nullptr,
                                 nullptr, reinterpret_cast<LPVOID>(7)));
        hWnd = wnd.m_hWnd;
        EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(hWnd));
        // The object is attached before WM_NCCREATE, so even this early message goes through its
        // map. Attaching only after the window had been made would lose both creation messages.
        EXPECT_EQ((Log{"PreCreateWindow", "PreSubclassWindow", "WM_NCCREATE", "WM_CREATE 7"}), log);
    }
    // The object's end destroyed its window.
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST(WindowCreation, ChildOfASystemClassWithTheRectangleForm)
{
    Log log;
    TracingWnd parent(log);
    ASSERT_TRUE(parent.CreateEx(0, PlainClass(), L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    TracingWnd button(log);
    const CRect rect(5, 6, 85, 36);
    // The style passed here lacks WS_CHILD; this form of Create adds it, which the check of
    // GetStyle below relies on.
    ASSERT_TRUE(button.Create(L"BUTTON", L"push", BS_PUSHBUTTON, rect, &parent, 42));
    EXPECT_EQ(42, button.GetDlgCtrlID());
    EXPECT_EQ(&parent, button.GetParent());
    EXPECT_NE(0u, button.GetStyle() & WS_CHILD);
    CRect placed;
    // GetWindowRect gives screen coordinates. They are converted to the parent's client area
    // before the comparison with the rectangle given to Create.
    button.GetWindowRect(&placed);
    parent.ScreenToClient(&placed);
    EXPECT_EQ(rect, placed);
    CString text;
    button.GetWindowText(text);
    EXPECT_STREQ(L"push", text.GetString());
    // Its own procedure still runs under the object: a button answers BM_GETCHECK.
    button.SendMessage(BM_SETSTATE, TRUE);
    EXPECT_NE(0, button.SendMessage(BM_GETSTATE) & BST_PUSHED);
}

TEST(WindowCreation, FailuresLeaveNoWindowAndCallPostNcDestroyOnce)
{
    // The set-up lambdas capture nothing and so convert to plain function pointers. A null class
    // name stands for the ordinary registered class.
    struct Case {
        const char* name;
        void (*setUp)(TracingWnd&);
        LPCWSTR className;
    } cases[] = {
        {"OnCreate returns -1", [](TracingWnd& w) { w.createResult = -1; }, nullptr},
        {"OnCreate throws", [](TracingWnd& w) { w.throwInCreate = true; }, nullptr},
        {"PreCreateWindow refuses", [](TracingWnd& w) { w.refusePreCreate = true; }, nullptr},
        {"PreSubclassWindow throws", [](TracingWnd& w) { w.throwInPreSubclass = true; }, nullptr},
        {"unknown class", [](TracingWnd&) {}, L"no such class"},
    };
    // Every case gets a fresh object, so its count of PostNcDestroy calls starts at 0.
    for (const Case& c : cases) {
        Log log;
        TracingWnd wnd(log);
        c.setUp(wnd);
        // Exceptions thrown in the handlers must not leave CreateEx; they turn into its FALSE
        // result.
        EXPECT_FALSE(wnd.CreateEx(0, c.className != nullptr ? c.className : PlainClass(), L"",
                                  WS_POPUP, 0, 0, 10, 10, nullptr, nullptr))
            << c.name;
        EXPECT_EQ(nullptr, wnd.m_hWnd) << c.name;
        EXPECT_EQ(1, wnd.postNcDestroyCalls) << c.name;
        // createdWindow stays null where creation ends before WM_NCCREATE, as with a refused
        // PreCreateWindow or an unknown class. Where a handle was recorded, that window must be
        // gone.
        EXPECT_FALSE(wnd.createdWindow != nullptr && ::IsWindow(wnd.createdWindow)) << c.name;
    }
}

// Makes a helper window of its own while it is being attached, as controls that add a
// tool tip do.
class HelperMakingWnd : public CWnd {
public:
    CWnd helper;

protected:
    void PreSubclassWindow() override
    {
        // This creation starts while the outer object is still being attached. The framework must
        // have finished noting which object the outer window belongs to, or the helper window
        // could be bound to the wrong one.
        helper.CreateEx(0, AfxRegisterWndClass(0), L"helper", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr);
    }
};

TEST(WindowCreation, WindowMadeWhileAttachingBelongsToItsOwnObject)
{
    // Objects are attached on two paths, by creation and by subclassing an existing window, and
    // both call PreSubclassWindow.
    for (bool created : {true, false}) {
        HelperMakingWnd wnd;
        PlainWindow plain;
        if (created)
            ASSERT_TRUE(wnd.CreateEx(0, PlainClass(), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        else
            ASSERT_TRUE(wnd.SubclassWindow(plain.get()));
        EXPECT_NE(nullptr, wnd.helper.m_hWnd) << created;
        EXPECT_NE(wnd.m_hWnd, wnd.helper.m_hWnd) << created;
        EXPECT_EQ(&wnd.helper, CWnd::FromHandlePermanent(wnd.helper.m_hWnd)) << created;
        EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd)) << created;
        // This window belongs to plain, so the object gives it back before the two are destroyed.
        if (!created)
            wnd.UnsubclassWindow();
    }
}

TEST(WindowCreation, ObjectWithAWindowRefusesASecond)
{
    Log log;
    TracingWnd wnd(log);
    ASSERT_TRUE(wnd.CreateEx(0, PlainClass(), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    const HWND first = wnd.m_hWnd;
    // The refusal must come without side effects: the object keeps its first window.
    EXPECT_FALSE(wnd.CreateEx(0, PlainClass(), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(first, wnd.m_hWnd);
}

// Counts WM_CHAR and lets Default() pass it on only when asked to.
class CharFilter : public CWnd {
public:
    explicit CharFilter(Log& log) : m_log(log) {}
    // When false, the character is logged but not handed on, so the control does not receive it.
    bool passOn = true;

protected:
    DECLARE_MESSAGE_MAP()
    void PreSubclassWindow() override { m_log.push_back("PreSubclassWindow"); }
    afx_msg void OnChar(UINT nChar, UINT, UINT)
    {
        m_log.push_back(std::string("WM_CHAR ") + static_cast<char>(nChar));
        if (passOn)
            Default();
    }
    Log& m_log;
};

BEGIN_MESSAGE_MAP(CharFilter, CWnd)
    ON_WM_CHAR()
END_MESSAGE_MAP()

CString TextOf(HWND hWnd)
{
    CString text;
    // FromHandle also works for a window without an object of its own, so this reads the text both
    // during and after subclassing.
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    return text;
}

TEST(Subclassing, MessagesReachTheMapAndDefaultCallsTheOriginalProcedure)
{
    PlainWindow edit(L"EDIT", WS_POPUP);
    // Taken before the subclassing, as the value that must be back after UnsubclassWindow.
    const WNDPROC original = ProcedureOf(edit.get());
    Log log;
    CharFilter filter(log);
    ASSERT_TRUE(filter.SubclassWindow(edit.get()));
    EXPECT_EQ(&filter, CWnd::FromHandlePermanent(edit.get()));
    EXPECT_NE(original, ProcedureOf(edit.get()));

    ::SendMessageW(edit.get(), WM_CHAR, 'a', 1);
    // From here the map still sees the character but the edit does not: the log gains "WM_CHAR b"
    // while the text stays "a".
    filter.passOn = false;
    ::SendMessageW(edit.get(), WM_CHAR, 'b', 1);
    EXPECT_EQ((Log{"PreSubclassWindow", "WM_CHAR a", "WM_CHAR b"}), log);
    EXPECT_STREQ(L"a", TextOf(edit.get()).GetString());

    EXPECT_EQ(edit.get(), filter.UnsubclassWindow());
    EXPECT_EQ(original, ProcedureOf(edit.get()));
    EXPECT_EQ(nullptr, filter.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(edit.get()));
    ::SendMessageW(edit.get(), WM_CHAR, 'c', 1);
    // The 'c' goes straight to the edit. The log keeps its 3 entries and the text becomes "ac".
    EXPECT_EQ(3u, log.size());
    EXPECT_STREQ(L"ac", TextOf(edit.get()).GetString());
}

TEST(Subclassing, FailedPreparationLeavesTheWindowAlone)
{
    PlainWindow edit(L"EDIT", WS_POPUP);
    const WNDPROC original = ProcedureOf(edit.get());
    Log log;
    TracingWnd wnd(log);
    wnd.throwInPreSubclass = true;
    // Unlike CreateEx, SubclassWindow lets the exception out. Before that it must undo the
    // attachment, since the window existed earlier and lives on.
    EXPECT_THROW(wnd.SubclassWindow(edit.get()), std::runtime_error);
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(edit.get()));
    EXPECT_EQ(original, ProcedureOf(edit.get()));
}

TEST(Subclassing, DialogItemOfAParent)
{
    PlainWindow parent;
    PlainWindow child(L"EDIT", WS_CHILD, parent.get(), 5);
    Log log;
    CharFilter filter(log);
    CWnd* parentWrapper = CWnd::FromHandle(parent.get());
    // There is no item 6. The failed attempt must leave the object free for the next one.
    EXPECT_FALSE(filter.SubclassDlgItem(6, parentWrapper));
    ASSERT_TRUE(filter.SubclassDlgItem(5, parentWrapper));
    EXPECT_EQ(child.get(), filter.m_hWnd);
    ::SendMessageW(child.get(), WM_CHAR, 'x', 1);
    EXPECT_EQ((Log{"PreSubclassWindow", "WM_CHAR x"}), log);
    filter.UnsubclassWindow();
    // The parent may have been given a temporary wrapper by FromHandle. Temporary wrappers are
    // deleted here, after the last use of parentWrapper, which must not be used from this point
    // on.
    AfxDeleteTempMaps();
}

TEST(Subclassing, RefusedForTakenAndForeignWindows)
{
    PlainWindow edit(L"EDIT", WS_POPUP);
    Log log;
    CharFilter first(log), second(log);
    ASSERT_TRUE(first.SubclassWindow(edit.get()));
    // A window can have one permanent object, so the second is refused while the first holds it.
    EXPECT_FALSE(second.SubclassWindow(edit.get()));
    EXPECT_FALSE(second.SubclassWindow(nullptr));

    // A window of another thread: its messages would never reach this thread's map.
    HWND foreign = nullptr;
    // The first event says that the window exists and its handle has been stored. The second keeps
    // the owner thread alive during the check, because a thread's windows are destroyed when it
    // ends.
    HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread owner([&] {
        foreign = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        ::SetEvent(ready);
        ::WaitForSingleObject(done, INFINITE);
        ::DestroyWindow(foreign);
    });
    ::WaitForSingleObject(ready, INFINITE);
    // The refusal must not leave the object half attached.
    EXPECT_FALSE(second.SubclassWindow(foreign));
    EXPECT_EQ(nullptr, second.m_hWnd);
    ::SetEvent(done);
    // The thread waits on an event and destroys its window itself, as Windows requires of the
    // owner, so it has to finish before the handles are closed.
    owner.join();
    ::CloseHandle(ready);
    ::CloseHandle(done);
    first.UnsubclassWindow();
}

// Deletes itself when its window is gone.
class SelfDeletingWnd : public TracingWnd {
public:
    // The flag lives outside the object so that it can still be read after the object is gone.
    SelfDeletingWnd(Log& log, bool& deleted) : TracingWnd(log), m_deleted(deleted) {}
    ~SelfDeletingWnd() override { m_deleted = true; }

protected:
    void PostNcDestroy() override
    {
        TracingWnd::PostNcDestroy();
        // Must be the last statement: the base version above still writes to the log through a
        // member.
        delete this;
    }
    bool& m_deleted;
};

TEST(WindowDestruction, DestroyedFromOutsideDetachesTheObject)
{
    Log log;
    TracingWnd wnd(log);
    ASSERT_TRUE(wnd.CreateEx(0, PlainClass(), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    const HWND hWnd = wnd.m_hWnd;
    // Drops the entries from the creation, so that the comparison covers the destruction alone.
    log.clear();
    ::DestroyWindow(hWnd);
    EXPECT_EQ((Log{"WM_DESTROY", "WM_NCDESTROY", "PostNcDestroy"}), log);
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    // Without a window there is nothing to destroy, and the call reports FALSE.
    EXPECT_FALSE(wnd.DestroyWindow());
}

TEST(WindowDestruction, PostNcDestroyMayDeleteTheObject)
{
    for (bool fromOutside : {false, true}) {
        Log log;
        bool deleted = false;
        // Has to come from the heap because it deletes itself.
        auto* wnd = new SelfDeletingWnd(log, deleted);
        ASSERT_TRUE(wnd->CreateEx(0, PlainClass(), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        // Copied now, since the object may not be read after the window has been destroyed.
        const HWND hWnd = wnd->m_hWnd;
        log.clear();
        if (fromOutside)
            ::DestroyWindow(hWnd);
        else
            EXPECT_TRUE(wnd->DestroyWindow());
        EXPECT_TRUE(deleted);
        EXPECT_FALSE(::IsWindow(hWnd));
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
        EXPECT_EQ((Log{"WM_DESTROY", "WM_NCDESTROY", "PostNcDestroy"}), log);
    }
}

TEST(WindowDestruction, AttachedOnlyObjectLetsGoWhenItDestroysTheWindow)
{
    const HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    CWnd wnd;
    // Attach links object and handle without subclassing, so the object does not hear
    // WM_NCDESTROY. DestroyWindow itself has to clear the handle and the map entry.
    ASSERT_TRUE(wnd.Attach(hWnd));
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST(WindowDestruction, ChildObjectsAreDetachedWithTheirParent)
{
    Log log;
    // Declared outside the inner block so that it outlives its parent and can be examined
    // afterwards.
    TracingWnd child(log, "child ");
    {
        TracingWnd parent(log, "parent ");
        ASSERT_TRUE(parent.CreateEx(0, PlainClass(), L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        ASSERT_TRUE(child.Create(PlainClass(), L"", 0, CRect(0, 0, 10, 10), &parent, 1));
        log.clear();
    }
    // The parent's handlers are gone with its derived part by the time its base destroys
    // the window; the child object still gets its messages and lets go.
    EXPECT_EQ(nullptr, child.m_hWnd);
    // The order matches that of a window destroyed directly. No entry starts with "parent", which
    // also shows that the parent's overrides did not run during its destructor.
    EXPECT_EQ((Log{"child WM_DESTROY", "child WM_NCDESTROY", "child PostNcDestroy"}), log);
}

}  // namespace
