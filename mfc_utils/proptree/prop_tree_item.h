// CPropTreeItem: one row of the property tree, and the base of every value item.
#pragma once

#include <afxwin.h>
#include <mfc_utils/mfc_utils_api.h>

#include <cstddef>
#include <new>

class CPropTree;
namespace mfc_utils::detail {
class PropTreeShownRows;
struct ShownChunk;
struct PropTreeRowMetrics;
}

// State bits of CPropTreeItem::m_dwState.
constexpr DWORD PTIS_SELECTED = 0x00000001;
constexpr DWORD PTIS_EXPANDED = 0x00000002;
constexpr DWORD PTIS_CHECKBOX = 0x00000004;
constexpr DWORD PTIS_CHECKED = 0x00000008;
constexpr DWORD PTIS_ACTIVATED = 0x00000010;
constexpr DWORD PTIS_READONLY = 0x00000020;

// The value an item exchanges with its caller: numbers, colours and addresses, so it is
// as wide as a pointer (a long on 32-bit Windows).
typedef LONG_PTR PTREE_VALUE;

// Create items with new; once inserted the tree owns and deletes them. The base item
// shows a label and no value: a heading at the top level. Used on the tree's thread.
class MFC_UTILS_API CPropTreeItem {
public:
    CPropTreeItem();
    // Copies share the source's links and owner but belong to no tree.
    CPropTreeItem(const CPropTreeItem& other);
    CPropTreeItem& operator=(const CPropTreeItem& other);
    virtual ~CPropTreeItem();

    // Items of up to 512 bytes, derived ones included, come from pools of equal blocks
    // carved from the process heap (see CFixedAlloc); larger ones from the global new.
    static void* operator new(size_t nSize);
    static void operator delete(void* p, size_t nSize) noexcept;
    static void* operator new(size_t nSize, const std::nothrow_t&) noexcept;
    static void operator delete(void* p, const std::nothrow_t&) noexcept;
    static void* operator new(size_t, void* pWhere) noexcept { return pWhere; }
    static void operator delete(void*, void*) noexcept {}

    // Overridables, in this slot order.
    // Paints the value into rc (the value rectangle, already clipped to it).
    virtual void DrawAttribute(CDC* pDC, const RECT& rc);
    // The row height in pixels.
    virtual long GetHeight();
    // The item's value (0 for the base item); derived items say what it holds.
    virtual PTREE_VALUE GetItemValue();
    virtual void SetItemValue(PTREE_VALUE lParam);
    // After the list was resized or the column moved: editors follow their row.
    virtual void OnMove();
    // After every commit: editors reread their value.
    virtual void OnRefresh();
    // The edit ends; runs at most once per activation.
    virtual void OnCommit();
    // Opens the editor.
    virtual void OnActivate();

protected:
    virtual bool HasChildren();
    virtual void OnExpand();

public:
    // State
    // These set or clear one state bit; they neither repaint nor notify.
    void Select(int bSelect = TRUE);
    void Expand(int bExpand = TRUE);
    void Check(int bCheck = TRUE);
    void ReadOnly(int bReadOnly = TRUE);
    void HasCheckBox(int bCheckBox = TRUE);
    int IsSelected() const;
    int IsExpanded() const;
    int IsChecked() const;
    int IsReadOnly() const;
    int IsCheckBox() const;
    // True while the item's editor is open.
    int IsActivated() const;

    // Texts and id
    void SetLabelText(const wchar_t* sLabel);
    void SetInfoText(const wchar_t* sInfo);
    const wchar_t* GetLabelText() const;
    const wchar_t* GetInfoText() const;
    // The id FindItem looks for; insertion gives the item a fresh one, so set it afterwards.
    void SetCtrlID(unsigned nCtrlID);
    unsigned GetCtrlID() const;

    // Links and owner: plain stores, the tree keeps them consistent.
    CPropTreeItem* GetParent() const;
    CPropTreeItem* GetSibling() const;
    CPropTreeItem* GetChild() const;
    CPropTreeItem* GetNextVisible() const;
    void SetParent(CPropTreeItem* pParent);
    void SetSibling(CPropTreeItem* pSibling);
    void SetChild(CPropTreeItem* pChild);
    void SetNextVisible(CPropTreeItem* pVis);
    void SetPropOwner(CPropTree* pProp);

    // Where the row is now (a shown row is laid out when asked); points are in tree
    // coordinates.
    const POINT& GetLocation() const;
    int HitExpand(const POINT& pt) const;
    int HitCheckBox(const POINT& pt) const;
    // True for a top-level row (a heading).
    int IsRootLevel() const;
    // The height of the row and of its shown descendants.
    long GetTotalHeight();
    // Paints the row and its shown descendants at indentation x and tree top y; returns
    // the height used.
    long DrawItem(CDC* pDC, const RECT& rc, long x, long y);

    // Editing cycle
    // Marks the item active and opens its editor (OnActivate). CommitChanges ends the edit:
    // OnCommit and PTREEN_COMMITTED once per activation.
    void Activate();
    void CommitChanges();
    // Ends the edit without a commit: the editor rereads the item's value (OnRefresh) and
    // closes (OnCommit), and no PTREEN_COMMITTED is sent. What Escape does when the tree's
    // SetEscapeCancels is on.
    void CancelChanges();
    // True while the tree marks modified rows and the value the user committed, as the row
    // shows it, differs from the one the caller last set (or inserted).
    int IsModified();

protected:
    // Ends the edit without OnCommit or a notification, for an editor that has nothing to
    // commit (closed unchanged or cancelled); the item hides its editor itself.
    void EndEditUnchanged();

    CPropTree* m_pPropOwner;
    CString m_sLabelText;
    CString m_sInfoText;
    CPoint m_ptLocation;
    CRect m_rcAttribute;
    unsigned m_nCtrlID;
    DWORD m_dwState;
    BOOL m_bCommitted;
    CRect m_rcExpand;
    CRect m_rcCheckBox;

private:
    // The tree's bookkeeping (more below): the height the row is kept with in the list of
    // shown rows, and four flags, in one word (heights up to 2^27 - 1 pixels). Among the
    // four-byte members, so that a 64-bit row has no padding.
    long m_nShownHeight : 28;
    unsigned long m_bDeleting : 1;
    unsigned long m_bNotedSelected : 1;   // in the tree's list of rows to deselect
    // Set by the tree on insertion, never copied: a copy may outlive the tree its owner
    // pointer names, so only items of the tree report to it.
    unsigned long m_bInTree : 1;
    unsigned long m_bMoveDue : 1;         // laid out elsewhere since its last OnMove

protected:
    CPropTreeItem* m_pParent;
    CPropTreeItem* m_pSibling;
    CPropTreeItem* m_pChild;
    CPropTreeItem* m_pNextVisible;

private:
    friend class CPropTree;
    friend class mfc_utils::detail::PropTreeShownRows;
    // Sets the row's location and rectangles for a row at x, y (tree coordinates) in a
    // list whose rows end at `right`; notes the row for OnMove when they changed.
    void LayOut(long x, long y, long right);
    void PaintRow(CDC* pDC, const RECT& rc, long x, long y);
    void DrawRow(CDC* pDC, const RECT& rc, long h, const CRect& rcLabel);
    static long IndentOfDepth(unsigned nDepth, long nIndent);
    void DrawExpandBox(HDC dc, const mfc_utils::detail::PropTreeRowMetrics& metrics, long top, bool contrast,
                       bool rootLevel);
    // Where the last paint started the label's text (left, top) and how far the label may
    // show it (right, bottom), in list coordinates; listRight is the list's drawing edge.
    CRect LabelTextPlace(long listRight);

    // The tree's bookkeeping, so that visibility, the previous row and pending deletion
    // are answered without walking the tree.
    CPropTreeItem* m_pPrevVisible;
    // The last of m_pChild's siblings, so that appending a child does not walk them; null
    // when not known (the tree then walks once and keeps it).
    CPropTreeItem* m_pLastChild;
    // Where the row is in the tree's kept list of shown rows (null: not shown).
    mfc_utils::detail::ShownChunk* m_pShownChunk;
};
