// TreeHost: a property tree with notifications inside a recording parent window, and a
// test item that counts its hooks and knows whether it is alive.
#pragma once

#include <windows.h>

#include <set>
#include <vector>

#include <mfc_utils/mfc_utils.h>

#include "message_recorder.h"
#include "window_pixels.h"

namespace proptree_test {

constexpr UINT kTreeId = 77;
constexpr int kListId = 100;

// Counts the hooks the control calls; every live instance is in alive().
class TestItem : public CPropTreeItem {
public:
    // Height 0: the base item's height, which follows the tree's DPI.
    explicit TestItem(const wchar_t* label = L"", long height = 21);
    ~TestItem() override;

    long GetHeight() override { return m_height ? m_height : CPropTreeItem::GetHeight(); }
    void set_height(long height) { m_height = height; }
    void OnActivate() override { ++activations; }
    void OnCommit() override { ++commits; }
    void OnRefresh() override { ++refreshes; }
    void OnMove() override { ++moves; }
    void DrawAttribute(CDC* pDC, const RECT& rc) override;
    bool HasChildrenHook() { return HasChildren(); }
    CRect attribute() const { return m_rcAttribute; }
    CRect expand_rect() const { return m_rcExpand; }
    CRect check_rect() const { return m_rcCheckBox; }

    static std::set<const CPropTreeItem*>& alive();

    int activations = 0;
    int commits = 0;
    int refreshes = 0;
    int moves = 0;
    int draws = 0;
    CRect drawnInto;   // the rectangle and clip box of the last DrawAttribute
    CRect drawClip;

private:
    long m_height;
};

// The detail of each recorded notification is the item it names.
test_support::RecordedMessage note(UINT code, const CPropTreeItem* item = nullptr);

struct TreeHost {
    // A tree of width x height at (0, 0); its list window is height - 50 high.
    explicit TreeHost(int width = 300, int height = 250, DWORD style = WS_CHILD | WS_VISIBLE | PTREES_NOTIFY);
    ~TreeHost();

    HWND list() const;
    HWND info() const;
    // Paints the list now, which rebuilds the visible list and every row's geometry.
    void paint();
    TestItem* add(const wchar_t* label, CPropTreeItem* parent = nullptr, bool expanded = false);

    // Input as the list window receives it, in list client coordinates.
    void click(int x, int y);
    void double_click(int x, int y);
    void key(UINT vk);

    // The rows of the visible list in order.
    std::vector<CPropTreeItem*> visible_rows();

    const std::vector<test_support::RecordedMessage>& messages() const { return parent.messages(); }

    test_support::MessageRecorder parent;
    CPropTree tree;
};

} // namespace proptree_test
