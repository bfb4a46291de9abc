// DisplayOrder: which children of a property tree row are shown, and in what order, given
// the alphabetical mode and the filter. Internal to the library.
#pragma once

#include <afxwin.h>

#include <unordered_map>
#include <vector>

class CPropTree;
class CPropTreeItem;

namespace mfc_utils::detail {

// In the categorized order without a filter every question is answered from the rows' own
// links, as if this class were not there. Otherwise the shown children of each row are
// worked out once after a change of mode, filter or rows, and looked up from then on.
// Whether a row is expanded is not its business: callers still ask the row.
class DisplayOrder {
public:
    explicit DisplayOrder(CPropTree* tree);
    DisplayOrder(const DisplayOrder&) = delete;
    DisplayOrder& operator=(const DisplayOrder&) = delete;

    // Modes
    bool Alphabetic() const { return m_bAlphabetic; }
    void SetAlphabetic(bool bAlphabetic);
    const CString& Filter() const { return m_sFilter; }
    // Sets the filter text; the expanded states it opens are the caller's (see below).
    void SetFilter(const CString& sFilter);
    bool Active() const { return m_bAlphabetic || !m_sFilter.IsEmpty(); }

    // The tree reports every change of its rows.
    void RowsChanged();
    void Removed(CPropTreeItem* pItem);

    // The shown children of pParent, first to last (the root's are the list's top rows);
    // null after the last one. Next and Prev take a shown row.
    CPropTreeItem* First(CPropTreeItem* pParent);
    CPropTreeItem* Last(CPropTreeItem* pParent);
    CPropTreeItem* Next(CPropTreeItem* pItem);
    CPropTreeItem* Prev(CPropTreeItem* pItem);
    // The row a shown row is drawn below (the root for the top rows); null for a row that
    // is not shown in any state of expansion, and for the root.
    CPropTreeItem* Parent(CPropTreeItem* pItem);

    // Works the order out now if a change asks for it (otherwise the next question does),
    // which opens the rows above each row the filter newly matches.
    void Update();
    // The filter's expanded states: Remember keeps every row's state, Restore puts the
    // remembered states back.
    void RememberExpanded();
    void RestoreExpanded();

private:
    struct Place {
        CPropTreeItem* parent;
        size_t index;
    };

    void Rebuild();
    void PlaceChildren(CPropTreeItem* pParent, std::vector<CPropTreeItem*> children);
    bool Keeps(CPropTreeItem* pItem);
    void JudgeNewRows();
    void OpenAboveNewMatches();
    std::vector<CPropTreeItem*> TopCandidates() const;
    const std::vector<CPropTreeItem*>* ShownChildren(CPropTreeItem* pParent);
    const Place* PlaceOf(CPropTreeItem* pItem);

    CPropTree* m_pTree;
    bool m_bAlphabetic = false;
    CString m_sFilter;
    bool m_bDirty = true;
    std::unordered_map<CPropTreeItem*, std::vector<CPropTreeItem*>> m_children;
    std::unordered_map<CPropTreeItem*, Place> m_places;
    // Whether each row matches the filter text, decided when it is first met.
    std::unordered_map<CPropTreeItem*, bool> m_verdicts;
    std::vector<CPropTreeItem*> m_newMatches;
    // Whether a row or a row below it matches, while rebuilding.
    std::unordered_map<CPropTreeItem*, bool> m_keeps;
    std::unordered_map<CPropTreeItem*, bool> m_expandedBeforeFilter;
};

} // namespace mfc_utils::detail
