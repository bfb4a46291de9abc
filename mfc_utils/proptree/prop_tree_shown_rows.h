// The rows a property tree shows, kept in display order with their heights, so that
// painting, hit testing and scrolling find a row from a y coordinate without walking
// every row. Internal to the library.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

class CPropTreeItem;

namespace mfc_utils::detail {

struct ShownChunk;

// A doubly linked list through the rows' visible links, cut into chunks of consecutive
// rows that know their total height, so that a y coordinate is found by a binary search
// over the chunks and a short walk inside one.
class PropTreeShownRows {
public:
    PropTreeShownRows() = default;
    ~PropTreeShownRows();
    PropTreeShownRows(const PropTreeShownRows&) = delete;
    PropTreeShownRows& operator=(const PropTreeShownRows&) = delete;

    CPropTreeItem* First() const { return m_pFirst; }
    CPropTreeItem* Last() const { return m_pLast; }
    static bool Contains(const CPropTreeItem* pItem);
    // The row after pItem in the list, null after the last and for a row that left it. A
    // collapse leaves the rows it hides untouched, holding their old links and chunks
    // until they are shown again or leave the tree; only this reads those links right.
    static CPropTreeItem* NextOf(const CPropTreeItem* pItem);
    // Links pItem of the given height after pAfter (null: in front).
    void InsertAfter(CPropTreeItem* pAfter, CPropTreeItem* pItem, long nHeight);
    // Links many rows after pAfter (null: in front) in one pass: BeginRun, then Append for
    // each row in display order, then EndRun. Nothing else may touch the list meanwhile.
    void BeginRun(CPropTreeItem* pAfter);
    void Append(CPropTreeItem* pItem, long nHeight);
    void EndRun();
    // Unlinks the kept rows from pFirst to pLast, which follows it or is it. The chunks the
    // run covers whole are set aside with their rows as they are.
    void RemoveRun(CPropTreeItem* pFirst, CPropTreeItem* pLast);
    // Takes a row that leaves the tree out of the list, or out of a chunk set aside.
    void Forget(CPropTreeItem* pItem);
    // Unlinks every row.
    void Clear();

    long TotalHeight() const { return m_nTotal; }
    void SetHeight(CPropTreeItem* pItem, long nHeight);
    // The tree y of a kept row's top.
    long TopOf(const CPropTreeItem* pItem);
    // The row whose band holds tree y, or null below the last; *pTop receives its top.
    CPropTreeItem* RowAt(long y, long* pTop);

private:
    // The rows a run links go between `last` (null: in front) and `next`; `chunk` takes
    // them while it has room; the chunks it fills after that are `fresh`, and `tail` holds
    // the rows that followed the start within its chunk once that chunk is full.
    struct Run {
        CPropTreeItem* last = nullptr;
        CPropTreeItem* next = nullptr;
        CPropTreeItem* first = nullptr;   // the first row linked
        ShownChunk* chunk = nullptr;
        ShownChunk* start = nullptr;      // the kept chunk the run began in, or null
        ShownChunk* tail = nullptr;
        std::vector<ShownChunk*> fresh;
    };

    void StartFreshChunk();
    ShownChunk* SplitOff(ShownChunk* chunk, CPropTreeItem* pFrom, CPropTreeItem* pBefore);
    void CutOut(ShownChunk* chunk, CPropTreeItem* pFirst, CPropTreeItem* pLast);
    void EraseChunks(size_t from, size_t to);
    void SetAsideChunks(size_t from, size_t to);
    void DropChunks(size_t from, size_t to);
    void Release(CPropTreeItem* pItem);
    void MergeIfSmall(ShownChunk* chunk);
    void MergeIntoPrevious(ShownChunk* chunk);
    size_t PlaceOf(const ShownChunk* chunk) const;
    void Renumber(size_t from);
    void ChunkChanged(const ShownChunk* chunk);
    void EnsureTops(size_t upTo);

    CPropTreeItem* m_pFirst = nullptr;
    CPropTreeItem* m_pLast = nullptr;
    std::deque<ShownChunk*> m_chunks;
    size_t m_nIndexBase = 0;   // subtracted from a chunk's index to give its place
    size_t m_nTopsValid = 0;   // chunks before this index know their top
    long m_nTotal = 0;
    Run m_run;
    // Chunks a collapse set aside, while rows still name them; a chunk's index is its place here.
    std::vector<ShownChunk*> m_setAside;
};

} // namespace mfc_utils::detail
