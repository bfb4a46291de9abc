// The rows of the library's unit table: unit_row, unit_rows, unknown_units_error.
#pragma once

#include <array>
#include <stdexcept>
#include <esriSystem.h>

namespace utils {

struct unit_row {
    esriSystem::esriUnits code;
    double meters_per_unit;     // 0 for row 0, which is never returned as a factor
    unsigned int description;   // string number of the display name
};

// One row per known code, in code order: row n holds code n.
extern const std::array<unit_row, 13> unit_rows;

// The error of an unknown unit code or name: the ANSI text of string 8040.
std::runtime_error unknown_units_error();

} // namespace utils
