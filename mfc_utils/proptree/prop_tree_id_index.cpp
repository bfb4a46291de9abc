#include "prop_tree_id_index.h"

#include <mfc_utils/proptree/prop_tree_item.h>

namespace mfc_utils::detail {

namespace {

constexpr size_t kFirstSize = 16;

} // namespace

unsigned PropTreeIdIndex::IdOf(const CPropTreeItem* pItem) { return pItem->GetCtrlID(); }

// Ids below the table's size take their own slot: the consecutive ids insertion hands out
// then fill the table in order, and adding or removing rows in tree order walks memory in
// order too. Fibonacci hashing of the bits above spreads ids that share their low bits.
size_t PropTreeIdIndex::SlotOf(unsigned nId) const
{
    return static_cast<size_t>(nId + (nId >> m_nSlotBits) * 2654435769u) & (m_slots.size() - 1);
}

void PropTreeIdIndex::Add(CPropTreeItem* pItem)
{
    // At most seven slots in ten are taken, which keeps the runs short.
    if (10 * (m_nCount + 1) > 7 * m_slots.size())
        Grow();
    size_t slot = SlotOf(IdOf(pItem));
    while (m_slots[slot])
        slot = (slot + 1) & (m_slots.size() - 1);
    m_slots[slot] = pItem;
    ++m_nCount;
}

void PropTreeIdIndex::Grow()
{
    std::vector<CPropTreeItem*> old(m_slots.empty() ? kFirstSize : 2 * m_slots.size(), nullptr);
    old.swap(m_slots);
    m_nSlotBits = 0;
    while ((size_t{1} << m_nSlotBits) < m_slots.size())
        ++m_nSlotBits;
    m_nCount = 0;
    for (CPropTreeItem* item : old)
        if (item)
            Add(item);
}

void PropTreeIdIndex::Remove(const CPropTreeItem* pItem)
{
    if (m_slots.empty())
        return;
    const size_t mask = m_slots.size() - 1;
    size_t hole = SlotOf(IdOf(pItem));
    while (m_slots[hole] && m_slots[hole] != pItem)
        hole = (hole + 1) & mask;
    if (!m_slots[hole])
        return;
    m_slots[hole] = nullptr;
    --m_nCount;
    // Moves back the entries of the run after the hole that would no longer be reached.
    for (size_t next = (hole + 1) & mask; m_slots[next]; next = (next + 1) & mask) {
        const size_t home = SlotOf(IdOf(m_slots[next]));
        const bool reachable = hole < next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (!reachable) {
            m_slots[hole] = m_slots[next];
            m_slots[next] = nullptr;
            hole = next;
        }
    }
}

void PropTreeIdIndex::Clear()
{
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_nSlotBits = 0;
    m_nCount = 0;
}

} // namespace mfc_utils::detail
