/*
 * Answers questions about a unit code by scanning the shared table, where the start row decides
 * whether code 0 counts as known.
 */
#include <mfc_utils/units/units_table.h>

#include <mfc_utils/frame/resource_strings.h>
#include <mfc_utils/units/unit_rows.h>

namespace {

// The first row from `first` on that holds `units`, or null.
const utils::unit_row* find_row(esriSystem::esriUnits units, size_t first)
{
    for (size_t row = first; row < utils::unit_rows.size(); ++row) {
        if (utils::unit_rows[row].code == units)
            return &utils::unit_rows[row];
    }
    return nullptr;
}

} // namespace

namespace utils {

bool is_units_degree(esriSystem::esriUnits units)
{
    return units == esriSystem::esriDecimalDegrees;
}

double meters_per_unit(esriSystem::esriUnits units)
{
    // Row 0 holds no factor.
    if (const unit_row* row = find_row(units, 1))
        return row->meters_per_unit;
    // Code 0 ends here too, since the scan skips its row; its 0.0 would otherwise pass for a
    // factor.
    throw unknown_units_error();
}

std::wstring units_description(esriSystem::esriUnits units)
{
    // Starting at row 0 gives code 0 its name, while 13 matches no row and throws.
    if (const unit_row* row = find_row(units, 0))
        return load_resource_string(row->description);
    throw unknown_units_error();
}

} // namespace utils
