/*
 * Hosts a live property tree for tests and gives them bitmaps to draw into and compare. The tree's
 * constructor inserts an expanded heading, paints so that rows get their geometry, and then
 * empties the recording, so a test starts with no messages. Canvas draws through its device
 * context into a bitmap whose memory at() reads directly; first_difference and has_ink scan a
 * rectangle through at(), which checks no bounds, so the rectangle must lie inside each bitmap.
 */
#include "tree_host.h"

#include <sstream>

namespace propitems_test {

TreeHost::TreeHost() : parent({}, 400, 300)
{
    // The cast relies on the header being the first part of a PTREE_NMHDR, so only notifications
    // of that layout may reach this callback.
    parent.set_notify_detail([](const NMHDR& header) {
        return reinterpret_cast<LPARAM>(reinterpret_cast<const PTREE_NMHDR&>(header).pItem);
    });
    SetForegroundWindow(parent.hwnd());
    tree.Create(WS_CHILD | WS_VISIBLE | PTREES_NOTIFY, CRect(0, 0, 300, 250), CWnd::FromHandle(parent.hwnd()),
                k_treeId);
    heading = tree.InsertItem(new CPropTreeItem);
    heading->SetLabelText(L"Group");
    heading->Expand();
    paint();
    parent.clear();
}

TreeHost::~TreeHost()
{
    if (tree.GetSafeHwnd())
        tree.DestroyWindow();
}

HWND TreeHost::list() const
{
    return const_cast<CPropTree&>(tree).GetCtrlParent()->GetSafeHwnd();
}

void TreeHost::paint()
{
    RedrawWindow(list(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void TreeHost::pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

test_support::RecordedMessage TreeHost::committed(const CPropTreeItem* item)
{
    return {WM_NOTIFY, static_cast<int>(PTREEN_COMMITTED), k_treeId, reinterpret_cast<LPARAM>(item)};
}

Canvas::Canvas(int width, int height) : m_width(width), m_height(height)
{
    BITMAPINFO info{};
    // The negative height stores the rows top-down, and 32 bits per pixel leave no padding, so
    // pixel (x, y) is at y * width + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<const unsigned*>(bits);
    dc.CreateCompatibleDC(nullptr);
    m_previous = SelectObject(dc.GetSafeHdc(), m_bitmap);
    PatBlt(dc.GetSafeHdc(), 0, 0, width, height, WHITENESS);
}

Canvas::~Canvas()
{
    SelectObject(dc.GetSafeHdc(), m_previous);
    DeleteObject(m_bitmap);
}

COLORREF Canvas::at(int x, int y) const
{
    // GDI may batch drawing calls, so they are flushed before the memory is read.
    GdiFlush();
    const unsigned p = m_bits[y * m_width + x];  // 0x00RRGGBB; the top byte is undefined
    // COLORREF keeps red in the low byte: 0x00112233 in the bitmap becomes 0x00332211.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void Canvas::text(const std::wstring& s, const RECT& rc, CFont* font, COLORREF colour)
{
    CFont* old = dc.SelectObject(font);
    dc.SetTextColor(colour);
    dc.SetBkMode(TRANSPARENT);
    CRect r(rc);
    dc.DrawText(s.c_str(), static_cast<int>(s.size()), &r, DT_SINGLELINE | DT_VCENTER);
    dc.SelectObject(old);
}

std::string first_difference(const Canvas& a, const Canvas& b, const RECT& rc)
{
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            if (a.at(x, y) != b.at(x, y)) {
                std::ostringstream out;
                // std::hex comes after the coordinates, which therefore stay decimal.
                out << "(" << x << ", " << y << "): 0x" << std::hex << a.at(x, y) << " vs 0x" << b.at(x, y);
                return out.str();
            }
        }
    }
    return {};
}

bool has_ink(const Canvas& c, const RECT& rc)
{
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            if (c.at(x, y) != RGB(255, 255, 255))
                return true;
        }
    }
    return false;
}

} // namespace propitems_test
