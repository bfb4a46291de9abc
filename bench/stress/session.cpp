// The session dialog and its driver. A timer posts a batch of messages every other tick;
// the tick in between posts nothing, so that the loop goes idle between batches as it does
// when a user pauses (a loop that never finds its queue empty never idles: after a paint,
// only a message other than a paint starts the wait for idleness again).
#include "session.h"

#include <mfc_utils/mfc_utils.h>

#include <algorithm>
#include <vector>

#include "stress_ids.h"
#include "tree_fill.h"

namespace stress {
namespace {

constexpr UINT_PTR kDriveTimer = 1;
constexpr long kBatch = 250;

class SessionDialog : public CDialog {
public:
    SessionDialog(CWnd* parent, long messages) : CDialog(IDD_STRESS_SESSION, parent), m_total(messages) {}

    SessionResult result;

protected:
    DECLARE_MESSAGE_MAP()

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The tree takes the place of its frame.
        const HWND frame = ::GetDlgItem(m_hWnd, IDC_STRESS_TREE);
        RECT place{};
        ::GetWindowRect(frame, &place);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
        ::DestroyWindow(frame);
        m_treeMade = make_tree(m_tree, *this, place, IDC_STRESS_TREE);
        m_link.SubclassDlgItem(IDC_STRESS_LINK, this);
        m_link.SetFireChild(TRUE);
        m_link.ActiveToolTip(TRUE);
        m_link.SetTootTipText(L"A link that tells its dialog");
        m_filename.SubclassDlgItem(IDC_STRESS_FILENAME, this);
        m_filename.SetFilename(L"C:\\Projects\\Regional planning\\Basemaps\\2026\\roads_primary.shp");
        m_colour.SubclassDlgItem(IDC_STRESS_COLOUR, this);
        m_colour.SetTextColor(RGB(0, 128, 0));
        m_picture.SubclassDlgItem(IDC_STRESS_PICTURE, this);
        m_picture.SetBitmap(IDB_STRESS_PICTURE);
        m_splitter.SubclassDlgItem(IDC_STRESS_SPLITTER, this);
        m_splitter.SetRange(100, 300);
        // The tree's list window gets twice the share of the other targets.
        m_targets.push_back(m_tree.GetCtrlParent()->GetSafeHwnd());
        for (int id : {IDC_STRESS_TREE, IDC_STRESS_LINK, IDC_STRESS_FILENAME, IDC_STRESS_COLOUR,
                       IDC_STRESS_PICTURE, IDC_STRESS_SPLITTER, IDC_STRESS_EDIT})
            m_targets.push_back(::GetDlgItem(m_hWnd, id));
        SetTimer(kDriveTimer, 1, nullptr);
        return TRUE;
    }

    afx_msg void OnTimer(UINT_PTR)
    {
        m_resting = !m_resting;
        if (!m_resting)
            return;
        // The value items make their editors on first use: once the rows have been painted
        // (hit tests need their geometry), use each, so that the windows counted inside the
        // loop are all there from the start.
        if (m_sent == 0 && m_treeMade)
            click_values(m_tree);
        // Every message posted by the last batch has been handled and the loop went idle.
        sample();
        if (m_sent >= m_total) {
            KillTimer(kDriveTimer);
            result.last = Figures::measure(Figures::no_headroom);
            result.messages = m_sent;
            result.completed = m_treeMade && result.menuItems == 2 * ((m_total + 7) / 20);
            EndDialog(IDOK);
            return;
        }
        for (long i = 0; i < kBatch && m_sent < m_total; ++i)
            drive_one();
    }

    // What a caller's dialog does on a right click: it builds a context menu (the framework
    // wraps the new menu for it) and would track it; here it is only counted.
    afx_msg LRESULT OnContextMenu(WPARAM, LPARAM)
    {
        const HMENU popup = ::CreatePopupMenu();
        ::AppendMenuW(popup, MF_STRING, 1, L"Zoom to layer");
        ::AppendMenuW(popup, MF_STRING, 2, L"Open attribute table");
        result.menuItems += CMenu::FromHandle(popup)->GetMenuItemCount();
        ::DestroyMenu(popup);
        return 0;
    }

    // Closing keys are never sent; a stray Cancel would end the run early.
    void OnCancel() override
    {
        if (result.completed)
            CDialog::OnCancel();
    }

private:
    void sample()
    {
        const Figures now = Figures::measure(Figures::no_headroom);
        if (!m_firstTaken && m_sent >= m_total / 10) {
            result.first = now;
            m_firstTaken = true;
        }
        if (m_firstTaken) {
            result.peakTemporaries = std::max(result.peakTemporaries, now.temporaries);
            result.peakHeapBytes = std::max(result.peakHeapBytes, now.heapBytes);
        }
    }

    // One message of a rotation: mostly pointer moves, then clicks, keys and a repaint.
    void drive_one()
    {
        const long n = m_sent;
        const HWND target = m_targets[static_cast<size_t>(n / 7) % m_targets.size()];
        RECT client{};
        ::GetClientRect(target, &client);
        const int w = std::max<LONG>(client.right, 1), h = std::max<LONG>(client.bottom, 1);
        const LPARAM point = MAKELPARAM((n * 37) % w, (n * 13) % h);
        switch (n % 20) {
        case 10:
            ::PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, point);
            break;
        case 11:
            ::PostMessageW(target, WM_LBUTTONUP, 0, point);
            break;
        case 12:
            ::PostMessageW(m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(target), MAKELPARAM(200, 200));
            break;
        case 14:
        case 15: {
            static const UINT keys[] = {VK_TAB, VK_DOWN, 'A', VK_BACK, VK_UP, VK_RIGHT, VK_LEFT};
            const UINT key = keys[static_cast<size_t>(n / 20) % 7];
            const HWND focus = ::GetFocus() != nullptr ? ::GetFocus() : m_hWnd;
            ::PostMessageW(focus, n % 20 == 14 ? WM_KEYDOWN : WM_KEYUP, key, n % 20 == 14 ? 1 : 0xC0000001);
            break;
        }
        case 19:
            ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            break;
        default:
            ::PostMessageW(target, WM_MOUSEMOVE, 0, point);
            break;
        }
        ++m_sent;
    }

    long m_total;
    long m_sent = 0;
    bool m_firstTaken = false;
    bool m_resting = false;
    std::vector<HWND> m_targets;
    CPropTree m_tree;
    bool m_treeMade = false;
    CMyHyperLink m_link;
    CFilenameEdit m_filename;
    mfc_utils::CColorStatic m_colour;
    CBitmapPicture m_picture;
    CSplitterControl m_splitter;
};

BEGIN_MESSAGE_MAP(SessionDialog, CDialog)
    ON_WM_TIMER()
    ON_MESSAGE(WM_CONTEXTMENU, &SessionDialog::OnContextMenu)
END_MESSAGE_MAP()

}  // namespace

SessionResult run_session(CWnd& parent, long messages)
{
    SessionDialog dialog(&parent, messages);
    dialog.DoModal();
    return dialog.result;
}

}  // namespace stress
