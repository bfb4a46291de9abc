// The host's unit objects made from unit codes and names, or read from a spatial
// reference: units_gettype, create_unit, get_spatial_reference_units. The calling thread
// must be in a COM apartment.
#pragma once

#include <string>
#include <esriGeometry.h>
#include <esriSystem.h>
#include <mfc_utils/mfc_utils_api.h>

namespace utils {

// The unit code of `unit`: 11 for any angular unit, the code whose metres per unit equal
// the unit's exactly for a linear one, 0 when it is neither, not in the table, or null.
// A failing getter raises _com_error.
MFC_UTILS_API esriSystem::esriUnits units_gettype(esriGeometry::IUnit* unit);

// A new host unit object for `units`, named with its display name; null for 0. A code
// outside the table throws std::runtime_error("Unknown units"); failures of the host's
// calls raise _com_error.
MFC_UTILS_API esriGeometry::IUnitPtr create_unit(esriSystem::esriUnits units);

// A new host unit object for the unit whose display name (in the library's current
// resources, case-sensitive) is `name`; any other name throws std::runtime_error.
MFC_UTILS_API esriGeometry::IUnitPtr create_unit(const std::wstring& name);

// The unit in which `sr` measures, null when it has none or `sr` is null.
MFC_UTILS_API esriGeometry::IUnitPtr get_spatial_reference_units(
    const esriGeometry::ISpatialReferencePtr& sr);

} // namespace utils
