// The cycles: each makes one control or dialog of the library on a visible parent, puts it
// through what a caller and a user would do (setters, a paint, the mouse) and destroys it.
#include "churn.h"

#include <mfc_utils/mfc_utils.h>
#include <host_standin.h>

#include <memory>

#include "modal_closer.h"
#include "stress_ids.h"
#include "tree_fill.h"

namespace stress {
namespace {

// Shared by the controls of all cycles. SubclassDlgItem looks the child up by this id, so a
// cycle's control must be gone before the next one is made on the same parent.
constexpr UINT kChildId = 100;

const wchar_t kLongPath[] =
    L"C:\\Projects\\Regional planning\\Basemaps\\2026\\Transport network\\Roads and railways\\roads_primary.shp";

// A plain child for the controls that are attached to an existing static or edit.
HWND add_child(CWnd& parent, const wchar_t* cls, const wchar_t* text, DWORD style, const RECT& rect)
{
    // For a child window the menu argument carries the control id, which is how SubclassDlgItem
    // finds it afterwards.
    const HWND child = ::CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                         rect.right - rect.left, rect.bottom - rect.top, parent.m_hWnd,
                                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kChildId)), nullptr,
                                         nullptr);
    // A window created directly doesn't get a dialog's font. The stock font needs no deletion.
    if (child != nullptr)
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return child;
}

// Points at the control, presses and releases the button on it, then paints it.
void touch(CWnd& control)
{
    // Sent, not posted: each handler has finished before the next message goes out, and no message
    // loop is needed.
    control.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    control.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    control.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    control.Invalidate();
    // Delivers the pending WM_PAINT at once, so the painting code runs before the control is
    // destroyed.
    control.UpdateWindow();
}

bool splitter(CWnd& parent, int cycle)
{
    // Created in the first cycle and reused by later ones, so it has to outlive each bar that is
    // given it.
    static CImageList images;
    if (images.m_hImageList == nullptr)
        images.Create(12, 12, ILC_COLOR24 | ILC_MASK, 4, 0);
    CSplitterControl bar;
    bar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 100, 300, 116), &parent, kChildId);
    if (bar.m_hWnd == nullptr)
        return false;
    bar.SetRange(40, 300);
    bar.SetStateImages(&images, true);
    bar.SetCaption(L"Layers");
    bar.SetSecondaryCaption(cycle);
    // Drag it by a few pixels, then close and open it.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 8));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 12));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 12));
    bar.SetClosedState();
    // Painting after each change makes both states get drawn; without it the closed state would be
    // replaced before any paint.
    bar.UpdateWindow();
    bar.SetOpenedState();
    bar.UpdateWindow();
    return bar.IsOpened();
}

bool hyperlink(CWnd& parent, int)
{
    if (add_child(parent, L"STATIC", L"Project page", SS_NOTIFY, CRect(10, 10, 200, 28)) == nullptr)
        return false;
    // CWnd's destructor destroys a window still attached to it, so the static made above goes when
    // this object leaves the scope. The other subclassed controls here end the same way.
    CMyHyperLink link;
    if (!link.SubclassDlgItem(kChildId, &parent))
        return false;
    link.SetLinkUrl(L"https://example.org/");
    link.ActiveToolTip(TRUE);
    link.SetTootTipText(L"Opens the project page");
    link.SetFireChild(TRUE);  // the click goes to the parent, nothing is opened
    touch(link);
    return true;
}

bool filename_edit(CWnd& parent, int)
{
    if (add_child(parent, L"EDIT", L"", WS_BORDER | ES_AUTOHSCROLL, CRect(10, 40, 260, 62)) == nullptr)
        return false;
    CFilenameEdit edit;
    if (!edit.SubclassDlgItem(kChildId, &parent))
        return false;
    edit.SetFilename(kLongPath);
    touch(edit);
    // Checked after the click and the paint: the whole path must come back, though the edit is
    // just 250 pixels wide.
    return edit.GetFilename() == kLongPath;
}

bool bitmap_picture(CWnd& parent, int)
{
    if (add_child(parent, L"STATIC", L"", 0, CRect(10, 130, 250, 250)) == nullptr)
        return false;
    CBitmapPicture picture;
    if (!picture.SubclassDlgItem(kChildId, &parent) || !picture.SetBitmap(IDB_STRESS_PICTURE))
        return false;
    touch(picture);
    return true;
}

bool color_static(CWnd& parent, int cycle)
{
    if (add_child(parent, L"STATIC", L"3 features selected", 0, CRect(10, 70, 250, 88)) == nullptr)
        return false;
    mfc_utils::CColorStatic text;
    if (!text.SubclassDlgItem(kChildId, &parent))
        return false;
    // The low byte of the cycle number is the red part, so neighbouring cycles differ in colour:
    // cycle 255 gives 255 and cycle 256 starts again at 0.
    text.SetTextColor(RGB(cycle & 0xFF, 0, 160));
    touch(text);
    return true;
}

bool records_count(CWnd& parent, int)
{
    // Built on the first call and kept for later cycles. The return value below checks against its
    // 120 rows and 7 selected.
    static host_standin::table_setup setup = [] {
        host_standin::table_setup s;
        s.rows = 120;
        s.selected = 7;
        s.feature_class = true;
        return s;
    }();
    if (add_child(parent, L"STATIC", L"", 0, CRect(10, 260, 250, 278)) == nullptr)
        return false;
    IUnknown* layer = host_standin::new_attribute_table(setup);
    // The smart pointer asks for the interface and holds its own reference, so the one from
    // creation is given back right away. Doing that before the null test means the early return
    // leaks nothing.
    const esriCarto::IAttributeTablePtr table(layer);
    layer->Release();
    if (table == nullptr)
        return false;
    mfc_utils::CRecordsCount count;
    if (!count.SubclassDlgItem(kChildId, &parent))
        return false;
    count.attribute_table(table);
    touch(count);
    // The stand-in logs every call made to it; that log is its own, not the library's.
    host_standin::reset();
    return count.total_records() == 120 && count.selected_records() == 7;
}

bool property_tree(CWnd& parent, int)
{
    CPropTree tree;
    if (!make_tree(tree, parent, CRect(300, 10, 620, 300), kChildId))
        return false;
    click_values(tree);
    // The clicks must leave an item focused, or the cycle counts as failed.
    return tree.GetFocusedItem() != nullptr;
}

bool progress(CWnd& parent, int cycle)
{
    mfc_utils::ProgressDlg dialog(parent.m_hWnd);
    // Steps through the values 0 to 4 as the cycles advance: cycle 7 uses 2.
    dialog.animation_type(static_cast<mfc_utils::ProgressDlg::AnimationType>(cycle % 5));
    dialog.title(L"Exporting");
    dialog.range(0, 100);
    for (int p = 10; p <= 50; p += 10)
        dialog.position(p);
    dialog.message(L"Row 50 of 100");
    // The loop ends on 50, and nothing here presses Cancel, so any other state is a failure.
    return dialog.position() == 50 && !dialog.cancelled();
}

bool multi_progress(CWnd& parent, int cycle)
{
    mfc_utils::MultiProgressDlg dialog(parent.m_hWnd);
    dialog.animation_type(static_cast<mfc_utils::ProgressDlg::AnimationType>(cycle % 5));
    dialog.total_range(0, 5);
    dialog.range(0, 10);
    // Sets totals 0, 1, 2 and positions 0, 3, 6, all inside their ranges; the last pair is what
    // the return value expects.
    for (int layer = 0; layer < 3; ++layer) {
        dialog.total_position(layer);
        dialog.total_message(L"Layer " + std::to_wstring(layer + 1));
        dialog.position(layer * 3);
    }
    return dialog.total_position() == 2 && dialog.position() == 6;
}

bool message_box(CWnd& parent, int)
{
    // Must exist before the call below, which doesn't return until the box closes. The command is
    // posted so that the box's own loop handles it.
    ModalCloser closer([](HWND box) { ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0); });
    const int result = mfc_utils::MessageBoxW(parent.m_hWnd, L"Replace the existing layer?", L"Export",
                                              MB_OKCANCEL | MB_ICONQUESTION);
    return closer.closed_in_time() && result == IDCANCEL;
}

class StressPage : public mfc_utils::CWizardBasePage {
public:
    unsigned int template_id() override { return IDD_STRESS_PAGE; }
};

class StressWizard : public mfc_utils::CWizardBaseDlg {
public:
    explicit StressWizard(CWnd* parent) : CWizardBaseDlg(IDD_STRESS_WIZARD, parent)
    {
        set_ids(IDC_STRESS_BACK, IDC_STRESS_NEXT, IDC_STRESS_PAGES);
        // The click sequence in wizard() is written for three pages; change both together.
        for (int i = 0; i < 3; ++i)
            add_page(new StressPage);
    }

private:
    std::wstring summary() override { return L"Three pages"; }
};

// Posts what a real button press sends its dialog: the id with BN_CLICKED, and the button's
// handle. Posting returns at once and keeps several clicks in order.
void click(HWND dialog, int id)
{
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

bool wizard(CWnd& parent, int)
{
    // Next, Back, Next, Next, then Finish (the Next button on the last page).
    ModalCloser closer([](HWND dialog) {
        // From page 1 these lead to 2, back to 1, then 2, 3 and the finish. All five are queued up
        // front and handled one after another by the dialog's loop.
        for (int id : {IDC_STRESS_NEXT, IDC_STRESS_BACK, IDC_STRESS_NEXT, IDC_STRESS_NEXT, IDC_STRESS_NEXT})
            click(dialog, id);
    });
    StressWizard dialog(&parent);
    // DoModal has to be evaluated first, since the closer's answer only means something once the
    // dialog has ended.
    return dialog.DoModal() == IDOK && closer.closed_in_time();
}

class StressPanel : public mfc_utils::CPlaceheldBaseDlg {
public:
    unsigned int template_id() override { return IDD_STRESS_PANEL; }

protected:
    BOOL OnInitDialog() override
    {
        CPlaceheldBaseDlg::OnInitDialog();
        // The combo box already exists when OnInitDialog runs, so it can be filled here.
        for (const wchar_t* entry : {L"Blue", L"Green", L"Red"})
            ::SendDlgItemMessageW(m_hWnd, IDC_STRESS_FIELD, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        return TRUE;
    }
};

// Holds one panel from the start and puts in a newly built one on each click of the swap button,
// counting the clicks.
class StressHolder : public mfc_utils::CPlaceholderBaseDlg {
public:
    explicit StressHolder(CWnd* parent) : CPlaceholderBaseDlg(IDD_STRESS_HOLDER, parent)
    {
        set_ids(IDC_STRESS_PLACE);
    }
    int swaps = 0;

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override
    {
        CPlaceholderBaseDlg::OnInitDialog();
        // The initial panel isn't counted in swaps, so two clicks mean three panels built but a
        // count of 2.
        put_held_ctrl(new StressPanel);
        return TRUE;
    }
    afx_msg void OnSwap()
    {
        put_held_ctrl(new StressPanel);
        ++swaps;
    }
};

// Routes the swap button to OnSwap. Without this entry the count would stay 0 and placeholder()
// would report failure.
BEGIN_MESSAGE_MAP(StressHolder, mfc_utils::CPlaceholderBaseDlg)
    ON_BN_CLICKED(IDC_STRESS_SWAP, &StressHolder::OnSwap)
END_MESSAGE_MAP()

bool placeholder(CWnd& parent, int)
{
    ModalCloser closer([](HWND dialog) {
        click(dialog, IDC_STRESS_SWAP);
        click(dialog, IDC_STRESS_SWAP);
        // Queued behind the two swaps, so both are handled before the dialog closes.
        click(dialog, IDOK);
    });
    StressHolder dialog(&parent);
    // The count can still be read here because the C++ object outlives its window.
    return dialog.DoModal() == IDOK && closer.closed_in_time() && dialog.swaps == 2;
}

bool folder_browser(CWnd& parent, int)
{
    // A bare IDCANCEL has a zero high word, which equals BN_CLICKED, so it reads as a press of
    // Cancel.
    ModalCloser closer([](HWND dialog) { ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    mfc_utils::BrowseForFolder browser(parent.m_hWnd);
    browser.title(L"Choose the output folder");
    browser.initial_dir(L"C:\\windows\\system32");
    return browser.Show() == IDCANCEL && closer.closed_in_time();
}

}  // namespace

// The cycle functions are local to this file, so a new one has to be listed here to be reachable.
// Each takes the parent and the cycle number and returns true when its checks held.
std::vector<Churn> all_churns()
{
    return {
        {L"property tree", property_tree},
        {L"splitter", splitter},
        {L"hyperlink", hyperlink},
        {L"file-name edit", filename_edit},
        {L"bitmap picture", bitmap_picture},
        {L"colour static", color_static},
        {L"records count", records_count},
        {L"progress dialog", progress},
        {L"double progress dialog", multi_progress},
        {L"message box", message_box},
        {L"wizard", wizard},
        {L"placeholder dialog", placeholder},
        {L"folder browser", folder_browser},
    };
}

}  // namespace stress
