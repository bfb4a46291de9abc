// CPropTreeEditingHabits: the state of a tree's optional editing habits, in one object the
// tree owns. Internal to the library.
#pragma once

#include "prop_tree_commit_gate.h"
#include "prop_tree_cut_text_tips.h"
#include "prop_tree_modified_marks.h"

struct CPropTreeEditingHabits {
    CPropTreeCommitGate gate;
    CPropTreeModifiedMarks marks;
    CPropTreeCutTextTips tips;
};
