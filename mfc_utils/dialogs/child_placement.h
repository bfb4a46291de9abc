// Laying a child dialog into a placeholder control of its container (library-internal).
#pragma once

#include <afxwin.h>

namespace mfc_utils::detail {

// Makes a dialog created inside another one a control of it: the container's dialog
// manager handles its keys (DS_CONTROL) and tabs through its controls (WS_EX_CONTROLPARENT,
// which a template without DS_CONTROL does not get by itself).
void become_control_of_container(CWnd& dialog);

// Destroys the window of a child dialog, then the object, so that the dialog's own
// WM_DESTROY handlers still run (its base destructor could only reach the base's).
void destroy_child_dialog(CWnd* dialog);

// Moves `child` over the client area of the container's control `placeholderId`, 2 pixels
// inside it on every side, and puts it right after the placeholder in the sibling order
// (which is the container's tab order). Nothing happens without both windows.
void lay_into_placeholder(CWnd& container, unsigned int placeholderId, CWnd& child);

// Shows, enables and paints `child` at once.
void show_child_now(CWnd& child);

} // namespace mfc_utils::detail
