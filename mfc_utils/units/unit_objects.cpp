#include <mfc_utils/units/unit_objects.h>

#include <host_interfaces.h>
#include <mfc_utils/frame/com_errors.h>
#include <mfc_utils/frame/resource_strings.h>
#include <mfc_utils/res/resource.h>
#include <mfc_utils/units/unit_rows.h>

namespace utils {

namespace {

using namespace esriGeometry;
using esriSystem::esriUnits;
using unknown_ptr = _com_ptr_t<_com_IIID<IUnknown, &IID_IUnknown>>;

// The size given to a new angular unit: radians in one degree.
constexpr double radians_per_degree = 0.017453292519943295;

// Creates an object of `clsid`, puts it in the running state and asks it for the
// definition interface `Definition`. A missing interface gives null; any other failure
// raises _com_error.
template <class Definition>
Definition created_definition(const CLSID& clsid)
{
    Definition definition;
    IUnknown* created = nullptr;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown,
                                  reinterpret_cast<void**>(&created));
    if (SUCCEEDED(hr)) {
        hr = OleRun(created);
        if (SUCCEEDED(hr)) {
            typename Definition::Interface* found = nullptr;
            hr = created->QueryInterface(Definition::GetIID(), reinterpret_cast<void**>(&found));
            if (SUCCEEDED(hr))
                definition.Attach(found);
        }
        created->Release();
    }
    check_interface_request(hr);
    return definition;
}

// Calls the define method with the name, three empty (not null) texts and `size`.
template <class Definition>
void define(const Definition& definition, const std::wstring& name, double size)
{
    _bstr_t unit_name(name.c_str());
    _bstr_t empty1(L""), empty2(L""), empty3(L"");
    check_pointer(definition);
    // The host gets a copy of the size, not the address of the constant table.
    double value = size;
    const HRESULT hr = definition->Define(unit_name.GetBSTR(), empty1.GetBSTR(), empty2.GetBSTR(),
                                          empty3.GetBSTR(), &value);
    check_method_call(hr, definition, Definition::GetIID());
}

IUnitPtr make_linear_unit(const unit_row& row)
{
    const ILinearUnitDefinitionPtr definition =
        created_definition<ILinearUnitDefinitionPtr>(__uuidof(LinearUnit));
    define(definition, load_resource_string(row.description), row.meters_per_unit);
    return query_interface<IUnitPtr>(definition);
}

IUnitPtr make_angular_unit()
{
    const IAngularUnitDefinitionPtr definition =
        created_definition<IAngularUnitDefinitionPtr>(__uuidof(AngularUnit));
    define(definition, load_resource_string(IDS_UNITS_DEGREES), radians_per_degree);
    const IAngularUnitPtr angular = query_interface<IAngularUnitPtr>(definition);
    return query_interface<IUnitPtr>(angular);
}

IUnitPtr make_unit(const unit_row& row)
{
    return row.code == esriSystem::esriDecimalDegrees ? make_angular_unit() : make_linear_unit(row);
}

// The unit that the getter of `Source` (a unit-source interface) gives, asked for IUnit.
template <class Source>
IUnitPtr unit_from(const Source& source)
{
    IUnknown* unit = nullptr;
    const HRESULT hr = source->get_Unit(&unit);
    check_method_call(hr, source, Source::GetIID());
    unknown_ptr held;
    held.Attach(unit);
    return query_interface<IUnitPtr>(held);
}

} // namespace

esriUnits units_gettype(IUnit* unit)
{
    if (query_interface<IAngularUnitPtr>(unit))
        return esriSystem::esriDecimalDegrees;
    const ILinearUnitPtr linear = query_interface<ILinearUnitPtr>(unit);
    if (!linear)
        return esriSystem::esriUnknownUnits;
    double meters = 0;
    // The error object is looked up for IUnit, the interface the caller handed in.
    check_method_call(linear->get_MetersPerUnit(&meters), linear, __uuidof(IUnit));
    for (size_t i = 1; i < unit_rows.size(); ++i) {
        if (unit_rows[i].meters_per_unit == meters)
            return unit_rows[i].code;
    }
    return esriSystem::esriUnknownUnits;
}

IUnitPtr create_unit(esriUnits units)
{
    if (units == esriSystem::esriUnknownUnits)
        return IUnitPtr();
    for (size_t i = 1; i < unit_rows.size(); ++i) {
        if (unit_rows[i].code == units)
            return make_unit(unit_rows[i]);
    }
    throw unknown_units_error();
}

IUnitPtr create_unit(const std::wstring& name)
{
    for (size_t i = 1; i < unit_rows.size(); ++i) {
        if (load_resource_string(unit_rows[i].description) == name)
            return make_unit(unit_rows[i]);
    }
    throw unknown_units_error();
}

IUnitPtr get_spatial_reference_units(const ISpatialReferencePtr& sr)
{
    if (const IPrimaryUnitSourcePtr primary = query_interface<IPrimaryUnitSourcePtr>(sr))
        return unit_from(primary);
    if (const ISecondaryUnitSourcePtr secondary = query_interface<ISecondaryUnitSourcePtr>(sr))
        return unit_from(secondary);
    return IUnitPtr();
}

} // namespace utils
