// What a row draws as its value, read back from the item's own DrawAttribute. Internal to
// the library.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CPropTreeItem;

namespace mfc_utils::detail {

// One text the value drew: where it starts and how far its characters advance, in the
// coordinates of the rectangle it was drawn into.
struct DrawnText {
    std::wstring text;
    long left = 0;
    long right = 0;
};

// An item and the rectangle its value is drawn into.
struct ValuePlace {
    CPropTreeItem* item;
    RECT rc;
};

// The texts each item draws into its rectangle, in drawing order, one list per place: the
// items draw into one metafile whose text records are read back, so every item class
// (masked passwords included) says what it shows.
std::vector<std::vector<DrawnText>> DrawnValueTexts(const std::vector<ValuePlace>& places, HWND list);
// The same for one item.
std::vector<DrawnText> DrawnValueTexts(CPropTreeItem* item, HWND list, const RECT& rc);

} // namespace mfc_utils::detail
