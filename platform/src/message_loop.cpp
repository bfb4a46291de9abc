// Message pumping shared by the application's loop and the modal loops.
#include "message_loop.h"

namespace afx_detail {

bool IsIdleMessage(const MSG& msg)
{
    constexpr UINT kCaretBlink = 0x0118;
    return msg.message != WM_PAINT && msg.message != kCaretBlink;
}

bool PumpMessage(MSG& msg)
{
    if (::GetMessageW(&msg, nullptr, 0, 0) <= 0)
        return false;
    CWinApp* app = AfxGetApp();
    const BOOL taken = app != nullptr ? app->PreTranslateMessage(&msg)
                                      : CWnd::WalkPreTranslateTree(nullptr, &msg);
    if (!taken) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return true;
}

}  // namespace afx_detail
