// CFixedAlloc: a thread-safe pool of equal blocks carved from slabs of the process heap.
#pragma once
#include <windows.h>
#include <atomic>
#include <cstddef>
#include <utility>
#include "afxver_.h"

// Blocks come from slabs allocated from the process heap, so heap walks count the pool's
// memory, including the blocks it holds free; the first slabs are a sixteenth of
// nSlabBytes, doubling up to nSlabBytes from the fifth. A freed block is
// reused by the next Alloc; a slab whose blocks are all free goes back to the heap, but
// for one empty slab the pool keeps, so that a block freed and allocated again at a slab
// boundary does not go to the heap each time. Free finds a block's slab by a binary search
// over the slabs. Constant-initialised: usable from static constructors of any module.
class AFX_PLATFORM_API CFixedAlloc {
public:
    constexpr CFixedAlloc(size_t nAllocSize, size_t nSlabBytes) noexcept
        : m_nAllocSize(RoundUp(nAllocSize)), m_nSlabBytes(nSlabBytes)
    {
    }
    ~CFixedAlloc();
    CFixedAlloc(const CFixedAlloc&) = delete;
    CFixedAlloc& operator=(const CFixedAlloc&) = delete;

    size_t GetAllocSize() const noexcept { return m_nAllocSize; }
    // Null when the heap is exhausted.
    void* Alloc() noexcept;
    // p must come from this pool's Alloc; null is ignored.
    void Free(void* p) noexcept;

    // Whether p lies in one of the pool's slabs.
    bool Owns(const void* p) noexcept;
    // The slabs held now.
    size_t GetSlabCount() const noexcept { return m_nSlabs; }

private:
    struct Slab;
    static constexpr size_t RoundUp(size_t n) noexcept
    {
        return (n < MEMORY_ALLOCATION_ALIGNMENT ? MEMORY_ALLOCATION_ALIGNMENT : n + MEMORY_ALLOCATION_ALIGNMENT - 1) &
               ~static_cast<size_t>(MEMORY_ALLOCATION_ALIGNMENT - 1);
    }
    void Lock() noexcept;
    void Unlock() noexcept;
    Slab* NewSlab() noexcept;
    void ReleaseSlab(Slab* slab) noexcept;
    Slab* SlabOf(const void* p) const noexcept;
    void LinkPartial(Slab* slab) noexcept;
    void UnlinkPartial(Slab* slab) noexcept;

    size_t m_nAllocSize;
    size_t m_nSlabBytes;
    std::atomic<bool> m_bLocked{false};
    Slab* m_pPartial = nullptr;   // slabs in use with a free block
    Slab* m_pEmpty = nullptr;     // the one empty slab kept
    Slab** m_pSlabs = nullptr;    // every slab, by address
    size_t m_nSlabs = 0;
    size_t m_nSlabCapacity = 0;
};

// Pools of nClasses block sizes, nBaseBytes + nStepBytes, nBaseBytes + 2 * nStepBytes, ...:
// a block is taken from the smallest class that holds it. Constant-initialised like its pools.
template <size_t nClasses, size_t nBaseBytes, size_t nStepBytes, size_t nSlabBytes>
class CFixedAllocClasses {
public:
    constexpr CFixedAllocClasses() noexcept : CFixedAllocClasses(std::make_index_sequence<nClasses>()) {}

    static constexpr size_t GetMaxBytes() noexcept { return nBaseBytes + nStepBytes * nClasses; }
    CFixedAlloc& At(size_t nIndex) noexcept { return m_pools[nIndex]; }
    // The class for blocks of nBytes; null for 0 or more than the largest class.
    CFixedAlloc* For(size_t nBytes) noexcept
    {
        if (nBytes == 0 || nBytes > GetMaxBytes())
            return nullptr;
        return &m_pools[nBytes <= nBaseBytes ? 0 : (nBytes - nBaseBytes - 1) / nStepBytes];
    }
    // The class whose slabs hold p, or null.
    CFixedAlloc* Owning(const void* p) noexcept
    {
        for (CFixedAlloc& pool : m_pools)
            if (pool.Owns(p))
                return &pool;
        return nullptr;
    }

private:
    template <size_t... I>
    constexpr explicit CFixedAllocClasses(std::index_sequence<I...>) noexcept
        : m_pools{CFixedAlloc(nBaseBytes + nStepBytes * (I + 1), nSlabBytes)...}
    {
    }

    CFixedAlloc m_pools[nClasses];
};
