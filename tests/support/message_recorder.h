// MessageRecorder: a visible top-level window that records the notifications its children
// send it (WM_NOTIFY, WM_COMMAND and any private messages named at construction), so that
// a test can compare the whole sequence with the expected one.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace test_support {

struct RecordedMessage {
    UINT message;    // WM_NOTIFY, WM_COMMAND or a private message
    int code;        // WM_NOTIFY: NMHDR::code; WM_COMMAND: HIWORD(wParam); else: wParam
    UINT_PTR id;     // WM_NOTIFY: idFrom; WM_COMMAND: LOWORD(wParam); else: 0
    LPARAM detail;   // WM_NOTIFY: what the detail function took from it; else: lParam
                     // (0 for WM_COMMAND)

    bool operator==(const RecordedMessage& other) const;
};

std::string describe(const RecordedMessage& message);

class MessageRecorder {
public:
    // A visible top-level window at (0, 0) with the given client size.
    explicit MessageRecorder(std::vector<UINT> privateMessages = {}, int clientWidth = 400,
                             int clientHeight = 300);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    HWND hwnd() const { return m_hwnd; }
    const std::vector<RecordedMessage>& messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

    // What a WM_NOTIFY is answered with (default 0); a non-zero answer is a veto for the
    // notifications that allow one.
    void set_notify_reply(std::function<LRESULT(const NMHDR&)> reply) { m_reply = std::move(reply); }
    // Fills RecordedMessage::detail of each WM_NOTIFY (default 0), for example with the
    // item a notification names.
    void set_notify_detail(std::function<LPARAM(const NMHDR&)> detail) { m_detail = std::move(detail); }

private:
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool is_recorded(UINT message) const;

    HWND m_hwnd = nullptr;
    std::vector<UINT> m_private;
    std::vector<RecordedMessage> m_messages;
    std::function<LRESULT(const NMHDR&)> m_reply;
    std::function<LPARAM(const NMHDR&)> m_detail;
};

// Passes when both sequences are equal; otherwise lists both, entry by entry.
::testing::AssertionResult same_sequence(const std::vector<RecordedMessage>& expected,
                                         const std::vector<RecordedMessage>& actual);

} // namespace test_support
