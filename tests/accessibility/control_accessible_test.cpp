// The hyperlink and the splitter to an accessibility client: role, name, description,
// state and default action, and a held object once the window is gone.
#include <gtest/gtest.h>

#include <mfc_utils/controls/hyperlink.h>
#include <mfc_utils/controls/splitter_control.h>

#include <functional>
#include <memory>
#include <string>

#include "a11y_host.h"
#include "message_recorder.h"

using namespace a11y_test;
using test_support::MessageRecorder;

namespace {

constexpr UINT kId = 300;

// The same request as A11yTree::object, for any window. OBJID_CLIENT is a negative constant, hence
// the cast to DWORD. The caller owns the reference and has to check for null.
IAccessible* object_of(HWND hwnd)
{
    IAccessible* acc = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&acc))))
        return nullptr;
    return acc;
}

} // namespace

// One object is held throughout: it is read, used to follow the link, read again for the changed
// state, and finally called after its window is gone.
TEST(ControlAccessible, LinkIsALinkThatFollowsItself)
{
    MessageRecorder parent{{WM_HYPERLINK_CLICKED}, 300, 100};
    CWnd* host = CWnd::FromHandle(parent.hwnd());
    CMyHyperLink link;
    ASSERT_TRUE(link.Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(20, 20, 220, 40), host, kId));
    link.SetLinkText(L"Project site");
    link.SetFireChild(TRUE);
    Ref<IAccessible> acc(object_of(link.GetSafeHwnd()));
    ASSERT_TRUE(acc.get());

    EXPECT_EQ(ROLE_SYSTEM_LINK, role_of(acc.get(), CHILDID_SELF));
    EXPECT_EQ(L"Project site", name_of(acc.get(), CHILDID_SELF));
    EXPECT_EQ(L"Jump", default_action_of(acc.get(), CHILDID_SELF));
    // Masking with both flags and comparing with one checks two things at once: linked is set and
    // traversed is still clear.
    EXPECT_EQ(STATE_SYSTEM_LINKED, state_of(acc.get(), CHILDID_SELF) & (STATE_SYSTEM_LINKED | STATE_SYSTEM_TRAVERSED));

    EXPECT_EQ(S_OK, acc->accDoDefaultAction(self()));
    // With SetFireChild on, the parent is expected to get exactly one WM_HYPERLINK_CLICKED
    // carrying the control's id.
    EXPECT_TRUE(test_support::same_sequence({{WM_HYPERLINK_CLICKED, static_cast<int>(kId), 0, 0}}, parent.messages()));
    EXPECT_TRUE(state_of(acc.get(), CHILDID_SELF) & STATE_SYSTEM_TRAVERSED);

    // The location is the standard object's: the window's own rectangle.
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(S_OK, acc->accLocation(&left, &top, &width, &height, self()));
    RECT window;
    GetWindowRect(link.GetSafeHwnd(), &window);
    EXPECT_EQ(window.left, left);
    EXPECT_EQ(window.top, top);
    // The link was created from x = 20 to x = 220, so its width is 200. Position comes in screen
    // coordinates, which is why it is compared with GetWindowRect.
    EXPECT_EQ(200, width);

    link.DestroyWindow();
    // Whatever the destruction sent to the parent is dropped, so the empty log checked below
    // speaks for the refused action alone.
    parent.clear();
    EXPECT_EQ(RPC_E_DISCONNECTED, acc->accDoDefaultAction(self()));
    BSTR s = nullptr;
    EXPECT_EQ(RPC_E_DISCONNECTED, acc->get_accName(self(), &s));
    EXPECT_TRUE(parent.messages().empty());
    // The count returned by the last Release is 0 only if neither the control nor the system still
    // holds the object.
    EXPECT_EQ(0u, acc.reset());
}

// A disabled link takes no click from the user; a client cannot follow it either.
TEST(ControlAccessible, DisabledLinkHasNoDefaultAction)
{
    MessageRecorder parent{{WM_HYPERLINK_CLICKED}, 300, 100};
    CMyHyperLink link;
    ASSERT_TRUE(link.Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(20, 20, 220, 40),
                            CWnd::FromHandle(parent.hwnd()), kId));
    link.SetLinkText(L"Project site");
    link.SetFireChild(TRUE);
    Ref<IAccessible> acc(object_of(link.GetSafeHwnd()));
    ASSERT_TRUE(acc.get());
    // The object was fetched while the link was enabled, so the checks below show that it reads
    // the window's state at each call.
    link.EnableWindow(FALSE);
    parent.clear();
    // An empty string here also means that the call did not fail, since a failure would read
    // L"<error>".
    EXPECT_EQ(L"", default_action_of(acc.get(), CHILDID_SELF));
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, acc->accDoDefaultAction(self()));
    EXPECT_TRUE(parent.messages().empty());
    EXPECT_FALSE(state_of(acc.get(), CHILDID_SELF) & STATE_SYSTEM_TRAVERSED);
    EXPECT_TRUE(state_of(acc.get(), CHILDID_SELF) & STATE_SYSTEM_UNAVAILABLE);
    // Enabling the window again brings the action back on the same object, without asking for a
    // new one.
    link.EnableWindow(TRUE);
    EXPECT_EQ(L"Jump", default_action_of(acc.get(), CHILDID_SELF));
}

TEST(ControlAccessible, SplitterIsASeparatorNamedByItsCaption)
{
    MessageRecorder parent{{}, 600, 400};
    CWnd* host = CWnd::FromHandle(parent.hwnd());
    // The description follows the shape of the rectangle: 5 wide by 360 high is "vertical", 560
    // wide by 5 high is "horizontal". A secondary caption of 12 is appended as "Results (12)",
    // while 0 adds nothing.
    const struct {
        const char* what;
        CRect rect;
        const wchar_t* caption;
        long number;
        const wchar_t* name;
        const wchar_t* description;
    } cases[] = {
        {"side by side", CRect(198, 20, 203, 380), L"Layers", 0, L"Layers", L"vertical"},
        {"one above the other", CRect(20, 198, 580, 203), L"Results", 12, L"Results (12)", L"horizontal"},
        {"without caption", CRect(20, 100, 580, 105), L"", 0, L"", L"horizontal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSplitterControl splitter;
        splitter.Create(WS_CHILD | WS_VISIBLE, c.rect, host, kId);
        splitter.SetCaption(c.caption);
        splitter.SetSecondaryCaption(c.number);
        Ref<IAccessible> acc(object_of(splitter.GetSafeHwnd()));
        ASSERT_TRUE(acc.get());
        EXPECT_EQ(ROLE_SYSTEM_SEPARATOR, role_of(acc.get(), CHILDID_SELF));
        EXPECT_EQ(c.name, name_of(acc.get(), CHILDID_SELF));
        EXPECT_EQ(c.description, description_of(acc.get(), CHILDID_SELF));
        EXPECT_EQ(L"", default_action_of(acc.get(), CHILDID_SELF));
        EXPECT_EQ(DISP_E_MEMBERNOTFOUND, acc->accDoDefaultAction(self()));
        // These splitters were given no state images, so they must claim neither to be open nor to
        // be closed.
        EXPECT_EQ(0, state_of(acc.get(), CHILDID_SELF) & (STATE_SYSTEM_EXPANDED | STATE_SYSTEM_COLLAPSED));
        // The window goes before the reference, so the count of 0 shows that the control gave up
        // its own hold when it was destroyed.
        splitter.DestroyWindow();
        EXPECT_EQ(0u, acc.reset());
    }
}

TEST(ControlAccessible, ClosableSplitterSaysWhetherItIsOpen)
{
    MessageRecorder parent{{}, 600, 400};
    // Declared before the splitter, which receives its address, so the image list is destroyed
    // after it.
    CImageList images;
    ASSERT_TRUE(images.Create(8, 8, ILC_COLOR32, 4, 0));
    CSplitterControl splitter;
    splitter.Create(WS_CHILD | WS_VISIBLE, CRect(20, 198, 580, 203), CWnd::FromHandle(parent.hwnd()), kId);
    splitter.SetRange(50, 350);
    // The state images are what give the splitter an open or closed state to report; it starts out
    // open.
    splitter.SetStateImages(&images, true);
    Ref<IAccessible> acc(object_of(splitter.GetSafeHwnd()));
    EXPECT_TRUE(state_of(acc.get(), CHILDID_SELF) & STATE_SYSTEM_EXPANDED);
    splitter.SetClosedState();
    EXPECT_TRUE(state_of(acc.get(), CHILDID_SELF) & STATE_SYSTEM_COLLAPSED);
    splitter.DestroyWindow();
}

namespace {

// A client that asks for a window's object while the window is being destroyed, as a hook
// answering the destruction's events may: the object it gets is kept.
class LateClient {
public:
    // A hook procedure has no parameter for user data, so it finds its client through the static
    // pointer. That pointer is set before the hook is installed, and only one client may exist at
    // a time.
    explicit LateClient(HWND target) : m_target(target)
    {
        s_client = this;
        // This kind of hook runs after the window procedure has handled the message, so the object
        // is requested when the control's own WM_DESTROY handling is already over. The handle is
        // still valid then. The thread id limits the hook to this thread.
        m_hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &LateClient::hook, nullptr, GetCurrentThreadId());
    }
    ~LateClient()
    {
        // The hook is removed first, so no call can arrive once the static pointer is null.
        UnhookWindowsHookEx(m_hook);
        s_client = nullptr;
    }
    Ref<IAccessible> held;

private:
    static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* ret = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        // The test for an empty held keeps the first object. Asking for it sends further messages
        // to the same window and so re-enters this hook; the WM_DESTROY condition lets those pass
        // without another request.
        if (code == HC_ACTION && s_client && ret->hwnd == s_client->m_target && ret->message == WM_DESTROY &&
            !s_client->held.get())
            *s_client->held.out() = object_of(ret->hwnd);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HWND m_target;
    HHOOK m_hook = nullptr;
    static LateClient* s_client;
};

LateClient* LateClient::s_client = nullptr;

} // namespace

// An object handed out after the window's WM_DESTROY is disconnected all the same, and freed
// by the client's last release.
TEST(ControlAccessible, ObjectAskedForDuringDestructionIsDisconnected)
{
    // Each maker creates a control of its own type and hands it over as a CWnd, whose virtual
    // destructor makes the later deletion correct for both types.
    const struct {
        const char* what;
        std::function<HWND(CWnd*, std::unique_ptr<CWnd>&)> make;
    } cases[] = {
        {"link",
         [](CWnd* host, std::unique_ptr<CWnd>& keep) {
             auto link = std::make_unique<CMyHyperLink>();
             link->Create(L"Site", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(20, 20, 220, 40), host, kId);
             // The handle has to be read before the move, which leaves link empty.
             HWND h = link->GetSafeHwnd();
             keep = std::move(link);
             return h;
         }},
        {"splitter",
         [](CWnd* host, std::unique_ptr<CWnd>& keep) {
             auto splitter = std::make_unique<CSplitterControl>();
             splitter->Create(WS_CHILD | WS_VISIBLE, CRect(20, 100, 580, 105), host, kId);
             HWND h = splitter->GetSafeHwnd();
             keep = std::move(splitter);
             return h;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder parent{{}, 600, 200};
        std::unique_ptr<CWnd> control;
        HWND hwnd = c.make(CWnd::FromHandle(parent.hwnd()), control);
        ASSERT_TRUE(IsWindow(hwnd));
        // The client needs an existing window as its target and must be in place before
        // DestroyWindow.
        LateClient client(hwnd);
        control->DestroyWindow();
        // Without this check the test could pass although the hook never caught the message and
        // there was no object to examine.
        ASSERT_TRUE(client.held.get());
        BSTR s = nullptr;
        // The control's clean-up in WM_DESTROY ran before this object was requested, so that step
        // alone could not have disconnected it.
        EXPECT_EQ(RPC_E_DISCONNECTED, client.held->get_accName(self(), &s));
        EXPECT_EQ(0u, client.held.reset());
    }

    // The property tree's list window, destroyed with the tree's window.
    A11yTree tree;
    // The target is the inner list, not the tree's own window on which DestroyWindow is called;
    // the list receives its WM_DESTROY as part of that.
    LateClient client(tree.list());
    tree.tree.DestroyWindow();
    ASSERT_TRUE(client.held.get());
    long count = -1;
    EXPECT_EQ(RPC_E_DISCONNECTED, client.held->get_accChildCount(&count));
    EXPECT_EQ(0u, client.held.reset());
}

namespace {

// State-change events of one window, as an out-of-context client receives them.
class StateEvents {
public:
    // The hook covers all processes and threads, so the callback has to pick out its window.
    // Events are queued for the installing thread and arrive only when it fetches messages. As
    // with LateClient, the static pointer allows one live instance.
    explicit StateEvents(HWND target) : m_target(target)
    {
        s_events = this;
        m_hook = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE, nullptr, &StateEvents::hook, 0,
                                 0, WINEVENT_OUTOFCONTEXT);
    }
    ~StateEvents()
    {
        UnhookWinEvent(m_hook);
        s_events = nullptr;
    }
    // Pumping comes first because events raised so far may still be queued. The result is the
    // total since construction, not the number since the last call.
    int count()
    {
        A11yTree::pump();
        return m_count;
    }

private:
    static void CALLBACK hook(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG id, DWORD, DWORD)
    {
        // Only events for the control as a whole count; those for other objects of the window,
        // such as its frame or caret, are ignored.
        if (s_events && hwnd == s_events->m_target && object == OBJID_CLIENT && id == CHILDID_SELF)
            ++s_events->m_count;
    }

    HWND m_target;
    HWINEVENTHOOK m_hook = nullptr;
    int m_count = 0;
    static StateEvents* s_events;
};

StateEvents* StateEvents::s_events = nullptr;

} // namespace

// The states a client reads are announced when they change, and only then.
TEST(ControlAccessible, StateChangesAreAnnounced)
{
    MessageRecorder parent{{WM_HYPERLINK_CLICKED}, 600, 400};
    CWnd* host = CWnd::FromHandle(parent.hwnd());
    CMyHyperLink link;
    ASSERT_TRUE(link.Create(L"Site", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(20, 20, 220, 40), host, kId));
    link.SetFireChild(TRUE);
    CImageList images;
    ASSERT_TRUE(images.Create(8, 8, ILC_COLOR32, 4, 0));
    CSplitterControl closable;
    closable.Create(WS_CHILD | WS_VISIBLE, CRect(20, 198, 580, 203), host, kId + 1);
    closable.SetRange(50, 350);
    closable.SetStateImages(&images, true);
    CSplitterControl plain;
    plain.Create(WS_CHILD | WS_VISIBLE, CRect(20, 298, 580, 303), host, kId + 2);
    plain.SetRange(250, 350);
    // Messages left over from creating the controls are handled now, before a counter is watching.
    A11yTree::pump();

    // The steps depend on their order, since each starts from the state the previous one left: the
    // first close changes it, the second finds it closed already, and opening changes it back. The
    // plain splitter has a range but no state images, so closing it changes nothing a client can
    // read.
    const struct {
        const char* step;
        HWND window;
        std::function<void()> act;
        int events;
    } steps[] = {
        {"splitter closed", closable.GetSafeHwnd(), [&] { closable.SetClosedState(); }, 1},
        {"splitter closed again", closable.GetSafeHwnd(), [&] { closable.SetClosedState(); }, 0},
        {"splitter opened", closable.GetSafeHwnd(), [&] { closable.SetOpenedState(); }, 1},
        {"splitter without state images closed", plain.GetSafeHwnd(), [&] { plain.SetClosedState(); }, 0},
    };
    {
        // The block ends this counter's life before the loop makes its own, because both use the
        // same static pointer.
        StateEvents events(link.GetSafeHwnd());
        Ref<IAccessible> acc(object_of(link.GetSafeHwnd()));
        EXPECT_EQ(S_OK, acc->accDoDefaultAction(self()));
        EXPECT_EQ(1, events.count()) << "first follow";
        EXPECT_EQ(S_OK, acc->accDoDefaultAction(self()));
        // Still 1, as the count is cumulative: the second follow succeeds but adds no event.
        EXPECT_EQ(1, events.count()) << "second follow: already traversed";
    }
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        // A fresh counter for each step starts at zero, so the expected numbers belong to that
        // step alone.
        StateEvents events(s.window);
        s.act();
        EXPECT_EQ(s.events, events.count());
    }
}
