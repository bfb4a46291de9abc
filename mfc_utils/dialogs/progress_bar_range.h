// ProgressBarRange: one progress bar of a progress dialog, in the caller's units.
#pragma once

#include <windows.h>

namespace mfc_utils {

// Keeps the caller's minimum, maximum and position and shows them on a progress bar that
// always counts from 0: in positions while the range is at most kControlTop wide, in
// kControlTop-ths of the range beyond that. Works without a control too (values only).
class ProgressBarRange {
public:
    static constexpr unsigned int kControlTop = 32767;

    // The bar to drive from now on (may be null).
    void attach(HWND control) { m_control = control; }

    // The range [low, high]; an empty or reversed range becomes one step wide. The
    // position goes back to the minimum.
    void range(int low, int high);
    // Clamped to the range.
    void position(int p);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int position() const { return m_position; }

    // What the control is (or would be) set to.
    unsigned int span() const;
    bool scaled() const { return span() > kControlTop; }
    unsigned int control_position() const;

private:
    void send_range() const;
    void send_position() const;

    HWND m_control = nullptr;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
};

} // namespace mfc_utils
