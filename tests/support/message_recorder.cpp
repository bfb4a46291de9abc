/*
 * Provides a visible parent window that logs WM_NOTIFY, WM_COMMAND and a chosen set of private
 * messages in order of arrival, and compares such logs. The window procedure reaches its object
 * through the window's user data, and anything not logged goes to DefWindowProcW. Optional
 * callbacks supply the detail stored for a notification and the reply returned to the control.
 */
#include "message_recorder.h"

#include <algorithm>
#include <sstream>

namespace test_support {

namespace {

const wchar_t k_class_name[] = L"MfcUtilsTestMessageRecorder";

void register_class()
{
    // The static makes registration happen once per process, however many recorders are created.
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;   // replaced per window in WM_NCCREATE
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = k_class_name;
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
}

} // namespace

bool RecordedMessage::operator==(const RecordedMessage& other) const
{
    return message == other.message && code == other.code && id == other.id && detail == other.detail;
}

std::string describe(const RecordedMessage& m)
{
    std::ostringstream out;
    switch (m.message) {
    case WM_NOTIFY: out << "WM_NOTIFY"; break;
    case WM_COMMAND: out << "WM_COMMAND"; break;
    default: out << "message " << m.message; break;
    }
    out << " code " << m.code << " id " << m.id << " detail " << m.detail;
    return out.str();
}

MessageRecorder::MessageRecorder(std::vector<UINT> privateMessages, int clientWidth, int clientHeight)
    : m_private(std::move(privateMessages))
{
    register_class();
    RECT rc{0, 0, clientWidth, clientHeight};
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    // Grows the wanted client size to a whole window. The left and top edges turn negative, so the
    // sizes below are taken as differences.
    AdjustWindowRectEx(&rc, style, FALSE, 0);
    m_hwnd = CreateWindowExW(0, k_class_name, L"test parent", style, 0, 0, rc.right - rc.left,
                             rc.bottom - rc.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // The object pointer is stored before the procedure is switched, so window_proc finds it from
    // its first message. Messages sent during creation went to DefWindowProcW and are not
    // recorded.
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(window_proc));
    SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(m_hwnd, SW_SHOW);
    UpdateWindow(m_hwnd);
}

MessageRecorder::~MessageRecorder()
{
    if (IsWindow(m_hwnd)) {
        // With the pointer cleared, messages sent during destruction take the default path and no
        // longer touch this object.
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
}

bool MessageRecorder::is_recorded(UINT message) const
{
    return std::find(m_private.begin(), m_private.end(), message) != m_private.end();
}

LRESULT CALLBACK MessageRecorder::window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<MessageRecorder*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NOTIFY) {
        const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
        const LPARAM detail = self->m_detail ? self->m_detail(header) : 0;
        // Common notification codes are negative numbers held in an unsigned field, so the cast
        // turns NM_CLICK back into -2. The entry is added before the reply callback runs.
        self->m_messages.push_back({WM_NOTIFY, static_cast<int>(header.code), header.idFrom, detail});
        return self->m_reply ? self->m_reply(header) : 0;
    }
    if (message == WM_COMMAND) {
        self->m_messages.push_back({WM_COMMAND, HIWORD(wParam), LOWORD(wParam), 0});
        return 0;
    }
    if (self->is_recorded(message)) {
        // Private messages keep wParam as the code and lParam as the detail; the id stays 0.
        self->m_messages.push_back({message, static_cast<int>(wParam), 0, lParam});
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

::testing::AssertionResult same_sequence(const std::vector<RecordedMessage>& expected,
                                         const std::vector<RecordedMessage>& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << "message sequences differ\n";
    // Counting to the longer list shows missing or extra messages as "(none)".
    const size_t count = std::max(expected.size(), actual.size());
    for (size_t i = 0; i < count; ++i) {
        const std::string want = i < expected.size() ? describe(expected[i]) : "(none)";
        const std::string got = i < actual.size() ? describe(actual[i]) : "(none)";
        // The texts contain all four compared fields, so "!" marks exactly the positions that
        // differ.
        failure << (want == got ? "   " : " ! ") << i << ": expected " << want << ", got " << got << "\n";
    }
    return failure;
}

} // namespace test_support
