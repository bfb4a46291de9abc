// Host geometry types in the library's signatures: esriGeometry::IUnit,
// esriGeometry::ISpatialReference and their smart pointers IUnitPtr, ISpatialReferencePtr.
#pragma once

#include <comdef.h>

namespace esriGeometry {

// A unit of measure. The library calls none of its own methods: it only passes it on and
// asks it for other interfaces.
struct IUnit : public IUnknown {
};

// A spatial reference; the library asks it for the interfaces that yield its unit.
struct ISpatialReference : public IUnknown {
};

} // namespace esriGeometry

__CRT_UUID_DECL(esriGeometry::IUnit, 0x0AE02580, 0x1DD2, 0x11B2,
                0xBF, 0x4A, 0x08, 0x00, 0x20, 0x22, 0xF5, 0x73)
__CRT_UUID_DECL(esriGeometry::ISpatialReference, 0x4434D680, 0xF4DA, 0x11D1,
                0xBC, 0xA6, 0x00, 0x00, 0xF8, 0x75, 0xBC, 0xCE)

namespace esriGeometry {

_COM_SMARTPTR_TYPEDEF(IUnit, __uuidof(IUnit));
_COM_SMARTPTR_TYPEDEF(ISpatialReference, __uuidof(ISpatialReference));

} // namespace esriGeometry
