// CPaintDC, CClientDC, CWindowDC: device contexts of a window, released with the object.
#include <afxwin.h>

namespace {

// Acquires a window's DC on construction and returns it on destruction with the matching call:
// EndPaint after BeginPaint, ReleaseDC after the other two.
HWND HandleOf(CWnd* pWnd)
{
    return pWnd != nullptr ? pWnd->m_hWnd : nullptr;
}

}  // namespace

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{}, m_hWnd(HandleOf(pWnd))
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_hDC != nullptr) {
        // Detaching first leaves the base destructor no handle, so it does not call DeleteDC on
        // this DC.
        Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(HandleOf(pWnd))
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(HandleOf(pWnd))
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    if (m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, Detach());
}
