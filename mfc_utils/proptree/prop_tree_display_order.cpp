#include "prop_tree_display_order.h"

#include <algorithm>

#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_shown_value.h"

namespace {

// Case and accents do not count, in the user's locale.
bool Contains(const wchar_t* text, int length, const CString& sought)
{
    return length > 0 && ::FindNLSStringEx(LOCALE_NAME_USER_DEFAULT,
                                            FIND_FROMSTART | LINGUISTIC_IGNORECASE | LINGUISTIC_IGNOREDIACRITIC,
                                            text, length, sought.GetString(), sought.GetLength(), nullptr,
                                            nullptr, nullptr, 0) >= 0;
}

bool LabelBefore(const CPropTreeItem* a, const CPropTreeItem* b)
{
    return ::CompareStringEx(LOCALE_NAME_USER_DEFAULT, LINGUISTIC_IGNORECASE, a->GetLabelText(), -1,
                             b->GetLabelText(), -1, nullptr, nullptr, 0) == CSTR_LESS_THAN;
}

} // namespace

namespace mfc_utils::detail {

DisplayOrder& DisplayOrderOf(CPropTree* tree) { return *tree->m_pDisplayOrder; }

DisplayOrder::DisplayOrder(CPropTree* tree) : m_pTree(tree) {}

void DisplayOrder::SetAlphabetic(bool bAlphabetic)
{
    m_bAlphabetic = bAlphabetic;
    m_bDirty = true;
}

void DisplayOrder::SetFilter(const CString& sFilter)
{
    m_sFilter = sFilter;
    m_verdicts.clear();
    m_bDirty = true;
}

void DisplayOrder::RowsChanged() { m_bDirty = true; }

void DisplayOrder::Removed(CPropTreeItem* pItem)
{
    m_expandedBeforeFilter.erase(pItem);
    m_verdicts.erase(pItem);
    m_bDirty = true;
}

// ---------------------------------------------------------------------------------
// Walking the shown children

CPropTreeItem* DisplayOrder::First(CPropTreeItem* pParent)
{
    if (!Active())
        return pParent->GetChild();
    const auto* children = ShownChildren(pParent);
    return children && !children->empty() ? children->front() : nullptr;
}

CPropTreeItem* DisplayOrder::Last(CPropTreeItem* pParent)
{
    if (!Active()) {
        CPropTreeItem* last = pParent->GetChild();
        while (last && last->GetSibling())
            last = last->GetSibling();
        return last;
    }
    const auto* children = ShownChildren(pParent);
    return children && !children->empty() ? children->back() : nullptr;
}

CPropTreeItem* DisplayOrder::Next(CPropTreeItem* pItem)
{
    if (!Active())
        return pItem->GetSibling();
    const Place* place = PlaceOf(pItem);
    if (!place)
        return nullptr;
    const auto& siblings = m_children[place->parent];
    return place->index + 1 < siblings.size() ? siblings[place->index + 1] : nullptr;
}

CPropTreeItem* DisplayOrder::Prev(CPropTreeItem* pItem)
{
    if (!Active()) {
        CPropTreeItem* parent = pItem->GetParent();
        CPropTreeItem* prev = nullptr;
        for (CPropTreeItem* c = parent ? parent->GetChild() : nullptr; c && c != pItem; c = c->GetSibling())
            prev = c;
        return prev;
    }
    const Place* place = PlaceOf(pItem);
    return place && place->index > 0 ? m_children[place->parent][place->index - 1] : nullptr;
}

CPropTreeItem* DisplayOrder::Parent(CPropTreeItem* pItem)
{
    if (!Active())
        return pItem->GetParent();
    const Place* place = PlaceOf(pItem);
    return place ? place->parent : nullptr;
}

const std::vector<CPropTreeItem*>* DisplayOrder::ShownChildren(CPropTreeItem* pParent)
{
    if (m_bDirty)
        Rebuild();
    auto found = m_children.find(pParent);
    return found != m_children.end() ? &found->second : nullptr;
}

const DisplayOrder::Place* DisplayOrder::PlaceOf(CPropTreeItem* pItem)
{
    if (m_bDirty)
        Rebuild();
    auto found = m_places.find(pItem);
    return found != m_places.end() ? &found->second : nullptr;
}

// ---------------------------------------------------------------------------------
// Working the order out

void DisplayOrder::Rebuild()
{
    m_bDirty = false;
    m_children.clear();
    m_places.clear();
    if (!m_sFilter.IsEmpty())
        JudgeNewRows();
    std::vector<CPropTreeItem*> top;
    for (CPropTreeItem* item : TopCandidates())
        if (Keeps(item))
            top.push_back(item);
    // Stable: equal labels keep their categorized order.
    if (m_bAlphabetic)
        std::stable_sort(top.begin(), top.end(), &LabelBefore);
    PlaceChildren(m_pTree->GetRootItem(), std::move(top));
    m_keeps.clear();
    OpenAboveNewMatches();
}

// A match shows with the rows above it open, once: a row the user collapses afterwards stays
// collapsed while the filter holds.
void DisplayOrder::OpenAboveNewMatches()
{
    std::vector<CPropTreeItem*> matches;
    matches.swap(m_newMatches);
    for (CPropTreeItem* match : matches) {
        for (auto up = m_places.find(match); up != m_places.end(); up = m_places.find(up->second.parent))
            if (up->second.parent != m_pTree->GetRootItem())
                up->second.parent->Expand(TRUE);
    }
}

// Alphabetical: the headings give way to their children; a top-level row without children
// has no heading to leave and stays.
std::vector<CPropTreeItem*> DisplayOrder::TopCandidates() const
{
    std::vector<CPropTreeItem*> candidates;
    for (CPropTreeItem* top = m_pTree->GetRootItem()->GetChild(); top; top = top->GetSibling()) {
        if (m_bAlphabetic && top->GetChild()) {
            for (CPropTreeItem* child = top->GetChild(); child; child = child->GetSibling())
                candidates.push_back(child);
        } else {
            candidates.push_back(top);
        }
    }
    return candidates;
}

// Rows below the top keep their categorized order.
void DisplayOrder::PlaceChildren(CPropTreeItem* pParent, std::vector<CPropTreeItem*> children)
{
    for (size_t i = 0; i < children.size(); ++i) {
        m_places[children[i]] = {pParent, i};
        std::vector<CPropTreeItem*> below;
        for (CPropTreeItem* child = children[i]->GetChild(); child; child = child->GetSibling())
            if (Keeps(child))
                below.push_back(child);
        if (!below.empty())
            PlaceChildren(children[i], std::move(below));
    }
    m_children[pParent] = std::move(children);
}

// A row stays when it matches the filter or has a descendant that does.
bool DisplayOrder::Keeps(CPropTreeItem* pItem)
{
    if (m_sFilter.IsEmpty())
        return true;
    auto known = m_keeps.find(pItem);
    if (known != m_keeps.end())
        return known->second;
    bool keep = false;
    for (CPropTreeItem* child = pItem->GetChild(); child && !keep; child = child->GetSibling())
        keep = Keeps(child);
    keep = keep || m_verdicts[pItem];
    m_keeps[pItem] = keep;
    return keep;
}

// Each row is judged once per filter text, when it is first met: by its label, and only
// when that does not match by its value, which is drawn to be read (all such rows at once).
void DisplayOrder::JudgeNewRows()
{
    std::vector<CPropTreeItem*> byValue;
    std::vector<CPropTreeItem*> pending{m_pTree->GetRootItem()->GetChild()};
    while (!pending.empty()) {
        CPropTreeItem* item = pending.back();
        pending.pop_back();
        for (; item; item = item->GetSibling()) {
            if (item->GetChild())
                pending.push_back(item->GetChild());
            if (m_verdicts.count(item))
                continue;
            const wchar_t* label = item->GetLabelText();
            const bool byLabel = Contains(label, ::lstrlenW(label), m_sFilter);
            m_verdicts[item] = byLabel;
            if (byLabel)
                m_newMatches.push_back(item);
            else
                byValue.push_back(item);
        }
    }
    const std::vector<std::wstring> values = ShownValues(m_pTree, byValue, m_pTree->GetCtrlParent()->GetSafeHwnd());
    for (size_t i = 0; i < byValue.size(); ++i) {
        const bool match = Contains(values[i].c_str(), static_cast<int>(values[i].size()), m_sFilter);
        m_verdicts[byValue[i]] = match;
        if (match)
            m_newMatches.push_back(byValue[i]);
    }
}

// ---------------------------------------------------------------------------------
// The filter's expanded states

void DisplayOrder::RememberExpanded()
{
    m_expandedBeforeFilter.clear();
    std::vector<CPropTreeItem*> pending{m_pTree->GetRootItem()->GetChild()};
    while (!pending.empty()) {
        CPropTreeItem* item = pending.back();
        pending.pop_back();
        for (; item; item = item->GetSibling()) {
            if (item->GetChild()) {
                m_expandedBeforeFilter[item] = item->IsExpanded() != 0;
                pending.push_back(item->GetChild());
            }
        }
    }
}

void DisplayOrder::Update()
{
    if (m_bDirty)
        Rebuild();
}

void DisplayOrder::RestoreExpanded()
{
    for (auto& [item, expanded] : m_expandedBeforeFilter)
        item->Expand(expanded ? TRUE : FALSE);
    m_expandedBeforeFilter.clear();
}

} // namespace mfc_utils::detail
