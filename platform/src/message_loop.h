// afx_detail::IsIdleMessage, afx_detail::PumpMessage: pieces shared by the loops.
#pragma once
#include <afxwin.h>

namespace afx_detail {

// Whether msg ends an idle period: repaints and caret blinks do not.
bool IsIdleMessage(const MSG& msg);

// Gets one message and dispatches it unless the current application's PreTranslateMessage
// (or, without an application, the walk through the permanent windows) took it. False on
// WM_QUIT, whose exit code is then in msg.wParam.
bool PumpMessage(MSG& msg);

}  // namespace afx_detail
