// The value items give back every GDI object they make: the swatch's brush, the palette's
// cell brushes and fonts, the editors' windows, over many draws and edits.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_color.h>
#include <mfc_utils/proptree/prop_tree_item_combo.h>
#include <mfc_utils/proptree/prop_tree_item_edit.h>

#include "gdi_cycles.h"
#include "tree_host.h"

using propitems_test::TreeHost;

namespace {

const std::vector<propitems_test::GdiCycle> k_cycles = {
    {"swatch drawn into a bitmap",
     [](TreeHost& h) {
         auto* item = h.add(new CPropTreeItemColor);
         propitems_test::Canvas canvas(200, 21);
         for (int i = 0; i < 50; ++i) {
             // The colour changes on each pass, so one brush can't serve them all. At i = 49 the
             // blue part is 343, which the macro cuts to a byte, 87; red still keeps the 50
             // colours distinct.
             item->SetItemValue(RGB(i, 255 - i, 7 * i));
             item->DrawAttribute(&canvas.dc, CRect(0, 0, 200, 20));
         }
         h.tree.DeleteItem(item);
     }},
    {"palette opened, painted, hot-tracked and closed",
     [](TreeHost& h) {
         auto* item = h.add(new CPropTreeItemColor);
         for (int i = 0; i < 20; ++i) {
             item->Activate();
             const HWND palette = item->GetSafeHwnd();
             // Cells are 18 pixels apart after a margin of 3, and 6 more lands inside one. For i =
             // 13 that is column 5 and row 3, the point (99, 63).
             const LPARAM p = MAKELPARAM(3 + 18 * (i % 8) + 6, 3 + 18 * (i % 5) + 6);
             SendMessageW(palette, WM_MOUSEMOVE, 0, p);
             RedrawWindow(palette, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
             SendMessageW(palette, WM_MOUSEMOVE, 0, MAKELPARAM(60, 100));  // the button
             RedrawWindow(palette, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
             SendMessageW(palette, WM_CLOSE, 0, 0);
             h.paint();
         }
         h.tree.DeleteItem(item);
     }},
    {"edit box opened, typed in and committed",
     [](TreeHost& h) {
         auto* item = h.add(new CPropTreeItemEdit);
         item->Check();
         item->SetAsPassword(TRUE);
         for (int i = 0; i < 20; ++i) {
             item->Activate();
             SendMessageW(item->GetSafeHwnd(), WM_CHAR, L'x', 1);
             SendMessageW(item->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
             h.paint();
         }
         h.tree.DeleteItem(item);
     }},
    {"drop-down list made, opened and committed",
     [](TreeHost& h) {
         auto* item = h.add(new CPropTreeItemCombo);
         for (int i = 0; i < 20; ++i) {
             // The list is made anew on the same item in each pass, so the previous one has to be
             // given back as well.
             item->CreateComboBoxBool();
             item->SetItemValue(i % 2);
             item->Activate();
             SetFocus(h.list());
             h.paint();
         }
         h.tree.DeleteItem(item);
     }},
};

} // namespace

TEST(ItemGdi, RepeatedDrawingAndEditingKeepsTheHeadroom)
{
    TreeHost host;
    propitems_test::expect_cycles_keep_the_gdi_headroom(host, k_cycles);
}
