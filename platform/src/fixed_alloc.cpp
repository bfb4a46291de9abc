// CFixedAlloc.
#include <afxfixalloc.h>

#include <algorithm>
#include <cstring>

// A slab: this header, then its blocks. Blocks never handed out lie past `carved`;
// freed ones form a list through their first word.
struct CFixedAlloc::Slab {
    void* freeList;
    size_t live;       // blocks handed out
    size_t carved;     // blocks ever handed out from the slab's unused end
    size_t capacity;
    Slab* prevPartial;
    Slab* nextPartial;

    static size_t HeaderBytes() { return RoundUp(sizeof(Slab)); }
    char* Block(size_t i, size_t size) { return reinterpret_cast<char*>(this) + HeaderBytes() + i * size; }
};

namespace {

HANDLE Heap() { return ::GetProcessHeap(); }

} // namespace

CFixedAlloc::~CFixedAlloc()
{
    // Only the kept empty slab can go: blocks still in use belong to objects that outlive
    // the pool's module.
    Lock();
    if (m_pEmpty)
        ReleaseSlab(m_pEmpty);
    m_pEmpty = nullptr;
    if (m_nSlabs == 0 && m_pSlabs) {
        ::HeapFree(Heap(), 0, m_pSlabs);
        m_pSlabs = nullptr;
        m_nSlabCapacity = 0;
    }
    Unlock();
}

// A spin lock: constant-initialised, and uncontended it costs one interlocked exchange.
void CFixedAlloc::Lock() noexcept
{
    for (unsigned spins = 0; m_bLocked.exchange(true, std::memory_order_acquire); ++spins) {
        if (spins < 64)
            YieldProcessor();
        else
            ::SwitchToThread();
    }
}

void CFixedAlloc::Unlock() noexcept { m_bLocked.store(false, std::memory_order_release); }

void* CFixedAlloc::Alloc() noexcept
{
    Lock();
    Slab* slab = m_pPartial;
    if (!slab) {
        slab = m_pEmpty ? m_pEmpty : NewSlab();
        m_pEmpty = nullptr;
        if (slab)
            LinkPartial(slab);
    }
    void* block = nullptr;
    if (slab) {
        if (slab->freeList) {
            block = slab->freeList;
            slab->freeList = *static_cast<void**>(block);
        } else {
            block = slab->Block(slab->carved++, m_nAllocSize);
        }
        if (++slab->live == slab->capacity)
            UnlinkPartial(slab);
    }
    Unlock();
    return block;
}

void CFixedAlloc::Free(void* p) noexcept
{
    if (!p)
        return;
    Lock();
    Slab* slab = SlabOf(p);
    *static_cast<void**>(p) = slab->freeList;
    slab->freeList = p;
    if (slab->live-- == slab->capacity)
        LinkPartial(slab);
    if (slab->live == 0) {
        UnlinkPartial(slab);
        if (m_pEmpty)
            ReleaseSlab(slab);
        else
            m_pEmpty = slab;
    }
    Unlock();
}

bool CFixedAlloc::Owns(const void* p) noexcept
{
    Lock();
    const Slab* slab = m_nSlabs > 0 && p >= static_cast<const void*>(m_pSlabs[0]) ? SlabOf(p) : nullptr;
    const bool owned =
        slab && p < static_cast<const void*>(reinterpret_cast<const char*>(slab) + Slab::HeaderBytes() +
                                             slab->capacity * m_nAllocSize);
    Unlock();
    return owned;
}

CFixedAlloc::Slab* CFixedAlloc::NewSlab() noexcept
{
    if (m_nSlabs == m_nSlabCapacity) {
        const size_t capacity = m_nSlabCapacity ? 2 * m_nSlabCapacity : 16;
        void* grown = m_pSlabs ? ::HeapReAlloc(Heap(), 0, m_pSlabs, capacity * sizeof(Slab*))
                               : ::HeapAlloc(Heap(), 0, capacity * sizeof(Slab*));
        if (!grown)
            return nullptr;
        m_pSlabs = static_cast<Slab**>(grown);
        m_nSlabCapacity = capacity;
    }
    // The first slabs are small, so that a size of few blocks costs little; from the fifth
    // on they take the full nSlabBytes.
    const size_t slabBytes = std::min(m_nSlabBytes, (m_nSlabBytes / 16) << std::min<size_t>(m_nSlabs, 4));
    const size_t capacity = std::max<size_t>(
        16, slabBytes > Slab::HeaderBytes() ? (slabBytes - Slab::HeaderBytes()) / m_nAllocSize : 0);
    auto* slab = static_cast<Slab*>(::HeapAlloc(Heap(), 0, Slab::HeaderBytes() + capacity * m_nAllocSize));
    if (!slab)
        return nullptr;
    *slab = Slab{nullptr, 0, 0, capacity, nullptr, nullptr};
    Slab** at = std::upper_bound(m_pSlabs, m_pSlabs + m_nSlabs, slab);
    std::memmove(at + 1, at, static_cast<size_t>(m_pSlabs + m_nSlabs - at) * sizeof(Slab*));
    *at = slab;
    ++m_nSlabs;
    return slab;
}

void CFixedAlloc::ReleaseSlab(Slab* slab) noexcept
{
    Slab** at = std::lower_bound(m_pSlabs, m_pSlabs + m_nSlabs, slab);
    std::memmove(at, at + 1, static_cast<size_t>(m_pSlabs + m_nSlabs - at - 1) * sizeof(Slab*));
    --m_nSlabs;
    ::HeapFree(Heap(), 0, slab);
}

// The last slab starting at or below p.
CFixedAlloc::Slab* CFixedAlloc::SlabOf(const void* p) const noexcept
{
    Slab** after = std::upper_bound(m_pSlabs, m_pSlabs + m_nSlabs, p,
                                    [](const void* q, const Slab* s) { return q < static_cast<const void*>(s); });
    return *(after - 1);
}

void CFixedAlloc::LinkPartial(Slab* slab) noexcept
{
    slab->prevPartial = nullptr;
    slab->nextPartial = m_pPartial;
    if (m_pPartial)
        m_pPartial->prevPartial = slab;
    m_pPartial = slab;
}

void CFixedAlloc::UnlinkPartial(Slab* slab) noexcept
{
    if (slab->prevPartial)
        slab->prevPartial->nextPartial = slab->nextPartial;
    else
        m_pPartial = slab->nextPartial;
    if (slab->nextPartial)
        slab->nextPartial->prevPartial = slab->prevPartial;
    slab->prevPartial = slab->nextPartial = nullptr;
}
