/*
 * Enters the library context first, because AfxSetResourceHandle changes whichever module state is
 * current.
 */
#include <mfc_utils/frame/resource_override.h>

#include <mfc_utils/frame/library_context.h>

void init_mfc_utils_resource_handle(HINSTANCE module)
{
    mfc_utils::library_context_scope in_library;
    AfxSetResourceHandle(module);
}
