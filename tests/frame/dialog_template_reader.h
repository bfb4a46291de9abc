// Reads an extended dialog template back from its resource: dialog_template,
// dialog_control, read_dialog_template.
#pragma once

#include <string>
#include <vector>
#include <windows.h>

struct dialog_control {
    DWORD id;
    std::wstring class_name;   // predefined classes by name ("button", "static", ...)
    std::wstring text;
    short x, y, cx, cy;
    DWORD style;
    DWORD ex_style;
    WORD creation_data_size;
};

struct dialog_template {
    DWORD style;
    DWORD ex_style;
    short x, y, cx, cy;
    std::wstring menu;
    std::wstring window_class;
    std::wstring caption;
    WORD point_size;
    WORD weight;
    BYTE italic;
    BYTE charset;
    std::wstring font;
    std::vector<dialog_control> controls;
};

// The DLGTEMPLATEEX resource `id` of `module` in language `language`; throws
// std::runtime_error when there is none or it is not an extended template.
dialog_template read_dialog_template(HMODULE module, UINT id, WORD language);
