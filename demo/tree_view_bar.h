// TreeViewBar: a filter box and an alphabetical-order toggle over a property tree, as the
// gallery's main window shows them.
#pragma once

#include <mfc_utils/mfc_utils.h>

class TreeViewBar : public CWnd {
public:
    // A child of `parent` in `rect` that acts on `tree` (borrowed).
    bool Create(CWnd* parent, const RECT& rect, UINT id, CPropTree* tree);

    // The tour: pictures of the tree filtered (main_window_filtered) and alphabetical
    // (main_window_alphabetical) through the bar's own controls, then the tree as it was.
    // False when the tree did not follow the bar.
    bool Tour(HWND window);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CPropTree* m_tree = nullptr;
    HWND m_filter = nullptr;
    HWND m_order = nullptr;
};
