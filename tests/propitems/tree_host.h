// TreeHost: a property tree in a recording parent window, with one expanded heading that
// value items are added under; Canvas: a memory bitmap to draw values into and read back.
#pragma once

#include <afxwin.h>
#include <mfc_utils/proptree/prop_tree.h>

#include <string>
#include <vector>

#include "dpi_stub.h"
#include "message_recorder.h"
#include "window_pixels.h"

namespace propitems_test {

constexpr UINT k_treeId = 1000;

// A tree of 300 x 250 pixels (list 300 x 200, no scroll bar while the rows fit) whose
// owner records PTREE_NMHDR notifications with their item as the detail.
class TreeHost {
public:
    TreeHost();
    ~TreeHost();
    TreeHost(const TreeHost&) = delete;
    TreeHost& operator=(const TreeHost&) = delete;

    // Inserts the item as the last row under the heading and paints the list, so that the
    // row has its geometry; the insertion's notification is not kept.
    template <class T>
    T* add(T* item)
    {
        tree.InsertItem(item, heading);
        paint();
        parent.clear();
        return item;
    }
    void paint();
    HWND list() const;
    // Dispatches pending messages of the thread.
    static void pump();

    // The notification an item's commit sends.
    static test_support::RecordedMessage committed(const CPropTreeItem* item);
    std::vector<test_support::RecordedMessage> notifications() const { return parent.messages(); }

    test_support::MessageRecorder parent;
    CPropTree tree;
    CPropTreeItem* heading = nullptr;
};

// Where the first row under the heading puts its value (list client coordinates): the
// column at 100 plus 5, the second row, the list's right edge less the 2-pixel frame; the
// sizes at 96 DPI scaled to the screen's.
inline CRect first_value_rect()
{
    using test_support::scaled;
    return CRect(scaled(100) + scaled(5), scaled(21), 298, 2 * scaled(21) - 1);
}

// A white 32-bpp bitmap in a memory device context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    COLORREF at(int x, int y) const;
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Draws text as a value is drawn (single line, centred vertically), for comparisons.
    void text(const std::wstring& s, const RECT& rc, CFont* font, COLORREF colour);

    CDC dc;

private:
    int m_width;
    int m_height;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    const unsigned* m_bits = nullptr;
};

// The first pixel in which the two canvases differ within rc, as text, or "" when equal.
std::string first_difference(const Canvas& a, const Canvas& b, const RECT& rc);
// Whether any pixel within rc differs from white.
bool has_ink(const Canvas& c, const RECT& rc);

using ::capture_client;

} // namespace propitems_test
