// The common part of every stand-in object: standin_object (reference count, interface
// requests, planned failures, call log, ISupportErrorInfo) and STANDIN_IUNKNOWN.
#pragma once

#include <objbase.h>
#include <oaidl.h>

namespace host_standin {

// ISupportErrorInfo is the first base, so its IUnknown is the object's identity.
class standin_object : public ISupportErrorInfo {
public:
    explicit standin_object(const wchar_t* kind);
    virtual ~standin_object();
    standin_object(const standin_object&) = delete;
    standin_object& operator=(const standin_object&) = delete;

    ULONG add_ref();
    ULONG release();
    HRESULT query(REFIID iid, void** out);
    HRESULT error_info_answer(REFIID iid);

    ULONG reference_count() const { return m_references; }
    const wchar_t* kind() const { return m_kind; }

    // The stand-in object behind `object`, or null for anything else.
    static standin_object* from(IUnknown* object);

protected:
    // The interface `iid` of the object other than IUnknown and ISupportErrorInfo, or null.
    virtual void* find(REFIID iid) = 0;

    // Logs a call of the method at `slot` of `iid`; the planned failure, or S_OK.
    HRESULT enter(REFIID iid, unsigned slot);

private:
    ULONG m_references = 1;
    const wchar_t* m_kind;
};

// The bookkeeping behind the inspection functions: every live object, and how many were made.
long live_object_count();
long total_reference_count();
void count_made_object();

} // namespace host_standin

// IUnknown and ISupportErrorInfo of a class derived from standin_object and host interfaces.
#define STANDIN_IUNKNOWN                                                                        \
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return query(iid, out); } \
    ULONG STDMETHODCALLTYPE AddRef() override { return add_ref(); }                          \
    ULONG STDMETHODCALLTYPE Release() override { return release(); }                         \
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override { return error_info_answer(iid); }

// A placeholder slot of a host interface: never called by the library.
#define STANDIN_UNUSED_SLOT(n) HRESULT STDMETHODCALLTYPE unused_slot_##n() override { return E_NOTIMPL; }
