#include "prop_tree_shown_rows.h"

#include <algorithm>

#include <mfc_utils/proptree/prop_tree_item.h>

namespace mfc_utils::detail {

namespace {

// A chunk takes at most kMaxRows; one that shrinks below kMinRows joins its predecessor
// when both fit into one. A run of rows fills its new chunks to kRunRows, leaving room for
// rows inserted among them later.
constexpr size_t kMaxRows = 512;
constexpr size_t kMinRows = 64;
constexpr size_t kRunRows = 384;

} // namespace

struct ShownChunk {
    CPropTreeItem* first = nullptr;
    CPropTreeItem* last = nullptr;
    size_t count = 0;
    size_t index = 0;   // the place in the chunk list plus the list's index base
    long height = 0;
    long top = 0;
    bool setAside = false;   // out of the list; count is the rows that still name it
};

PropTreeShownRows::~PropTreeShownRows()
{
    Clear();
    for (ShownChunk* chunk : m_setAside)
        delete chunk;
}

bool PropTreeShownRows::Contains(const CPropTreeItem* pItem)
{
    return pItem->m_pShownChunk && !pItem->m_pShownChunk->setAside;
}

CPropTreeItem* PropTreeShownRows::NextOf(const CPropTreeItem* pItem)
{
    return pItem->m_pShownChunk && pItem->m_pShownChunk->setAside ? nullptr : pItem->m_pNextVisible;
}

void PropTreeShownRows::InsertAfter(CPropTreeItem* pAfter, CPropTreeItem* pItem, long nHeight)
{
    BeginRun(pAfter);
    Append(pItem, nHeight);
    EndRun();
}

void PropTreeShownRows::BeginRun(CPropTreeItem* pAfter)
{
    m_run.last = pAfter;
    m_run.next = pAfter ? pAfter->m_pNextVisible : m_pFirst;
    m_run.first = nullptr;
    m_run.start = pAfter ? pAfter->m_pShownChunk : m_chunks.empty() ? nullptr : m_chunks.front();
    m_run.chunk = m_run.start;
    m_run.tail = nullptr;
    m_run.fresh.clear();
}

void PropTreeShownRows::Append(CPropTreeItem* pItem, long nHeight)
{
    if (pItem->m_pShownChunk)
        Release(pItem);
    ShownChunk* chunk = m_run.chunk;
    const auto full = [this](const ShownChunk* c) { return c->count >= (c == m_run.start ? kMaxRows : kRunRows); };
    if (!chunk || full(chunk)) {
        // The rows that followed the start within its chunk make a chunk of their own.
        if (chunk && m_run.next && m_run.next->m_pShownChunk == chunk)
            m_run.tail = SplitOff(chunk, m_run.next, m_run.last);
        if (!chunk || full(chunk))
            StartFreshChunk();
        chunk = m_run.chunk;
    }
    CPropTreeItem* last = m_run.last;
    pItem->m_pPrevVisible = last;
    if (last)
        last->m_pNextVisible = pItem;
    else
        m_pFirst = pItem;
    if (!m_run.first)
        m_run.first = pItem;
    if (chunk->count == 0 || chunk->first == m_run.next)
        chunk->first = pItem;
    if (chunk->count == 0 || chunk->last == last)
        chunk->last = pItem;
    pItem->m_pShownChunk = chunk;
    pItem->m_nShownHeight = nHeight;
    ++chunk->count;
    chunk->height += nHeight;
    m_nTotal += nHeight;
    m_run.last = pItem;
}

void PropTreeShownRows::EndRun()
{
    if (!m_run.first)
        return;
    CPropTreeItem* last = m_run.last;
    last->m_pNextVisible = m_run.next;
    if (m_run.next)
        m_run.next->m_pPrevVisible = last;
    else
        m_pLast = last;
    // The new chunks go after the start chunk, the tail after them, in one insertion.
    const size_t place = m_run.start ? PlaceOf(m_run.start) + 1 : 0;
    if (m_run.tail)
        m_run.fresh.push_back(m_run.tail);
    if (!m_run.fresh.empty()) {
        m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(place), m_run.fresh.begin(), m_run.fresh.end());
        Renumber(place);
        m_run.fresh.clear();
    }
    m_nTopsValid = std::min(m_nTopsValid, place);
    if (m_run.tail)
        MergeIfSmall(m_run.tail);
}

void PropTreeShownRows::StartFreshChunk()
{
    m_run.chunk = new ShownChunk;
    m_run.fresh.push_back(m_run.chunk);
}

// Moves the rows of `chunk` from pFrom to its last into a new chunk, not yet listed; the
// chunk then ends with pBefore (null: no row stays in it).
ShownChunk* PropTreeShownRows::SplitOff(ShownChunk* chunk, CPropTreeItem* pFrom, CPropTreeItem* pBefore)
{
    auto* second = new ShownChunk;
    second->first = pFrom;
    second->last = chunk->last;
    for (CPropTreeItem* row = pFrom;; row = row->m_pNextVisible) {
        row->m_pShownChunk = second;
        second->height += row->m_nShownHeight;
        ++second->count;
        if (row == chunk->last)
            break;
    }
    chunk->count -= second->count;
    chunk->height -= second->height;
    chunk->last = pBefore;
    if (!chunk->count)
        chunk->first = nullptr;
    return second;
}

void PropTreeShownRows::Forget(CPropTreeItem* pItem)
{
    if (Contains(pItem))
        RemoveRun(pItem, pItem);
    if (pItem->m_pShownChunk)
        Release(pItem);
}

void PropTreeShownRows::RemoveRun(CPropTreeItem* pFirst, CPropTreeItem* pLast)
{
    CPropTreeItem* before = pFirst->m_pPrevVisible;
    CPropTreeItem* after = pLast->m_pNextVisible;
    const size_t from = PlaceOf(pFirst->m_pShownChunk);
    const size_t to = PlaceOf(pLast->m_pShownChunk);
    // The first and the last chunk may keep rows; those between go whole.
    bool keptFirst = false, keptLast = false;
    for (size_t i = from; i <= to; ++i) {
        ShownChunk* chunk = m_chunks[i];
        CPropTreeItem* first = i == from ? pFirst : chunk->first;
        CPropTreeItem* last = i == to ? pLast : chunk->last;
        if (first == chunk->first && last == chunk->last) {
            m_nTotal -= chunk->height;
            continue;
        }
        CutOut(chunk, first, last);
        keptFirst = keptFirst || i == from;
        keptLast = keptLast || (i == to && to != from);
    }
    if (before)
        before->m_pNextVisible = after;
    else
        m_pFirst = after;
    if (after)
        after->m_pPrevVisible = before;
    else
        m_pLast = before;

    ShownChunk* firstChunk = m_chunks[from];
    ShownChunk* lastChunk = m_chunks[to];
    m_nTopsValid = std::min(m_nTopsValid, from + 1);
    SetAsideChunks(keptFirst ? from + 1 : from, keptLast ? to : to + 1);
    if (keptLast)
        MergeIfSmall(lastChunk);
    if (keptFirst)
        MergeIfSmall(firstChunk);
}

// Unlinks the rows of `chunk` from pFirst to pLast, not all of them; the links around them
// stay for the caller.
void PropTreeShownRows::CutOut(ShownChunk* chunk, CPropTreeItem* pFirst, CPropTreeItem* pLast)
{
    CPropTreeItem* before = pFirst->m_pPrevVisible;
    CPropTreeItem* after = pLast->m_pNextVisible;
    if (chunk->first == pFirst)
        chunk->first = after;
    if (chunk->last == pLast)
        chunk->last = before;
    for (CPropTreeItem* row = pFirst;;) {
        CPropTreeItem* next = row->m_pNextVisible;
        --chunk->count;
        chunk->height -= row->m_nShownHeight;
        m_nTotal -= row->m_nShownHeight;
        row->m_pShownChunk = nullptr;
        row->m_pPrevVisible = nullptr;
        row->m_pNextVisible = nullptr;
        if (row == pLast)
            break;
        row = next;
    }
}

// The row lets go of the chunk a collapse set aside with it, which goes with its last row.
void PropTreeShownRows::Release(CPropTreeItem* pItem)
{
    ShownChunk* chunk = pItem->m_pShownChunk;
    pItem->m_pShownChunk = nullptr;
    pItem->m_pPrevVisible = nullptr;
    pItem->m_pNextVisible = nullptr;
    if (--chunk->count > 0)
        return;
    ShownChunk* moved = m_setAside.back();
    m_setAside[chunk->index] = moved;
    moved->index = chunk->index;
    m_setAside.pop_back();
    delete chunk;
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
    if (!Contains(pItem) || change == 0)
        return;
    pItem->m_nShownHeight = nHeight;
    chunk->height += change;
    m_nTotal += change;
    ChunkChanged(chunk);
}

void PropTreeShownRows::EraseChunks(size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        delete m_chunks[i];
    DropChunks(from, to);
}

// The rows keep naming the chunks: a chunk goes when the last of them lets go.
void PropTreeShownRows::SetAsideChunks(size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i) {
        ShownChunk* chunk = m_chunks[i];
        chunk->setAside = true;
        chunk->index = m_setAside.size();
        m_setAside.push_back(chunk);
    }
    DropChunks(from, to);
}

// Takes the chunks from place `from` up to `to` (not included) out of the list. Taking rows
// out from the front, as deleting them all does, drops the first chunks over and over:
// moving the index base instead of renumbering keeps that constant time.
void PropTreeShownRows::DropChunks(size_t from, size_t to)
{
    if (from >= to)
        return;
    m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(from), m_chunks.begin() + static_cast<std::ptrdiff_t>(to));
    if (from == 0) {
        m_nIndexBase += to;
        m_nTopsValid = 0;
    } else {
        Renumber(from);
    }
}

void PropTreeShownRows::MergeIfSmall(ShownChunk* chunk)
{
    const size_t place = PlaceOf(chunk);
    if (chunk->count < kMinRows && place > 0 && m_chunks[place - 1]->count + chunk->count <= kMaxRows)
        MergeIntoPrevious(chunk);
}

void PropTreeShownRows::MergeIntoPrevious(ShownChunk* chunk)
{
    const size_t place = PlaceOf(chunk);
    ShownChunk* previous = m_chunks[place - 1];
    for (CPropTreeItem* row = chunk->first;; row = row->m_pNextVisible) {
        row->m_pShownChunk = previous;
        if (row == chunk->last)
            break;
    }
    previous->last = chunk->last;
    previous->count += chunk->count;
    previous->height += chunk->height;
    EraseChunks(place, place + 1);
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
