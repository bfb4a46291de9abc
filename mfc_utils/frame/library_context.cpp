// The library context and the application object, built in this order when the library
// is loaded and destroyed in the reverse order when it is unloaded.
#include <mfc_utils/frame/library_context.h>

#include <mfc_utils/frame/mfc_utils_app.h>

namespace {

AFX_MODULE_STATE context;

// CWinApp registers itself with the module state that is current while it is built, so
// the application is built inside the library context (returned as a prvalue, it is
// constructed in place).
CMfcUtilsApp construct_application()
{
    AFX_MAINTAIN_STATE2 in_library(&context);
    return CMfcUtilsApp();
}

CMfcUtilsApp application = construct_application();

} // namespace

namespace mfc_utils {

AFX_MODULE_STATE* library_context()
{
    return &context;
}

library_context_scope::library_context_scope() : m_switch(&context)
{
}

} // namespace mfc_utils
