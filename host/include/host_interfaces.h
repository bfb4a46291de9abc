// The host interfaces and classes that the library knows only by identifier, named here by
// the role they play for it:
//   esriGeometry: IAngularUnit, ILinearUnit, IAngularUnitDefinition, ILinearUnitDefinition,
//                 IPrimaryUnitSource, ISecondaryUnitSource, classes AngularUnit, LinearUnit;
//   esriCarto:    ITable, IFeatureClass, ITableSelection, ISelectionSet.
// Only the methods the library calls are declared, each at the host's v-table slot; the
// slots before them are placeholders.
#pragma once

#include <comdef.h>
#include "esriCarto.h"
#include "esriGeometry.h"
#include "host_slots.h"

namespace esriGeometry {

// Present on angular units only; the library asks for nothing else of it.
struct IAngularUnit : public IUnknown {
};

struct ILinearUnit : public IUnknown {
    HOST_UNUSED_SLOT(3) HOST_UNUSED_SLOT(4) HOST_UNUSED_SLOT(5) HOST_UNUSED_SLOT(6)
    HOST_UNUSED_SLOT(7)
    // Metres in one unit (slot 8).
    virtual HRESULT STDMETHODCALLTYPE get_MetersPerUnit(double* meters) = 0;
};

// Both definition interfaces define a unit by its name, three further texts (the library
// passes empty strings) and its size: metres per unit, or radians per unit for an angular
// unit (slot 3).
struct IAngularUnitDefinition : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Define(BSTR name, BSTR text2, BSTR text3, BSTR text4,
                                             double* size) = 0;
};

struct ILinearUnitDefinition : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Define(BSTR name, BSTR text2, BSTR text3, BSTR text4,
                                             double* size) = 0;
};

// The spatial-reference interfaces that yield its unit, asked for in this order. The unit
// comes back as a plain interface pointer that the library asks for IUnit.
struct IPrimaryUnitSource : public IUnknown {
    HOST_UNUSED_SLOT(3) HOST_UNUSED_SLOT(4) HOST_UNUSED_SLOT(5) HOST_UNUSED_SLOT(6)
    HOST_UNUSED_SLOT(7) HOST_UNUSED_SLOT(8) HOST_UNUSED_SLOT(9) HOST_UNUSED_SLOT(10)
    HOST_UNUSED_SLOT(11) HOST_UNUSED_SLOT(12) HOST_UNUSED_SLOT(13) HOST_UNUSED_SLOT(14)
    HOST_UNUSED_SLOT(15) HOST_UNUSED_SLOT(16) HOST_UNUSED_SLOT(17) HOST_UNUSED_SLOT(18)
    HOST_UNUSED_SLOT(19) HOST_UNUSED_SLOT(20) HOST_UNUSED_SLOT(21) HOST_UNUSED_SLOT(22)
    HOST_UNUSED_SLOT(23) HOST_UNUSED_SLOT(24) HOST_UNUSED_SLOT(25) HOST_UNUSED_SLOT(26)
    HOST_UNUSED_SLOT(27) HOST_UNUSED_SLOT(28) HOST_UNUSED_SLOT(29) HOST_UNUSED_SLOT(30)
    HOST_UNUSED_SLOT(31) HOST_UNUSED_SLOT(32) HOST_UNUSED_SLOT(33)
    // The unit (slot 34).
    virtual HRESULT STDMETHODCALLTYPE get_Unit(IUnknown** unit) = 0;
};

struct ISecondaryUnitSource : public IUnknown {
    HOST_UNUSED_SLOT(3) HOST_UNUSED_SLOT(4) HOST_UNUSED_SLOT(5) HOST_UNUSED_SLOT(6)
    HOST_UNUSED_SLOT(7) HOST_UNUSED_SLOT(8) HOST_UNUSED_SLOT(9) HOST_UNUSED_SLOT(10)
    HOST_UNUSED_SLOT(11) HOST_UNUSED_SLOT(12) HOST_UNUSED_SLOT(13) HOST_UNUSED_SLOT(14)
    HOST_UNUSED_SLOT(15) HOST_UNUSED_SLOT(16) HOST_UNUSED_SLOT(17) HOST_UNUSED_SLOT(18)
    HOST_UNUSED_SLOT(19) HOST_UNUSED_SLOT(20) HOST_UNUSED_SLOT(21) HOST_UNUSED_SLOT(22)
    HOST_UNUSED_SLOT(23) HOST_UNUSED_SLOT(24) HOST_UNUSED_SLOT(25) HOST_UNUSED_SLOT(26)
    HOST_UNUSED_SLOT(27) HOST_UNUSED_SLOT(28) HOST_UNUSED_SLOT(29) HOST_UNUSED_SLOT(30)
    HOST_UNUSED_SLOT(31) HOST_UNUSED_SLOT(32)
    // The unit (slot 33).
    virtual HRESULT STDMETHODCALLTYPE get_Unit(IUnknown** unit) = 0;
};

// The unit classes, created by class identifier.
struct AngularUnit;
struct LinearUnit;

} // namespace esriGeometry

namespace esriCarto {

struct ITable : public IUnknown {
    HOST_UNUSED_SLOT(3) HOST_UNUSED_SLOT(4) HOST_UNUSED_SLOT(5) HOST_UNUSED_SLOT(6)
    HOST_UNUSED_SLOT(7) HOST_UNUSED_SLOT(8) HOST_UNUSED_SLOT(9) HOST_UNUSED_SLOT(10)
    HOST_UNUSED_SLOT(11) HOST_UNUSED_SLOT(12) HOST_UNUSED_SLOT(13) HOST_UNUSED_SLOT(14)
    HOST_UNUSED_SLOT(15) HOST_UNUSED_SLOT(16) HOST_UNUSED_SLOT(17) HOST_UNUSED_SLOT(18)
    HOST_UNUSED_SLOT(19) HOST_UNUSED_SLOT(20) HOST_UNUSED_SLOT(21)
    // Rows that pass `filter`, a query filter; a null filter counts every row (slot 22).
    virtual HRESULT STDMETHODCALLTYPE RowCount(IUnknown* filter, long* rows) = 0;
};

// Present on a table that is a feature class; the library asks for nothing else of it.
struct IFeatureClass : public IUnknown {
};

struct ISelectionSet;

struct ITableSelection : public IUnknown {
    // The selected rows (slot 3).
    virtual HRESULT STDMETHODCALLTYPE get_SelectionSet(ISelectionSet** selection) = 0;
};

struct ISelectionSet : public IUnknown {
    HOST_UNUSED_SLOT(3) HOST_UNUSED_SLOT(4) HOST_UNUSED_SLOT(5)
    // Rows in the set (slot 6).
    virtual HRESULT STDMETHODCALLTYPE get_Count(long* rows) = 0;
};

} // namespace esriCarto

__CRT_UUID_DECL(esriGeometry::IAngularUnit, 0x74AD43F0, 0xD31C, 0x11D1,
                0xBC, 0x9B, 0x00, 0x00, 0xF8, 0x75, 0xBC, 0xCE)
__CRT_UUID_DECL(esriGeometry::ILinearUnit, 0x74AD43F1, 0xD31C, 0x11D1,
                0xBC, 0x9B, 0x00, 0x00, 0xF8, 0x75, 0xBC, 0xCE)
__CRT_UUID_DECL(esriGeometry::IAngularUnitDefinition, 0x3B219F22, 0xD3FF, 0x11D1,
                0xBC, 0x9B, 0x00, 0x00, 0xF8, 0x75, 0xBC, 0xCE)
__CRT_UUID_DECL(esriGeometry::ILinearUnitDefinition, 0x3B219F23, 0xD3FF, 0x11D1,
                0xBC, 0x9B, 0x00, 0x00, 0xF8, 0x75, 0xBC, 0xCE)
__CRT_UUID_DECL(esriGeometry::IPrimaryUnitSource, 0xF94E4C00, 0x1DD1, 0x11B2,
                0xBF, 0x4E, 0x08, 0x00, 0x20, 0x22, 0xF5, 0x73)
__CRT_UUID_DECL(esriGeometry::ISecondaryUnitSource, 0x40870D80, 0x1DD2, 0x11B2,
                0xBF, 0x4C, 0x08, 0x00, 0x20, 0x22, 0xF5, 0x73)
__CRT_UUID_DECL(esriGeometry::AngularUnit, 0x74AD43F4, 0xD31C, 0x11D1,
                0xBC, 0x9B, 0x00, 0x00, 0xF8, 0x75, 0xBC, 0xCE)
__CRT_UUID_DECL(esriGeometry::LinearUnit, 0xDE162780, 0x1DD1, 0x11B2,
                0xBF, 0x4F, 0x08, 0x00, 0x20, 0x22, 0xF5, 0x73)
__CRT_UUID_DECL(esriCarto::ITable, 0xFCB01CB5, 0x9F0B, 0x11D0,
                0xBE, 0xC7, 0x00, 0x80, 0x5F, 0x7C, 0x42, 0x68)
__CRT_UUID_DECL(esriCarto::IFeatureClass, 0xD4803EE6, 0x79F4, 0x11D0,
                0x97, 0xFC, 0x00, 0x80, 0xC7, 0xF7, 0x94, 0x81)
__CRT_UUID_DECL(esriCarto::ITableSelection, 0x2C232271, 0xFBAA, 0x11D3,
                0xB9, 0xD3, 0x00, 0xC0, 0xF0, 0x56, 0x7A, 0x4A)
__CRT_UUID_DECL(esriCarto::ISelectionSet, 0xF7AD47D1, 0xD55E, 0x11D1,
                0x88, 0x82, 0x00, 0x00, 0xF8, 0x77, 0x76, 0x2D)

namespace esriGeometry {

_COM_SMARTPTR_TYPEDEF(IAngularUnit, __uuidof(IAngularUnit));
_COM_SMARTPTR_TYPEDEF(ILinearUnit, __uuidof(ILinearUnit));
_COM_SMARTPTR_TYPEDEF(IAngularUnitDefinition, __uuidof(IAngularUnitDefinition));
_COM_SMARTPTR_TYPEDEF(ILinearUnitDefinition, __uuidof(ILinearUnitDefinition));
_COM_SMARTPTR_TYPEDEF(IPrimaryUnitSource, __uuidof(IPrimaryUnitSource));
_COM_SMARTPTR_TYPEDEF(ISecondaryUnitSource, __uuidof(ISecondaryUnitSource));

} // namespace esriGeometry

namespace esriCarto {

_COM_SMARTPTR_TYPEDEF(ITable, __uuidof(ITable));
_COM_SMARTPTR_TYPEDEF(IFeatureClass, __uuidof(IFeatureClass));
_COM_SMARTPTR_TYPEDEF(ITableSelection, __uuidof(ITableSelection));
_COM_SMARTPTR_TYPEDEF(ISelectionSet, __uuidof(ISelectionSet));

} // namespace esriCarto
