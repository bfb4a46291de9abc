/*
 * Switches back to the library's own instance before FreeLibrary, so that the library is not left
 * holding the handle of an unloaded module.
 */
#include "translation_override.h"

#include <stdexcept>
#include <mfc_utils/mfc_utils.h>

translation_override::translation_override() : m_module(LoadLibraryW(L"test_translation.dll"))
{
    if (!m_module)
        throw std::runtime_error("test_translation.dll did not load");
    init_mfc_utils_resource_handle(m_module);
}

translation_override::~translation_override()
{
    init_mfc_utils_resource_handle(GetModuleHandleW(L"mfc_utils.dll"));
    FreeLibrary(m_module);
}
