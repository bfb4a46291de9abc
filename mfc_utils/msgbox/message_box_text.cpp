#include <mfc_utils/msgbox/message_box_text.h>

#include <richedit.h>

#include <algorithm>
#include <climits>

namespace mfc_utils {
namespace {

// The rich edit's limit on what can be added to it (WM_SETTEXT does not check it).
constexpr std::size_t kDefaultTextLimit = 32767;

// Messages that neither show nor depend on the text beyond the view: painting, geometry,
// colour, the pointer passing over, the dialog manager's questions, the end of the window.
// Everything else finds the whole text in the control.
bool WorksWithPartOfText(UINT message)
{
    switch (message) {
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_SYNCPAINT:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_MOVE:
    case WM_SIZE:
    case WM_NCCALCSIZE:
    case WM_SHOWWINDOW:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_NCMOUSELEAVE:
    case WM_GETDLGCODE:
    case WM_GETFONT:
    case EM_SETBKGNDCOLOR:
    case WM_CHANGEUISTATE:
    case WM_UPDATEUISTATE:
    case WM_QUERYUISTATE:
    case WM_DESTROY:
    case WM_NCDESTROY:
        return true;
    default:
        return false;
    }
}

// A step ends after this many lines (about 50 ms of layout under Wine: long enough that the
// steps cost little on their own, short enough that the box stays quick to repaint between
// two of them), or at the first line end past this many characters.
constexpr std::size_t kLinesPerStep = 2000;
constexpr std::size_t kCharactersPerStep = 1u << 16;

// A line longer than this ends the first part, cut after this many characters: a rich
// edit paints a line in a time that grows with its length, wherever the view is (some 11 s
// for a line of 2^20 words under Wine), while the view shows only its start.
constexpr std::size_t kLongLine = 4096;

// Just past the line feed that ends the `lines`-th line from `start`, or that ends the
// line reaching `characters` characters from `start`, or the end of the text.
std::size_t AfterLines(const std::wstring& text, std::size_t start, std::size_t lines, std::size_t characters)
{
    std::size_t end = start;
    for (std::size_t i = 0; i < lines && end < text.size() && end - start < characters; ++i) {
        const std::size_t feed = text.find(L'\n', end);
        end = feed == std::wstring::npos ? text.size() : feed + 1;
    }
    return end;
}

// The end of the first part: the first `lines` lines, or up to the first long line, cut.
// The cut lies inside the line's own characters, so a carriage return stays with its
// line feed (apart, each would end a line).
std::size_t FirstPartEnd(const std::wstring& text, std::size_t lines)
{
    std::size_t end = 0;
    for (std::size_t i = 0; i < lines && end < text.size(); ++i) {
        const std::size_t next = AfterLines(text, end, 1, kLongLine);
        // The line's own characters, without the line end.
        std::size_t length = next - end;
        if (length > 0 && text[next - 1] == L'\n')
            length -= length > 1 && text[next - 2] == L'\r' ? 2 : 1;
        if (length <= kLongLine) {
            end = next;
            continue;
        }
        return end + kLongLine;
    }
    return end;
}

} // namespace

CMessageBoxText::~CMessageBoxText() = default;

void CMessageBoxText::SetReport(const std::wstring& text, int firstLines)
{
    m_appending = true;
    m_text = text;
    // A text of up to two views goes in at once: laying out the second view costs less than
    // the idle step's repaint of the scroll bars (under Wine some 9 ms, themed).
    const auto lines = static_cast<std::size_t>(std::max(firstLines, 1));
    const std::size_t twoViews = FirstPartEnd(m_text, 2 * lines);
    m_next = twoViews == m_text.size() ? twoViews : FirstPartEnd(m_text, lines);
    if (m_text.size() > kDefaultTextLimit)
        LimitText(static_cast<long>(std::min<std::size_t>(m_text.size(), LONG_MAX)));
    SetWindowText(m_text.substr(0, m_next).c_str());
    m_appending = false;
    if (IsComplete())
        m_text.clear();
}

bool CMessageBoxText::LoadMore()
{
    if (!IsComplete())
        Append(AfterLines(m_text, m_next, kLinesPerStep, kCharactersPerStep));
    return !IsComplete();
}

void CMessageBoxText::LoadAll()
{
    // In steps as well: under Wine one insertion of 100 000 lines takes more than twice as
    // long as 20 of 5000.
    while (LoadMore()) {
    }
}

// Adds m_text[m_next, end) at the end, leaving the selection and the view as they were.
// The control does not redraw meanwhile (putting the caret at the end would scroll it
// there and back); what was added usually lies beyond the view, and then only the scroll
// bars, in the frame, are drawn again.
void CMessageBoxText::Append(std::size_t end)
{
    m_appending = true;
    SendMessage(WM_SETREDRAW, FALSE);
    CHARRANGE selection{};
    GetSel(selection);
    POINT scroll{};
    SendMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));

    GETTEXTLENGTHEX length{GTL_NUMCHARS, 1200};
    const LONG last = static_cast<LONG>(SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
    CHARRANGE atEnd{last, last};
    SetSel(atEnd);
    const std::wstring part = m_text.substr(m_next, end - m_next);
    ReplaceSel(part.c_str(), FALSE);
    m_next = end;

    SetSel(selection);
    SendMessage(EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    SendMessage(WM_SETREDRAW, TRUE);
    if (ViewShowsFrom(last))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    else
        RedrawFrame();
    m_appending = false;
    if (IsComplete())
        m_text.clear();   // nothing is kept twice once it is all in
}

// The view stays at the top left until the text is complete: anything that moves it
// takes in the whole text first.
bool CMessageBoxText::InView(LONG character) const
{
    POINTL point{};
    SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), character);
    CRect client;
    GetClientRect(&client);
    return point.x < client.right && point.y < client.bottom;
}

// Whether the view shows some of the text from `first` on: the character itself, or the
// start of the line after its line.
bool CMessageBoxText::ViewShowsFrom(LONG first) const
{
    if (InView(first))
        return true;
    const auto line = static_cast<LONG>(SendMessage(EM_EXLINEFROMCHAR, 0, first));
    const auto next = static_cast<LONG>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line + 1), 0));
    return next >= 0 && InView(next);
}

void CMessageBoxText::RedrawFrame()
{
    CRect window;
    GetWindowRect(&window);
    ScreenToClient(&window);
    CRect client;
    GetClientRect(&client);
    const HRGN frame = ::CreateRectRgnIndirect(&window);
    const HRGN inside = ::CreateRectRgnIndirect(&client);
    ::CombineRgn(frame, frame, inside, RGN_DIFF);
    ::RedrawWindow(m_hWnd, nullptr, frame, RDW_INVALIDATE | RDW_FRAME);
    ::DeleteObject(inside);
    ::DeleteObject(frame);
}

LRESULT CMessageBoxText::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_appending && !IsComplete() && !WorksWithPartOfText(message))
        LoadAll();
    return CRichEditCtrl::WindowProc(message, wParam, lParam);
}

} // namespace mfc_utils
