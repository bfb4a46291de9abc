// TypeAhead: the row that characters typed in a property tree's list lead to. Internal to
// the library.
#pragma once

#include <windows.h>

#include <string>

class CPropTree;
class CPropTreeItem;

namespace mfc_utils::detail {

// What was typed within the last second is sought at the start of the shown rows' labels,
// case ignored, from the focused row on and round from the top. A single character typed
// again and again steps through the rows starting with it.
class TypeAhead {
public:
    using Clock = DWORD (*)();

    // Null: GetTickCount.
    void SetClock(Clock clock);
    // The row to focus after ch, or null when no shown row matches.
    CPropTreeItem* Find(CPropTree* tree, wchar_t ch);

private:
    static DWORD TickCount();

    Clock m_clock = &TickCount;
    std::wstring m_typed;
    DWORD m_lastTyped = 0;
};

} // namespace mfc_utils::detail
