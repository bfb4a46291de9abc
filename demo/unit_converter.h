// The unit converter built on the unit helpers and the host's unit objects: a group of a
// value, two unit lists and the result, placed in any window.
#pragma once
#include <windows.h>

// Ids of the converter's controls in its parent; they must be free there.
enum : int { k_converter_value = 200, k_converter_from, k_converter_to, k_converter_result, k_converter_info };

// Registers the host stand-in's unit classes with COM, once per process; false when that
// failed.
bool host_classes_ready();

// Builds the converter with its top left corner at (x, y): 360 x 190 pixels. The host
// stand-in's classes must be registered (host_classes_ready).
void build_unit_converter(HWND parent, int x, int y);

// Converts again when `wp` of the parent's WM_COMMAND is an edit or a pick in the
// converter; returns whether it was.
bool unit_converter_command(HWND parent, WPARAM wp);

// Writes the conversion of the current value into the result line.
void convert_units(HWND parent);
