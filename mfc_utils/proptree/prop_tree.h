// CPropTree: the property tree control, PTREE_NMHDR, its notification codes, window
// style and hit-test results.
#pragma once

#include <afxwin.h>
#include <commctrl.h>

#include <vector>

#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/proptree/prop_tree_info.h>
#include <mfc_utils/proptree/prop_tree_item.h>
#include <mfc_utils/proptree/prop_tree_list.h>

// Window style: the owner receives notifications only with this bit.
constexpr DWORD PTREES_NOTIFY = 0x0001;

// WM_NOTIFY codes sent to the tree's parent window with a PTREE_NMHDR.
constexpr UINT PTREEN_INSERTED = static_cast<UINT>(-1101);
constexpr UINT PTREEN_DELETING = static_cast<UINT>(-1102);      // non-zero reply keeps the item
constexpr UINT PTREEN_COMMITTED = static_cast<UINT>(-1105);
constexpr UINT PTREEN_FOCUSCHANGED = static_cast<UINT>(-1107);
constexpr UINT PTREEN_EXPANDING = static_cast<UINT>(-1108);     // non-zero reply cancels
constexpr UINT PTREEN_COLUMNDRAG = static_cast<UINT>(-1109);    // non-zero reply cancels
constexpr UINT PTREEN_ACTIVATING = static_cast<UINT>(-1110);    // non-zero reply cancels
constexpr UINT PTREEN_CHECKTOGGLED = static_cast<UINT>(-1112);
constexpr UINT PTREEN_VALIDATING = static_cast<UINT>(-1113);    // non-zero reply refuses the commit

// What the tree's WM_NOTIFY carries: the item concerned, or null.
struct PTREE_NMHDR {
    NMHDR hdr;
    CPropTreeItem* pItem;
};

// Results of CPropTree::HitTest.
constexpr long PTHT_EMPTY = 1;
constexpr long PTHT_LABEL = 50;
constexpr long PTHT_DIVIDER = 51;
constexpr long PTHT_EXPANDBOX = 52;
constexpr long PTHT_VALUE = 53;
constexpr long PTHT_CHECKBOX = 54;

class CPropTree;
class CPropTreeAccessibility;
class CPropTreeFonts;
namespace mfc_utils::detail {
class DisplayOrder;
class PropTreeIdIndex;
class PropTreeShownRows;
class TypeAhead;
DisplayOrder& DisplayOrderOf(CPropTree* tree);
} // namespace mfc_utils::detail
struct CPropTreeEditingHabits;
struct CPropTreeCutText;
// EnumItems callback: return 0 to stop the walk.
typedef int (*ENUMPROPITEMPROC)(CPropTree* pProp, CPropTreeItem* pItem, LPARAM lParam);

// A child window holding the rows (the list) above the description pane. It owns every
// item inserted into it. Use it on the thread that created its window only.
class MFC_UTILS_API CPropTree : public CWnd {
public:
    CPropTree();
    ~CPropTree() override;

    using CWnd::Create;
    // Creates the tree with its list and description pane; PTREES_NOTIFY in dwStyle turns
    // the notifications on.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Layout
    // Shows or hides the description pane; the list takes the freed height.
    void ShowInfoText(int bShow);
    // The parent of the value items' editor windows: the list window.
    CWnd* GetCtrlParent();

    // Shared fonts of every tree in the process, at the screen's DPI.
    static CFont* GetNormalFont();
    static CFont* GetBoldFont();
    // The shared fonts at the DPI of pTree's window (null: at the screen's).
    static CFont* GetNormalFont(CPropTree* pTree);
    static CFont* GetBoldFont(CPropTree* pTree);

    // DPI
    // The DPI of the tree's window (the screen's before the window exists). It follows
    // WM_DPICHANGED_AFTERPARENT: fonts, sizes, column and rows take the new DPI.
    UINT GetDpi() const;
    // n pixels at 96 DPI at the tree's DPI; every pixel size of the tree goes through it.
    long ScaleToDpi(long n) const;
    // The height of a base item's row: 21 pixels at 96 DPI, scaled, and never less than
    // the normal font needs.
    long GetRowHeight() const;

    // Items. The tree owns every inserted item and deletes it.
    // The hidden root whose children are the top-level rows; owned by the tree.
    CPropTreeItem* GetRootItem();
    // Appends pItem (made with new) as the last child of pParent (null: the root) and
    // returns it. bUpdate false skips the refresh: call UpdatedItems after a batch.
    CPropTreeItem* InsertItem(CPropTreeItem* pItem, CPropTreeItem* pParent = nullptr, bool bUpdate = true);
    // The same, placed after pInsertAfter among pParent's children.
    CPropTreeItem* InsertItemAfter(CPropTreeItem* pItem, CPropTreeItem* pInsertAfter,
                                   CPropTreeItem* pParent = nullptr, bool bUpdate = true);
    // Null deletes every row.
    void DeleteItem(CPropTreeItem* pItem);
    // Deletes every row; the root stays.
    void DeleteAllItems();
    // Invalidates the control and recomputes the list's scroll range, reading every shown
    // row's height again.
    void UpdatedItems();
    // Calls OnRefresh on pItem and its descendants (null: all), then UpdatedItems.
    void RefreshItems(CPropTreeItem* pItem = nullptr);
    // Calls OnMove on every row laid out at another place since its last OnMove, so open
    // editors follow their rows.
    void UpdateMoveAllItems();
    // Selects or clears pItem and all its descendants (null: the whole tree).
    void SelectItems(CPropTreeItem* pItem, int bSelect = TRUE);

    // Depth first, parents before children; stops with 0 when the callback returns 0.
    int EnumItems(CPropTreeItem* pItem, ENUMPROPITEMPROC proc, LPARAM lParam = 0);

    // The shown rows in display order, kept as the tree changes. ClearVisibleList and
    // AddToVisibleList make it the caller's own list until the next paint.
    void ClearVisibleList();
    CPropTreeItem* GetVisibleList();
    void AddToVisibleList(CPropTreeItem* pItem);
    int IsItemVisible(CPropTreeItem* pItem);

    // Points are in list client coordinates.
    CPropTreeItem* FindItem(const POINT& pt);
    // By control id, among all rows, shown or not; of rows sharing the id, the first in
    // EnumItems order. Null when none has it.
    CPropTreeItem* FindItem(unsigned nCtrlID);
    // One of the PTHT_ values for a point of the list.
    long HitTest(const POINT& pt);

    // Focus and scrolling
    // The focused row, or null. The Focus* functions move it through the shown rows,
    // select it alone, notify PTREEN_FOCUSCHANGED when it changed and return the row
    // reached (FocusNext and FocusPrev: null when there is none).
    CPropTreeItem* GetFocusedItem();
    void SetFocusedItem(CPropTreeItem* pItem);
    CPropTreeItem* FocusFirst();
    CPropTreeItem* FocusLast();
    CPropTreeItem* FocusPrev();
    CPropTreeItem* FocusNext();
    // Expands the ancestors of pItem so that it is shown.
    void EnsureVisible(CPropTreeItem* pItem);
    // x: the column divider; y: the scroll offset of the list, in pixels.
    const POINT& GetOrigin();
    void SetOriginOffset(long nOffset);
    // The divider between labels and values, in list pixels; set clamps it to the width.
    long GetColumn();
    void SetColumn(long nColumn);

    // Input and notifications
    // Ignores the mouse and keys on the rows and disables the tree's parent window; for
    // editors that run a modal dialog.
    void DisableInput(int bDisable = TRUE);
    int IsDisableInput();
    // Always 1: one row is selected at a time.
    int IsSingleSelection();
    // Sends WM_NOTIFY to the parent when PTREES_NOTIFY is set; returns its reply (0 without).
    LRESULT SendNotify(UINT nNotifyCode, CPropTreeItem* pItem = nullptr);

    // Editing habits. All but the tips are off until the caller turns them on.
    // Escape in an open editor closes it with the value it showed before the edit, without
    // OnCommit's notification, and gives the keyboard back to the list; it takes effect
    // from the next editor opened.
    void SetEscapeCancels(bool bCancels);
    bool GetEscapeCancels() const;
    // Before each commit the owner gets PTREEN_VALIDATING with the item, whose editor still
    // holds what the user typed; a non-zero reply refuses the commit: the editor stays open
    // and a balloon tip pointing at the value shows the validation message.
    void SetValidateCommits(bool bValidate);
    bool GetValidateCommits() const;
    // The balloon's text; null or empty gives the library's default text.
    void SetValidationMessage(LPCWSTR lpszMessage);
    CString GetValidationMessage() const;
    // The row whose last commit was refused while its editor is still open, or null.
    CPropTreeItem* GetRefusedItem() const;
    // A row whose value the user committed and that shows another value than the caller
    // last gave it draws its label in the bold font (see CPropTreeItem::IsModified).
    void SetMarkModified(bool bMark);
    bool GetMarkModified() const;
    // The values every row shows now become their originals: no row is modified.
    void ResetModified();
    // Hovering a label or value drawn cut off shows the whole text in a tip laid over it;
    // on by default.
    void SetTruncatedTips(bool bShow);
    bool GetTruncatedTips() const;

protected:
    void ResizeChildWindows(int cx, int cy);
    void InitGlobalResources();
    void FreeGlobalResources();
    void Delete(CPropTreeItem* pItem);
    bool DeletionBegins(CPropTreeItem* pItem);
    void TakeOut(CPropTreeItem* pItem);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSysColorChange();
    afx_msg LRESULT OnDpiChangedAfterParent(WPARAM, LPARAM);
    afx_msg LRESULT OnSettingChange(WPARAM, LPARAM);
    afx_msg LRESULT OnStyleChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    CPropTreeList m_wndList;
    CPropTreeInfo m_wndInfo;
    BOOL m_bShowInfoText;
    LONG m_nInfoHeight;
    CPropTreeItem m_RootItem;
    CPropTreeItem* m_pFocusedItem;
    CPoint m_ptOrigin;
    UINT m_nNextCtrlID;
    BOOL m_bDisableInput;

    static CFont* s_pNormalFont;
    static CFont* s_pBoldFont;
    static UINT s_nInstanceCount;

private:
    static int EnumSelectAll(CPropTree* pProp, CPropTreeItem* pItem, LPARAM lParam);
    static int EnumRefreshAll(CPropTree* pProp, CPropTreeItem* pItem, LPARAM lParam);

    friend class CPropTreeItem;
    friend class CPropTreeList;

    // Invalidates the tree window and its two children, whatever the clipping style.
    void InvalidateControl();
    void Reselect();
    void NoteSelected(CPropTreeItem* pItem);
    std::vector<CPropTreeItem*> ForgetSelected();   // empties the list and returns it
    void FinishDeletion();
    // Both return the sibling the item now follows (null: it is the first).
    CPropTreeItem* LinkAfter(CPropTreeItem* pItem, CPropTreeItem* pAfter, CPropTreeItem* pParent);
    CPropTreeItem* Inserted(CPropTreeItem* pItem, CPropTreeItem* pParent, CPropTreeItem* pPrevious, bool bUpdate);
    CPropTreeItem* GoesWithDeletedParent(CPropTreeItem* pItem);
    CPropTreeItem* MoveFocus(CPropTreeItem* target);

    // Items whose selection bit was set while they belonged to this tree: what reselect
    // has to clear.
    std::vector<CPropTreeItem*> m_selectedItems;
    // Items removed by the running deletion, destroyed when it ends.
    std::vector<CPropTreeItem*> m_pendingDelete;
    int m_nDeleteDepth;
    bool m_bUpdatePending;
    CPropTreeItem* LastChildOf(CPropTreeItem* pParent);
    // Rows by control id; a row's id changes through Renumber.
    mfc_utils::detail::PropTreeIdIndex* m_pIdIndex;
    void Renumber(CPropTreeItem* pItem, unsigned nCtrlID);
    static bool EarlierInTree(CPropTreeItem* a, CPropTreeItem* b);
    // The shown rows, kept in display order as rows are inserted, deleted, expanded and
    // collapsed. RelayRows builds them again from the tree with every row's height: the one
    // step after anything that changes many rows at once (their heights, which children are
    // shown or their order). Links set by hand through the item's setters make the next
    // question rebuild them.
    mfc_utils::detail::PropTreeShownRows* m_pShownRows;
    bool m_bShownRowsStale;
    bool m_bCallersList;   // ClearVisibleList or AddToVisibleList: the caller's own until a paint
    void RelayRows();
    bool RemeasureShownRows();
    void ForgetShownRows() { m_bShownRowsStale = true; }
    bool KeepsShownRows();
    void EnsureShownRows();
    CPropTreeItem* LastShownRow();
    void ShowInserted(CPropTreeItem* pItem, CPropTreeItem* pPrevSibling);
    void ExpandChanged(CPropTreeItem* pItem);
    void Unshow(CPropTreeItem* pItem, bool bKeptChildrenAppear);
    void ShowSubtree(CPropTreeItem* pTop, bool bBelowOnly);
    CPropTreeItem* LastShownBelow(CPropTreeItem* pItem, bool bAsIfExpanded);
    // The scroll height: the root's own row and the shown rows.
    long ShownHeight();
    // Paints the shown rows that meet the clip box (list client coordinates) into rc.
    void PaintRows(CDC* pDC, const RECT& rc, const RECT& clip);
    // Lays a shown row out where a paint now would put it.
    void LayRow(CPropTreeItem* pItem);
    // The list's client area from a shown row's top down; all of it when the row's place
    // is not kept.
    CRect ListBelow(CPropTreeItem* pItem);
    long RowRight();
    // Rows laid out at another place since their last OnMove.
    void NoteMoveDue(CPropTreeItem* pItem);
    std::vector<CPropTreeItem*> m_moveDue;
    // Invalidates and sets the scroll range from the kept rows.
    void RefreshView();

    // Whether the window has PTREES_NOTIFY, kept from WM_STYLECHANGED instead of read for
    // every notification; valid for the window m_hNotifyStyleOf.
    bool Notifies();
    HWND m_hNotifyStyleOf;
    bool m_bNotifyStyle;

    // Counts the deletions that destroyed items, so that code holding an item across a
    // notification can tell whether the owner deleted it meanwhile.
    unsigned m_nDestroyed;
    bool Contains(const CPropTreeItem* pItem) const;
    bool Outlived(const CPropTreeItem* pItem, unsigned nDestroyedBefore) const;

    // Child ids, win events and the IAccessible of the list window.
    CPropTreeAccessibility* m_pAccessibility;

    // Re-creates the fonts and re-lays the tree out for a new DPI.
    void ApplyDpi(UINT nDpi);
    void RetargetEditorFonts(CPropTreeFonts* pOld);
    UINT m_nDpi;
    CPropTreeFonts* m_pFonts;   // the pair at m_nDpi
    long m_nRowHeight;          // GetRowHeight at m_nDpi, asked for by every base row
    long RowHeightAtDpi() const;

    // ---------------------------------------------------------------------------------
    // Display order, filter, expanding all, type-ahead and the saved view. A tree that
    // calls none of these shows and behaves as it always did.
public:
    // Alphabetical order: the top-level rows that have children (the headings) leave the
    // list and every row below them is shown in one list sorted by label in the user's
    // locale, case ignored, equal labels in their categorized order; each keeps its own
    // children below it. Off again: the categorized order with every heading as it was.
    void SetAlphabetic(bool bAlphabetic);
    bool IsAlphabetic() const;
    // Shows only the rows whose label or shown value contains pszText (case and accents
    // ignored, the user's locale) with the rows above them, which open while the filter
    // holds. Null or empty shows every row again with the expanded states from before.
    // Each row is judged once per filter text, when it is set or the row inserted; the sort
    // is done again when rows are inserted or deleted. Labels and values changed later are
    // not looked at again by themselves.
    void SetFilter(LPCWSTR pszText);
    CString GetFilter() const;
    // Expands or collapses pParent and every row below it (null: the whole tree) with one
    // refresh and no PTREEN_EXPANDING.
    void ExpandAll(CPropTreeItem* pParent = nullptr);
    void CollapseAll(CPropTreeItem* pParent = nullptr);
    // The view as text: expanded rows, focus, scroll offset, column, order and filter, rows
    // named by their labels from the top. RestoreState applies what still matches and
    // ignores the rest.
    CString SaveState();
    void RestoreState(const CString& sState);
    // The clock of type-ahead's one-second pause, in milliseconds (null: GetTickCount).
    void SetTypeAheadClock(DWORD (*pfnClock)());

private:
    friend mfc_utils::detail::DisplayOrder& mfc_utils::detail::DisplayOrderOf(CPropTree* tree);
    void ApplyFilter(const CString& sFilter);
    void EndOpenEditor();
    void ExpandBelow(CPropTreeItem* pParent, bool bExpand);
    // After the shown rows changed by a caller's call: one refresh, the list painted, the
    // scroll offset in range and the focus on a shown row.
    void RefreshShownRows(bool bFocusToAncestor);
    void KeepFocusShown(bool bFocusToAncestor);
    // After rows came or went: in a display order other than the plain one, the filter may
    // now leave out the focused row (a parent that lost its last matching child).
    void KeepFocusShownInOrder();
    void DropFocus();
    void ScrollListTo(long nOffset);
    // A character typed in the list window: true when it moved the focus.
    bool TypeAhead(wchar_t ch);

    mfc_utils::detail::DisplayOrder* m_pDisplayOrder;
    mfc_utils::detail::TypeAhead* m_pTypeAhead;

    // Editing habits: their state and the hooks the editing cycle, the row painting and
    // the list call (prop_tree_habits.cpp).
    CPropTreeEditingHabits* m_pHabits;
    bool CommitAllowed(CPropTreeItem* pItem);
    void EditorOpened(CPropTreeItem* pItem);
    void EditCommitted(CPropTreeItem* pItem);
    void EditCancelled(CPropTreeItem* pItem, bool bKeyboardInEditor);
    bool IsItemModified(CPropTreeItem* pItem);
    // A click in the list while a refused editor is open gives it the keyboard back instead.
    bool RefocusRefusedEditor();
    void HabitsForget(CPropTreeItem* pItem);
    // Every message of the list window, seen before it is handled: the in-place tips
    // follow the mouse and go with a scroll, a key or a click; the list's end takes the
    // tips and the balloon with it.
    void ObserveListMessage(UINT message, LPARAM lParam);
    bool FindCutText(const POINT& pt, CPropTreeCutText& cut);
    bool FindCutLabel(CPropTreeItem* pItem, CPropTreeCutText& cut);
    bool FindCutValue(CPropTreeItem* pItem, CPropTreeCutText& cut);
};
