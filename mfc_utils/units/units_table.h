// Questions about a unit code answered from the library's unit table: is_units_degree,
// meters_per_unit, units_description.
#pragma once

#include <string>
#include <esriSystem.h>
#include <mfc_utils/mfc_utils_api.h>

namespace utils {

// True exactly for the angular unit, decimal degrees (11); never throws.
MFC_UTILS_API bool is_units_degree(esriSystem::esriUnits units);

// Metres in one unit of `units` (1 for degrees, which are no length). An unknown code,
// 0 included, throws std::runtime_error("Unknown units", as the resources say).
MFC_UTILS_API double meters_per_unit(esriSystem::esriUnits units);

// The display name of `units` from the library's string table ("Unknown units" for 0), so
// a resource override translates it. An unknown code throws as meters_per_unit does.
MFC_UTILS_API std::wstring units_description(esriSystem::esriUnits units);

} // namespace utils
