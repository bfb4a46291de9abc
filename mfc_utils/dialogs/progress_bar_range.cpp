#include "progress_bar_range.h"

#include <commctrl.h>

#include <climits>
#include <cstdint>

namespace mfc_utils {

void ProgressBarRange::range(int low, int high)
{
    if (high > low) {
        m_minimum = low;
        m_maximum = high;
    } else if (low < INT_MAX) {
        m_minimum = low;
        m_maximum = low + 1;
    } else {
        // low + 1 does not exist: the one step ends at INT_MAX instead.
        m_minimum = INT_MAX - 1;
        m_maximum = INT_MAX;
    }
    m_position = m_minimum;
    send_range();
    send_position();
}

void ProgressBarRange::position(int p)
{
    m_position = p <= m_minimum ? m_minimum : (p >= m_maximum ? m_maximum : p);
    send_position();
}

// Differences are taken in unsigned arithmetic: maximum - minimum of two ints always fits
// in 32 unsigned bits, while the signed difference overflows for wide ranges.
unsigned int ProgressBarRange::span() const
{
    return static_cast<unsigned int>(m_maximum) - static_cast<unsigned int>(m_minimum);
}

unsigned int ProgressBarRange::control_position() const
{
    const unsigned int offset = static_cast<unsigned int>(m_position) - static_cast<unsigned int>(m_minimum);
    const unsigned int width = span();
    if (width <= kControlTop)
        return offset;
    // Exact integer proportion, truncated: offset * kControlTop < 2^47 fits in 64 bits.
    return static_cast<unsigned int>(std::uint64_t{offset} * kControlTop / width);
}

void ProgressBarRange::send_range() const
{
    if (m_control == nullptr)
        return;
    const unsigned int top = scaled() ? kControlTop : span();
    ::SendMessageW(m_control, PBM_SETRANGE, 0, MAKELPARAM(0, top));
}

void ProgressBarRange::send_position() const
{
    if (m_control != nullptr)
        ::SendMessageW(m_control, PBM_SETPOS, control_position(), 0);
}

} // namespace mfc_utils
