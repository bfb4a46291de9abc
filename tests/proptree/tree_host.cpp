/*
 * Builds a property tree inside a parent window that records its notifications, and drives the
 * list with sent messages, which are handled before the helper returns. Test items enter
 * themselves in a shared set of live items and leave it when destroyed. The record a test expects
 * is made by note, with the item pointer as its detail, just as the host's detail function stores
 * it.
 */
#include "tree_host.h"

namespace proptree_test {

TestItem::TestItem(const wchar_t* label, long height) : m_height(height)
{
    SetLabelText(label);
    alive().insert(this);
}

TestItem::~TestItem() { alive().erase(this); }

void TestItem::DrawAttribute(CDC* pDC, const RECT& rc)
{
    ++draws;
    drawnInto = rc;
    pDC->GetClipBox(&drawClip);
}

std::set<const CPropTreeItem*>& TestItem::alive()
{
    static std::set<const CPropTreeItem*> items;
    return items;
}

test_support::RecordedMessage note(UINT code, const CPropTreeItem* item)
{
    return {WM_NOTIFY, static_cast<int>(code), kTreeId, reinterpret_cast<LPARAM>(item)};
}

TreeHost::TreeHost(int width, int height, DWORD style) : parent({}, 400, 320)
{
    // Installed before Create, so notifications sent during creation are read the same way.
    parent.set_notify_detail([](const NMHDR& h) -> LPARAM {
        return reinterpret_cast<LPARAM>(reinterpret_cast<const PTREE_NMHDR&>(h).pItem);
    });
    tree.Create(style, CRect(0, 0, width, height), CWnd::FromHandle(parent.hwnd()), kTreeId);
    ::UpdateWindow(parent.hwnd());
    paint();
}

// Runs before the members are destroyed, so a reply function that refers to a test's dead locals
// is not called.
TreeHost::~TreeHost()
{
    // The tree's own teardown reports its deletions; nothing vetoes them any more.
    parent.set_notify_reply(nullptr);
}

HWND TreeHost::list() const { return ::GetDlgItem(tree.m_hWnd, kListId); }
HWND TreeHost::info() const { return ::GetDlgItem(tree.m_hWnd, 0xFFFF); }

void TreeHost::paint()
{
    ::RedrawWindow(list(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

TestItem* TreeHost::add(const wchar_t* label, CPropTreeItem* under, bool expanded)
{
    auto* item = new TestItem(label);
    item->Expand(expanded);
    tree.InsertItem(item, under);
    return item;
}

void TreeHost::click(int x, int y)
{
    ::SendMessageW(list(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::SendMessageW(list(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Follows the order Windows uses: the second press arrives as WM_LBUTTONDBLCLK after a full click.
void TreeHost::double_click(int x, int y)
{
    click(x, y);
    ::SendMessageW(list(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
    ::SendMessageW(list(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void TreeHost::key(UINT vk) { ::SendMessageW(list(), WM_KEYDOWN, vk, 1); }

std::vector<CPropTreeItem*> TreeHost::visible_rows()
{
    std::vector<CPropTreeItem*> rows;
    // The limit ends the walk if the list has become a loop.
    for (CPropTreeItem* item = tree.GetVisibleList(); item && rows.size() < 100000; item = item->GetNextVisible())
        rows.push_back(item);
    return rows;
}

} // namespace proptree_test
