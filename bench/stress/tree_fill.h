// A property tree holding every item kind, for the cycles and the modal session.
#pragma once

class CPropTree;
class CWnd;

namespace stress {

// Creates `tree` over `rect` in `parent` and fills it: headings, check boxes, a read-only
// row, text, number, float and password edits, a Bool and a list combo, two colours.
bool make_tree(CPropTree& tree, CWnd& parent, const struct tagRECT& rect, unsigned id);

// Clicks the value column of each row in turn, the way a person edits them one by one.
void click_values(CPropTree& tree);

}  // namespace stress
