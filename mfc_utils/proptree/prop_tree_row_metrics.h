// PropTreeRowMetrics: the pixel sizes of a property tree's rows at the tree's DPI, each
// the size at 96 DPI scaled by the one rule. Internal to the library.
#pragma once

#include <windows.h>

class CPropTree;

namespace mfc_utils::detail {

struct PropTreeRowMetrics {
    explicit PropTreeRowMetrics(const CPropTree& tree);

    long indent;           // per level, and the left margin where the rows start
    long textInset;        // from the label's (and value's) left edge to the text
    long checkBoxSize;
    long checkBoxTextShift;
    long boxLeft;          // the expand box's left edge
    long boxSize;          // its outline, corners included
    long glyphInset;       // from the outline to the ends of the plus and minus
    long glyphCentre;      // from the outline to the stroke of the plus and minus
    long strokeWidth;      // of the outline and glyph
    // From the row's top to the expand and check boxes, for a row of height h.
    long BoxTop(long h) const;

private:
    long m_nBoxRaise;
};

} // namespace mfc_utils::detail
