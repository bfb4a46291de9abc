#include "main_window.h"

#include <mfc_utils/mfc_utils.h>
#include <commctrl.h>
#include <host_standin.h>

#include <cwchar>
#include <string>

#include "gallery_page.h"
#include "gallery_samples.h"
#include "main_window_editors.h"
#include "progress_jobs.h"
#include "sample_dialogs.h"
#include "statics_page_ids.h"
#include "tree_clicks.h"
#include "tree_view_bar.h"
#include "unit_converter.h"

namespace {

// Buttons and menu pages take their ids by adding an index to the two bases. Buttons from 1100 may
// not reach 1200, where the pages start; four sample boxes and five dialogs use 1100 to 1108.
enum : UINT {
    kTreeId = 1001,
    kTitleId,
    kPictureId,
    kSplitterId,
    kTableId,
    kCountId,
    kSelectionId,
    kUrlLinkId,
    kSelectAllLinkId,
    kPathLabelId,
    kPathId,
    kStatusId,
    kLabelId,
    kFirstButtonId = 1100,
    kFirstPageId = 1200,
};

// The dialog buttons, in the order of their ids from kFirstButtonId: one per sample message
// box first, then these.
enum DialogButton { kWizard, kPlaceholder, kProgressSeries, kProgressLayers, kFolder, kDialogButtons };
// Indexed by DialogButton, so a new dialog needs its label at the same position as its enumerator,
// and a case in RunDialog.
const wchar_t* const k_dialog_labels[kDialogButtons] = {
    L"Export wizard...", L"Layer properties...", L"Progress: each animation...", L"Progress: five layers...",
    L"Browse for a folder...",
};

const wchar_t* const k_parcels[] = {L"Mill Lane 4", L"River Farm", L"Weir Cottage", L"North Meadow", L"Old Quarry",
                                    L"Ferry Wharf", L"Chapel Field", L"Lock Keeper's", L"Beech Copse", L"Ford Street 12",
                                    L"Marsh End", L"Upper Mill"};
constexpr int k_parcel_count = static_cast<int>(sizeof(k_parcels) / sizeof(k_parcels[0]));

// Geometry of the middle column: the title, then the map above the splitter and the
// stand-in table below it.
constexpr int k_midLeft = 320, k_midWidth = 310;
// The three parts touch: the map covers 40 to 250, the bar 250 to 266 and the table 266 to 560.
constexpr int k_mapTop = 40, k_barTop = 250, k_barHeight = 16, k_tableBottom = 560;

const COLORREF k_initialTitle = RGB(0, 70, 140);
const COLORREF k_initialStatus = RGB(0, 110, 0);
const COLORREF k_selectionColour = RGB(200, 0, 120);

PTREE_VALUE text_value(const wchar_t* s) { return reinterpret_cast<PTREE_VALUE>(s); }

std::wstring colour_text(COLORREF c)
{
    wchar_t text[48];
    swprintf(text, 48, L"RGB(%u, %u, %u)", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// An answer that is not in the table comes back as its number, so the status line still tells what
// was returned.
std::wstring button_name(int result)
{
    static const struct { int id; const wchar_t* name; } names[] = {
        {IDOK, L"OK"}, {IDCANCEL, L"Cancel"}, {IDABORT, L"Abort"}, {IDRETRY, L"Retry"},
        {IDIGNORE, L"Ignore"}, {IDYES, L"Yes"}, {IDNO, L"No"}};
    for (const auto& name : names)
        if (name.id == result)
            return name.name;
    return std::to_wstring(result);
}

class MainWindow : public CWnd {
public:
    explicit MainWindow(bool quitOnClose) : m_quitOnClose(quitOnClose) {}

    bool Build();

    // What the tour needs to drive and check the window.
    CPropTree& Tree() { return m_tree; }
    TreeViewBar& TreeBar() { return m_treeBar; }
    CPropTreeItemColor* TitleColourRow() const { return m_titleColourRow; }
    CPropTreeItemEdit* TitleRow() const { return m_titleRow; }
    CPropTreeItem* TableRow() const { return m_tableRow; }
    CPropTreeItemCombo* LinksRow() const { return m_linksRow; }
    CPropTreeItemFile* SourceRow() const { return m_sourceRow; }
    MainWindowEditorRows& EditorRows() { return m_editorRows; }
    bool LinksShown() const { return m_url.IsWindowVisible() && m_selectAll.IsWindowVisible(); }
    COLORREF TitleColour() const { return m_titleColour; }
    std::wstring Title() const
    {
        CString text;
        m_title.GetWindowText(text);
        return text.GetString();
    }
    std::wstring StatusText() const
    {
        CString text;
        m_status.GetWindowText(text);
        return text.GetString();
    }
    bool TableShown() const { return m_splitter.IsOpened() && m_table.IsWindowVisible(); }
    long SelectedRecords() const { return m_count.selected_records(); }
    void ClickSelectAll()
    {
        m_selectAll.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        m_selectAll.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    afx_msg void OnCommitted(NMHDR* header, LRESULT* result);
    afx_msg void OnValidating(NMHDR* header, LRESULT* result);
    afx_msg void OnCheckToggled(NMHDR* header, LRESULT* result);
    afx_msg void OnSplitterSized(NMHDR* header, LRESULT* result);
    afx_msg void OnTableChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnTableDraw(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    HWND Child(const wchar_t* cls, const wchar_t* text, DWORD style, UINT id, int x, int y, int w, int h,
               DWORD exStyle = 0);
    void BuildMenu();
    void BuildTree();
    void BuildMiddle();
    void BuildRight();
    void FillTable();
    void ShowTable(bool show);
    void UpdateCount();
    void Status(const std::wstring& text);
    void RunDialog(UINT index);

    bool m_quitOnClose;
    // Created in BuildMiddle and owned by this object, which deletes it in PostNcDestroy.
    HFONT m_titleFont = nullptr;
    // The splitter is handed a pointer to this list, so the list is a member and lasts as long as
    // the splitter does.
    CImageList m_stateImages;

    CPropTree m_tree;
    TreeViewBar m_treeBar;
    CPropTreeItemEdit* m_titleRow = nullptr;
    CPropTreeItemFile* m_sourceRow = nullptr;
    CPropTreeItemCombo* m_linksRow = nullptr;
    CPropTreeItemColor* m_titleColourRow = nullptr;
    CPropTreeItemColor* m_statusColourRow = nullptr;
    CPropTreeItem* m_tableRow = nullptr;
    MainWindowEditorRows m_editorRows;

    mfc_utils::CColorStatic m_title, m_status, m_selection;
    COLORREF m_titleColour = k_initialTitle;
    CBitmapPicture m_picture;
    CSplitterControl m_splitter;
    CWnd m_table;   // a list view
    mfc_utils::CRecordsCount m_count;
    CMyHyperLink m_url, m_selectAll;
    CFilenameEdit m_path;
};

BEGIN_MESSAGE_MAP(MainWindow, CWnd)
    ON_NOTIFY(PTREEN_COMMITTED, kTreeId, &MainWindow::OnCommitted)
    ON_NOTIFY(PTREEN_VALIDATING, kTreeId, &MainWindow::OnValidating)
    ON_NOTIFY(PTREEN_CHECKTOGGLED, kTreeId, &MainWindow::OnCheckToggled)
    ON_NOTIFY(CSplitterControl::SPN_SIZED, kSplitterId, &MainWindow::OnSplitterSized)
    ON_NOTIFY(LVN_ITEMCHANGED, kTableId, &MainWindow::OnTableChanged)
    ON_NOTIFY(NM_CUSTOMDRAW, kTableId, &MainWindow::OnTableDraw)
    ON_MESSAGE(WM_HYPERLINK_CLICKED, &MainWindow::OnLinkClicked)
END_MESSAGE_MAP()

HWND MainWindow::Child(const wchar_t* cls, const wchar_t* text, DWORD style, UINT id, int x, int y, int w, int h,
                       DWORD exStyle)
{
    // Makes a plain window with no MFC object behind it. Callers that need one attach it
    // afterwards by id with SubclassDlgItem, so the id must be right for those controls.
    HWND child = ::CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return child;
}

bool MainWindow::Build()
{
    static const ATOM main_class = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = L"MfcUtilsGalleryMain";
        return RegisterClassW(&wc);
    }();
    HWND window = ::CreateWindowExW(0, MAKEINTATOM(main_class), L"mfc_utils gallery",
                                    WS_OVERLAPPEDWINDOW & ~(WS_THICKFRAME | WS_MAXIMIZEBOX), 4, 4, 1016, 700,
                                    nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // If subclassing fails, the raw window is destroyed here, without reaching PostNcDestroy. The
    // object is then still alive, and create_gallery_main_window deletes it.
    if (window == nullptr || !SubclassWindow(window)) {
        if (window != nullptr)
            ::DestroyWindow(window);
        return false;
    }
    BuildMenu();
    BuildMiddle();   // before the tree: its rows' values come from these controls
    BuildRight();
    BuildTree();
    ShowWindow(SW_SHOW);
    UpdateWindow();
    return true;
}

void MainWindow::BuildMenu()
{
    HMENU bar = ::CreateMenu();
    HMENU pages = ::CreatePopupMenu();
    const auto& all = gallery_pages();
    // The id is the page's position in the sorted list, and OnCommand turns it back into that
    // position. The list must therefore hold the same pages for as long as the menu exists.
    for (size_t i = 0; i < all.size(); ++i)
        ::AppendMenuW(pages, MF_STRING, kFirstPageId + i, all[i].name);
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(pages), L"&Pages");
    ::SetMenu(m_hWnd, bar);   // destroyed with the window
}

void MainWindow::BuildTree()
{
    constexpr UINT kTreeBarId = 999;
    m_treeBar.Create(this, CRect(10, 10, 310, 32), kTreeBarId, &m_tree);
    m_tree.Create(WS_CHILD | WS_VISIBLE | PTREES_NOTIFY, CRect(10, 38, 310, 640), this, kTreeId);
    m_tree.SetColumn(120);
    // Edited values show in bold, Escape takes an edit back, and the title is checked.
    m_tree.SetMarkModified(true);
    m_tree.SetEscapeCancels(true);
    m_tree.SetValidateCommits(true);
    m_tree.SetValidationMessage(L"The title cannot be empty.");
    auto add = [this](CPropTreeItem* parent, auto* item, const wchar_t* label, const wchar_t* info) {
        m_tree.InsertItem(item, parent, false);
        item->SetLabelText(label);
        item->SetInfoText(info);
        return item;
    };

    CPropTreeItem* map = add(nullptr, new CPropTreeItem, L"Map", L"The map shown in the middle of the window.");
    map->Expand();
    auto* project = add(map, new CPropTreeItemStatic, L"Project", L"Read-only: set when the project was made.");
    project->SetItemValue(text_value(L"Water survey 2026"));
    m_titleRow = add(map, new CPropTreeItemEdit, L"Title", L"The title above the map. Enter commits it.");
    m_titleRow->SetItemValue(text_value(L"Regional water survey"));
    m_titleRow->Check();   // editable
    m_sourceRow = add(map, new CPropTreeItemFile, L"Data source", L"The file the map is read from.");
    m_sourceRow->SetItemValue(text_value(k_sample_long_path));
    m_sourceRow->SetFilter(L"Shapefiles (*.shp)|*.shp|All files (*.*)|*.*");
    m_sourceRow->SetDefaultExt(L"shp");
    auto* password = add(map, new CPropTreeItemEdit, L"Password", L"Of the database connection; never shown.");
    password->SetItemValue(text_value(L"secret"));
    password->SetAsPassword(TRUE);
    password->Check();
    m_linksRow = add(map, new CPropTreeItemCombo, L"Show links", L"Whether the two links are shown.");
    m_linksRow->CreateComboBoxBool();
    m_linksRow->SetItemValue(1);
    m_editorRows.Build(m_tree, map, m_title.m_hWnd, [this](const std::wstring& text) { Status(text); });

    CPropTreeItem* colours = add(nullptr, new CPropTreeItem, L"Colours", L"The colours of the texts.");
    colours->Expand();
    m_titleColourRow = add(colours, new CPropTreeItemColor, L"Title colour", L"The colour of the title.");
    m_titleColourRow->SetItemValue(k_initialTitle);
    m_statusColourRow = add(colours, new CPropTreeItemColor, L"Status colour", L"The colour of the status line.");
    m_statusColourRow->SetItemValue(k_initialStatus);
    auto* selection = add(colours, new CPropTreeItemColor, L"Selection", L"Read-only: the host's selection colour.");
    selection->SetItemValue(k_selectionColour);
    selection->ReadOnly();

    CPropTreeItem* layout = add(nullptr, new CPropTreeItem, L"Layout", L"What the window shows.");
    layout->Expand();
    m_tableRow = add(layout, new CPropTreeItem, L"Attribute table", L"Checked: the table below the map is open.");
    m_tableRow->HasCheckBox();
    m_tableRow->Check();
    auto* units = add(layout, new CPropTreeItemStatic, L"Map units",
                      L"Read-only: the unit of the map's spatial reference.");
    units->SetItemValue(text_value(utils::units_description(esriSystem::esriFeet).c_str()));
    m_tree.UpdatedItems();
}

void MainWindow::BuildMiddle()
{
    m_titleFont = ::CreateFontW(-18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
    HWND title = Child(L"STATIC", L"Regional water survey", 0, kTitleId, k_midLeft, 10, k_midWidth, 26);
    ::SendMessageW(title, WM_SETFONT, reinterpret_cast<WPARAM>(m_titleFont), FALSE);
    m_title.SubclassDlgItem(kTitleId, this);
    m_title.SetTextColor(m_titleColour);

    // The map is the pane above the splitter, the table the pane below it.
    Child(L"STATIC", L"Map", SS_CENTERIMAGE, kPictureId, k_midLeft, k_mapTop, k_midWidth, k_barTop - k_mapTop);
    m_picture.SubclassDlgItem(kPictureId, this);
    m_picture.SetBitmap(IDB_GALLERY_MAP);

    draw_splitter_state_images(m_stateImages);
    m_splitter.Create(WS_CHILD | WS_VISIBLE, CRect(k_midLeft, k_barTop, k_midLeft + k_midWidth, k_barTop + k_barHeight),
                      this, kSplitterId);
    ::SetWindowPos(m_splitter.m_hWnd, nullptr, k_midLeft, k_barTop, k_midWidth, k_barHeight, SWP_NOZORDER);
    // The bar may move between 100 and 544: 60 pixels below the top of the map, and its own height
    // of 16 above the bottom of the table, 560. The map thus keeps at least 60 pixels.
    m_splitter.SetRange(k_mapTop + 60, k_tableBottom - k_barHeight);
    m_splitter.SetStateImages(&m_stateImages, true);
    m_splitter.SetCaption(L"Parcels");

    m_table.CreateEx(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
                     CRect(k_midLeft, k_barTop + k_barHeight, k_midLeft + k_midWidth, k_tableBottom), this, kTableId);
    m_table.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    FillTable();

    // Comes after FillTable, so the closing UpdateCount finds both the filled list and a count
    // control with a window.
    m_count.Create(L"", WS_CHILD | WS_VISIBLE, CRect(k_midLeft, 566, k_midLeft + k_midWidth, 584), this, kCountId);
    m_count.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    Child(L"STATIC", L"Selected parcels are drawn in the host's selection colour.", 0, kSelectionId, k_midLeft, 590,
          k_midWidth, 18);
    m_selection.SubclassDlgItem(kSelectionId, this);
    m_selection.SetTextColor(k_selectionColour);
    UpdateCount();
}

void MainWindow::FillTable()
{
    HWND table = m_table.m_hWnd;
    ListView_SetExtendedListViewStyle(table, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const struct { const wchar_t* name; int format; int width; } columns[] = {
        {L"FID", LVCFMT_RIGHT, 40}, {L"Parcel", LVCFMT_LEFT, 150}, {L"Area (ha)", LVCFMT_RIGHT, 90}};
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
        column.fmt = columns[i].format;
        column.cx = columns[i].width;
        column.pszText = const_cast<wchar_t*>(columns[i].name);
        ListView_InsertColumn(table, i, &column);
    }
    for (int row = 0; row < k_parcel_count; ++row) {
        // Kept in a named string because pszText wants writable characters that stay valid through
        // the insert.
        std::wstring fid = std::to_wstring(row + 1);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = fid.data();
        // The row has to exist before texts can be set in its columns 1 and 2.
        ListView_InsertItem(table, &item);
        ListView_SetItemText(table, row, 1, const_cast<wchar_t*>(k_parcels[row]));
        wchar_t area[16];
        // Made-up areas that differ from row to row: row 4 gives 0.35 + 6.8 + 0.42, shown as 7.57.
        swprintf(area, 16, L"%.2f", 0.35 + row * 1.7 + (row % 3) * 0.42);
        ListView_SetItemText(table, row, 2, area);
    }
    // Row numbers start at zero, so the parcels with FID 2, 3 and 7 begin selected.
    for (int row : {1, 2, 6})
        ListView_SetItemState(table, row, LVIS_SELECTED, LVIS_SELECTED);
}

// The records count reads a host layer; the stand-in gets the list's rows and selection.
void MainWindow::UpdateCount()
{
    // A new table is made on each call instead of changing the old one. After FillTable it has 12
    // rows with 3 selected, and the bar's second caption gets the same 3.
    host_standin::table_setup setup;
    setup.feature_class = true;
    setup.rows = ListView_GetItemCount(m_table.m_hWnd);
    setup.selected = static_cast<long>(ListView_GetSelectedCount(m_table.m_hWnd));
    IUnknown* layer = host_standin::new_attribute_table(setup);
    m_count.attribute_table(esriCarto::IAttributeTablePtr(layer));
    // Gives up the reference held here after the count control has been handed the table.
    layer->Release();
    m_splitter.SetSecondaryCaption(setup.selected);
}

void MainWindow::BuildRight()
{
    constexpr int left = 640, width = 360;
    build_unit_converter(m_hWnd, left, 10);

    Child(L"BUTTON", L"Links and files", BS_GROUPBOX, kLabelId, left, 208, width, 124);
    auto link = [this](CMyHyperLink& item, UINT id, int y, const wchar_t* text, const wchar_t* tip) {
        // SS_NOTIFY matters: without it a static control lets mouse messages through to its
        // parent, and a click would not reach the link.
        Child(L"STATIC", text, SS_NOTIFY, id, left + 14, y, 300, 18);
        item.SubclassDlgItem(id, this);
        item.ActiveToolTip(TRUE);
        item.SetTootTipText(tip);
    };
    link(m_url, kUrlLinkId, 228, L"Project page on example.org", L"Opens https://example.org/ in the browser");
    m_url.SetLinkUrl(L"https://example.org/");
    link(m_selectAll, kSelectAllLinkId, 250, L"Select every parcel", L"Tells this window, which selects every row");
    // This link reports to its parent instead of opening an address, and OnLinkClicked recognises
    // it by its id.
    m_selectAll.SetFireChild(TRUE);
    Child(L"STATIC", L"Data source (the full path is in the tip):", 0, kPathLabelId, left + 14, 278, 320, 16);
    Child(L"EDIT", L"", WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, kPathId, left + 14, 296, width - 28, 22);
    m_path.SubclassDlgItem(kPathId, this);
    m_path.SetFilename(k_sample_long_path);

    Child(L"STATIC", L"Ready.", SS_ENDELLIPSIS, kStatusId, left, 342, width, 18);
    m_status.SubclassDlgItem(kStatusId, this);
    m_status.SetTextColor(k_initialStatus);

    Child(L"BUTTON", L"Message boxes and dialogs", BS_GROUPBOX, kLabelId, left, 366, width, 200);
    const auto& boxes = sample_boxes();
    const UINT count = static_cast<UINT>(boxes.size()) + kDialogButtons;
    // Fills two columns, row by row. Button 5 lies in column 1, row 2, at 822, 454; with four
    // sample boxes its label is k_dialog_labels[1], Layer properties.
    for (UINT i = 0; i < count; ++i) {
        const wchar_t* label = i < boxes.size() ? boxes[i].label : k_dialog_labels[i - boxes.size()];
        const int column = static_cast<int>(i % 2), row = static_cast<int>(i / 2);
        Child(L"BUTTON", label, BS_PUSHBUTTON | WS_TABSTOP, kFirstButtonId + i, left + 10 + column * 172,
              386 + row * 34, 166, 28);
    }
}

void MainWindow::Status(const std::wstring& text) { SetDlgItemText(kStatusId, text.c_str()); }

void MainWindow::ShowTable(bool show)
{
    // Only the bar's state is changed here. Hiding the list and resizing the panes is left to
    // OnSplitterSized, so the check box and a click on the bar's arrow take the same path.
    if (show)
        m_splitter.SetOpenedState();
    else
        m_splitter.SetClosedState();
}

void MainWindow::OnCommitted(NMHDR* header, LRESULT* result)
{
    CPropTreeItem* item = reinterpret_cast<PTREE_NMHDR*>(header)->pItem;
    *result = 0;
    if (item == m_titleRow) {
        m_title.SetWindowText(reinterpret_cast<const wchar_t*>(m_titleRow->GetItemValue()));
        Status(L"Title changed.");
    } else if (item == m_sourceRow) {
        m_path.SetFilename(reinterpret_cast<const wchar_t*>(m_sourceRow->GetItemValue()));
        Status(L"Data source changed.");
    } else if (item == m_linksRow) {
        const int show = m_linksRow->GetItemValue() != 0 ? SW_SHOW : SW_HIDE;
        m_url.ShowWindow(show);
        m_selectAll.ShowWindow(show);
    } else if (item == m_titleColourRow) {
        m_titleColour = static_cast<COLORREF>(m_titleColourRow->GetItemValue());
        m_title.SetTextColor(m_titleColour);
        m_title.Invalidate();
        Status(L"Title colour " + colour_text(m_titleColour) + L".");
    } else if (item == m_statusColourRow) {
        m_status.SetTextColor(static_cast<COLORREF>(m_statusColourRow->GetItemValue()));
        m_status.Invalidate();
    } else {
        m_editorRows.Committed(item);
    }
}

// The title row refuses an empty title; the text still is in its edit box.
void MainWindow::OnValidating(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (reinterpret_cast<PTREE_NMHDR*>(header)->pItem != m_titleRow)
        return;
    CString typed;
    m_titleRow->GetWindowText(typed);
    typed.Trim();
    *result = typed.IsEmpty() ? 1 : 0;
}

void MainWindow::OnCheckToggled(NMHDR* header, LRESULT* result)
{
    *result = 0;
    // Edit rows are checked too, as that makes them editable, so the toggle counts only when it
    // comes from the table's row.
    if (reinterpret_cast<PTREE_NMHDR*>(header)->pItem == m_tableRow)
        ShowTable(m_tableRow->IsChecked() != 0);
}

// The bar moved (a drag, or it closed or opened): the panes follow, and a closed bar
// hides the table.
void MainWindow::OnSplitterSized(NMHDR* header, LRESULT* result)
{
    *result = 0;
    // A move down by 20 makes the map 20 taller and the table 20 shorter. The map keeps its top
    // and the table its bottom, so together they still fill the same space.
    const int delta = reinterpret_cast<SPLITTER_NMHDR*>(header)->delta;
    CSplitterControl::ChangeHeight(&m_picture, delta, CSplitterControl::ANCHOR_TOP);
    CSplitterControl::ChangeHeight(&m_table, -delta, CSplitterControl::ANCHOR_BOTTOM);
    m_table.ShowWindow(m_splitter.IsOpened() ? SW_SHOW : SW_HIDE);
    m_picture.Invalidate();
    // A click on the bar's arrow changes the state too: the check box follows it.
    if (m_tableRow && (m_tableRow->IsChecked() != 0) != m_splitter.IsOpened()) {
        // Reached only when row and bar disagree. After a click on the check box they already
        // match, and the row is left alone.
        m_tableRow->Check(m_splitter.IsOpened());
        m_tree.GetCtrlParent()->Invalidate();
    }
}

void MainWindow::OnTableChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    // Other state changes, such as moving the focus, leave the count alone. Going from focused (1)
    // to focused and selected (3) differs in bit 2, LVIS_SELECTED, so the count is renewed.
    if ((change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED))
        UpdateCount();
}

// Selected rows in the host's selection colour, whether or not the table has the focus.
void MainWindow::OnTableDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    // The list first asks about the drawing as a whole; without CDRF_NOTIFYITEMDRAW it would not
    // ask again for each row, and the branch below would not run.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const int row = static_cast<int>(draw->nmcd.dwItemSpec);
        // The list is asked for the state because the CDIS_SELECTED flag of the draw request is
        // unreliable with LVS_SHOWSELALWAYS, a style this table has.
        if (ListView_GetItemState(m_table.m_hWnd, row, LVIS_SELECTED) & LVIS_SELECTED) {
            draw->clrText = RGB(255, 255, 255);
            draw->clrTextBk = k_selectionColour;
            draw->nmcd.uItemState &= ~(CDIS_SELECTED | CDIS_FOCUS);   // no system highlight over it
            *result = CDRF_NEWFONT;
        }
    }
}

LRESULT MainWindow::OnLinkClicked(WPARAM wParam, LPARAM)
{
    if (wParam == kSelectAllLinkId) {
        // Index -1 applies the state to the whole list. The count is not touched here; it follows
        // through OnTableChanged.
        ListView_SetItemState(m_table.m_hWnd, -1, LVIS_SELECTED, LVIS_SELECTED);
        Status(L"Every parcel selected.");
    }
    return 0;
}

BOOL MainWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // The converter sees each command first and reports whether it was its own; only then are the
    // id ranges tried.
    if (unit_converter_command(m_hWnd, wParam))
        return TRUE;
    const auto& pages = gallery_pages();
    // A menu command has a zero lParam, while a control passes its handle there, so a control
    // whose id falls in this range cannot open a page.
    if (lParam == 0 && id >= kFirstPageId && id < kFirstPageId + pages.size()) {
        pages[id - kFirstPageId].show(m_hWnd, false);
        return TRUE;
    }
    const UINT buttons = static_cast<UINT>(sample_boxes().size()) + kDialogButtons;
    if (HIWORD(wParam) == BN_CLICKED && id >= kFirstButtonId && id < kFirstButtonId + buttons) {
        RunDialog(id - kFirstButtonId);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void MainWindow::RunDialog(UINT index)
{
    const auto& boxes = sample_boxes();
    // The first indexes are the sample boxes and the rest count on into DialogButton. With four
    // boxes, index 5 becomes 1, which is kPlaceholder.
    if (index < boxes.size()) {
        const int pressed = show_sample_box(m_hWnd, boxes[index]);
        Status(L"The message box returned " + button_name(pressed) + L".");
        return;
    }
    switch (static_cast<DialogButton>(index - boxes.size())) {
    case kWizard:
        Status(run_export_wizard(this) == IDOK ? L"Export wizard finished." : L"Export wizard cancelled.");
        break;
    case kPlaceholder:
        Status(run_layer_properties(this) == IDOK ? L"Layer properties applied." : L"Layer properties cancelled.");
        break;
    case kProgressSeries:
        run_single_progress_series(m_hWnd, false);
        break;
    case kProgressLayers:
        run_multi_progress(m_hWnd, false);
        break;
    case kFolder: {
        mfc_utils::BrowseForFolder browser(m_hWnd);
        configure_output_browser(browser);
        // Any other answer leaves the status line as it was.
        if (browser.Show() == IDOK)
            Status(L"Output folder: " + browser.result_dir());
        break;
    }
    default:
        break;
    }
}

void MainWindow::PostNcDestroy()
{
    // By this point the title and its window are gone, so the font is no longer in use. The delete
    // must stay last, since the lines before it read members.
    if (m_titleFont)
        ::DeleteObject(m_titleFont);
    if (m_quitOnClose)
        ::PostQuitMessage(0);
    delete this;
}

MainWindow* main_window(HWND window)
{
    // Gives null both for a handle with no lasting MFC object and for an object of another class,
    // so the tour can test a single pointer.
    return dynamic_cast<MainWindow*>(CWnd::FromHandlePermanent(window));
}

} // namespace

HWND create_gallery_main_window(bool quit_on_close)
{
    if (!host_classes_ready())
        return nullptr;
    // Once Build succeeds, the object belongs to its window and PostNcDestroy deletes it; callers
    // get only the handle. On failure it is deleted here.
    auto* window = new MainWindow(quit_on_close);
    if (!window->Build()) {
        delete window;
        return nullptr;
    }
    return window->m_hWnd;
}

bool tour_gallery_main_window(HWND handle)
{
    MainWindow* window = main_window(handle);
    if (window == nullptr)
        return false;
    pump_for(700);
    save_picture(handle, L"main_window");

    CPropTree& tree = window->Tree();
    bool reacted = true;

    // A new title, typed into the row's edit box and committed with Enter.
    click_value(tree, window->TitleRow());
    pump_for(200);
    window->TitleRow()->SetWindowText(L"Catchment survey, spring 2026");
    window->TitleRow()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    reacted &= window->Title() == L"Catchment survey, spring 2026" && window->TitleRow()->IsModified();
    tree.SelectItems(nullptr, FALSE);   // the row's label unhighlighted shows its bold mark
    pump_for(200);
    save_picture(handle, L"main_window_modified");

    // An empty title is refused and the balloon says why; Escape then gives the title back.
    click_value(tree, window->TitleRow());
    pump_for(200);
    window->TitleRow()->SetWindowText(L"");
    window->TitleRow()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    pump_for(300);
    save_picture(handle, L"main_window_refused");
    reacted &= tree.GetRefusedItem() == window->TitleRow();
    window->TitleRow()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    reacted &= !window->TitleRow()->IsActivated() && window->Title() == L"Catchment survey, spring 2026";

    // The data source's path is cut off: with the mouse over it the whole path shows.
    CWnd* list = tree.GetCtrlParent();
    list->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(tree.GetColumn() + 40, row_y(tree, window->SourceRow())));
    pump_for(200);
    save_picture(handle, L"main_window_cut_tip");
    list->SendMessage(WM_MOUSELEAVE);

    // A colour picked from the palette: the pointer moves onto a cell and clicks it.
    click_value(tree, window->TitleColourRow());
    pump_for(300);
    save_picture(handle, L"main_window_palette");
    CPropTreeItemColor* palette = window->TitleColourRow();
    const CPoint cell(3 + 6, 3 + 18 * 2 + 6);   // the cells are 18 pixels apart: red, row 3
    palette->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.x, cell.y));
    palette->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.x, cell.y));
    palette->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.x, cell.y));
    pump_for(200);
    const auto picked = static_cast<COLORREF>(palette->GetItemValue());
    reacted &= picked != k_initialTitle && window->TitleColour() == picked;

    // The attribute table closed from its check box row, then every record selected
    // through the fire-child link.
    reacted &= click_check_box(tree, window->TableRow());
    pump_for(200);
    reacted &= !window->TableShown();
    window->ClickSelectAll();
    reacted &= window->SelectedRecords() == k_parcel_count;

    // False picked in the Show links list: the list tells its parent of the new selection,
    // as a pick with the mouse does.
    CPropTreeItemCombo* links = window->LinksRow();
    click_value(tree, links);
    pump_for(200);
    links->ShowDropDown(FALSE);
    links->SetCurSel(links->FindStringExact(-1, L"False"));
    links->CWnd::GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(links->GetDlgCtrlID(), CBN_SELCHANGE),
                                    reinterpret_cast<LPARAM>(links->m_hWnd));
    reacted &= !window->LinksShown();

    pump_for(500);
    save_picture(handle, L"main_window_edited");

    reacted &= window->EditorRows().Tour(handle, tree, window->SourceRow());

    // The filter box and the order toggle over the tree.
    reacted &= window->TreeBar().Tour(handle);

    // A dialog button: the question box opens over the window and its answer (the default,
    // Yes) comes back to the status line.
    const auto& boxes = sample_boxes();
    UINT index = 0;
    while (index < boxes.size() && std::wstring(boxes[index].file) != L"msgbox_question")
        ++index;
    const HWND question = ::GetDlgItem(handle, kFirstButtonId + index);   // null when missing
    capture_modal(L"main_window_question", [&] { ::SendMessageW(question, BM_CLICK, 0, 0); });
    reacted &= window->StatusText() == L"The message box returned Yes.";
    return reacted;
}
