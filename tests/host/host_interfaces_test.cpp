// The host interface declarations against the host's identifiers and v-table slots, read
// independently of the headers: identifiers from their text, methods by raw slot number.
#include <cstring>

#include <mfc_utils/frame/text_conversion.h>

#include "host_fixture.h"

namespace {

using namespace esriGeometry;
using namespace esriCarto;
namespace standin = host_standin;

// The function at `slot` of the v-table of `object`, as a plain stdcall function.
template <class Function>
Function slot_of(void* object, unsigned slot)
{
    // A COM interface pointer points to an object whose first word is the address of its v-table.
    void** table = *static_cast<void***>(object);
    Function function;
    // Copies the pointer's bits, since the table holds void* and the result is a function pointer.
    std::memcpy(&function, &table[slot], sizeof function);
    return function;
}

// The leading void* is the object itself, which a COM method receives as its first argument. It
// must be the very interface pointer whose v-table supplied the slot.
template <class Out>
using getter = HRESULT(STDMETHODCALLTYPE*)(void*, Out*);

using HostInterfaces = host_fixture;

} // namespace

// Parses each identifier from text, so a mistyped digit in a declaration cannot repeat itself in
// the expected value.
TEST(HostIdentifiers, MatchTheHostsText)
{
    const struct {
        const IID* declared;
        const wchar_t* text;
    } ids[] = {
        {&__uuidof(IUnit), L"{0AE02580-1DD2-11B2-BF4A-08002022F573}"},
        {&__uuidof(ISpatialReference), L"{4434D680-F4DA-11D1-BCA6-0000F875BCCE}"},
        {&__uuidof(IAngularUnit), L"{74AD43F0-D31C-11D1-BC9B-0000F875BCCE}"},
        {&__uuidof(ILinearUnit), L"{74AD43F1-D31C-11D1-BC9B-0000F875BCCE}"},
        {&__uuidof(IAngularUnitDefinition), L"{3B219F22-D3FF-11D1-BC9B-0000F875BCCE}"},
        {&__uuidof(ILinearUnitDefinition), L"{3B219F23-D3FF-11D1-BC9B-0000F875BCCE}"},
        {&__uuidof(IPrimaryUnitSource), L"{F94E4C00-1DD1-11B2-BF4E-08002022F573}"},
        {&__uuidof(ISecondaryUnitSource), L"{40870D80-1DD2-11B2-BF4C-08002022F573}"},
        {&__uuidof(AngularUnit), L"{74AD43F4-D31C-11D1-BC9B-0000F875BCCE}"},
        {&__uuidof(LinearUnit), L"{DE162780-1DD1-11B2-BF4F-08002022F573}"},
        {&__uuidof(IAttributeTable), L"{07F3186C-AF91-4AD6-BF67-11167D0F8F60}"},
        {&__uuidof(ITable), L"{FCB01CB5-9F0B-11D0-BEC7-00805F7C4268}"},
        {&__uuidof(IFeatureClass), L"{D4803EE6-79F4-11D0-97FC-0080C7F79481}"},
        {&__uuidof(ITableSelection), L"{2C232271-FBAA-11D3-B9D3-00C0F0567A4A}"},
        {&__uuidof(ISelectionSet), L"{F7AD47D1-D55E-11D1-8882-0000F877762D}"},
    };
    for (const auto& id : ids) {
        IID parsed;
        // Stops on text that does not parse, because parsed would then hold nothing worth
        // comparing.
        ASSERT_EQ(IIDFromString(id.text, &parsed), S_OK);
        EXPECT_TRUE(parsed == *id.declared) << utils::to_ansi_string(id.text);
    }
}

// Each method the library calls, reached by its slot number alone, is the stand-in's
// method: the call lands in the log under that interface and slot and answers.
TEST_F(HostInterfaces, MethodsSitAtTheHostsSlots)
{
    // held releases the reference that creation gave, which leaves the smart pointer as the only
    // owner. The ILinearUnit pointer below is a second interface of the same object.
    const IUnitPtr unit = held<IUnitPtr>(standin::new_linear_unit(L"Feet", 0.3048));
    const ILinearUnitPtr linear(unit);
    double meters = 0;
    // Slots count from 0 and include the three of IUnknown, so 3 is the first slot after those and
    // 8 is the sixth. The interface pointer appears twice: once to find the function, once as its
    // object argument.
    EXPECT_EQ(slot_of<getter<double>>(linear.GetInterfacePtr(), 8)(linear.GetInterfacePtr(), &meters), S_OK);
    EXPECT_EQ(meters, 0.3048);

    using define_function = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR, BSTR, BSTR, BSTR, double*);
    const ILinearUnitDefinitionPtr definition(unit);
    _bstr_t name(L"Yards"), empty(L"");
    double size = 0.9144;
    // The call goes through the definition interface, and the new name is then read from unit,
    // since both belong to one object.
    EXPECT_EQ(slot_of<define_function>(definition.GetInterfacePtr(), 3)(
                  definition.GetInterfacePtr(), name, empty, empty, empty, &size), S_OK);
    EXPECT_EQ(standin::state_of(unit).name, L"Yards");
    const IUnitPtr angular = held<IUnitPtr>(standin::new_angular_unit(L"Degrees", 1.0));
    const IAngularUnitDefinitionPtr angular_definition(angular);
    // The angular definition has the same slot and signature but a v-table of its own, so it is
    // checked separately.
    EXPECT_EQ(slot_of<define_function>(angular_definition.GetInterfacePtr(), 3)(
                  angular_definition.GetInterfacePtr(), name, empty, empty, empty, &size), S_OK);
    EXPECT_EQ(standin::state_of(angular).name, L"Yards");

    // The primary and secondary sources are different interfaces with their unit getter at
    // different slots, 34 and 33, so a single shared number would fail for one of them.
    for (const auto source : {standin::unit_source::primary, standin::unit_source::secondary}) {
        const ISpatialReferencePtr sr = held<ISpatialReferencePtr>(standin::new_spatial_reference(source, unit));
        void* source_interface = nullptr;
        const IID iid = source == standin::unit_source::primary ? __uuidof(IPrimaryUnitSource)
                                                                 : __uuidof(ISecondaryUnitSource);
        // A raw query gives exactly the pointer of the requested interface, which slot_of needs;
        // sr itself points to the ISpatialReference v-table.
        ASSERT_EQ(sr->QueryInterface(iid, &source_interface), S_OK);
        IUnknown* got = nullptr;
        const unsigned slot = source == standin::unit_source::primary ? 34 : 33;
        EXPECT_EQ(slot_of<getter<IUnknown*>>(source_interface, slot)(source_interface, &got), S_OK);
        // The getter must hand back the unit given to the spatial reference, not a copy of it.
        EXPECT_EQ(got, static_cast<IUnknown*>(unit.GetInterfacePtr()));
        // The getter's result carries a reference that belongs to the caller.
        if (got)
            got->Release();
        // Each COM interface begins with the IUnknown slots, so the untyped pointer can be
        // released this way.
        static_cast<IUnknown*>(source_interface)->Release();
    }

    standin::table_setup setup;
    // The two counts differ, so a total returned in place of the selected count, or the reverse,
    // shows up.
    setup.rows = 12;
    setup.selected = 5;
    const IAttributeTablePtr layer = held<IAttributeTablePtr>(standin::new_attribute_table(setup));
    ITable* table = nullptr;
    EXPECT_EQ(slot_of<getter<ITable*>>(layer.GetInterfacePtr(), 3)(layer.GetInterfacePtr(), &table), S_OK);
    ASSERT_NE(table, nullptr);
    long rows = 0;
    using count_function = HRESULT(STDMETHODCALLTYPE*)(void*, IUnknown*, long*);
    // The null argument is the filter position, and with it the count covers all 12 rows.
    EXPECT_EQ(slot_of<count_function>(table, 22)(table, nullptr, &rows), S_OK);
    EXPECT_EQ(rows, 12);
    table->Release();
    // The selection is another interface of the same layer object, reached by a query.
    const ITableSelectionPtr selection(layer);
    ISelectionSet* set = nullptr;
    EXPECT_EQ(slot_of<getter<ISelectionSet*>>(selection.GetInterfacePtr(), 3)(selection.GetInterfacePtr(), &set),
              S_OK);
    ASSERT_NE(set, nullptr);
    long selected = 0;
    // Slot 6 of the selection set gives the number of selected rows, 5 here, and takes no filter.
    EXPECT_EQ(slot_of<getter<long>>(set, 6)(set, &selected), S_OK);
    EXPECT_EQ(selected, 5);
    set->Release();
}
