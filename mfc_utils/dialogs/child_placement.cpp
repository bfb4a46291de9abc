// Laying a child dialog into a placeholder control of its container.
#include <mfc_utils/dialogs/child_placement.h>

namespace mfc_utils::detail {

namespace {
constexpr int k_inset = 2;  // leaves a frame drawn by the placeholder visible
}

void become_control_of_container(CWnd& dialog)
{
    dialog.ModifyStyle(0, WS_CHILD | DS_CONTROL);
    dialog.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
}

void destroy_child_dialog(CWnd* dialog)
{
    if (dialog == nullptr)
        return;
    // The window may never have been created or may be gone already; the object is deleted either
    // way.
    if (dialog->GetSafeHwnd() != nullptr)
        dialog->DestroyWindow();
    delete dialog;
}

void lay_into_placeholder(CWnd& container, unsigned int placeholderId, CWnd& child)
{
    if (child.GetSafeHwnd() == nullptr || container.GetSafeHwnd() == nullptr)
        return;
    CWnd* placeholder = container.GetDlgItem(static_cast<int>(placeholderId));
    if (placeholder == nullptr)
        return;
    CRect area;
    placeholder->GetClientRect(&area);
    // The client rectangle starts at (0, 0), so it passes through screen coordinates to reach the
    // container's, in which a child is positioned.
    placeholder->ClientToScreen(&area);
    container.ScreenToClient(&area);
    // An area of 100 by 50 at (10, 20) gives a child of 96 by 46 at (12, 22).
    child.SetWindowPos(placeholder, area.left + k_inset, area.top + k_inset,
                       area.Width() - 2 * k_inset, area.Height() - 2 * k_inset, SWP_NOACTIVATE);
}

void show_child_now(CWnd& child)
{
    if (child.GetSafeHwnd() == nullptr)
        return;
    child.ShowWindow(SW_SHOW);
    child.EnableWindow(TRUE);
    child.Invalidate(TRUE);
    // Paints only what is visible and invalid, so it comes after ShowWindow and Invalidate.
    child.UpdateWindow();
}

} // namespace mfc_utils::detail
