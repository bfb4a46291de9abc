/*
 * Holds the constant table that searches by code, name and factor scan, and builds the error for a
 * code or name that no row matches.
 */
#include <mfc_utils/units/unit_rows.h>

#include <mfc_utils/frame/resource_strings.h>
#include <mfc_utils/frame/text_conversion.h>
#include <mfc_utils/res/resource.h>

namespace utils {

using namespace esriSystem;

// Order matters to a search by factor: metres (row 9) and degrees (row 11) both hold 1.0, so a
// scan from row 1 that stops at the first match gives metres.
const std::array<unit_row, 13> unit_rows = {{
    {esriUnknownUnits, 0.0, IDS_UNITS_UNKNOWN},
    {esriInches, 0.0254, IDS_UNITS_INCHES},
    // 0.00035149999999644987, the value the host's unit objects carry; not the double
    // nearest to 0.0003515.
    {esriPoints, 0x1.709310128CBDBp-12, IDS_UNITS_POINTS},
    {esriFeet, 0.3048, IDS_UNITS_FEET},
    {esriYards, 0.9144, IDS_UNITS_YARDS},
    {esriMiles, 1609.3472, IDS_UNITS_MILES},
    {esriNauticalMiles, 1852.0, IDS_UNITS_NAUTICAL_MILES},
    {esriMillimeters, 0.001, IDS_UNITS_MILLIMETERS},
    {esriCentimeters, 0.01, IDS_UNITS_CENTIMETERS},
    {esriMeters, 1.0, IDS_UNITS_METERS},
    {esriKilometers, 1000.0, IDS_UNITS_KILOMETERS},
    {esriDecimalDegrees, 1.0, IDS_UNITS_DEGREES},
    {esriDecimeters, 0.1, IDS_UNITS_DECIMETERS},
}};

std::runtime_error unknown_units_error()
{
    // The exception takes narrow text, so the wide resource string is converted first.
    return std::runtime_error(to_ansi_string(load_resource_string(IDS_UNITS_UNKNOWN)));
}

} // namespace utils
