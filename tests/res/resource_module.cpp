#include "resource_module.h"

#include <mfc_utils/frame/library_context.h>

// The library's own module: the resources a build ships.
HMODULE resource_module()
{
    return mfc_utils::library_context()->m_hCurrentInstanceHandle;
}
