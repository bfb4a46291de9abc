#include "standin_object.h"

#include <algorithm>
#include <vector>

#include <host_interfaces.h>

#include "host_standin.h"

namespace host_standin {

namespace {

// Asked for with this identifier, a stand-in object answers with its standin_object
// without adding a reference; only this DLL knows it.
const IID iid_standin_object = {0x5d0c7a4e, 0x2b61, 0x4f0e,
                                {0x9a, 0x73, 0x1c, 0x44, 0xe8, 0x0b, 0x5f, 0x21}};

struct planned_call_failure {
    IID iid;
    unsigned slot;
    HRESULT hr;
    IErrorInfo* error;   // one reference held while planned
};

struct planned_query_failure {
    IID iid;
    HRESULT hr;
};

// The pointers in `live` hold no reference; each object removes itself when destroyed. `made` only
// grows, and reset leaves both alone.
struct state {
    std::vector<standin_object*> live;
    long made = 0;
    std::vector<planned_call_failure> call_failures;
    std::vector<planned_query_failure> query_failures;
    error_support support = error_support::every_interface;
    IID supporting_interface = GUID_NULL;
    std::vector<call> log;
};

// Built on first use, so it is ready for an object made at any time, even during static
// initialisation.
state& the_state()
{
    static state s;
    return s;
}

void log_call(const wchar_t* object, REFIID iid, unsigned slot)
{
    the_state().log.push_back(call{object, iid, slot});
}

} // namespace

standin_object::standin_object(const wchar_t* kind) : m_kind(kind)
{
    the_state().live.push_back(this);
    count_made_object();
}

standin_object::~standin_object()
{
    auto& live = the_state().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

ULONG standin_object::add_ref()
{
    return ++m_references;
}

ULONG standin_object::release()
{
    // The count is copied first because the member is gone after `delete this`.
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT standin_object::query(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // Private lookup used by standin_object::from. It is answered before the logging and the
    // planned failures and adds no reference, so inspecting an object changes neither its count
    // nor the log.
    if (iid == iid_standin_object) {
        *out = this;
        return S_OK;
    }
    log_call(m_kind, iid, 0);
    // Planned failures come before the real answers, so even IUnknown can be refused. The request
    // is already logged by then, and `*out` is null.
    for (const planned_query_failure& failure : the_state().query_failures) {
        if (failure.iid == iid)
            return failure.hr;
    }
    if (iid == IID_IUnknown)
        *out = static_cast<ISupportErrorInfo*>(this);
    else if (iid == IID_ISupportErrorInfo) {
        if (the_state().support != error_support::absent)
            *out = static_cast<ISupportErrorInfo*>(this);
    } else
        *out = find(iid);
    if (!*out)
        return E_NOINTERFACE;
    add_ref();
    return S_OK;
}

// Under one_interface only the named identifier gets S_OK, whether or not the object has it.
// Otherwise find decides, with IUnknown added because find does not handle it.
HRESULT standin_object::error_info_answer(REFIID iid)
{
    log_call(m_kind, IID_ISupportErrorInfo, 3);
    const state& s = the_state();
    if (s.support == error_support::one_interface)
        return iid == s.supporting_interface ? S_OK : S_FALSE;
    return iid == IID_IUnknown || find(iid) ? S_OK : S_FALSE;
}

// Logs the call, then looks for the first plan with this interface and slot. The plan stays in
// force, so later calls fail as well.
HRESULT standin_object::enter(REFIID iid, unsigned slot)
{
    log_call(m_kind, iid, slot);
    for (const planned_call_failure& failure : the_state().call_failures) {
        if (failure.iid == iid && failure.slot == slot) {
            // A null error clears the thread's error object, so a stale one from an earlier call
            // is not taken for this failure. COM adds its own reference, and the plan keeps the
            // one it holds.
            SetErrorInfo(0, failure.error);
            return failure.hr;
        }
    }
    return S_OK;
}

// Returns a borrowed pointer, or null for a null or foreign object. The cast from void* is valid
// because query stores a standin_object pointer for this identifier.
standin_object* standin_object::from(IUnknown* object)
{
    void* found = nullptr;
    if (!object || object->QueryInterface(iid_standin_object, &found) != S_OK)
        return nullptr;
    return static_cast<standin_object*>(found);
}

long live_object_count()
{
    return static_cast<long>(the_state().live.size());
}

// Two live objects with counts 1 and 3 give 4. An unreleased reference to either shows up as a
// higher sum.
long total_reference_count()
{
    long sum = 0;
    for (const standin_object* object : the_state().live)
        sum += static_cast<long>(object->reference_count());
    return sum;
}

void count_made_object()
{
    ++the_state().made;
}

ULONG references(IUnknown* object)
{
    const standin_object* found = standin_object::from(object);
    return found ? found->reference_count() : 0;
}

long live_objects()
{
    return live_object_count();
}

long objects_made()
{
    return the_state().made;
}

long total_references()
{
    return total_reference_count();
}

// Returns a copy, so calls made afterwards do not alter a result already taken.
std::vector<call> calls()
{
    return the_state().log;
}

void clear_calls()
{
    the_state().log.clear();
}

std::wstring interface_name(REFIID iid)
{
    static const struct {
        const IID* iid;
        const wchar_t* name;
    } names[] = {
        {&__uuidof(esriGeometry::IUnit), L"IUnit"},
        {&__uuidof(esriGeometry::ISpatialReference), L"ISpatialReference"},
        {&__uuidof(esriGeometry::IAngularUnit), L"IAngularUnit"},
        {&__uuidof(esriGeometry::ILinearUnit), L"ILinearUnit"},
        {&__uuidof(esriGeometry::IAngularUnitDefinition), L"IAngularUnitDefinition"},
        {&__uuidof(esriGeometry::ILinearUnitDefinition), L"ILinearUnitDefinition"},
        {&__uuidof(esriGeometry::IPrimaryUnitSource), L"IPrimaryUnitSource"},
        {&__uuidof(esriGeometry::ISecondaryUnitSource), L"ISecondaryUnitSource"},
        {&__uuidof(esriCarto::IAttributeTable), L"IAttributeTable"},
        {&__uuidof(esriCarto::ITable), L"ITable"},
        {&__uuidof(esriCarto::IFeatureClass), L"IFeatureClass"},
        {&__uuidof(esriCarto::ITableSelection), L"ITableSelection"},
        {&__uuidof(esriCarto::ISelectionSet), L"ISelectionSet"},
        {&IID_IUnknown, L"IUnknown"},
        {&IID_ISupportErrorInfo, L"ISupportErrorInfo"},
        {&IID_IErrorInfo, L"IErrorInfo"},
        {&IID_IClassFactory, L"IClassFactory"},
        {&IID_IRunnableObject, L"IRunnableObject"},
    };
    for (const auto& entry : names) {
        if (*entry.iid == iid)
            return entry.name;
    }
    wchar_t text[40];
    StringFromGUID2(iid, text, 40);
    return text;
}

void fail_call(REFIID iid, unsigned slot, HRESULT hr, IErrorInfo* error)
{
    // The plan holds its own reference until reset, so the caller may release `error` straight
    // away.
    if (error)
        error->AddRef();
    // New plans go to the front and enter takes the first match, so the latest wins: after E_FAIL
    // and then E_ABORT for one slot, the call returns E_ABORT.
    the_state().call_failures.insert(the_state().call_failures.begin(),
                                     planned_call_failure{iid, slot, hr, error});
}

void fail_query(REFIID iid, HRESULT hr)
{
    the_state().query_failures.insert(the_state().query_failures.begin(),
                                      planned_query_failure{iid, hr});
}

void report_errors(error_support support, REFIID iid)
{
    the_state().support = support;
    the_state().supporting_interface = iid;
}

void reset()
{
    state& s = the_state();
    std::vector<planned_call_failure> failures;
    // The plans leave the shared state before their errors are released, since a last Release runs
    // a destructor that changes that state.
    failures.swap(s.call_failures);
    for (const planned_call_failure& failure : failures) {
        if (failure.error)
            failure.error->Release();
    }
    s.query_failures.clear();
    s.support = error_support::every_interface;
    s.supporting_interface = GUID_NULL;
    s.log.clear();
}

} // namespace host_standin
