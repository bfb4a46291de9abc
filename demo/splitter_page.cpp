// The splitter bar and the hyperlink: an open and a closed splitter with caption and
// state image, a vertical one between two panes, and a link in each of its three colours.
#include <mfc_utils/mfc_utils.h>

#include "gallery_page.h"
#include "gallery_samples.h"

namespace {

enum : UINT {
    // The rest count up from here, to 112 for kLinkVisited. The splitter ids select the handlers
    // in the message map, and the link ids let AddLink find the control to subclass.
    kOpenSplitter = 101,
    kClosedSplitter,
    kVerticalSplitter,
    kPaneTop,
    kPaneBottom,
    kPaneTopRight,
    kPaneBottomRight,
    kPaneLeft,
    kPaneRight,
    kLinkNew,
    kLinkHover,
    kLinkVisited,
};

// The page window as a framework object: it reflects the links' notifications back to
// them and moves the panes when a splitter reports a move. It deletes itself with its
// window.
class SplitterPage : public CWnd {
public:
    // Needs the window to be attached already, since the children are created with it as their
    // parent.
    void Build()
    {
        // Filled before the splitters are given its address below.
        draw_splitter_state_images(m_images);
        // The panes leave gaps for the splitters: 16 units high between 150 and 166 in the upper
        // rows, 8 wide between 150 and 158 in the lower one.
        AddPane(m_top, kPaneTop, CRect(page_rect(10, 10, 300, 150)), L"Upper pane");
        AddPane(m_bottom, kPaneBottom, CRect(page_rect(10, 166, 300, 250)), L"Lower pane");
        AddPane(m_topRight, kPaneTopRight, CRect(page_rect(320, 10, 610, 150)), L"Upper pane");
        AddPane(m_bottomRight, kPaneBottomRight, CRect(page_rect(320, 166, 610, 250)), L"Lower pane");
        AddPane(m_left, kPaneLeft, CRect(page_rect(10, 262, 150, 340)), L"Left");
        AddPane(m_right, kPaneRight, CRect(page_rect(158, 262, 300, 340)), L"Right");

        // Create is followed by an explicit placement, so the bar fills its gap exactly whatever
        // size it was created with: 300 - 10 = 290 wide and 166 - 150 = 16 high.
        m_open.Create(WS_CHILD | WS_VISIBLE, CRect(page_rect(10, 150, 300, 166)), this, kOpenSplitter);
        ::SetWindowPos(m_open.m_hWnd, nullptr, page_px(10), page_px(150), page_px(290), page_px(16), SWP_NOZORDER);
        m_open.SetRange(page_px(60), page_px(240));
        m_open.SetStateImages(&m_images, true);
        m_open.SetCaption(L"Layers");
        m_open.SetSecondaryCaption(12);

        m_closed.Create(WS_CHILD | WS_VISIBLE, CRect(page_rect(320, 150, 610, 166)), this, kClosedSplitter);
        ::SetWindowPos(m_closed.m_hWnd, nullptr, page_px(320), page_px(150), page_px(290), page_px(16),
                       SWP_NOZORDER);
        m_closed.SetRange(page_px(60), page_px(240));
        m_closed.SetStateImages(&m_images, true);
        m_closed.SetCaption(L"Attributes");
        m_closed.SetClosedState();

        m_vertical.Create(WS_CHILD | WS_VISIBLE, CRect(page_rect(150, 262, 158, 340)), this, kVerticalSplitter);
        m_vertical.SetRange(page_px(60), page_px(240));

        AddLink(m_linkNew, kLinkNew, 350, L"Project page (not visited)");
        AddLink(m_linkHover, kLinkHover, 375, L"Project page (mouse over it)");
        AddLink(m_linkVisited, kLinkVisited, 400, L"Project page (visited)");
        // Visited without opening anything: the click goes to this window.
        m_linkVisited.SetFireChild(TRUE);
        // Press and release are both sent, to a point just inside the link, to make a complete
        // click.
        m_linkVisited.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        m_linkVisited.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }

    // Puts the pointer on the middle link, as a person would.
    void Hover()
    {
        CRect rect;
        m_linkHover.GetWindowRect(&rect);
        ::SetCursorPos(rect.left + 20, rect.CenterPoint().y);
        // SetCursorPos takes screen coordinates and this message client ones; both name the same
        // spot. Sending it lets the link react now instead of when the queue is next read.
        m_linkHover.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, rect.Height() / 2));
    }

protected:
    // MFC calls this last, once the window is gone. The object must therefore come from new, and
    // pointers to it are dead after DestroyWindow.
    void PostNcDestroy() override { delete this; }

    afx_msg void OnOpenSized(NMHDR* header, LRESULT*) { MovePanes(header, m_top, m_bottom); }
    afx_msg void OnClosedSized(NMHDR* header, LRESULT*) { MovePanes(header, m_topRight, m_bottomRight); }
    afx_msg void OnVerticalSized(NMHDR* header, LRESULT*)
    {
        // The panes change by opposite amounts, so the gap keeps its width. At a delta of 15 the
        // left pane goes from 140 to 155 and the right one from 142 to 127, and together they
        // still take 282.
        const int delta = reinterpret_cast<SPLITTER_NMHDR*>(header)->delta;
        CSplitterControl::ChangeWidth(&m_left, delta, CSplitterControl::ANCHOR_LEFT);
        CSplitterControl::ChangeWidth(&m_right, -delta, CSplitterControl::ANCHOR_RIGHT);
    }
    // Receives the click that Build sends to the visited link; there is nothing left to do for it.
    afx_msg LRESULT OnLinkClicked(WPARAM, LPARAM) { return 0; }
    DECLARE_MESSAGE_MAP()

private:
    // The same exchange for heights: with a delta of 20, panes of 140 and 84 become 160 and 64,
    // the outer edges staying in place.
    static void MovePanes(NMHDR* header, CWnd& above, CWnd& below)
    {
        const int delta = reinterpret_cast<SPLITTER_NMHDR*>(header)->delta;
        CSplitterControl::ChangeHeight(&above, delta, CSplitterControl::ANCHOR_TOP);
        CSplitterControl::ChangeHeight(&below, -delta, CSplitterControl::ANCHOR_BOTTOM);
    }

    void AddPane(CWnd& pane, UINT id, const CRect& rect, const wchar_t* text)
    {
        pane.CreateEx(WS_EX_CLIENTEDGE, L"STATIC", text, WS_CHILD | WS_VISIBLE | SS_CENTER, rect,
                      this, id);
        // A stock font belongs to the system, so no one has to delete it.
        pane.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
    }

    void AddLink(CMyHyperLink& link, UINT id, int y, const wchar_t* text)
    {
        const HWND item = ::CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE, page_px(320), page_px(y),
                                            page_px(260), page_px(18),
                                            m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                            nullptr, nullptr);
        ::SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        // The control starts as a plain static; from here the link object handles its messages.
        // This comes before the settings below so that they apply to an attached window.
        link.SubclassDlgItem(id, this);
        link.SetLinkUrl(L"https://example.org/");
        link.ActiveToolTip(TRUE);
        link.SetTootTipText(L"Opens the project page");
    }

    // Declared ahead of the splitters that hold its address: members are destroyed in reverse
    // order, so the images outlast them.
    CImageList m_images;
    CWnd m_top, m_bottom, m_topRight, m_bottomRight, m_left, m_right;
    CSplitterControl m_open, m_closed, m_vertical;
    CMyHyperLink m_linkNew, m_linkHover, m_linkVisited;
};

BEGIN_MESSAGE_MAP(SplitterPage, CWnd)
    ON_NOTIFY(CSplitterControl::SPN_SIZED, kOpenSplitter, &SplitterPage::OnOpenSized)
    ON_NOTIFY(CSplitterControl::SPN_SIZED, kClosedSplitter, &SplitterPage::OnClosedSized)
    ON_NOTIFY(CSplitterControl::SPN_SIZED, kVerticalSplitter, &SplitterPage::OnVerticalSized)
    ON_MESSAGE(WM_HYPERLINK_CLICKED, &SplitterPage::OnLinkClicked)
END_MESSAGE_MAP()

void show_splitter(HWND owner, bool tour)
{
    HWND window = create_page_window(owner, L"Splitter and hyperlink", 640, 470);
    auto* page = new SplitterPage;
    if (!page->SubclassWindow(window)) {
        // Without an attached window PostNcDestroy will not run, so the page is deleted by hand
        // here. After a successful attach that would be a double delete.
        delete page;
        DestroyWindow(window);
        return;
    }
    page->Build();
    if (!tour)
        return;  // a person closes it
    page->Hover();
    pump_for(500);
    save_picture(window, L"splitter");
    // Also deletes the page, through PostNcDestroy.
    DestroyWindow(window);
}

}  // namespace

GALLERY_PAGE(L"Splitter and hyperlink", show_splitter);
