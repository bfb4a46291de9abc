/*
 * Draws a splitter bar, lets the mouse drag it or toggle it between open and closed, and tells the
 * owner window through WM_NOTIFY. Drags and toggles both end in MoveWindowTo, which moves the bar
 * and then sends SPN_SIZED, so that the owner can lay out its panes, for instance with ChangeWidth
 * and ChangeHeight. Range limits and bar positions are centre lines in the parent's client
 * coordinates, while m_dragLine is in screen coordinates. Painting also feeds the mouse code:
 * PaintStateImage records how much of the bar the state image takes, and the hit test reads that.
 */
#include <mfc_utils/controls/splitter_control.h>

#include <oleacc.h>

#include "control_accessible.h"

#include <mfc_utils/frame/high_contrast.h>
#include <mfc_utils/frame/window_dpi.h>

#include <algorithm>
#include <string>

namespace {

// The same edge pair on both sides of a bar, so that a repaint at any width looks alike
// (at 96 DPI).
constexpr unsigned kBarBelowCentre = 2;
// Together with the 2 below, this makes a bar of 5 pixels: a centre at 10 gives edges 8 and 13,
// the far edge being exclusive.
constexpr unsigned kBarAboveCentre = 3;
constexpr COLORREF kDragLineColour = RGB(200, 200, 200);

void FillFace(CDC& dc, int left, int top, int right, int bottom)
{
    const CRect rect(left, top, right, bottom);
    // Callers pass strips that may have no width or a negative one, such as the sides of a bar
    // that fills its window; those paint nothing.
    if (!rect.IsRectEmpty())
        ::FillRect(dc.m_hDC, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
}

bool HasWindow(const CWnd* pWnd)
{
    return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// pWnd's window rectangle in its parent's client coordinates; false without a parent.
bool RectInParent(CWnd* pWnd, CRect& rect)
{
    if (!HasWindow(pWnd))
        return false;
    CWnd* parent = pWnd->GetParent();
    if (!HasWindow(parent))
        return false;
    pWnd->GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    return true;
}

}  // namespace

// Both cursors are shared by all bars. They are system cursors, which must not be destroyed.
HCURSOR CSplitterControl::m_hVertCursor = ::LoadCursorW(nullptr, IDC_SIZEWE);
HCURSOR CSplitterControl::m_hHorzCursor = ::LoadCursorW(nullptr, IDC_SIZENS);

BEGIN_MESSAGE_MAP(CSplitterControl, CStatic)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_MESSAGE(mfc_utils::kWmDpiChangedAfterParent, &CSplitterControl::OnDpiChangedAfterParent)
    ON_MESSAGE(WM_SYSCOLORCHANGE, &CSplitterControl::OnSchemeChange)
    ON_MESSAGE(WM_SETTINGCHANGE, &CSplitterControl::OnSchemeChange)
END_MESSAGE_MAP()

CSplitterControl::CSplitterControl() = default;

CSplitterControl::~CSplitterControl() = default;

int CSplitterControl::Scaled(unsigned int n, HWND window) const
{
    // Create needs a width before the bar has a window, so it passes the parent to take the DPI
    // from.
    return mfc_utils::scale_to_dpi(static_cast<int>(n), mfc_utils::window_dpi(window ? window : m_hWnd));
}

// The bar is drawn for the new DPI; its window is the owner's to place.
LRESULT CSplitterControl::OnDpiChangedAfterParent(WPARAM, LPARAM)
{
    Invalidate();
    return 0;
}

// The static's own handling first (it reloads its colours).
LRESULT CSplitterControl::OnSchemeChange(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    Invalidate();
    return result;
}

// ---------------------------------------------------------------------------------
// Set-up

void CSplitterControl::SetOrientationFrom(const CRect& rect)
{
    // A square counts as horizontal: 5 by 100 is vertical, 100 by 5 and 50 by 50 are horizontal.
    m_orientation = rect.Width() < rect.Height() ? eVertical : eHorizontal;
}

void CSplitterControl::Create(DWORD dwStyle, const CRect& rect, CWnd* pParent, UINT nID)
{
    CRect bar = rect;
    SetOrientationFrom(bar);
    // The rectangle gives the bar's place and length only; its thickness is replaced by the scaled
    // SPLITTER_WIDTH, measured from the left or top edge.
    const int width = Scaled(SPLITTER_WIDTH, pParent ? pParent->GetSafeHwnd() : nullptr);
    if (IsVertical())
        bar.right = bar.left + width;
    else
        bar.bottom = bar.top + width;
    if (!CStatic::Create(L"", dwStyle | SS_NOTIFY, bar, pParent, nID))
        return;
    // Minimum and maximum both become the present centre, so the bar cannot be dragged away until
    // the owner sets a real range. This needs the window and therefore comes after its creation.
    SetRange(0, 0, -1);
}

BOOL CSplitterControl::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!CStatic::SubclassDlgItem(nID, pParent))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    // The control keeps the size it has in the dialog, unlike a bar made with Create; OnPaint
    // centres the bar in a thicker window.
    SetOrientationFrom(client);
    SetRange(0, 0, -1);
    return TRUE;
}

CSplitterControl::EOrientation CSplitterControl::SetOrientation(EOrientation orientation)
{
    // Only the field changes: the window keeps its shape and is not repainted here.
    const EOrientation previous = m_orientation;
    m_orientation = orientation;
    return previous;
}

void CSplitterControl::SetRange(int nMin, int nMax)
{
    // The limits apply to the bar's centre. They are used at the next drag or close; a bar already
    // outside them is not moved.
    m_rangeMin = nMin;
    m_rangeMax = nMax;
}

void CSplitterControl::SetRange(int nBelow, int nAbove, int nRoot)
{
    // A negative root stands for the bar's present centre. With a root of 200, 50 below and 80
    // above, the range is 150 to 280. Without a parent to measure in, the old range stays.
    if (nRoot < 0) {
        CWnd* parent = ParentWindow();
        if (parent == nullptr)
            return;  // no centre to measure from
        nRoot = CentreInParent(*parent);
    }
    SetRange(nRoot - nBelow, nRoot + nAbove);
}

void CSplitterControl::SetStateImages(CImageList* pImages, bool closeToMax)
{
    // Only the pointer is kept, so the list must live as long as the bar uses it. The images are
    // expected in the order open, open pressed, closed, closed pressed. Leave closeToMax unchanged
    // while the bar is closed, because SetOpenedState uses it to interpret the stored position.
    m_stateImages = pImages;
    m_closeToMax = closeToMax;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CSplitterControl::SetCaption(const wchar_t* caption)
{
    m_caption = caption != nullptr ? caption : L"";
    UpdateCaptionToShow();
}

void CSplitterControl::SetSecondaryCaption(long number)
{
    if (number == m_secondaryCaption)
        return;
    m_secondaryCaption = number;
    UpdateCaptionToShow();
}

void CSplitterControl::UpdateCaptionToShow()
{
    // Zero means no number: the caption "Layers" stays as it is with 0 and becomes "Layers (3)"
    // with 3.
    if (m_secondaryCaption == 0)
        m_captionToShow = m_caption;
    else
        m_captionToShow = m_caption + L" (" + std::to_wstring(m_secondaryCaption).c_str() + L")";
    if (m_hWnd != nullptr)
        Invalidate();
}

// ---------------------------------------------------------------------------------
// Geometry and notifications

CWnd* CSplitterControl::ParentWindow() const
{
    if (!HasWindow(this))
        return nullptr;
    CWnd* parent = GetParent();
    return HasWindow(parent) ? parent : nullptr;
}

int CSplitterControl::CentreInParent(const CWnd& parent) const
{
    CRect rect;
    GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    // Integer division rounds the centre: edges 98 and 103 give 100. MoveWindowTo computes it the
    // same way, so moving a bar to its own centre gives a delta of 0.
    return IsVertical() ? (rect.left + rect.right) / 2 : (rect.top + rect.bottom) / 2;
}

void CSplitterControl::Notify(unsigned int code, int delta)
{
    if (!HasWindow(this))
        return;
    // Falls back to the parent when no owner was set.
    CWnd* target = GetOwner();
    if (!HasWindow(target))
        return;
    SPLITTER_NMHDR nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    nm.hdr.code = code;
    nm.delta = delta;
    // Sent, not posted: the owner acts before this returns and may destroy the bar meanwhile, so
    // callers must check the window again. The structure lives on the stack and is valid only
    // during the call.
    target->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void CSplitterControl::MoveWindowTo(CPoint point)
{
    // Only the coordinate across the bar counts. A bar from 98 to 103 has its centre at 100; a
    // point at 150 gives a delta of 50 and moves it to 148 to 153. The range is not applied here:
    // callers pass a position already limited or one to be restored.
    CRect rect;
    if (!RectInParent(this, rect))
        return;
    int delta = 0;
    if (IsVertical()) {
        delta = point.x - (rect.left + rect.right) / 2;
        rect.OffsetRect(delta, 0);
    } else {
        delta = point.y - (rect.top + rect.bottom) / 2;
        rect.OffsetRect(0, delta);
    }
    MoveWindow(&rect, TRUE);
    // Also for a delta of 0: the owner lays its panes out on every release.
    Notify(SPN_SIZED, delta);
}

void CSplitterControl::CalcIsMouseInStateImage(const CPoint& point)
{
    CRect client;
    GetClientRect(&client);
    client.NormalizeRect();
    // The image sits at the top of a vertical bar and at the left of a horizontal one, so its
    // extent is measured along the bar. It includes the gap after the image, which therefore takes
    // clicks too.
    const int along = IsVertical() ? point.y : point.x;
    m_mouseInStateImage =
        m_stateImageExtent != 0 && along < m_stateImageExtent && client.PtInRect(point);
}

// ---------------------------------------------------------------------------------
// Open and closed

namespace {

// Accessibility clients see the open or closed state only while there are state images.
void NotifyStateChanged(HWND bar, bool shown)
{
    if (shown)
        ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, bar, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace

void CSplitterControl::SetClosedState()
{
    // A second close would overwrite the stored open position with the closed one.
    if (m_closed)
        return;
    CWnd* parent = ParentWindow();
    if (parent == nullptr)
        return;
    long position = CentreInParent(*parent);
    if (m_closeToMax) {
        CRect client;
        parent->GetClientRect(&client);
        // Stored as the distance from the far edge, so the bar reopens correctly after the parent
        // was resized: a centre of 350 in a width of 500 stores 150, and at a width of 600 it
        // reopens at 450.
        position = (IsVertical() ? client.right : client.bottom) - position;
    }
    m_storeOpenPosition = position;
    // Set before the move, so the bar already counts as closed when SPN_SIZED reaches the owner.
    m_closed = true;
    const int end = m_closeToMax ? m_rangeMax : m_rangeMin;
    MoveWindowTo(IsVertical() ? CPoint(end, 0) : CPoint(0, end));
    // The owner may have destroyed the bar on SPN_SIZED; a null window would mean all.
    if (m_hWnd != nullptr) {
        Invalidate();
        NotifyStateChanged(m_hWnd, m_stateImages != nullptr);
    }
}

void CSplitterControl::SetOpenedState()
{
    if (!m_closed)
        return;
    ::OutputDebugStringW(L"CSplitterControl::SetOpenedState()\n");
    m_closed = false;
    if (m_closeToMax) {
        CWnd* parent = ParentWindow();
        if (parent == nullptr)
            return;
        CRect client;
        parent->GetClientRect(&client);
        // Turns the distance from the far edge back into a position, using the parent's present
        // size.
        m_storeOpenPosition = (IsVertical() ? client.right : client.bottom) - m_storeOpenPosition;
    }
    if (HasWindow(this) && HasWindow(GetOwner())) {
        ::OutputDebugStringW(L"CSplitterControl::SetOpenedState(): notify\n");
        // The owner hears of the opening while the bar is still at its closed place; SPN_SIZED
        // follows after the move.
        Notify(SPN_OPENING, 0);
    }
    const int position = static_cast<int>(m_storeOpenPosition);
    MoveWindowTo(IsVertical() ? CPoint(position, 0) : CPoint(0, position));
    if (m_hWnd != nullptr) {
        Invalidate();
        NotifyStateChanged(m_hWnd, m_stateImages != nullptr);
    }
}

// ---------------------------------------------------------------------------------
// Painting

void CSplitterControl::PaintStateImage(CDC& dc, const CRect& client, CRect& bar)
{
    // Each painting step cuts the space it used off the front of the bar rectangle, so the next
    // one starts behind it.
    const HIMAGELIST images = m_stateImages != nullptr ? m_stateImages->GetSafeHandle() : nullptr;
    if (images == nullptr) {
        // An extent of 0 also turns off the hit test, so without images a press can only start a
        // drag.
        m_stateImageExtent = 0;
        return;
    }
    int cx = 0;
    int cy = 0;
    ::ImageList_GetIconSize(images, &cx, &cy);
    // The pressed image shows only while the pointer is over it, which tells the user whether
    // letting go will toggle the bar.
    int index = (m_closed ? 2 : 0) + (m_stateImagePressed && m_mouseInStateImage ? 1 : 0);
    // A list without the pressed images shows the state's own image instead.
    const int count = ::ImageList_GetImageCount(images);
    // Clearing the lowest bit turns 1 into 0 and 3 into 2. If the result is still past the end, as
    // 2 is in a list of two, nothing is drawn but the space stays taken.
    if (index >= count)
        index &= ~1;
    const int midX = (client.left + client.right) / 2;
    const int midY = (client.top + client.bottom) / 2;
    const int gap = Scaled(SPACE_AFTER_STATE_ICON);
    if (IsVertical()) {
        m_stateImageExtent = cy + gap;
        FillFace(dc, bar.left, bar.top, bar.right, bar.top + m_stateImageExtent);
        if (index < count)
            ::ImageList_Draw(images, index, dc.m_hDC, midX - cx / 2, client.top, ILD_TRANSPARENT);
        bar.top += m_stateImageExtent;
    } else {
        m_stateImageExtent = cx + gap;
        FillFace(dc, bar.left, bar.top, bar.left + m_stateImageExtent, bar.bottom);
        if (index < count)
            ::ImageList_Draw(images, index, dc.m_hDC, client.left, midY - cy / 2, ILD_TRANSPARENT);
        bar.left += m_stateImageExtent;
    }
}

void CSplitterControl::PaintCaption(CDC& dc, const CRect& client, CRect& bar)
{
    // A vertical bar does not draw its caption, though accessibility clients still get it as the
    // name.
    if (IsVertical() || m_captionToShow.IsEmpty())
        return;
    // The stock font is made for the screen's DPI.
    const UINT dpi = mfc_utils::window_dpi(m_hWnd);
    HFONT scaled = nullptr;
    if (dpi != mfc_utils::screen_dpi()) {
        LOGFONTW font{};
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
        // The sign of the height is kept: -12 at a screen DPI of 96 becomes -18 at 144.
        font.lfHeight = ::MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(mfc_utils::screen_dpi()));
        scaled = ::CreateFontIndirectW(&font);
    }
    const HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, scaled ? scaled : ::GetStockObject(DEFAULT_GUI_FONT));
    const int width = dc.GetTextExtent(m_captionToShow).cx;
    const int gap = Scaled(SPACE_AFTER_CAPTION);
    FillFace(dc, bar.left, bar.top, bar.left + width + gap, bar.bottom);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(mfc_utils::scheme_colour(dc.GetTextColor(), COLOR_BTNTEXT));
    // The text uses the full height of the window, since the bar itself may be thinner than the
    // letters.
    CRect text(bar.left, client.top, bar.left + width, client.bottom);
    dc.DrawText(m_captionToShow, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    bar.left += width + gap;
    ::SelectObject(dc.m_hDC, oldFont);
    // Deleted only now that the old font is back in the device context; a selected font must not
    // be deleted.
    if (scaled)
        ::DeleteObject(scaled);
}

void CSplitterControl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int midX = (client.left + client.right) / 2;
    const int midY = (client.top + client.bottom) / 2;
    CRect bar = client;
    const int width = Scaled(SPLITTER_WIDTH);
    if (IsVertical()) {
        // In a window thicker than the standard width the bar is a centred strip; otherwise it
        // fills the window.
        if (client.Width() > width) {
            bar.left = midX - Scaled(kBarBelowCentre);
            bar.right = midX + Scaled(kBarAboveCentre);
        }
    } else if (client.Height() > width) {
        bar.top = midY - Scaled(kBarBelowCentre);
        bar.bottom = midY + Scaled(kBarAboveCentre);
    }

    // A transparent window leaves the area beside the bar unpainted, so what lies behind it stays
    // visible.
    if ((GetExStyle() & WS_EX_TRANSPARENT) == 0) {
        if (IsVertical()) {
            FillFace(dc, client.left, client.top, bar.left, client.bottom);
            FillFace(dc, bar.right, client.top, client.right, client.bottom);
        } else {
            FillFace(dc, client.left, client.top, client.right, bar.top);
            FillFace(dc, client.left, bar.bottom, client.right, client.bottom);
        }
    }

    PaintStateImage(dc, client, bar);
    PaintCaption(dc, client, bar);

    // A caption longer than the bar leaves nothing of it to draw.
    if (bar.IsRectEmpty())
        return;
    if (m_3dBorder)
        dc.Draw3dRect(&bar, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    // The outermost pixel on each side belongs to the border, so a bar 5 pixels thick has 3 of
    // face. At 2 or less nothing remains between the borders.
    if (bar.Height() > 2 && bar.Width() > 2) {
        bar.DeflateRect(1, 1);
        FillFace(dc, bar.left, bar.top, bar.right, bar.bottom);
    }
}

// ---------------------------------------------------------------------------------
// Dragging and the state image

void CSplitterControl::DrawLine(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    // With this mode, drawing the same lines twice restores the screen. Each drawing must
    // therefore be matched by a second one with m_dragLine unchanged, or lines are left behind.
    const int oldRop = pDC->SetROP2(R2_NOTXORPEN);
    // Whole multiples only: with a default of 96, a DPI of 144 gives 1 and 192 gives 2. Below the
    // default the division gives 0, which is raised to 1.
    const int lineWidth = std::max(1, static_cast<int>(mfc_utils::window_dpi(m_hWnd) / mfc_utils::kDefaultDpi));
    CPen pen(PS_SOLID, lineWidth > 1 ? lineWidth : 0, kDragLineColour);
    CPen* oldPen = pDC->SelectObject(&pen);
    CRect window;
    GetWindowRect(&window);
    const int half = Scaled(SPLITTER_HALF_WIDTH);
    if (IsVertical()) {
        // Two lines, one to each side of the centre, outline the place where the bar would land.
        for (const int x : {m_dragLine.x - half, m_dragLine.x + half}) {
            pDC->MoveTo(x, window.top);
            pDC->LineTo(x, window.bottom);
        }
    } else {
        for (const int y : {m_dragLine.y - half, m_dragLine.y + half}) {
            pDC->MoveTo(window.left, y);
            pDC->LineTo(window.right, y);
        }
    }
    pDC->SetROP2(oldRop);
    // The pen has to leave the device context before its destructor deletes it at the end of the
    // function.
    pDC->SelectObject(oldPen);
}

void CSplitterControl::DrawLineOnScreen()
{
    // The line crosses other windows, so it goes on the screen itself.
    CWindowDC screen(nullptr);
    DrawLine(&screen);
}

void CSplitterControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CStatic::OnLButtonDown(nFlags, point);
    CalcIsMouseInStateImage(point);
    // Tested before the closed state: a closed bar cannot be dragged, but its image must still
    // open it. The capture makes the button's release arrive here even outside the bar.
    if (m_mouseInStateImage) {
        SetCapture();
        m_stateImagePressed = true;
        Invalidate();
        return;
    }
    if (m_closed)
        return;
    SetCapture();
    m_dragging = 1;
    CRect window;
    GetWindowRect(&window);
    // Starts at the bar's centre and not at the pointer, so a click without movement ends in a
    // delta of 0. Only the coordinate across the bar is used later.
    if (IsVertical())
        m_dragLine.x = (window.left + window.right) / 2;
    else
        m_dragLine.y = (window.top + window.bottom) / 2;
    DrawLineOnScreen();
}

void CSplitterControl::OnMouseMove(UINT nFlags, CPoint point)
{
    const bool wasInStateImage = m_mouseInStateImage;
    // Stays false during a drag, so the resize cursor is kept even when the pointer passes over
    // the image.
    m_mouseInStateImage = false;
    if (m_dragging != 0) {
        // Erases the old line, which must happen before m_dragLine changes.
        DrawLineOnScreen();
        CPoint pos = point;
        ClientToScreen(&pos);
        if (CWnd* parent = ParentWindow()) {
            // The limits are in the parent's client coordinates, so the point is converted for the
            // comparison and then back for drawing on the screen. With a range of 150 to 280, a
            // pointer at 300 leaves the line at 280.
            parent->ScreenToClient(&pos);
            // Raised to min first, then lowered to max: max wins when min > max.
            pos.x = std::min(std::max(pos.x, static_cast<LONG>(m_rangeMin)), static_cast<LONG>(m_rangeMax));
            pos.y = std::min(std::max(pos.y, static_cast<LONG>(m_rangeMin)), static_cast<LONG>(m_rangeMax));
            parent->ClientToScreen(&pos);
        }
        m_dragLine = pos;
        DrawLineOnScreen();
    } else {
        CalcIsMouseInStateImage(point);
        // While the button is held, the image looks different only when the pointer enters or
        // leaves it, so other moves need no repaint.
        if (m_stateImagePressed && wasInStateImage != m_mouseInStateImage)
            Invalidate();
    }
    CStatic::OnMouseMove(nFlags, point);
}

void CSplitterControl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_dragging != 0) {
        // Erased before the bar moves: once the panes underneath have been repainted, drawing
        // again would leave a line instead of removing it.
        DrawLineOnScreen();
        // Cleared before the capture is released, because ReleaseCapture calls OnCaptureChanged at
        // once and that would otherwise treat the drag as abandoned.
        m_dragging = 0;
        if (CWnd* parent = ParentWindow()) {
            // The last drawn line is used, not the release point, because it has already been
            // limited to the range.
            CPoint pos = m_dragLine;
            parent->ScreenToClient(&pos);
            MoveWindowTo(pos);
        }
        ::ReleaseCapture();
    }
    if (m_stateImagePressed) {
        m_stateImagePressed = false;
        // Tested again at the release point: letting go away from the image cancels the toggle.
        CalcIsMouseInStateImage(point);
        if (m_mouseInStateImage) {
            if (m_closed)
                SetOpenedState();
            else
                SetClosedState();
        }
        ::ReleaseCapture();
    }
    CStatic::OnLButtonUp(nFlags, point);
}

void CSplitterControl::OnCaptureChanged(CWnd* pWnd)
{
    // The mouse went elsewhere before the button came up (another window took it, a
    // dialog opened): the drag or the press is abandoned, nothing moves or toggles.
    if (pWnd == nullptr || pWnd->GetSafeHwnd() != m_hWnd) {
        if (m_dragging != 0) {
            // The line is still on the screen; drawing it once more removes it, and the bar stays
            // where it was.
            DrawLineOnScreen();
            m_dragging = 0;
        }
        if (m_stateImagePressed) {
            m_stateImagePressed = false;
            Invalidate();
        }
    }
    CStatic::OnCaptureChanged(pWnd);
}

BOOL CSplitterControl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // A closed bar cannot be dragged and the image is a button, so neither shows the resize
    // cursor. The base class is skipped here because its default handling would set the window
    // class's cursor again.
    if (nHitTest == HTCLIENT && !m_mouseInStateImage && !m_closed) {
        ::SetCursor(IsVertical() ? m_hVertCursor : m_hHorzCursor);
        return FALSE;
    }
    return CStatic::OnSetCursor(pWnd, nHitTest, message);
}

// ---------------------------------------------------------------------------------
// Helpers for the owner

void CSplitterControl::ChangeWidth(CWnd* pWnd, int delta, unsigned long anchor)
{
    CRect rect;
    if (!RectInParent(pWnd, rect))
        return;
    // The anchored edge stays and the opposite one moves. When a vertical bar moves right by 20,
    // the left pane takes 20 with ANCHOR_LEFT and the right pane -20 with ANCHOR_RIGHT. With
    // another anchor the size is unchanged.
    if (anchor == ANCHOR_LEFT)
        rect.right += delta;
    else if (anchor == ANCHOR_RIGHT)
        rect.left -= delta;
    pWnd->MoveWindow(&rect, TRUE);
}

void CSplitterControl::ChangeHeight(CWnd* pWnd, int delta, unsigned long anchor)
{
    CRect rect;
    if (!RectInParent(pWnd, rect))
        return;
    // A pane from 40 to 100 with a delta of 10 becomes 40 to 110 when anchored at the top and 30
    // to 100 when anchored at the bottom.
    if (anchor == ANCHOR_TOP)
        rect.bottom += delta;
    else if (anchor == ANCHOR_BOTTOM)
        rect.top -= delta;
    pWnd->MoveWindow(&rect, TRUE);
}

void CSplitterControl::ChangePos(CWnd* pWnd, int dx, int dy)
{
    CRect rect;
    if (!RectInParent(pWnd, rect))
        return;
    rect.OffsetRect(-dx, dy);
    pWnd->MoveWindow(&rect, TRUE);
}

LRESULT CSplitterControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT answer = 0;
    const auto traits = [this] {
        mfc_utils::detail::ControlAccessibleTraits t;
        t.role = ROLE_SYSTEM_SEPARATOR;
        // The name is the caption as shown, including the number in brackets.
        t.name = [this] { return std::wstring(m_captionToShow.GetString()); };
        // A vertical bar stands between panes side by side and moves left and right.
        t.description = [this] { return std::wstring(IsVertical() ? L"vertical" : L"horizontal"); };
        // Without images the bar reports neither open nor closed. Both returns are of type long,
        // as the lambda's deduced return type requires.
        t.state = [this] {
            if (!m_stateImages)
                return 0L;
            return static_cast<long>(m_closed ? STATE_SYSTEM_COLLAPSED : STATE_SYSTEM_EXPANDED);
        };
        return t;
    };
    // Accessibility requests are answered before the static sees them; everything else goes on to
    // the message map.
    if (mfc_utils::detail::HandleControlAccessible(m_hWnd, message, wParam, lParam, &answer, traits))
        return answer;
    return CStatic::WindowProc(message, wParam, lParam);
}
