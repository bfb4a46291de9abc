// The application object: its module state, the message loop with pre-translation and
// idle work, AfxWinMain, the wait cursor.
#include <gtest/gtest.h>

#include "diagnostics.h"
#include "platform_test_ids.h"
#include "platform_test_util.h"

using platform_test::Log;
using platform_test::OwnModuleState;

namespace {

// Runs application objects against a private module state and compares a log of what the framework
// called, in order. TestApp writes its own overrides to that log, and the test windows and the
// dialog write to the same one through a reference. Each test creates its OwnModuleState before
// the application, because the application attaches to the state current when it is constructed. A
// loop ends through a quit message, posted by InitInstance under AfxWinMain or by OnIdle where a
// test calls Run directly.
class TestApp : public CWinApp {
public:
    explicit TestApp(LPCWSTR name = nullptr) : CWinApp(name) {}
    Log log;
    BOOL initResult = TRUE;
    int quitCode = 0;

    BOOL InitInstance() override
    {
        log.push_back("InitInstance");
        // A failed start posts nothing, so no quit message is left in the thread's queue for the
        // next case.
        if (initResult)
            ::PostQuitMessage(quitCode);
        return initResult;
    }
    int ExitInstance() override
    {
        log.push_back("ExitInstance");
        // The added 100 shows that the result came through this override: quit code 3 becomes 103.
        return CWinApp::ExitInstance() + 100;
    }
    // One idle call is all the tests need: it records the temporary wrappers before and
    // after the framework's idle work, then ends the loop.
    BOOL OnIdle(LONG lCount) override
    {
        // Counted before the base call, which frees the temporary wrappers; taken later, both
        // numbers would be the same.
        const size_t before = AfxTempWindowCount();
        const BOOL more = CWinApp::OnIdle(lCount);
        log.push_back("idle " + std::to_string(before) + " -> " + std::to_string(AfxTempWindowCount()));
        ::PostQuitMessage(quitCode);
        return more;
    }
};

TEST(Application, BelongsToTheModuleStateCurrentAtConstruction)
{
    // Outlives the inner block, so the last two checks can read the state after the application's
    // destructor has cleared its entries.
    OwnModuleState own;
    {
        TestApp app(L"Tested");
        EXPECT_EQ(&app, AfxGetApp());
        EXPECT_EQ(&app, own.state.m_pCurrentWinApp);
        EXPECT_STREQ(L"Tested", app.m_pszAppName);
        EXPECT_STREQ(L"Tested", own.state.m_lpszCurrentAppName);
        EXPECT_EQ(nullptr, AfxGetMainWnd());
        CWnd main;
        app.m_pMainWnd = &main;
        EXPECT_EQ(&main, AfxGetMainWnd());
        AFX_MODULE_STATE other;
        // Makes the other state current until the block ends; no application was built in it, so
        // AfxGetApp finds none.
        AFX_MANAGE_STATE(&other);
        EXPECT_EQ(nullptr, AfxGetApp());
    }
    EXPECT_EQ(nullptr, own.state.m_pCurrentWinApp);
    EXPECT_EQ(nullptr, own.state.m_lpszCurrentAppName);
}

// A window that logs the key messages its pre-translation sees and keeps F2.
class PreviewingWnd : public CWnd {
public:
    PreviewingWnd(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_KEYDOWN)
            return FALSE;
        m_log.push_back(m_name + " sees " + std::to_string(pMsg->wParam));
        // TRUE marks the message as handled: it goes to no parent's pre-translation and is not
        // dispatched to OnKeyDown.
        return pMsg->wParam == VK_F2;
    }

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT) { m_log.push_back(m_name + " handles " + std::to_string(nChar)); }
    Log& m_log;
    std::string m_name;
};

BEGIN_MESSAGE_MAP(PreviewingWnd, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST(Application, RunPreTranslatesUpwardAndFreesTemporariesWhenIdle)
{
    OwnModuleState own;
    TestApp app;
    app.quitCode = 3;
    PreviewingWnd main(app.log, "main");
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    PreviewingWnd child(app.log, "child");
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), L"", 0, CRect(0, 0, 10, 10), &main, 1));
    app.m_pMainWnd = &main;
    // Drops wrappers left from earlier work, so that the desktop wrapper made next is the only one
    // and the idle entry reads exactly "1 -> 0".
    AfxDeleteTempMaps();
    CWnd::FromHandle(::GetDesktopWindow());
    child.PostMessage(WM_KEYDOWN, VK_F2);
    child.PostMessage(WM_KEYDOWN, 'A');

    EXPECT_EQ(103, app.Run());
    // F2 is 113 and stops at the child. 'A' is 65: the child sees it, then main, both decline, and
    // it is dispatched to the child. Only with the queue empty does the idle work run, which ends
    // the loop.
    EXPECT_EQ((Log{"child sees 113", "child sees 65", "main sees 65", "child handles 65", "idle 1 -> 0",
                   "ExitInstance"}),
              app.log);
}

// A modeless dialog in the application's loop gets its dialog keys there.
class ModelessDialog : public CDialog {
public:
    explicit ModelessDialog(Log& log) : m_log(log) {}
    void OnCancel() override
    {
        m_log.push_back("OnCancel");
        // The base call ends the dialog by hiding it, not destroying it, so the test can still ask
        // the window whether it is visible.
        CDialog::OnCancel();
    }

private:
    Log& m_log;
};

TEST(Application, ModelessDialogKeysWorkInTheApplicationsLoop)
{
    OwnModuleState own;
    TestApp app;
    ModelessDialog dialog(app.log);
    ASSERT_TRUE(dialog.Create(IDD_TEST_MODELESS));
    const HWND edit = ::GetDlgItem(dialog.m_hWnd, IDC_TEST_EDIT);
    ::PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
    app.Run();
    EXPECT_FALSE(dialog.IsWindowVisible());
    // Guards front(), which must not be called on an empty log.
    ASSERT_LE(1u, app.log.size());
    EXPECT_EQ("OnCancel", app.log.front());
}

TEST(Application, WinMainRunsTheApplicationOnlyWhenInitialised)
{
    struct Case {
        BOOL initResult;
        // With quit code 5 a successful start gives 5 + 100 = 105; a failed one never enters the
        // loop and gives 0 + 100 = 100.
        int result;  // ExitInstance: the quit code (0 without a loop) + 100
    } cases[] = {{TRUE, 105}, {FALSE, 100}};
    for (const Case& c : cases) {
        OwnModuleState own;
        // Cleared so that the handle checks below can pass only if AfxWinMain stored the instance
        // itself.
        own.state.m_hCurrentInstanceHandle = nullptr;
        TestApp app;
        app.initResult = c.initResult;
        app.quitCode = 5;
        wchar_t commandLine[] = L"-x";
        EXPECT_EQ(c.result, AfxWinMain(::GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOWMINIMIZED));
        // No idle entry appears, because the quit message is already waiting when the loop starts.
        EXPECT_EQ((Log{"InitInstance", "ExitInstance"}), app.log);
        EXPECT_EQ(::GetModuleHandleW(nullptr), app.m_hInstance);
        EXPECT_EQ(::GetModuleHandleW(nullptr), AfxGetInstanceHandle());
        EXPECT_EQ(::GetModuleHandleW(nullptr), AfxGetResourceHandle());
        // Compares addresses, not text: the application keeps the caller's pointer.
        EXPECT_EQ(commandLine, app.m_lpCmdLine);
        EXPECT_EQ(SW_SHOWMINIMIZED, app.m_nCmdShow);
    }
}

TEST(Application, WaitCursorNestsAndRestores)
{
    OwnModuleState own;
    TestApp app;
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR wait = ::LoadCursorW(nullptr, IDC_WAIT);
    ::SetCursor(arrow);
    app.BeginWaitCursor();
    EXPECT_EQ(wait, ::GetCursor());
    {
        CWaitCursor nested;
        EXPECT_EQ(wait, ::GetCursor());
        ::SetCursor(arrow);
        // Something else changed the cursor during the wait; Restore shows the wait cursor again
        // without adding a nesting level.
        nested.Restore();
        EXPECT_EQ(wait, ::GetCursor());
    }
    // The nested object's end only brings the depth from 2 to 1, so the wait cursor stays until
    // the outer end.
    EXPECT_EQ(wait, ::GetCursor());
    app.EndWaitCursor();
    EXPECT_EQ(arrow, ::GetCursor());
    // An unbalanced end only restores.
    app.EndWaitCursor();
    EXPECT_EQ(arrow, ::GetCursor());
    // Shows that the surplus end did not push the depth below zero; otherwise this begin would not
    // show the wait cursor.
    app.BeginWaitCursor();
    EXPECT_EQ(wait, ::GetCursor());
    app.EndWaitCursor();
    EXPECT_EQ(arrow, ::GetCursor());
}

TEST(Application, WaitCursorWithoutAnApplicationChangesNothing)
{
    OwnModuleState own;
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    // The wait cursor works through the current application, and this module state has none.
    CWaitCursor wait;
    EXPECT_EQ(arrow, ::GetCursor());
}

}  // namespace
