// CWinThread, CWinApp, CWaitCursor, AfxGetApp, AfxGetMainWnd, AfxWinMain.
#pragma once
#include <windows.h>
#include "afxver_.h"
#include "afxwnd.h"

// A thread's message loop.
class AFX_PLATFORM_API CWinThread : public CCmdTarget {
public:
    CWinThread() = default;

    CWnd* m_pMainWnd = nullptr;
    MSG m_msgCur{};  // the message being pumped

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // Pumps messages until WM_QUIT, calling OnIdle whenever the queue runs empty;
    // returns ExitInstance().
    virtual int Run();
    // Walks the message from its window up through the permanent parents.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Idle work: frees the temporary wrappers. TRUE asks for another call (lCount + 1)
    // before the next message.
    virtual BOOL OnIdle(LONG lCount);
    // Gets, pre-translates and dispatches one message; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // Whether a message ends the idle state (repaints and caret blinks do not).
    virtual BOOL IsIdleMessage(MSG* pMsg);
};

// The application object of a module: at most one per module state, registered there
// when constructed.
class AFX_PLATFORM_API CWinApp : public CWinThread {
    DECLARE_MESSAGE_MAP()

public:
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    ~CWinApp() override;

    HINSTANCE m_hInstance = nullptr;
    LPCWSTR m_pszAppName = nullptr;
    LPWSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    BOOL InitInstance() override;

    // The wait cursor: nested Begin/End pairs; DoWaitCursor(1) begins, (-1) ends and
    // (0) shows it again after something else changed the cursor.
    void BeginWaitCursor() { DoWaitCursor(1); }
    void EndWaitCursor() { DoWaitCursor(-1); }
    virtual void DoWaitCursor(int nCode);

protected:
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;

private:
    AFX_MODULE_STATE* m_pModuleState;
    wchar_t* m_pszOwnedAppName = nullptr;
};

// Shows the wait cursor of the current module's application for its lifetime (nothing
// when the module has no application object).
class AFX_PLATFORM_API CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();

private:
    CWinApp* m_pApp;
};

// The current module state's application object, or null.
AFX_PLATFORM_API CWinApp* AFXAPI AfxGetApp();
// The application's main window, or null.
AFX_PLATFORM_API CWnd* AFXAPI AfxGetMainWnd();
// The body of a program's WinMain: AfxWinInit, InitInstance, Run, AfxWinTerm.
AFX_PLATFORM_API int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance,
                                       LPWSTR lpCmdLine, int nCmdShow);
