/*
 * Paints the rows of a property tree and turns mouse, wheel and key input into calls on the tree.
 * The tree holds the items, the focus, the column and the scroll offset; this window adds the back
 * buffer, the divider drag and the scroll bar. Changes go to the tree first and then invalidate
 * the window, and OnPaint has the tree draw its rows into the back buffer. A notification handler
 * may destroy items, so code that still needs its item afterwards sends the notification through
 * Ask, which nulls a dead pointer.
 */
#include <mfc_utils/proptree/prop_tree_list.h>

#include <commctrl.h>

#include <algorithm>

#include <mfc_utils/frame/high_contrast.h>
#include <mfc_utils/frame/library_context.h>
#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_accessible.h"
#include "prop_tree_cursors.h"
#include "prop_tree_display_order.h"

namespace {

// Pixel sizes at 96 DPI.
constexpr long kLineStep = 21;
constexpr int kTrackBarHalfWidth = 2;
constexpr int kLeftMargin = 16;

// Marks the window's frame (the scroll bar) for the next paint, leaving the client area alone.
void InvalidateFrame(HWND hwnd)
{
    RECT client, window;
    ::GetClientRect(hwnd, &client);
    ::GetWindowRect(hwnd, &window);
    ::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&window), 2);
    // Equal rectangles mean there is no border and no scroll bar, so nothing needs marking.
    if (::EqualRect(&client, &window))
        return;
    // RedrawWindow takes client coordinates, hence the mapping above. With a client 200 wide and a
    // bar of 17 at its right, the difference is the strip from 200 to 217.
    HRGN frame = ::CreateRectRgnIndirect(&window);
    HRGN inside = ::CreateRectRgnIndirect(&client);
    ::CombineRgn(frame, frame, inside, RGN_DIFF);
    ::RedrawWindow(hwnd, nullptr, frame, RDW_FRAME | RDW_INVALIDATE | RDW_NOERASE | RDW_NOCHILDREN);
    ::DeleteObject(inside);
    ::DeleteObject(frame);
}

// Sets the scroll bar and lets it repaint with the next paint: redrawing it at once costs
// milliseconds here, and moving the focus row by row scrolls at every step. The frame is
// marked before the change: a bar that comes or goes resizes the list, and the paint of the
// resized list draws the new frame.
void SetScrollInfoDeferred(HWND hwnd, SCROLLINFO& si)
{
    InvalidateFrame(hwnd);
    ::SetScrollInfo(hwnd, SB_VERT, &si, FALSE);
}

} // namespace

BEGIN_MESSAGE_MAP(CPropTreeList, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CPropTreeList::CPropTreeList()
    : m_pPropOwner(nullptr), m_nTrackX(0), m_bColumnDrag(FALSE), m_bSettingScrollRange(false), m_nResizes(0)
{
}

CPropTreeList::~CPropTreeList() { CPropTreeCursors::Release(m_pCursors); }

BOOL CPropTreeList::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    mfc_utils::library_context_scope scope;
    // CS_DBLCLKS is what makes Windows send double clicks. No background brush is given, so
    // nothing is erased before OnPaint copies the finished picture.
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::Create(cls, L"", dwStyle, rect, pParentWnd, nID);
}

void CPropTreeList::SetPropOwner(CPropTree* pPropTree) { m_pPropOwner = pPropTree; }

// With an owner set, the tree sees each message first; then the accessibility object may answer
// it, which ends the handling. Only after that come the thumb tracking below and the message map.
LRESULT CPropTreeList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT answer = 0;
    if (m_pPropOwner)
        m_pPropOwner->ObserveListMessage(message, lParam);
    if (m_pPropOwner && m_pPropOwner->m_pAccessibility->OnListMessage(m_hWnd, message, wParam, lParam, &answer))
        return answer;
    if (message == WM_VSCROLL && LOWORD(wParam) == SB_THUMBTRACK && GetSafeHwnd()) {
        // The message carries the low 16 bits of the thumb position; the scroll bar knows
        // all of it, which matters for lists taller than 65 535 pixels.
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        // The bar's position is used only when its low word matches the message: at 70000 the
        // message carries 4464, and 70000 & 0xFFFF is 4464 too. On a mismatch the message takes
        // the normal route with its 16 bits.
        if (GetScrollInfo(SB_VERT, &si, SIF_TRACKPOS) && (si.nTrackPos & 0xFFFF) == HIWORD(wParam)) {
            OnVScroll(SB_THUMBTRACK, static_cast<UINT>(si.nTrackPos), nullptr);
            return 0;
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CPropTreeList::RecreateBackBuffer(int cx, int cy)
{
    // A buffer large enough both ways is kept, so shrinking the window costs nothing. Otherwise it
    // gets exactly the new size: going from 800x600 to 400x700 makes it 400x700.
    if (m_szBackBuffer.cx >= cx && m_szBackBuffer.cy >= cy)
        return;
    m_szBackBuffer.SetSize(cx, cy);
    // The DC goes first, because a bitmap cannot be deleted while it is selected into one.
    m_dcBackBuffer.DeleteDC();
    m_bmpBackBuffer.DeleteObject();
    HWND desktop = ::GetDesktopWindow();
    HDC screen = ::GetWindowDC(desktop);
    // The screen's format is asked for explicitly: a bitmap made compatible with a new memory DC
    // would be monochrome.
    const UINT planes = static_cast<UINT>(::GetDeviceCaps(screen, PLANES));
    const UINT bits = static_cast<UINT>(::GetDeviceCaps(screen, BITSPIXEL));
    ::ReleaseDC(desktop, screen);
    m_bmpBackBuffer.CreateBitmap(cx, cy, planes, bits, nullptr);
    m_dcBackBuffer.CreateCompatibleDC(nullptr);
    if (m_bmpBackBuffer.m_hObject)
        m_dcBackBuffer.SelectObject(&m_bmpBackBuffer);
}

void CPropTreeList::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Has to come before UpdateWindow below, which paints at once and needs a buffer of the new
    // size.
    RecreateBackBuffer(cx, cy);
    if (m_pPropOwner) {
        // A scroll bar that comes or goes with a new range resizes the list from inside
        // UpdateScrollRange, which sets that range itself; the column follows the tree.
        if (!m_bSettingScrollRange)
            UpdateResize();
        Invalidate(TRUE);
        UpdateWindow();
        // Lets ExpandStep see that a resize, and with it a full paint, has taken place.
        ++m_nResizes;
        m_pPropOwner->UpdateMoveAllItems();
    }
}

void CPropTreeList::UpdateResize()
{
    if (!m_pPropOwner || !GetSafeHwnd())
        return;
    UpdateScrollRange();
    m_pPropOwner->SetColumn(m_pPropOwner->GetColumn());
}

void CPropTreeList::UpdateScrollRange()
{
    CRect rc;
    GetClientRect(&rc);
    // The scroll range includes both ends, so the extra 1 makes the bar disappear exactly when the
    // rows fit: with a height of 300 and a total of 300, the page of 301 covers positions 0 to
    // 300.
    const long page = rc.Height() + 1;
    // The root's own height is counted too, although it is never drawn.
    const long total = m_pPropOwner->ShownHeight();
    // Everything fits and the bar goes away, so an old offset would leave rows above the top with
    // no way to scroll to them.
    if (page > total)
        m_pPropOwner->SetOriginOffset(0);

    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = total;
    si.nPage = static_cast<UINT>(page);
    // SetScrollInfo can send WM_SIZE before it returns; the flag keeps OnSize from coming back
    // here through UpdateResize.
    m_bSettingScrollRange = true;
    SetScrollInfoDeferred(m_hWnd, si);
    m_bSettingScrollRange = false;
}

void CPropTreeList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (!m_pPropOwner || !GetSafeHwnd())
        return;
    // An editor that closes on losing the focus does so before its row moves.
    SetFocus();
    CRect rc;
    GetClientRect(&rc);
    const long page = rc.Height() + 1;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(SB_VERT, &si, SIF_ALL);

    long offset = m_pPropOwner->GetOrigin().y;
    switch (nSBCode) {
    case SB_LINEUP: offset -= m_pPropOwner->ScaleToDpi(kLineStep); break;
    case SB_LINEDOWN: offset += m_pPropOwner->ScaleToDpi(kLineStep); break;
    case SB_PAGEUP: offset -= page; break;
    case SB_PAGEDOWN: offset += page; break;
    case SB_THUMBTRACK: offset = static_cast<int>(nPos); break;
    // SB_THUMBPOSITION and SB_ENDSCROLL land here and keep the offset that tracking has reached.
    default: break;
    }
    offset = std::max<long>(offset, si.nMin);
    // With a total of 500 and a client height of 300, the page is 301 and the largest offset 199.
    offset = std::min<long>(offset, si.nMax - page);
    // When every row fits, the upper bound is negative: the view stays at the top rather
    // than showing blank space above the first row.
    offset = std::max<long>(offset, 0);

    // The tree's offset decides where rows are drawn; the bar is only told the position, and its
    // range and page stay as they were.
    m_pPropOwner->SetOriginOffset(offset);
    SCROLLINFO pos{};
    pos.cbSize = sizeof(pos);
    pos.fMask = SIF_POS;
    pos.nPos = offset;
    SetScrollInfoDeferred(m_hWnd, pos);
    Invalidate(TRUE);
}

void CPropTreeList::OnPaint()
{
    // Constructed before the early return, because BeginPaint validates the window; without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    const HDC mem = m_dcBackBuffer.GetSafeHdc();
    if (!m_pPropOwner || !mem)
        return;
    CRect clipBox;
    dc.GetClipBox(&clipBox);

    // Restoring this state at the end lifts the clip region, which would otherwise cut off the
    // background of the next paint, and puts the old brush back before the next use.
    const int saved = ::SaveDC(mem);
    CRect rc;
    GetClientRect(&rc);
    ::SelectObject(mem, ::GetSysColorBrush(COLOR_BTNFACE));
    ::PatBlt(mem, rc.left, rc.top, rc.Width(), rc.Height(), PATCOPY);
    // Two pixels all round stay in the face colour for the sunken edge. A disabled tree is filled
    // with that colour inside as well, since PATCOPY uses the brush selected above.
    rc.DeflateRect(2, 2);
    if (!m_pPropOwner->IsWindowEnabled())
        ::PatBlt(mem, rc.left, rc.top, rc.Width(), rc.Height(), PATCOPY);
    else if (mfc_utils::high_contrast_on())
        ::FillRect(mem, &rc, ::GetSysColorBrush(COLOR_WINDOW));
    else
        ::PatBlt(mem, rc.left, rc.top, rc.Width(), rc.Height(), WHITENESS);
    rc.InflateRect(2, 2);
    ::PatBlt(mem, 0, 0, m_pPropOwner->ScaleToDpi(kLeftMargin), rc.Height(), PATCOPY);
    ::DrawEdge(mem, &rc, BDR_SUNKENOUTER, BF_RECT);
    rc.DeflateRect(2, 2);
    // Keeps a row that is partly scrolled out from painting over the edge.
    HRGN content = ::CreateRectRgnIndirect(&rc);
    ::SelectClipRgn(mem, content);

    m_pPropOwner->PaintRows(&m_dcBackBuffer, rc, clipBox);

    ::RestoreDC(mem, saved);
    ::DeleteObject(content);
    ::BitBlt(dc.GetSafeHdc(), clipBox.left, clipBox.top, clipBox.Width(), clipBox.Height(), mem,
             clipBox.left, clipBox.top, SRCCOPY);
}

BOOL CPropTreeList::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT && m_pPropOwner) {
        mfc_utils::library_context_scope scope;
        POINT pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        const long hit = m_pPropOwner->HitTest(pt);
        if (hit == PTHT_DIVIDER || hit == PTHT_EXPANDBOX || hit == PTHT_CHECKBOX) {
            // Asked for on every hit, so a change of the tree's DPI shows at the next mouse move.
            m_pCursors = CPropTreeCursors::ForDpi(m_pCursors, m_pPropOwner->GetDpi());
            ::SetCursor(hit == PTHT_DIVIDER ? m_pCursors->Split() : m_pCursors->Hand());
            // TRUE ends the handling; the default would set the class's arrow again.
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CPropTreeList::ExpandStep(CPropTreeItem* pItem, BOOL bExpand)
{
    // Collapsing can make everything fit, and UpdateScrollRange then moves the offset to 0. In
    // that case the rows above have moved too, and marking only those below is not enough.
    const long offset = m_pPropOwner->GetOrigin().y;
    pItem->Expand(bExpand);
    // The rows above the toggled one stay. Marked before the range is set: when the scroll
    // bar comes or goes, the list resized over it costs less (as measured under Wine).
    const CRect changed = m_pPropOwner->ListBelow(pItem);
    InvalidateRect(&changed, TRUE);
    // The column stays: it follows the tree's width, not the list's.
    const unsigned resizes = m_nResizes;
    UpdateScrollRange();
    // A scroll bar that came or went resized the list, which painted itself whole.
    if (m_nResizes == resizes) {
        if (m_pPropOwner->GetOrigin().y != offset)
            Invalidate(TRUE);
        UpdateWindow();
    }
    // Comes last, once the rows have settled: a collapse may have hidden the focused item.
    CheckVisibleFocus();
}

// Makes the item the only selected one and gives it the focus. The notification is sent last, and
// only when the focus really moved, because its handler may destroy the item; then `pItem` is null
// and the result is false, and the caller must not go on with it.
bool CPropTreeList::FocusStep(CPropTreeItem*& pItem)
{
    CPropTreeItem* old = m_pPropOwner->GetFocusedItem();
    m_pPropOwner->SelectItems(nullptr, FALSE);
    m_pPropOwner->SetFocusedItem(pItem);
    pItem->Select(TRUE);
    Invalidate(TRUE);
    if (pItem != old)
        Ask(PTREEN_FOCUSCHANGED, pItem);
    return pItem != nullptr;
}

// Sends a notification about an item and checks whether the item survived it. If it did not,
// `pItem` becomes null and the answer is 1, the same as a veto, so a caller that tests only the
// answer leaves the item alone too.
LRESULT CPropTreeList::Ask(UINT nCode, CPropTreeItem*& pItem)
{
    const unsigned destroyed = m_pPropOwner->m_nDestroyed;
    const LRESULT reply = m_pPropOwner->SendNotify(nCode, pItem);
    if (!m_pPropOwner->Outlived(pItem, destroyed)) {
        pItem = nullptr;
        return 1;
    }
    return reply;
}

void CPropTreeList::CheckVisibleFocus()
{
    CPropTreeItem* focus = m_pPropOwner->GetFocusedItem();
    if (!focus || m_pPropOwner->IsItemVisible(focus))
        return;
    // With multiple selection the hidden item stays selected and loses only the focus.
    if (m_pPropOwner->IsSingleSelection())
        focus->Select(FALSE);
    m_pPropOwner->SetFocusedItem(nullptr);
    m_pPropOwner->SendNotify(PTREEN_FOCUSCHANGED, nullptr);
    Invalidate(TRUE);
}

// Inverts the pixels, so a second call with the same x removes the bar again. Each bar drawn must
// therefore be undone at the very x it was drawn at, which m_nTrackX remembers. At 96 DPI an x of
// 100 covers 98 to 102.
void CPropTreeList::DrawTrackBar(LONG x)
{
    CRect rc;
    GetClientRect(&rc);
    HDC dc = ::GetDC(m_hWnd);
    const int half = m_pPropOwner ? m_pPropOwner->ScaleToDpi(kTrackBarHalfWidth) : kTrackBarHalfWidth;
    ::PatBlt(dc, x - half, 0, 2 * half + 1, rc.Height(), PATINVERT);
    ::ReleaseDC(m_hWnd, dc);
}

void CPropTreeList::OnLButtonDown(UINT, CPoint point)
{
    if (!m_pPropOwner || m_pPropOwner->IsDisableInput())
        return;
    // Offered for completeness; the tree does not forward it.
    m_pPropOwner->SendNotify(NM_CLICK);
    if (!m_pPropOwner->IsWindowEnabled())
        return;
    SetFocus();
    // SetFocus above may have ended an open edit. When the tree reports a refused editor here, the
    // click goes no further.
    if (m_pPropOwner->RefocusRefusedEditor())
        return;

    const long hit = m_pPropOwner->HitTest(point);
    switch (hit) {
    case PTHT_DIVIDER:
        // A nonzero answer forbids the drag.
        if (!m_pPropOwner->SendNotify(PTREEN_COLUMNDRAG)) {
            m_bColumnDrag = TRUE;
            SetCapture();
            m_nTrackX = m_pPropOwner->GetColumn();
            DrawTrackBar(m_nTrackX);
        }
        break;
    case PTHT_EXPANDBOX:
        if (CPropTreeItem* item = m_pPropOwner->FindItem(point))
            if (item->GetChild() && !Ask(PTREEN_EXPANDING, item))
                ExpandStep(item, !item->IsExpanded());
        break;
    case PTHT_CHECKBOX:
        if (CPropTreeItem* item = m_pPropOwner->FindItem(point)) {
            // Changed before the notification, so the handler reads the new state; its answer is
            // not used.
            item->Check(!item->IsChecked());
            m_pPropOwner->SendNotify(PTREEN_CHECKTOGGLED, item);
            Invalidate(TRUE);
        }
        break;
    default:
        if (CPropTreeItem* item = m_pPropOwner->FindItem(point)) {
            // The order of the tests protects the item: FocusStep and Ask may both null it, and
            // each then gives the answer that stops the chain before the pointer is used.
            // PTREEN_ACTIVATING is sent for read-only rows too, though they are not activated.
            if (FocusStep(item) && hit == PTHT_VALUE && !item->IsRootLevel() && !Ask(PTREEN_ACTIVATING, item) &&
                !item->IsReadOnly())
                item->Activate();
        } else {
            // A click on no row clears both the selection and the focus.
            m_pPropOwner->SelectItems(nullptr, FALSE);
            m_pPropOwner->SetFocusedItem(nullptr);
            m_pPropOwner->SendNotify(PTREEN_FOCUSCHANGED, nullptr);
            Invalidate(TRUE);
        }
        break;
    }
}

void CPropTreeList::OnMouseMove(UINT, CPoint point)
{
    if (!m_bColumnDrag)
        return;
    DrawTrackBar(m_nTrackX);
    DrawTrackBar(point.x);
    m_nTrackX = point.x;
}

void CPropTreeList::OnCaptureChanged(CWnd* pWnd)
{
    // The mouse went elsewhere before the button came up (another window took it, a
    // dialog opened): the drag is abandoned and the column stays where it was.
    if (m_bColumnDrag && (!pWnd || pWnd->GetSafeHwnd() != m_hWnd)) {
        DrawTrackBar(m_nTrackX);
        m_bColumnDrag = FALSE;
    }
    CWnd::OnCaptureChanged(pWnd);
}

void CPropTreeList::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bColumnDrag)
        return;
    DrawTrackBar(m_nTrackX);
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: OnCaptureChanged would
    // otherwise take the drag for abandoned and invert the bar a second time, leaving a stripe.
    m_bColumnDrag = FALSE;
    ::ReleaseCapture();
    if (m_pPropOwner) {
        m_pPropOwner->SetColumn(point.x);
        m_pPropOwner->UpdateMoveAllItems();
    }
    Invalidate(TRUE);
}

// The second press of a quick pair arrives here instead of at OnLButtonDown, so the expand box and
// the check box are handled again and two quick clicks toggle twice.
void CPropTreeList::OnLButtonDblClk(UINT, CPoint point)
{
    if (!m_pPropOwner)
        return;
    m_pPropOwner->SendNotify(NM_DBLCLK);
    CPropTreeItem* item = m_pPropOwner->FindItem(point);
    if (!item || !item->GetChild())
        return;
    switch (m_pPropOwner->HitTest(point)) {
    case PTHT_DIVIDER:
        break;
    case PTHT_EXPANDBOX:
        if (!Ask(PTREEN_EXPANDING, item))
            ExpandStep(item, !item->IsExpanded());
        break;
    case PTHT_CHECKBOX:
        item->Check(!item->IsChecked());
        m_pPropOwner->SendNotify(PTREEN_CHECKTOGGLED, item);
        Invalidate(TRUE);
        break;
    case PTHT_VALUE:
        // OnLButtonDown never activates a root-level row, so a double click on its value is free
        // to expand it, as one on its name does.
        if (!item->IsRootLevel())
            break;
        [[fallthrough]];
    default:
        if (FocusStep(item) && !Ask(PTREEN_EXPANDING, item))
            ExpandStep(item, !item->IsExpanded());
        break;
    }
}

BOOL CPropTreeList::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (!m_pPropOwner)
        return TRUE;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(SB_VERT, &si, SIF_ALL);
    CRect rc;
    GetClientRect(&rc);
    // Scrolls only when the range is at least as tall as the client area. Each message moves one
    // line, whatever the size of zDelta.
    if (si.nMax - si.nMin >= rc.Height()) {
        SetFocus();
        OnVScroll(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
    }
    return TRUE;
}

// Takes the result of the tree's focus moves; a null one causes no repaint.
void CPropTreeList::AfterFocusMove(CPropTreeItem* pMovedTo)
{
    if (pMovedTo)
        Invalidate(TRUE);
}

void CPropTreeList::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (!m_pPropOwner || m_pPropOwner->IsDisableInput() || !m_pPropOwner->IsWindowEnabled())
        return;
    CPropTreeItem* focus = m_pPropOwner->GetFocusedItem();
    switch (nChar) {
    case VK_RETURN:
        if (focus && !focus->IsRootLevel() && !focus->IsReadOnly())
            focus->Activate();
        break;
    case VK_END: AfterFocusMove(m_pPropOwner->FocusLast()); break;
    case VK_HOME: AfterFocusMove(m_pPropOwner->FocusFirst()); break;
    case VK_UP: AfterFocusMove(m_pPropOwner->FocusPrev()); break;
    case VK_DOWN: AfterFocusMove(m_pPropOwner->FocusNext()); break;
    case VK_LEFT:
        if (focus) {
            // Left collapses an open row and otherwise moves the focus up. The question is asked
            // for rows without children too, and a veto also ends in the move. If the handler
            // destroyed the row, `focus` is null and nothing more happens.
            const LRESULT veto = Ask(PTREEN_EXPANDING, focus);
            if (!focus)
                break;
            if (!veto && focus->GetChild() && focus->IsExpanded())
                ExpandStep(focus, FALSE);
            else
                AfterFocusMove(m_pPropOwner->FocusPrev());
        }
        break;
    case VK_RIGHT:
        if (focus) {
            // Mirrors Left: a closed row with children opens; for an open, childless or vetoed one
            // the focus moves down.
            const LRESULT veto = Ask(PTREEN_EXPANDING, focus);
            if (!focus)
                break;
            if (!veto && focus->GetChild() && !focus->IsExpanded())
                ExpandStep(focus, TRUE);
            else
                AfterFocusMove(m_pPropOwner->FocusNext());
        }
        break;
    default:
        break;
    }
}

void CPropTreeList::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Characters that the tree's type-ahead does not take get the default handling.
    if (!m_pPropOwner || !m_pPropOwner->TypeAhead(static_cast<wchar_t>(nChar)))
        CWnd::OnChar(nChar, nRepCnt, nFlags);
}

// In a dialog the arrows, Tab and Enter would otherwise serve to move between controls and press
// the default button, and would not reach OnKeyDown.
UINT CPropTreeList::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS; }
