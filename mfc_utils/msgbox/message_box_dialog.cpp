#include <mfc_utils/msgbox/message_box_dialog.h>

#include <afxpriv.h>
#include <richedit.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string_view>

#include <mfc_utils/frame/resource_strings.h>
#include <mfc_utils/frame/window_dpi.h>
#include <mfc_utils/msgbox/message_box_text.h>
#include <mfc_utils/res/resource.h>

namespace mfc_utils {
namespace {

constexpr UINT kIconAndTextId = 0xFFFF;
constexpr UINT kScrollingTextId = 10000;

constexpr unsigned int kButtonSetMask = 0x0F;
constexpr unsigned int kIconMask = 0xF0;
constexpr unsigned int kDefaultButtonMask = 0xF00;

struct ButtonEntry {
    unsigned int labelString;
    int commandId;
};

constexpr ButtonEntry kButtonTable[] = {
    {IDS_BUTTON_YES, IDYES},       {IDS_BUTTON_NO, IDNO},         {IDS_BUTTON_OK, IDOK},
    {IDS_BUTTON_CANCEL, IDCANCEL}, {IDS_BUTTON_ABORT, IDABORT},   {IDS_BUTTON_RETRY, IDRETRY},
    {IDS_BUTTON_IGNORE, IDIGNORE}, {IDS_BUTTON_HELP, IDHELP},
};

std::vector<int> ButtonSetOf(unsigned int type)
{
    using K = CMessageBox::ButtonKind;
    switch (type & kButtonSetMask) {
    case MB_OK: return {K::kOk};
    case MB_OKCANCEL: return {K::kOk, K::kCancel};
    case MB_ABORTRETRYIGNORE: return {K::kAbort, K::kRetry, K::kIgnore};
    case MB_YESNOCANCEL: return {K::kYes, K::kNo, K::kCancel};
    case MB_YESNO: return {K::kYes, K::kNo};
    case MB_RETRYCANCEL: return {K::kRetry, K::kCancel};
    default: return {};
    }
}

struct IconEntry {
    unsigned int flag;
    LPCWSTR icon;
};

const IconEntry kIconTable[] = {
    {MB_ICONHAND, IDI_HAND}, {MB_ICONQUESTION, IDI_QUESTION},
    {MB_ICONEXCLAMATION, IDI_EXCLAMATION}, {MB_ICONASTERISK, IDI_ASTERISK},
};

// The cut at each line feed; the text after the last one is a line of its own. A carriage
// return stays with the line it ends before a line feed; alone, it ends a line as well,
// since the static breaks the line there and the rest would be drawn below its height.
std::vector<std::wstring_view> SplitLines(const std::wstring& text)
{
    std::vector<std::wstring_view> lines;
    const std::wstring_view all(text);
    std::size_t start = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool loneReturn = all[i] == L'\r' && (i + 1 == all.size() || all[i + 1] != L'\n');
        if (all[i] == L'\n' || loneReturn) {
            lines.push_back(all.substr(start, i - start));
            start = i + 1;
        }
    }
    lines.push_back(all.substr(start));
    return lines;
}

CSize TextExtent(HDC dc, std::wstring_view text)
{
    SIZE size{};
    const int length = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    ::GetTextExtentPoint32W(dc, text.data(), length, &size);
    return CSize(size.cx, size.cy);
}

// The static expands tabs to every eight average character widths; a line with a tab is
// measured that way, or its end would be cut off.
CSize TabbedTextExtent(HDC dc, std::wstring_view text)
{
    const int length = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    const DWORD size = ::GetTabbedTextExtentW(dc, text.data(), length, 0, nullptr);
    return CSize(LOWORD(size), HIWORD(size));
}

// The size of the structure before the padded-border field, which every version accepts.
constexpr UINT kNonClientMetricsSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);

// A box larger than two thirds of the screen is cut down to that and scrolls its text,
// keeping room for the other scroll bar when only one side was cut. True if it scrolls.
bool LimitToScreen(int& width, int& height, bool tooWide, int maxWidth, int maxHeight)
{
    bool scroll = false;
    if (tooWide) {
        scroll = true;
        width = maxWidth;
        if (height < maxHeight)
            height += ::MulDiv(::GetSystemMetrics(SM_CYHSCROLL), 3, 2);
    }
    if (height > maxHeight) {
        scroll = true;
        height = maxHeight;
        if (width < maxWidth)
            width += ::MulDiv(::GetSystemMetrics(SM_CXHSCROLL), 3, 2);
    }
    return scroll;
}

} // namespace

BEGIN_MESSAGE_MAP(CMessageBox, CDialog)
    ON_COMMAND(IDYES, &CMessageBox::OnYes)
    ON_COMMAND(IDNO, &CMessageBox::OnNo)
    ON_COMMAND(IDABORT, &CMessageBox::OnAbort)
    ON_COMMAND(IDRETRY, &CMessageBox::OnRetry)
    ON_COMMAND(IDIGNORE, &CMessageBox::OnIgnore)
    ON_COMMAND(IDHELP, &CMessageBox::OnHelpButton)
    ON_WM_CREATE()
    ON_MESSAGE(WM_KICKIDLE, &CMessageBox::OnKickIdle)
    ON_MESSAGE(kWmDpiChanged, &CMessageBox::OnDpiChanged)
END_MESSAGE_MAP()

CMessageBox::CMessageBox(CWnd* pParent, const std::wstring& text, const std::wstring& caption,
                         unsigned int type)
    : CDialog(IDD_MESSAGE_BOX, pParent), m_text(text), m_caption(caption), m_buttons(ButtonSetOf(type))
{
    if (type & MB_HELP)
        m_buttons.push_back(kHelp);
    // Button sets 6 to 15 have no buttons; without MB_HELP nothing would close the box
    // and Enter would press nothing, so such a box gets OK. Every box has a button.
    if (m_buttons.empty())
        m_buttons.push_back(kOk);

    m_defaultIndex = (type & kDefaultButtonMask) >> 8;
    if (m_defaultIndex >= m_buttons.size())
        m_defaultIndex = 0;

    UINT sound = 0;
    for (const IconEntry& entry : kIconTable) {
        if ((type & kIconMask) == entry.flag) {
            m_icon = ::LoadIconW(nullptr, entry.icon);
            sound = entry.flag;
        }
    }
    ::MessageBeep(sound);
}

CMessageBox::~CMessageBox() = default;

unsigned int CMessageBox::LabelStringOf(int kind)
{
    return kind >= 0 && kind < static_cast<int>(std::size(kButtonTable)) ? kButtonTable[kind].labelString
                                                                         : IDS_BUTTON_UNKNOWN;
}

int CMessageBox::CommandIdOf(int kind)
{
    return kind >= 0 && kind < static_cast<int>(std::size(kButtonTable)) ? kButtonTable[kind].commandId : 0;
}

int CMessageBox::KindOfCommand(int commandId)
{
    for (int kind = 0; kind < static_cast<int>(std::size(kButtonTable)); ++kind) {
        if (kButtonTable[kind].commandId == commandId)
            return kind;
    }
    return -1;
}

int CMessageBox::dx(int units) const { return ::MulDiv(units, m_baseUnitX, 4); }
int CMessageBox::dy(int units) const { return ::MulDiv(units, m_baseUnitY, 8); }

bool CMessageBox::HasButton(int kind) const
{
    return std::find(m_buttons.begin(), m_buttons.end(), kind) != m_buttons.end();
}

bool CMessageBox::MayCancel() const { return HasButton(kCancel) || HasButton(kOk); }

int CMessageBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetWindowText(m_caption.c_str());
    m_dpi = window_dpi(m_hWnd);
    LayOut();
    return 0;
}

// The box moved to a monitor of another DPI: it is laid out anew from its measurements at
// that DPI, where the system suggests, with the focus on the button that had it.
LRESULT CMessageBox::OnDpiChanged(WPARAM wParam, LPARAM lParam)
{
    const UINT dpi = HIWORD(wParam);
    if (dpi == 0 || dpi == m_dpi)
        return 0;
    const int focusId = ::GetDlgCtrlID(::GetFocus());
    m_dpi = dpi;
    m_scrollingText = nullptr;
    m_controls.clear();
    m_font.DeleteObject();
    LayOut();
    if (const auto* suggested = reinterpret_cast<const RECT*>(lParam))
        SetWindowPos(nullptr, suggested->left, suggested->top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    const int defaultId = CommandIdOf(m_buttons[m_defaultIndex]);
    SendMessage(DM_SETDEFID, static_cast<WPARAM>(defaultId));
    if (CWnd* focus = GetDlgItem(HasButton(KindOfCommand(focusId)) ? focusId : defaultId))
        GotoDlgCtrl(focus);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return 0;
}

// The system's fonts and caption height are given for the screen's DPI.
int CMessageBox::AtBoxDpi(int n) const
{
    return ::MulDiv(n, static_cast<int>(m_dpi), static_cast<int>(screen_dpi()));
}

void CMessageBox::LayOut()
{
    const int maxWidth = ::MulDiv(::GetSystemMetrics(SM_CXSCREEN), 2, 3);
    const int maxHeight = ::MulDiv(::GetSystemMetrics(SM_CYSCREEN), 2, 3);

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = kNonClientMetricsSize;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0);
    for (LOGFONTW* font : {&metrics.lfMessageFont, &metrics.lfCaptionFont})
        font->lfHeight = font_height_at_dpi(font->lfHeight, screen_dpi(), m_dpi);
    m_font.CreateFontIndirect(&metrics.lfMessageFont);

    CClientDC dc(this);
    const int oldMapMode = dc.SetMapMode(MM_TEXT);
    const HGDIOBJ oldFont = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT);
    const int captionWidth = MeasureCaption(dc, metrics.lfCaptionFont).cx
                             + 2 * AtBoxDpi(::GetSystemMetrics(SM_CYCAPTION));
    ::SelectObject(dc.GetSafeHdc(), m_font.GetSafeHandle());
    ComputeBaseUnits(dc);

    const CSize iconSize = CreateIcon();
    const CSize textSize = MeasureText(dc);
    const int buttonsWidth = dx(62 * static_cast<int>(m_buttons.size()) - 4);

    int contentWidth = textSize.cx;
    if (iconSize.cx != 0)
        contentWidth += iconSize.cx + dx(10);

    int width = std::max(buttonsWidth, contentWidth) + dy(14);   // the side margins are vertical units
    // Without an icon the text still starts after the icon's gap, and those margins alone
    // would cut off its end: it keeps the scrolling text's right margin.
    if (textSize.cx != 0)
        width = std::max<int>(width, dx(7) + dx(10) + iconSize.cx + textSize.cx + dx(7));
    const bool tooWide = width > maxWidth;
    // A long caption widens the box, but no further than text may: beyond that the
    // buttons would leave the screen.
    if (captionWidth > width)
        width = std::min(captionWidth, maxWidth);

    const int buttonHeight = dy(14);
    int height = dy(14) + buttonHeight;
    if (iconSize.cy != 0 || textSize.cy != 0)
        height += std::max(iconSize.cy, textSize.cy) + dy(10);

    const bool scroll = LimitToScreen(width, height, tooWide, maxWidth, maxHeight);
    ResizeClient(width, height);

    if (!m_text.empty()) {
        const int textX = dx(7) + dx(10) + iconSize.cx;   // the gap after the icon stays without one
        const int textY = dy(7);
        // The scrolling text's bottom margin is counted in horizontal units.
        const CRect rect = scroll ? CRect(textX, textY, width - dx(7), height - dx(7) - dx(24))
                                  : CRect(textX, textY, textX + textSize.cx, textY + textSize.cy);
        CreateTextControl(rect, scroll);
    }
    CreateButtons(width, height, buttonsWidth);

    for (const auto& control : m_controls) {
        if (control->GetDlgCtrlID() != static_cast<int>(kScrollingTextId))   // has it already
            control->SetFont(&m_font, TRUE);
    }

    ::SelectObject(dc.GetSafeHdc(), oldFont);
    dc.SetMapMode(oldMapMode);
}

CSize CMessageBox::MeasureCaption(CDC& dc, const LOGFONTW& captionFont) const
{
    CFont font;
    font.CreateFontIndirect(&captionFont);
    const HGDIOBJ previous = ::SelectObject(dc.GetSafeHdc(), font.GetSafeHandle());
    const CSize size = TextExtent(dc.GetSafeHdc(), m_caption);
    ::SelectObject(dc.GetSafeHdc(), previous);
    return size;
}

void CMessageBox::ComputeBaseUnits(CDC& dc)
{
    const CSize size = TextExtent(dc.GetSafeHdc(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseUnitX = size.cx / 52;
    m_baseUnitY = size.cy;
}

CSize CMessageBox::CreateIcon()
{
    if (!m_icon)
        return CSize(0, 0);
    auto icon = std::make_unique<CStatic>();
    const CPoint corner(dx(8), dy(8));
    if (!icon->Create(L"", WS_CHILD | WS_VISIBLE | SS_ICON, CRect(corner, corner), this, kIconAndTextId))
        return CSize(0, 0);
    icon->SetIcon(m_icon);
    CRect rect;
    icon->GetWindowRect(&rect);
    AddControl(std::move(icon));
    return rect.Size();
}

CSize CMessageBox::MeasureText(CDC& dc) const
{
    CSize total(0, 0);
    if (m_text.empty())
        return total;
    for (std::wstring_view line : SplitLines(m_text)) {
        const CSize size = line.find(L'\t') != std::wstring_view::npos
                               ? TabbedTextExtent(dc.GetSafeHdc(), line)
                               : TextExtent(dc.GetSafeHdc(), line.empty() ? std::wstring_view(L"I") : line);
        total.cx = std::max(total.cx, size.cx);
        total.cy += size.cy;
    }
    return total;
}

// The box keeps the position the framework gives it; only its size is set here.
void CMessageBox::ResizeClient(int width, int height)
{
    CRect rect(0, 0, width, height);
    ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

void CMessageBox::CreateTextControl(const CRect& rect, bool scroll)
{
    if (!scroll) {
        auto text = std::make_unique<CStatic>();
        // Shown as given: an ampersand is no mnemonic here.
        if (text->Create(m_text.c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX, rect, this, kIconAndTextId))
            AddControl(std::move(text));
        return;
    }
    auto edit = std::make_unique<CMessageBoxText>();
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_READONLY | ES_MULTILINE;
    if (!edit->Create(style, rect, this, kScrollingTextId))
        return;
    edit->SendMessage(EM_SETTEXTMODE, TM_PLAINTEXT, 0);
    // A rich edit lays out all of its text again on a font change: give it the font before
    // the text (a second of the 10 000-line box went into that re-layout).
    edit->SetFont(&m_font, FALSE);
    // The lines that fill the view come first; the rest follows while the box is idle.
    edit->SetReport(m_text, rect.Height() / std::max(m_baseUnitY, 1) + 2);
    edit->SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(::GetSysColor(COLOR_BTNFACE)));
    m_scrollingText = edit.get();
    AddControl(std::move(edit));
}

// The default button is created first, so that it leads the tab order and takes the focus.
void CMessageBox::CreateButtons(int clientWidth, int clientHeight, int buttonsWidth)
{
    const int top = clientHeight - dy(22);
    const int left = clientWidth / 2 - buttonsWidth / 2;
    const int pitch = dx(62);
    const CSize size(dx(58), dy(14));

    auto create = [&](std::size_t index, DWORD style) {
        const int kind = m_buttons[index];
        const std::wstring label = utils::load_resource_string(LabelStringOf(kind));
        auto button = std::make_unique<CButton>();
        const CRect rect(CPoint(left + static_cast<int>(index) * pitch, top), size);
        if (button->Create(label.c_str(), style, rect, this, static_cast<UINT>(CommandIdOf(kind))))
            AddControl(std::move(button));
    };
    create(m_defaultIndex, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (i != m_defaultIndex)
            create(i, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
    }
}

void CMessageBox::AddControl(std::unique_ptr<CWnd> control) { m_controls.push_back(std::move(control)); }

BOOL CMessageBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!MayCancel())
        ::EnableMenuItem(::GetSystemMenu(m_hWnd, FALSE), SC_CLOSE, MF_GRAYED);
    SendMessage(DM_SETDEFID, static_cast<WPARAM>(CommandIdOf(m_buttons[m_defaultIndex])));
    return TRUE;
}

// Esc, the Close command and the Cancel button all arrive here.
void CMessageBox::OnCancel()
{
    if (MayCancel())
        CDialog::OnCancel();
}

void CMessageBox::OnYes() { EndDialog(IDYES); }
void CMessageBox::OnNo() { EndDialog(IDNO); }
void CMessageBox::OnAbort() { EndDialog(IDABORT); }
void CMessageBox::OnRetry() { EndDialog(IDRETRY); }
void CMessageBox::OnIgnore() { EndDialog(IDIGNORE); }
void CMessageBox::OnHelpButton() { EndDialog(IDHELP); }

// Idle time of the modal loop takes in the rest of a long report, a step at a time.
LRESULT CMessageBox::OnKickIdle(WPARAM, LPARAM)
{
    return m_scrollingText != nullptr && m_scrollingText->LoadMore() ? TRUE : FALSE;
}

} // namespace mfc_utils
