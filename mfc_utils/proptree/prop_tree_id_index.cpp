#include "prop_tree_id_index.h"

#include <mfc_utils/proptree/prop_tree_item.h>

namespace mfc_utils::detail {

namespace {

constexpr size_t kFirstSize = 16;
constexpr unsigned kPageBits = 12;
constexpr size_t kPageSlots = size_t{1} << kPageBits;
char g_removedMark;

} // namespace

CPropTreeItem* const PropTreeIdIndex::kRemoved = reinterpret_cast<CPropTreeItem*>(&g_removedMark);

unsigned PropTreeIdIndex::IdOf(const CPropTreeItem* pItem) { return pItem->GetCtrlID(); }

// Ids below the table's size take their own slot: the consecutive ids insertion hands out
// then fill the table in order, and adding or removing rows in tree order walks memory in
// order too. Fibonacci hashing of the bits above spreads ids that share their low bits.
size_t PropTreeIdIndex::SlotOf(unsigned nId) const
{
    return static_cast<size_t>(nId + (nId >> m_nSlotBits) * 2654435769u) & (m_slots.size() - 1);
}

PropTreeIdIndex::~PropTreeIdIndex() { Clear(); }

CPropTreeItem** PropTreeIdIndex::OwnSlot(unsigned nId) const
{
    const size_t page = nId >> kPageBits;
    return page < m_pages.size() && m_pages[page].slots ? &m_pages[page].slots[nId & (kPageSlots - 1)] : nullptr;
}

void PropTreeIdIndex::Add(CPropTreeItem* pItem)
{
    if (!AddToPages(pItem))
        AddSpread(pItem);
}

void PropTreeIdIndex::Remove(const CPropTreeItem* pItem)
{
    if (!RemoveFromPages(pItem))
        RemoveSpread(pItem);
}

void PropTreeIdIndex::Clear()
{
    for (Page& page : m_pages)
        delete[] page.slots;
    m_pages.clear();
    m_pages.shrink_to_fit();
    ClearSpread();
}

// The pages grow by one at a time, so that a single large id does not make them all.
bool PropTreeIdIndex::AddToPages(CPropTreeItem* pItem)
{
    const unsigned id = IdOf(pItem);
    const size_t page = id >> kPageBits;
    if (page > m_pages.size())
        return false;
    if (page == m_pages.size())
        m_pages.push_back({nullptr, 0});
    Page& at = m_pages[page];
    if (!at.slots)
        at.slots = new CPropTreeItem*[kPageSlots]();
    CPropTreeItem*& slot = at.slots[id & (kPageSlots - 1)];
    if (slot)
        return false;
    slot = pItem;
    ++at.used;
    return true;
}

// A page whose last row left is freed, and so are the empty pages at the end.
bool PropTreeIdIndex::RemoveFromPages(const CPropTreeItem* pItem)
{
    const unsigned id = IdOf(pItem);
    CPropTreeItem** slot = OwnSlot(id);
    if (!slot || *slot != pItem)
        return false;
    *slot = nullptr;
    Page& page = m_pages[id >> kPageBits];
    if (--page.used == 0) {
        delete[] page.slots;
        page.slots = nullptr;
    }
    while (!m_pages.empty() && !m_pages.back().slots)
        m_pages.pop_back();
    return true;
}

void PropTreeIdIndex::AddSpread(CPropTreeItem* pItem)
{
    // At most seven slots in ten are taken or marked removed, which keeps the runs short.
    if (10 * (m_nCount + m_nRemoved + 1) > 7 * m_slots.size())
        Rebuild();
    size_t slot = SlotOf(IdOf(pItem));
    while (m_slots[slot] && m_slots[slot] != kRemoved)
        slot = (slot + 1) & (m_slots.size() - 1);
    if (m_slots[slot] == kRemoved)
        --m_nRemoved;
    m_slots[slot] = pItem;
    ++m_nCount;
}

// Lays the rows out again without the removal marks, in a table twice as large when the
// rows alone fill more than a third of it.
void PropTreeIdIndex::Rebuild()
{
    size_t size = m_slots.empty() ? kFirstSize : m_slots.size();
    if (3 * (m_nCount + 1) > size)
        size *= 2;
    std::vector<CPropTreeItem*> old(size, nullptr);
    old.swap(m_slots);
    m_nSlotBits = 0;
    while ((size_t{1} << m_nSlotBits) < m_slots.size())
        ++m_nSlotBits;
    m_nCount = 0;
    m_nRemoved = 0;
    for (CPropTreeItem* item : old)
        if (item && item != kRemoved)
            AddSpread(item);
}

// The slot is marked rather than emptied: moving the rest of its run back would read
// every row of a run, and consecutive ids make one run of the whole table.
void PropTreeIdIndex::RemoveSpread(const CPropTreeItem* pItem)
{
    if (m_slots.empty())
        return;
    const size_t mask = m_slots.size() - 1;
    size_t slot = SlotOf(IdOf(pItem));
    while (m_slots[slot] && m_slots[slot] != pItem)
        slot = (slot + 1) & mask;
    if (!m_slots[slot])
        return;
    m_slots[slot] = kRemoved;
    ++m_nRemoved;
    if (--m_nCount == 0)
        ClearSpread();
}

void PropTreeIdIndex::ClearSpread()
{
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_nSlotBits = 0;
    m_nCount = 0;
    m_nRemoved = 0;
}

} // namespace mfc_utils::detail
