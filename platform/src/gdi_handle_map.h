// HandleMap: handle-to-wrapper maps of the GDI layer (permanent objects, per-thread
// temporaries); the release of every thread's temporaries at unloading.
#pragma once
#include <windows.h>
#include <mutex>
#include <unordered_map>

namespace afx_detail {

// The temporary wrappers of every thread, freed when the framework is unloaded.
void ReleaseGdiObjectTemporaries();
void ReleaseDcTemporaries();

}  // namespace afx_detail

// Permanent wrappers (those that Attach registered) are known process-wide, so a font
// created on one thread is found when it comes back from SelectObject on another.
// Temporary wrappers belong to the calling thread and live until DeleteTemporaries or
// the end of the thread. Traits supplies `static void DestroyTemporary(Object*)`, which
// clears the wrapper's handle without releasing it and deletes the wrapper.
template <class Handle, class Object, class Traits>
class HandleMap {
public:
    void AddPermanent(Handle handle, Object* object)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_permanent[handle] = object;
    }

    // Forgets `object` under `handle` in both maps; entries of other wrappers stay.
    void Remove(Handle handle, Object* object)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            EraseIfSame(m_permanent, handle, object);
        }
        if (TemporaryTable* temporaries = ExistingTemporaries())
            EraseIfSame(temporaries->map, handle, object);
    }

    Object* LookupPermanent(Handle handle)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_permanent.find(handle);
        return it == m_permanent.end() ? nullptr : it->second;
    }

    // The permanent wrapper of `handle`, else this thread's temporary one, made with
    // `make(handle)` on first use. A null handle has no wrapper.
    template <class Make>
    Object* FromHandle(Handle handle, Make make)
    {
        if (handle == nullptr)
            return nullptr;
        if (Object* permanent = LookupPermanent(handle))
            return permanent;
        auto& temporaries = Temporaries().map;
        const auto it = temporaries.find(handle);
        if (it != temporaries.end())
            return it->second;
        Object* temporary = make(handle);
        temporaries.emplace(handle, temporary);
        return temporary;
    }

    void DeleteTemporaries()
    {
        if (TemporaryTable* temporaries = ExistingTemporaries())
            temporaries->Clear();
    }

    // Frees the tables of every thread and their slot, whose callback would otherwise
    // be called at the end of a thread after an unloaded framework's code is gone.
    static void ReleaseAllTemporaries() { ::FlsFree(TableIndex()); }

private:
    struct TemporaryTable {
        std::unordered_map<Handle, Object*> map;
        void Clear()
        {
            // Taken out first: destroying a wrapper may call back into Remove.
            std::unordered_map<Handle, Object*> doomed;
            doomed.swap(map);
            for (auto& entry : doomed)
                Traits::DestroyTemporary(entry.second);
        }
        ~TemporaryTable() { Clear(); }
    };

    // Fiber-local storage whose callback frees the table when the thread ends. (A
    // thread_local with a destructor crashes at thread exit in a DLL of this toolchain.)
    static DWORD TableIndex()
    {
        static const DWORD index = ::FlsAlloc(&DestroyTable);
        return index;
    }

    static TemporaryTable* ExistingTemporaries()
    {
        return static_cast<TemporaryTable*>(::FlsGetValue(TableIndex()));
    }

    static TemporaryTable& Temporaries()
    {
        TemporaryTable* table = ExistingTemporaries();
        if (table == nullptr) {
            table = new TemporaryTable;
            ::FlsSetValue(TableIndex(), table);
        }
        return *table;
    }

    static void WINAPI DestroyTable(void* table) { delete static_cast<TemporaryTable*>(table); }

    static void EraseIfSame(std::unordered_map<Handle, Object*>& map, Handle handle, Object* object)
    {
        const auto it = map.find(handle);
        if (it != map.end() && it->second == object)
            map.erase(it);
    }

    std::mutex m_mutex;
    std::unordered_map<Handle, Object*> m_permanent;
};
