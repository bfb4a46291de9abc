// The rows of a property tree by control id, so that a look-up by id does not walk the
// tree. Internal to the library.
#pragma once

#include <cstddef>
#include <vector>

class CPropTreeItem;

namespace mfc_utils::detail {

// Row pointers keyed by the row's own id: a row must leave before its id changes and come
// back after. Ids may repeat. The consecutive ids insertion hands out each take the slot
// of their number in pages of slots (a pointer a row); an id whose slot is taken, or far
// beyond the pages, goes to an open-addressing table instead.
class PropTreeIdIndex {
public:
    PropTreeIdIndex() = default;
    ~PropTreeIdIndex();
    PropTreeIdIndex(const PropTreeIdIndex&) = delete;
    PropTreeIdIndex& operator=(const PropTreeIdIndex&) = delete;

    void Add(CPropTreeItem* pItem);
    void Remove(const CPropTreeItem* pItem);
    void Clear();
    // The row holding the id; of several, the one `earlier(a, b)` puts first. Null: none.
    template <class Earlier>
    CPropTreeItem* Find(unsigned nId, Earlier earlier) const
    {
        CPropTreeItem* best = FindSpread(nId, earlier);
        CPropTreeItem** slot = OwnSlot(nId);
        CPropTreeItem* own = slot ? *slot : nullptr;
        return own && (!best || earlier(own, best)) ? own : best;
    }

private:
    // The slot of id nId in the pages, or null when its page does not exist.
    CPropTreeItem** OwnSlot(unsigned nId) const;
    template <class Earlier>
    CPropTreeItem* FindSpread(unsigned nId, Earlier earlier) const
    {
        CPropTreeItem* best = nullptr;
        if (m_slots.empty())
            return best;
        for (size_t slot = SlotOf(nId); m_slots[slot]; slot = (slot + 1) & (m_slots.size() - 1))
            if (m_slots[slot] != kRemoved && IdOf(m_slots[slot]) == nId && (!best || earlier(m_slots[slot], best)))
                best = m_slots[slot];
        return best;
    }
    bool AddToPages(CPropTreeItem* pItem);
    bool RemoveFromPages(const CPropTreeItem* pItem);
    void AddSpread(CPropTreeItem* pItem);
    void RemoveSpread(const CPropTreeItem* pItem);
    void ClearSpread();

    struct Page {
        CPropTreeItem** slots;
        size_t used;
    };
    std::vector<Page> m_pages;   // page p holds the ids from p * kPageSlots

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
