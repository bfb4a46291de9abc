// afx_detail::HandleMap, afx_detail::ThreadState: the framework's data of one thread.
#pragma once
#include <afxwin.h>
#include "temp_serial.h"

#include <unordered_map>

namespace afx_detail {

// Handle-to-object map of one thread: the permanent objects that Attach registered and
// the temporary wrappers that FromHandle made for the others.
template <class Object, class Handle, Handle Object::*HandleMember>
class HandleMap {
public:
    HandleMap() = default;
    HandleMap(const HandleMap&) = delete;
    HandleMap& operator=(const HandleMap&) = delete;
    ~HandleMap() { DeleteTemporary(); }

    Object* LookupPermanent(Handle handle) const
    {
        const auto it = m_permanent.find(handle);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    void SetPermanent(Handle handle, Object* object) { m_permanent[handle] = object; }
    void RemovePermanent(Handle handle, const Object* object)
    {
        const auto it = m_permanent.find(handle);
        if (it != m_permanent.end() && it->second == object)
            m_permanent.erase(it);
    }
    bool HasPermanent() const { return !m_permanent.empty(); }

    Object* FromHandle(Handle handle)
    {
        if (handle == nullptr)
            return nullptr;
        if (Object* permanent = LookupPermanent(handle))
            return permanent;
        TemporaryEntry<Object>& temporary = m_temporary[handle];
        if (temporary.object == nullptr)
            temporary = {new Object, NextTemporarySerial()};
        // A wrapper that let go of its window (DestroyWindow) serves a new one of that handle.
        temporary.object->*HandleMember = handle;
        return temporary.object;
    }

    // The wrappers let go of their handles (nothing is destroyed) and are deleted.
    void DeleteTemporary() { DeleteTemporarySince(0); }
    // Only the wrappers made at or after `mark` (TemporaryMark) go.
    void DeleteTemporarySince(TemporarySerial mark)
    {
        for (Object* object : TakeTemporariesSince(m_temporary, mark)) {
            object->*HandleMember = nullptr;
            delete object;
        }
    }
    size_t TemporaryCount() const { return m_temporary.size(); }

private:
    std::unordered_map<Handle, Object*> m_permanent;
    std::unordered_map<Handle, TemporaryEntry<Object>> m_temporary;
};

struct ThreadState {
    HandleMap<CWnd, HWND, &CWnd::m_hWnd> windows;
    HandleMap<CMenu, HMENU, &CMenu::m_hMenu> menus;

    // Window creation: the object that the next created window belongs to, and the
    // hook that attaches it (installed while any creation of the thread runs).
    CWnd* pWndInit = nullptr;
    HHOOK hCreateHook = nullptr;
    int nCreateDepth = 0;

    // The message being handled, for Default().
    MSG currentMessage{};
    // The window whose UpdateData runs: its controls' notifications are ignored meanwhile.
    HWND hLockoutNotifyWindow = nullptr;

    bool Releasable() const { return !windows.HasPermanent() && nCreateDepth == 0; }
};

// The calling thread's state, made on first use.
ThreadState& GetThreadState();
// The calling thread's state, or null when it has none.
ThreadState* PeekThreadState();
// Frees the calling thread's state, temporary wrappers included.
void FreeThreadState();

// The thread-local slots of the thread states and of the current module state, given back
// when the framework unloads (a process that loads and frees add-ins would run out of them).
void ReleaseThreadStateSlot();
void ReleaseModuleStateSlot();

}  // namespace afx_detail
