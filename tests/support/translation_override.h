// A partial translation of the library's strings made the resource module for a scope:
// translation_override.
#pragma once

#include <windows.h>

// Loads test_translation.dll (it translates strings 8003, 8014, 8040, 8049 and 8061 into
// French) and makes it the library's resource module; the destructor makes the library's
// own instance the resource module again and unloads the translation.
class translation_override {
public:
    translation_override();
    ~translation_override();
    translation_override(const translation_override&) = delete;
    translation_override& operator=(const translation_override&) = delete;

    HMODULE module() const { return m_module; }

private:
    HMODULE m_module;
};
