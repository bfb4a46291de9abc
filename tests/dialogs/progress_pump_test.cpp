// The message pump: which calls dispatch the thread's pending messages, and what the pump
// must survive (handlers that report progress, a quit message, the caller's context).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>

#include "progress_fixture.h"

using namespace progress_test;

namespace {

using Multi = mfc_utils::MultiProgressDlg;

struct Call {
    const char* what;
    std::function<void(Multi&)> call;
    bool dispatches;
};

const Call k_calls[] = {
    {"range", [](Multi& d) { d.range(0, 10); }, true},
    {"position", [](Multi& d) { d.position(3); }, true},
    {"title", [](Multi& d) { d.title(L"t"); }, true},
    {"message", [](Multi& d) { d.message(L"m"); }, true},
    {"animation_type", [](Multi& d) { d.animation_type(mfc_utils::ProgressDlg::AnimationContourFill); }, true},
    {"cancelled", [](Multi& d) { (void)d.cancelled(); }, true},
    {"total_range", [](Multi& d) { d.total_range(0, 10); }, true},
    {"total_position", [](Multi& d) { d.total_position(3); }, true},
    {"total_message", [](Multi& d) { d.total_message(L"m"); }, true},
    {"total_min_position", [](Multi& d) { (void)d.total_min_position(); }, true},
    {"total_max_position", [](Multi& d) { (void)d.total_max_position(); }, true},
    {"position()", [](Multi& d) { (void)d.position(); }, false},
    {"min_position", [](Multi& d) { (void)d.min_position(); }, false},
    {"max_position", [](Multi& d) { (void)d.max_position(); }, false},
    {"total_position()", [](Multi& d) { (void)d.total_position(); }, false},
    {"animation_type()", [](Multi& d) { (void)d.animation_type(); }, false},
};

} // namespace

// A message posted to another window of the thread is dispatched by every setter and by
// the getters that ask the window, and left waiting by the plain getters.
TEST(ProgressPump, WhichCallsDispatchPendingMessages)
{
    Window owner;
    Window other;
    auto opened = open<Multi>(owner.hwnd());
    for (const Call& c : k_calls) {
        SCOPED_TRACE(c.what);
        dispatch_pending_messages();
        const int before = other.received();
        other.post();
        c.call(*opened.dialog);
        EXPECT_EQ(c.dispatches ? before + 1 : before, other.received());
    }
}

// Creating the dialog dispatches too, once the window is up.
TEST(ProgressPump, CreationDispatchesWithTheWindowShown)
{
    Window owner;
    bool dialogVisible = false;
    owner.set_handler([&](WPARAM) {
        const HWND popup = owned_dialog(owner.hwnd());
        dialogVisible = popup != nullptr && IsWindowVisible(popup);
    });
    owner.post();
    auto opened = open<mfc_utils::ProgressDlg>(owner.hwnd());
    EXPECT_EQ(1, owner.received());
    EXPECT_TRUE(dialogVisible);
}

// A handler that reports progress while a setter's pump dispatched it must not pump again:
// each report here posts the next one, so without a guard every report would nest one
// level deeper, far past the end of the stack. With it the outer pump takes them one by one.
TEST(ProgressPump, ReportsFromInsideThePumpDoNotNest)
{
    constexpr int kReports = 20000;
    Window owner;
    Window worker;
    auto opened = open<mfc_utils::ProgressDlg>(owner.hwnd());
    opened.dialog->range(0, 1);
    int depth = 0;
    int deepest = 0;
    worker.set_handler([&](WPARAM n) {
        ++depth;
        deepest = std::max(deepest, depth);
        if (n < kReports)
            worker.post(n + 1);
        opened.dialog->position(1);
        --depth;
    });
    worker.post(1);
    opened.dialog->position(0);
    EXPECT_EQ(kReports, worker.received());
    EXPECT_EQ(1, deepest);
    EXPECT_EQ(1, opened.dialog->position());
}

// A progress dialog opened by a handler that another dialog's pump runs (a second job
// started from a window the first one left enabled) pumps for itself: its window gets
// its messages and its Cancel is seen.
TEST(ProgressPump, DialogOpenedByAHandlerPumpsToo)
{
    Window owner;
    Window tool;
    Window other;
    auto outer = open<mfc_utils::ProgressDlg>(owner.hwnd());
    bool innerCancelled = false;
    int seenByInner = -1;
    tool.set_handler([&](WPARAM) {
        auto inner = open<mfc_utils::ProgressDlg>(tool.hwnd());
        ASSERT_NE(nullptr, inner.window);
        const int before = other.received();
        other.post();
        inner.dialog->position(1);
        seenByInner = other.received() - before;
        PostMessageW(GetDlgItem(inner.window, IDCANCEL), BM_CLICK, 0, 0);
        innerCancelled = inner.dialog->cancelled();
    });
    tool.post();
    outer.dialog->position(1);
    EXPECT_EQ(1, tool.received());
    EXPECT_EQ(1, seenByInner);
    EXPECT_TRUE(innerCancelled);
    EXPECT_FALSE(outer.dialog->cancelled());
}

// Handlers that each open a dialog for a message that the previous one posted nest, but
// only so deep: the outer pumps take the rest one by one.
TEST(ProgressPump, DialogsOpenedInAChainNestBoundedly)
{
    constexpr int kReports = 40;
    Window owner;
    Window worker;
    auto outer = open<mfc_utils::ProgressDlg>(owner.hwnd());
    int depth = 0;
    int deepest = 0;
    worker.set_handler([&](WPARAM n) {
        ++depth;
        deepest = std::max(deepest, depth);
        if (n < kReports)
            worker.post(n + 1);
        mfc_utils::ProgressDlg job(worker.hwnd());
        job.position(1);
        --depth;
    });
    worker.post(1);
    outer.dialog->position(1);
    EXPECT_EQ(kReports, worker.received());
    EXPECT_GT(deepest, 1);
    EXPECT_LE(deepest, 10);
}

// A quit message met by the pump is posted again for the caller's own loop, after the
// messages that came before it.
TEST(ProgressPump, QuitMessageIsKeptForTheCaller)
{
    Window owner;
    Window other;
    auto opened = open<mfc_utils::ProgressDlg>(owner.hwnd());
    other.post();
    PostQuitMessage(7);
    opened.dialog->position(5);
    EXPECT_EQ(1, other.received());
    EXPECT_EQ(5, opened.dialog->position());
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, msg.wParam);
}

// The caller's windows handle what the pump dispatches in the caller's context, also when
// the pump follows work done in the library context (creation, a new animation).
TEST(ProgressPump, HandlersRunInTheCallersContext)
{
    Window owner;
    Window other;
    AFX_MODULE_STATE* const caller = AfxGetModuleState();
    std::vector<AFX_MODULE_STATE*> seen;
    other.set_handler([&](WPARAM) { seen.push_back(AfxGetModuleState()); });
    other.post();
    auto opened = open<mfc_utils::ProgressDlg>(owner.hwnd());
    other.post();
    opened.dialog->animation_type(mfc_utils::ProgressDlg::AnimationTriangulation);
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(caller, seen[0]);
    EXPECT_EQ(caller, seen[1]);
}

// A handler that deletes the dialog from inside the pump of one of its calls: the call
// returns without touching the object again, the getters with what a gone dialog answers.
// The object's storage is wiped after its destructor, so a call that read it afterwards
// would fault.
TEST(ProgressPump, DialogDeletedByAHandlerInsideACall)
{
    struct Case {
        const char* what;
        std::function<int(Multi&)> call;
        int result;
    };
    const Case cases[] = {
        {"range", [](Multi& d) { d.range(0, 10); return 0; }, 0},
        {"position", [](Multi& d) { d.position(3); return 0; }, 0},
        {"title", [](Multi& d) { d.title(L"t"); return 0; }, 0},
        {"message", [](Multi& d) { d.message(L"m"); return 0; }, 0},
        {"animation_type", [](Multi& d) { d.animation_type(mfc_utils::ProgressDlg::AnimationContourFill); return 0; }, 0},
        {"total_range", [](Multi& d) { d.total_range(0, 10); return 0; }, 0},
        {"total_position", [](Multi& d) { d.total_position(3); return 0; }, 0},
        {"total_message", [](Multi& d) { d.total_message(L"m"); return 0; }, 0},
        {"cancelled: the work should stop", [](Multi& d) { return d.cancelled() ? 1 : 0; }, 1},
        {"total_min_position: no window", [](Multi& d) { return d.total_min_position(); }, 0},
        {"total_max_position: no window", [](Multi& d) { return d.total_max_position(); }, 0},
    };
    // A fault ends the program at once with a line, instead of waiting for a debugger.
    SetUnhandledExceptionFilter([](EXCEPTION_POINTERS* e) CALLBACK -> LONG {
        std::fprintf(stderr, "fault 0x%08lx: the call touched the deleted dialog\n",
                     static_cast<unsigned long>(e->ExceptionRecord->ExceptionCode));
        std::fflush(stderr);
        return EXCEPTION_EXECUTE_HANDLER;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window owner;
        Window other;
        alignas(Multi) unsigned char storage[sizeof(Multi)];
        test_support::CreationLog log;
        Multi* const dialog = new (storage) Multi(owner.hwnd());
        const HWND window = first_dialog_window(log);
        ASSERT_NE(nullptr, window);
        dialog->total_range(5, 50);
        other.set_handler([&](WPARAM) {
            dialog->~Multi();
            std::memset(storage, 0xDD, sizeof storage);
        });
        other.post();
        EXPECT_EQ(c.result, c.call(*dialog));
        EXPECT_EQ(1, other.received());
        EXPECT_FALSE(IsWindow(window));
        EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
    }
}
