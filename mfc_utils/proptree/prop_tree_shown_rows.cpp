#include "prop_tree_shown_rows.h"

#include <algorithm>

#include <mfc_utils/proptree/prop_tree_item.h>

namespace mfc_utils::detail {

namespace {

// A chunk splits above kMaxRows; one that shrinks below kMinRows joins its predecessor
// when both fit into one.
constexpr size_t kMaxRows = 512;
constexpr size_t kMinRows = 64;

} // namespace

struct ShownChunk {
    CPropTreeItem* first = nullptr;
    CPropTreeItem* last = nullptr;
    size_t count = 0;
    size_t index = 0;   // the place in the chunk list plus the list's index base
    long height = 0;
    long top = 0;
};

PropTreeShownRows::~PropTreeShownRows() { Clear(); }

bool PropTreeShownRows::Contains(const CPropTreeItem* pItem) { return pItem->m_pShownChunk != nullptr; }

void PropTreeShownRows::LinkAfter(CPropTreeItem* pAfter, CPropTreeItem* pItem)
{
    CPropTreeItem* next = pAfter ? pAfter->m_pNextVisible : m_pFirst;
    pItem->m_pPrevVisible = pAfter;
    pItem->m_pNextVisible = next;
    if (pAfter)
        pAfter->m_pNextVisible = pItem;
    else
        m_pFirst = pItem;
    if (next)
        next->m_pPrevVisible = pItem;
    else
        m_pLast = pItem;
}

void PropTreeShownRows::Unlink(CPropTreeItem* pItem)
{
    CPropTreeItem* prev = pItem->m_pPrevVisible;
    CPropTreeItem* next = pItem->m_pNextVisible;
    if (prev)
        prev->m_pNextVisible = next;
    else
        m_pFirst = next;
    if (next)
        next->m_pPrevVisible = prev;
    else
        m_pLast = prev;
    pItem->m_pPrevVisible = nullptr;
    pItem->m_pNextVisible = nullptr;
}

void PropTreeShownRows::InsertAfter(CPropTreeItem* pAfter, CPropTreeItem* pItem, long nHeight)
{
    ShownChunk* chunk = nullptr;
    if (pAfter) {
        chunk = pAfter->m_pShownChunk;
    } else if (!m_chunks.empty()) {
        chunk = m_chunks.front();
    } else {
        chunk = NewChunkAt(0);
    }
    LinkAfter(pAfter, pItem);
    if (!pAfter || chunk->count == 0)
        chunk->first = pItem;
    if (chunk->last == pAfter || chunk->count == 0)
        chunk->last = pItem;
    pItem->m_pShownChunk = chunk;
    pItem->m_nShownHeight = nHeight;
    ++chunk->count;
    chunk->height += nHeight;
    m_nTotal += nHeight;
    ChunkChanged(chunk);
    if (chunk->count > kMaxRows)
        Split(chunk);
}

void PropTreeShownRows::Remove(CPropTreeItem* pItem)
{
    ShownChunk* chunk = pItem->m_pShownChunk;
    if (!chunk)
        return;
    if (chunk->first == pItem)
        chunk->first = pItem->m_pNextVisible;
    if (chunk->last == pItem)
        chunk->last = pItem->m_pPrevVisible;
    Unlink(pItem);
    pItem->m_pShownChunk = nullptr;
    --chunk->count;
    chunk->height -= pItem->m_nShownHeight;
    m_nTotal -= pItem->m_nShownHeight;
    if (chunk->count == 0)
        EraseChunk(chunk);
    else if (chunk->count < kMinRows && PlaceOf(chunk) > 0 && m_chunks[PlaceOf(chunk) - 1]->count + chunk->count <= kMaxRows)
        MergeIntoPrevious(chunk);
    else
        ChunkChanged(chunk);
}

void PropTreeShownRows::Clear()
{
    for (CPropTreeItem* row = m_pFirst; row;) {
        CPropTreeItem* next = row->m_pNextVisible;
        row->m_pShownChunk = nullptr;
        row->m_pPrevVisible = nullptr;
        row->m_pNextVisible = nullptr;
        row = next;
    }
    for (ShownChunk* chunk : m_chunks)
        delete chunk;
    m_chunks.clear();
    m_pFirst = m_pLast = nullptr;
    m_nIndexBase = 0;
    m_nTopsValid = 0;
    m_nTotal = 0;
}

void PropTreeShownRows::SetHeight(CPropTreeItem* pItem, long nHeight)
{
    ShownChunk* chunk = pItem->m_pShownChunk;
    const long change = nHeight - pItem->m_nShownHeight;
    if (!chunk || change == 0)
        return;
    pItem->m_nShownHeight = nHeight;
    chunk->height += change;
    m_nTotal += change;
    ChunkChanged(chunk);
}

ShownChunk* PropTreeShownRows::NewChunkAt(size_t index)
{
    auto* chunk = new ShownChunk;
    m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(index), chunk);
    Renumber(index);
    return chunk;
}

// Taking rows out from the front, as deleting them all does, drops the first chunk over
// and over: moving the index base instead of renumbering keeps that constant time.
void PropTreeShownRows::EraseChunk(ShownChunk* chunk)
{
    const size_t place = PlaceOf(chunk);
    delete chunk;
    if (place == 0) {
        m_chunks.pop_front();
        ++m_nIndexBase;
        m_nTopsValid = 0;
        return;
    }
    m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(place));
    Renumber(place);
}

void PropTreeShownRows::Split(ShownChunk* chunk)
{
    ShownChunk* second = NewChunkAt(PlaceOf(chunk) + 1);
    CPropTreeItem* row = chunk->last;
    for (size_t moved = 0; moved < chunk->count / 2; ++moved, row = row->m_pPrevVisible) {
        row->m_pShownChunk = second;
        second->height += row->m_nShownHeight;
        ++second->count;
    }
    second->first = row->m_pNextVisible;
    second->last = chunk->last;
    chunk->last = row;
    chunk->count -= second->count;
    chunk->height -= second->height;
    ChunkChanged(chunk);
}

void PropTreeShownRows::MergeIntoPrevious(ShownChunk* chunk)
{
    ShownChunk* previous = m_chunks[PlaceOf(chunk) - 1];
    for (CPropTreeItem* row = chunk->first;; row = row->m_pNextVisible) {
        row->m_pShownChunk = previous;
        if (row == chunk->last)
            break;
    }
    previous->last = chunk->last;
    previous->count += chunk->count;
    previous->height += chunk->height;
    EraseChunk(chunk);
    ChunkChanged(previous);
}

size_t PropTreeShownRows::PlaceOf(const ShownChunk* chunk) const { return chunk->index - m_nIndexBase; }

void PropTreeShownRows::Renumber(size_t from)
{
    for (size_t i = from; i < m_chunks.size(); ++i)
        m_chunks[i]->index = i + m_nIndexBase;
    m_nTopsValid = std::min(m_nTopsValid, from);
}

// The chunks after a changed one have to measure their tops again.
void PropTreeShownRows::ChunkChanged(const ShownChunk* chunk)
{
    m_nTopsValid = std::min(m_nTopsValid, PlaceOf(chunk) + 1);
}

void PropTreeShownRows::EnsureTops(size_t upTo)
{
    for (; m_nTopsValid <= upTo && m_nTopsValid < m_chunks.size(); ++m_nTopsValid) {
        const size_t i = m_nTopsValid;
        m_chunks[i]->top = i == 0 ? 0 : m_chunks[i - 1]->top + m_chunks[i - 1]->height;
    }
}

long PropTreeShownRows::TopOf(const CPropTreeItem* pItem)
{
    const ShownChunk* chunk = pItem->m_pShownChunk;
    EnsureTops(PlaceOf(chunk));
    long top = chunk->top;
    for (const CPropTreeItem* row = chunk->first; row != pItem; row = row->m_pNextVisible)
        top += row->m_nShownHeight;
    return top;
}

CPropTreeItem* PropTreeShownRows::RowAt(long y, long* pTop)
{
    if (y < 0 || y >= m_nTotal || m_chunks.empty())
        return nullptr;
    EnsureTops(m_chunks.size() - 1);
    auto after = std::upper_bound(m_chunks.begin(), m_chunks.end(), y,
                                  [](long value, const ShownChunk* chunk) { return value < chunk->top; });
    const ShownChunk* chunk = *(after - 1);
    long top = chunk->top;
    CPropTreeItem* row = chunk->first;
    while (y >= top + row->m_nShownHeight && row != chunk->last) {
        top += row->m_nShownHeight;
        row = row->m_pNextVisible;
    }
    *pTop = top;
    return row;
}

} // namespace mfc_utils::detail
