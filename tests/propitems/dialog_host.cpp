/*
 * Hosts a property tree with one checked edit row in a real modeless dialog, to show how keys fare
 * there. The constructor builds dialog, tree, heading and row in that order, as each needs the one
 * before. Keys are posted and then drained through the dialog's own key handling, and the dialog
 * procedure records in the object the commands and commits that result.
 */
#include "dialog_host.h"

namespace propitems_test {

DialogHost::DialogHost()
{
    // Three zero words must follow the template: no menu, the standard dialog class, no title.
    struct {
        DLGTEMPLATE t;
        WORD menu, cls, title;
    } tpl{};
    tpl.t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;
    tpl.t.cx = 250;
    tpl.t.cy = 200;
    dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &tpl.t, nullptr, &proc, reinterpret_cast<LPARAM>(this));
    SetForegroundWindow(dialog);
    tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | PTREES_NOTIFY, CRect(0, 0, 300, 250), CWnd::FromHandle(dialog), 1000);
    heading = tree.InsertItem(new CPropTreeItem);
    heading->Expand();
    item = add(new CPropTreeItemEdit);
    item->Check();
}

DialogHost::~DialogHost()
{
    tree.DestroyWindow();
    DestroyWindow(dialog);
}

void DialogHost::paint()
{
    RedrawWindow(tree.GetCtrlParent()->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void DialogHost::press(UINT vk)
{
    // Posted rather than sent, since IsDialogMessageW sees only messages taken from the queue.
    PostMessageW(GetFocus(), WM_KEYDOWN, vk, 1);
    PostMessageW(GetFocus(), WM_KEYUP, vk, 0xC0000001);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

INT_PTR CALLBACK DialogHost::proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    // Null for messages that come before WM_INITDIALOG has stored the object, hence the tests of
    // self below.
    auto* self = reinterpret_cast<DialogHost*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    // A zero lParam leaves out notices from controls. Enter or Escape handled by the dialog
    // arrives this way, as there is no OK or Cancel button.
    if (self && message == WM_COMMAND && lParam == 0)
        self->commands.push_back(LOWORD(wParam));
    if (self && message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(PTREEN_COMMITTED))
        ++self->commits;
    return message == WM_INITDIALOG;
}

} // namespace propitems_test
