// CMessageBoxText: the message box's scrolling text, a rich edit that shows a long report
// from its first page on and takes in the rest while the box is idle.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <cstddef>
#include <string>

namespace mfc_utils {

// A rich edit lays out every line it holds before it paints, and paints a long line in a
// time that grows with its length. This one is given the lines that fill its view first,
// a very long line only up to well past the view's edge; the rest follows in steps
// (LoadMore), and all of it is in before it handles anything but painting and geometry:
// focus, mouse, keys, text and selection queries all see the whole text.
class CMessageBoxText : public CRichEditCtrl {
public:
    CMessageBoxText() = default;
    ~CMessageBoxText() override;

    // Sets the text: at once the first `firstLines` lines, the rest later.
    void SetReport(const std::wstring& text, int firstLines);

    // Appends the next part of the rest; true while more is left.
    bool LoadMore();
    // Appends whatever is left.
    void LoadAll();
    bool IsComplete() const { return m_next >= m_text.size(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Append(std::size_t end);
    bool InView(LONG character) const;
    bool ViewShowsFrom(LONG first) const;
    void RedrawFrame();

    std::wstring m_text;      // the whole text
    std::size_t m_next = 0;   // first character not yet in the control
    bool m_appending = false;
};

} // namespace mfc_utils
