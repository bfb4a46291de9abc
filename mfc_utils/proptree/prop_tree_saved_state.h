// SavedState: a property tree's view as the text SaveState gives and RestoreState takes.
// Internal to the library.
#pragma once

#include <afxwin.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CPropTree;
class CPropTreeItem;

namespace mfc_utils::detail {

// Rows are named by their path: the labels from the top down, a later row of the same
// label among its siblings numbered, so that ids, which change from run to run, play no part.
struct SavedState {
    bool alphabetic = false;
    CString filter;
    long column = -1;                                    // negative: not given
    long scroll = -1;
    std::wstring focus;                                  // a path; empty: no focus
    std::vector<std::pair<std::wstring, bool>> rows;     // path and expanded, rows with children

    // The tree's view now.
    static SavedState Of(CPropTree* tree);
    CString Format() const;
    // False, leaving *state alone, for a text that is not a saved state.
    static bool Parse(const CString& text, SavedState* state);
};

// Every row of the tree by its path.
std::unordered_map<std::wstring, CPropTreeItem*> RowsByPath(CPropTree* tree);

} // namespace mfc_utils::detail
