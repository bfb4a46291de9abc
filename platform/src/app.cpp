// CWinThread, CWinApp, CWaitCursor and the framework's start and end for a module.
#include "message_loop.h"

#include <cstdlib>
#include <cwchar>

// Runs a thread's message loop and carries a module's application object from start to end. The
// CWinApp constructor registers the object in the module state, where AfxGetApp finds it, so it
// must exist before AfxWinMain is called. AfxWinMain stores the start parameters through
// AfxWinInit, and InitInstance then decides between Run and ExitInstance. The loop shares
// m_msgCur, so the wParam of the WM_QUIT that ends it becomes the exit code.
BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

int CWinThread::Run()
{
    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        // PM_NOREMOVE leaves the message queued for PumpMessage. Idle work goes on only while the
        // queue is empty and OnIdle asks for more; after that PumpMessage blocks until a message
        // comes.
        while (idle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = false;
        }
        if (!PumpMessage())
            return ExitInstance();
        if (IsIdleMessage(&m_msgCur)) {
            idle = true;
            idleCount = 0;
        }
    }
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) { return CWnd::WalkPreTranslateTree(nullptr, pMsg); }

BOOL CWinThread::OnIdle(LONG)
{
    AfxDeleteTempMaps();
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    // GetMessageW returns 0 for WM_QUIT and -1 on failure; both end the loop.
    if (::GetMessageW(&m_msgCur, nullptr, 0, 0) <= 0)
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) { return afx_detail::IsIdleMessage(*pMsg); }

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCWSTR lpszAppName) : m_pModuleState(AfxGetModuleState())
{
    if (lpszAppName != nullptr) {
        m_pszOwnedAppName = _wcsdup(lpszAppName);
        m_pszAppName = m_pszOwnedAppName;
    }
    m_pModuleState->m_pCurrentWinApp = this;
    m_pModuleState->m_lpszCurrentAppName = m_pszAppName;
}

CWinApp::~CWinApp()
{
    // A CWinApp constructed later replaces this one in the module state, and its registration must
    // survive this destructor.
    if (m_pModuleState->m_pCurrentWinApp == this) {
        m_pModuleState->m_pCurrentWinApp = nullptr;
        m_pModuleState->m_lpszCurrentAppName = nullptr;
    }
    free(m_pszOwnedAppName);
}

BOOL CWinApp::InitInstance() { return TRUE; }

void CWinApp::DoWaitCursor(int nCode)
{
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount > 0) {
        const HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        // Only the step from 0 to 1 saves the cursor. A nested begin (1 to 2) or Restore's 0 would
        // save the wait cursor itself.
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = previous;
    } else {
        // An end without a begin gives -1, reset here so that the next begin counts as the first.
        m_nWaitCursorCount = 0;
        ::SetCursor(m_hcurWaitCursorRestore);
    }
}

CWaitCursor::CWaitCursor() : m_pApp(AfxGetApp())
{
    if (m_pApp != nullptr)
        m_pApp->BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    if (m_pApp != nullptr)
        m_pApp->EndWaitCursor();
}

void CWaitCursor::Restore()
{
    if (m_pApp != nullptr)
        m_pApp->DoWaitCursor(0);
}

CWinApp* AFXAPI AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pMainWnd : nullptr;
}

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPWSTR lpCmdLine, int nCmdShow)
{
    AFX_MODULE_STATE* state = AfxGetModuleState();
    state->m_hCurrentInstanceHandle = hInstance;
    state->m_hCurrentResourceHandle = hInstance;
    if (CWinApp* app = state->m_pCurrentWinApp) {
        app->m_hInstance = hInstance;
        app->m_lpCmdLine = lpCmdLine;
        app->m_nCmdShow = nCmdShow;
    }
    return TRUE;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    CWinApp* app = AfxGetApp();
    // Stays -1 when there is no application object or AfxWinInit fails.
    int result = -1;
    if (app != nullptr && AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        result = app->InitInstance() ? app->Run() : app->ExitInstance();
    AfxWinTerm();
    return result;
}
