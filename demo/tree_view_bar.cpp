/*
 * Builds a strip of plain Win32 controls and turns their notifications into calls on a borrowed
 * property tree. The controls notify their parent, so OnCommand reads their state and passes it
 * on. Tour drives the same controls by message, which exercises that path too. Create must succeed
 * first, because both rely on the handles and tree pointer it stores.
 */
#include "tree_view_bar.h"

#include "gallery_page.h"

namespace {

enum : UINT { kFilterId = 1, kOrderId };

constexpr int kLabelWidth = 34;
constexpr int kToggleWidth = 64;
constexpr int kGap = 6;

HWND child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle, UINT id,
           const RECT& at)
{
    // For a child window the menu argument carries the control id, which comes back in the low
    // word of WM_COMMAND.
    HWND hwnd = ::CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                                  at.right - at.left, at.bottom - at.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return hwnd;
}

} // namespace

bool TreeViewBar::Create(CWnd* parent, const RECT& rect, UINT id, CPropTree* tree)
{
    m_tree = tree;
    LPCWSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    if (!CWnd::Create(cls, L"", WS_CHILD | WS_VISIBLE, rect, parent, id))
        return false;
    // The edit takes what the fixed widths leave: in a bar 300 wide it spans 34 to 230, and the
    // toggle 236 to 300.
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    child(m_hWnd, L"STATIC", L"Filter", SS_LEFT | SS_CENTERIMAGE, 0, 0, {0, 0, kLabelWidth, height});
    m_filter = child(m_hWnd, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kFilterId,
                     {kLabelWidth, 0, width - kToggleWidth - kGap, height});
    m_order = child(m_hWnd, L"BUTTON", L"A to Z", WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE, 0, kOrderId,
                    {width - kToggleWidth, 0, width, height});
    return m_filter && m_order;
}

BOOL TreeViewBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case kFilterId:
        if (HIWORD(wParam) == EN_CHANGE) {
            // Holds 255 characters and the terminator; longer input is cut.
            wchar_t text[256] = L"";
            ::GetWindowTextW(m_filter, text, 256);
            m_tree->SetFilter(text);
            return TRUE;
        }
        break;
    case kOrderId:
        if (HIWORD(wParam) == BN_CLICKED) {
            // An auto check box flips before it sends BN_CLICKED, so this reads the new state.
            m_tree->SetAlphabetic(::SendMessageW(m_order, BM_GETCHECK, 0, 0) == BST_CHECKED);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CWnd::OnCommand(wParam, lParam);
}

bool TreeViewBar::Tour(HWND window)
{
    // Results accumulate without an early return, so the steps that restore the tree run even
    // after a mismatch.
    bool followed = true;
    ::SetWindowTextW(m_filter, L"colour");   // sends EN_CHANGE, as typing does
    pump_for(300);
    followed &= m_tree->GetFilter() == L"colour";
    save_picture(window, L"main_window_filtered");
    ::SetWindowTextW(m_filter, L"");
    // No pumping is needed before this check: EN_CHANGE is sent, not posted, so OnCommand has
    // already run.
    followed &= m_tree->GetFilter().IsEmpty();

    ::SendMessageW(m_order, BM_CLICK, 0, 0);
    pump_for(300);
    // Holds only if the toggle was up when the tour began.
    followed &= m_tree->IsAlphabetic();
    save_picture(window, L"main_window_alphabetical");
    ::SendMessageW(m_order, BM_CLICK, 0, 0);
    followed &= !m_tree->IsAlphabetic();
    pump_for(200);
    return followed;
}
