// HandleMap: handle-to-wrapper maps of the GDI layer (permanent objects, per-thread
// temporaries); the release of every thread's temporaries at unloading.
#pragma once
#include <windows.h>
#include "temp_serial.h"
#include <mutex>
#include <unordered_map>

namespace afx_detail {

// The temporary wrappers of every thread, freed when the framework is unloaded.
void ReleaseGdiObjectTemporaries();
void ReleaseDcTemporaries();

// The calling thread's GDI and DC wrappers made at or after `mark`, freed; how many it holds.
void DeleteGdiObjectTemporariesSince(TemporarySerial mark);
void DeleteDcTemporariesSince(TemporarySerial mark);
size_t GdiObjectTemporaryCount();
size_t DcTemporaryCount();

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
        if (TemporaryTable* temporaries = ExistingTemporaries()) {
            const auto it = temporaries->map.find(handle);
            if (it != temporaries->map.end() && it->second.object == object)
                temporaries->map.erase(it);
        }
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
            return it->second.object;
        Object* temporary = make(handle);
        temporaries.emplace(handle, afx_detail::TemporaryEntry<Object>{temporary, afx_detail::NextTemporarySerial()});
        return temporary;
    }

    void DeleteTemporaries() { DeleteTemporariesSince(0); }
    // Only the wrappers made at or after `mark` (TemporaryMark) go.
    void DeleteTemporariesSince(afx_detail::TemporarySerial mark)
    {
        if (TemporaryTable* temporaries = ExistingTemporaries())
            temporaries->ClearSince(mark);
    }
    size_t TemporaryCount()
    {
        const TemporaryTable* temporaries = ExistingTemporaries();
        return temporaries != nullptr ? temporaries->map.size() : 0;
    }

    // Frees the tables of every thread and their slot, whose callback would otherwise
    // be called at the end of a thread after an unloaded framework's code is gone.
    static void ReleaseAllTemporaries() { ::FlsFree(TableIndex()); }

private:
    struct TemporaryTable {
        std::unordered_map<Handle, afx_detail::TemporaryEntry<Object>> map;
        void ClearSince(afx_detail::TemporarySerial mark)
        {
            // Taken out first: destroying a wrapper may call back into Remove.
            for (Object* object : afx_detail::TakeTemporariesSince(map, mark))
                Traits::DestroyTemporary(object);
        }
        ~TemporaryTable() { ClearSince(0); }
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
