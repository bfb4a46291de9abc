// The resource override of the library: init_mfc_utils_resource_handle.
#pragma once

#include <windows.h>
#include <mfc_utils/mfc_utils_api.h>

// Makes `module` the first module in which the library looks up its strings, dialog
// templates, animations and cursors, for the whole process; a resource that `module`
// lacks is still found in the library. The handle is stored as given. Passing the
// library's own instance restores the default.
// Not synchronised: call it at start-up, before other threads use the library. `module`
// stays the caller's and must stay loaded while the library may use it.
MFC_UTILS_API void init_mfc_utils_resource_handle(HINSTANCE module);
