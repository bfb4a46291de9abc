/*
 * Stores unit definitions and the running flag in one unit_state per object and gives them back to
 * COM clients and to state_of. A definition arrives either through define, which the two factory
 * functions use, or through a client's Define, which both classes pass to define_call. Interface
 * requests go to the derived class's find first and then to find_common. The COM methods start
 * with enter, so they are logged and can be made to fail.
 */
#include "units.h"

namespace host_standin {

namespace {

// Keeps a null BSTR apart from an empty one: null gives nullopt, empty gives an empty string. The
// length comes from SysStringLen, so characters after an embedded null survive.
std::optional<std::wstring> text_of(BSTR text)
{
    if (!text)
        return std::nullopt;
    return std::wstring(text, SysStringLen(text));
}

} // namespace

void unit_base::define(const wchar_t* name, double size)
{
    m_state.defined = true;
    m_state.name = name ? name : L"";
    // Three texts that are present but empty, unlike the nullopt that a null BSTR leaves after
    // define_call. define_calls is not raised here, so it counts client calls alone.
    m_state.texts.assign(3, std::wstring());
    m_state.size = size;
}

HRESULT unit_base::define_call(REFIID iid, BSTR name, BSTR text2, BSTR text3, BSTR text4,
                               double* size)
{
    // A planned failure or a null `size` returns before m_state is touched, so the earlier
    // definition and the call count stay as they were.
    if (const HRESULT failure = enter(iid, 3))
        return failure;
    if (!size)
        return E_POINTER;
    ++m_state.define_calls;
    m_state.defined = true;
    // A null name becomes an empty one, whereas the three texts below keep the difference.
    m_state.name = text_of(name).value_or(L"");
    m_state.texts = {text_of(text2), text_of(text3), text_of(text4)};
    m_state.size = *size;   // kept bit for bit; the getter gives it back unchanged
    return S_OK;
}

void* unit_base::find_common(REFIID iid)
{
    if (iid == __uuidof(esriGeometry::IUnit))
        return static_cast<esriGeometry::IUnit*>(this);
    if (iid == IID_IRunnableObject)
        return static_cast<IRunnableObject*>(this);
    return nullptr;
}

HRESULT unit_base::GetRunningClass(CLSID* clsid)
{
    if (const HRESULT failure = enter(IID_IRunnableObject, 3))
        return failure;
    if (!clsid)
        return E_POINTER;
    *clsid = class_id();
    return S_OK;
}

HRESULT unit_base::Run(IBindCtx*)
{
    if (const HRESULT failure = enter(IID_IRunnableObject, 4))
        return failure;
    m_state.running = true;
    return S_OK;
}

BOOL unit_base::IsRunning()
{
    // A BOOL has no room for an HRESULT, so the result of enter is dropped: the call is logged,
    // but a planned failure does not show.
    enter(IID_IRunnableObject, 5);
    return m_state.running;
}

HRESULT unit_base::LockRunning(BOOL, BOOL)
{
    // The arguments have no effect on the running flag; the call is just logged and given its
    // planned result.
    return enter(IID_IRunnableObject, 6);
}

HRESULT unit_base::SetContainedObject(BOOL)
{
    return enter(IID_IRunnableObject, 7);
}

HRESULT linear_unit::get_MetersPerUnit(double* meters)
{
    // The placeholders take slots 3 to 7 of the class, which puts this getter at 8.
    if (const HRESULT failure = enter(__uuidof(esriGeometry::ILinearUnit), 8))
        return failure;
    if (!meters)
        return E_POINTER;
    *meters = state().size;
    return S_OK;
}

HRESULT linear_unit::Define(BSTR name, BSTR text2, BSTR text3, BSTR text4, double* size)
{
    return define_call(__uuidof(esriGeometry::ILinearUnitDefinition), name, text2, text3, text4, size);
}

void* linear_unit::find(REFIID iid)
{
    if (iid == __uuidof(esriGeometry::ILinearUnit))
        return static_cast<esriGeometry::ILinearUnit*>(this);
    if (iid == __uuidof(esriGeometry::ILinearUnitDefinition))
        return static_cast<esriGeometry::ILinearUnitDefinition*>(this);
    // The null from find_common is the final answer for an interface that neither level knows.
    return find_common(iid);
}

HRESULT angular_unit::Define(BSTR name, BSTR text2, BSTR text3, BSTR text4, double* size)
{
    return define_call(__uuidof(esriGeometry::IAngularUnitDefinition), name, text2, text3, text4, size);
}

void* angular_unit::find(REFIID iid)
{
    if (iid == __uuidof(esriGeometry::IAngularUnit))
        return static_cast<esriGeometry::IAngularUnit*>(this);
    if (iid == __uuidof(esriGeometry::IAngularUnitDefinition))
        return static_cast<esriGeometry::IAngularUnitDefinition*>(this);
    return find_common(iid);
}

IUnknown* new_linear_unit(const wchar_t* name, double meters)
{
    // The unit is defined before anyone else can see it, without an entry through Define. Its
    // initial reference passes to the caller.
    auto* unit = new linear_unit;
    unit->define(name, meters);
    return static_cast<ISupportErrorInfo*>(unit);
}

IUnknown* new_angular_unit(const wchar_t* name, double radians)
{
    auto* unit = new angular_unit;
    unit->define(name, radians);
    return static_cast<ISupportErrorInfo*>(unit);
}

unit_state state_of(IUnknown* unit)
{
    if (const auto* found = dynamic_cast<const unit_base*>(standin_object::from(unit)))
        return found->state();
    return {};
}

} // namespace host_standin
