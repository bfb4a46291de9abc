/*
 * Exports a function that returns the result of AfxPlatformSmoke unchanged.
 */
#include <mfc_utils/mfc_utils.h>
MFC_UTILS_API int mfc_utils_smoke() { return AfxPlatformSmoke(); }
