// The library context and its switch: library_context, library_context_scope.
#pragma once

#include <afxwin.h>
#include <mfc_utils/mfc_utils_api.h>

namespace mfc_utils {

// The library's own module state: its instance, resource module, application object and
// resource chain. One object for the process; which state is current is kept per thread.
MFC_UTILS_API AFX_MODULE_STATE* library_context();

// Makes the library context current on the calling thread for the lifetime of the scope
// and makes the caller's context current again on every way out, exceptions included.
// Scopes nest: an inner one restores the library context.
class MFC_UTILS_API library_context_scope {
public:
    library_context_scope();
    library_context_scope(const library_context_scope&) = delete;
    library_context_scope& operator=(const library_context_scope&) = delete;

private:
    AFX_MAINTAIN_STATE2 m_switch;
};

} // namespace mfc_utils
