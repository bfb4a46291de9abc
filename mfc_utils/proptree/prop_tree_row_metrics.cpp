#include "prop_tree_row_metrics.h"

#include <algorithm>

#include <mfc_utils/proptree/prop_tree.h>

namespace mfc_utils::detail {

PropTreeRowMetrics::PropTreeRowMetrics(const CPropTree& tree)
    : indent(tree.ScaleToDpi(16)), textInset(tree.ScaleToDpi(5)), checkBoxSize(tree.ScaleToDpi(14)),
      checkBoxTextShift(tree.ScaleToDpi(24)), boxLeft(tree.ScaleToDpi(4)), boxSize(tree.ScaleToDpi(9)),
      glyphInset(tree.ScaleToDpi(2)), glyphCentre(0),
      strokeWidth(std::max<long>(1, static_cast<long>(tree.GetDpi() / 96))),
      m_nBoxRaise(tree.ScaleToDpi(6))
{
    // The plus and minus sit in the middle: as much room on both sides of the stroke.
    if ((boxSize - strokeWidth) % 2)
        ++boxSize;
    glyphCentre = (boxSize - strokeWidth) / 2;
}

long PropTreeRowMetrics::BoxTop(long h) const { return h / 2 - m_nBoxRaise; }

} // namespace mfc_utils::detail
