// The text a property tree row shows as its value. Internal to the library.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CPropTree;
class CPropTreeItem;

namespace mfc_utils::detail {

// The item draws its value into a metafile and the text records are read back, so every
// item class (masked passwords included) says what it shows. Headings show none.
std::wstring ShownValue(CPropTree* tree, CPropTreeItem* item, HWND list);
// The same for many rows at once, in one metafile.
std::vector<std::wstring> ShownValues(CPropTree* tree, const std::vector<CPropTreeItem*>& items, HWND list);

} // namespace mfc_utils::detail
