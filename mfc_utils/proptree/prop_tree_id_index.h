// The rows of a property tree by control id, so that a look-up by id does not walk the
// tree. Internal to the library.
#pragma once

#include <cstddef>
#include <vector>

class CPropTreeItem;

namespace mfc_utils::detail {

// An open-addressing table of row pointers keyed by the row's own id: a row must leave
// before its id changes and come back after. Ids may repeat.
class PropTreeIdIndex {
public:
    void Add(CPropTreeItem* pItem);
    void Remove(const CPropTreeItem* pItem);
    void Clear();
    // The row holding the id; of several, the one `earlier(a, b)` puts first. Null: none.
    template <class Earlier>
    CPropTreeItem* Find(unsigned nId, Earlier earlier) const
    {
        CPropTreeItem* best = nullptr;
        if (m_slots.empty())
            return best;
        for (size_t slot = SlotOf(nId); m_slots[slot]; slot = (slot + 1) & (m_slots.size() - 1))
            if (m_slots[slot] != kRemoved && IdOf(m_slots[slot]) == nId && (!best || earlier(m_slots[slot], best)))
                best = m_slots[slot];
        return best;
    }

private:
    // Marks the slot of a removed row, which lookups pass over.
    static CPropTreeItem* const kRemoved;
    static unsigned IdOf(const CPropTreeItem* pItem);
    size_t SlotOf(unsigned nId) const;
    void Rebuild();

    std::vector<CPropTreeItem*> m_slots;   // null: free; kRemoved: free, but runs go on
    unsigned m_nSlotBits = 0;   // the table holds 2^m_nSlotBits slots
    size_t m_nCount = 0;
    size_t m_nRemoved = 0;   // slots marked kRemoved
};

} // namespace mfc_utils::detail
