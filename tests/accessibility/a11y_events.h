// EventLog: the win events of a property tree's list window, each row named as the event
// arrives, for comparison with an expected sequence.
#pragma once

#include <string>
#include <vector>

#include "a11y_host.h"

namespace a11y_test {

struct Event {
    DWORD event;
    std::wstring row;  // the row's name, "self" for the list itself
    bool operator==(const Event& o) const { return event == o.event && row == o.row; }
};

std::string describe(const Event& e);
// Both sequences side by side, one entry a line, for a failure message.
std::string side_by_side(const std::vector<Event>& expected, const std::vector<Event>& actual);

// Focus, state, value and reorder events of the list window while it lives.
class EventLog {
public:
    explicit EventLog(A11yTree& host);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    // What arrived, after the pending messages are pumped.
    const std::vector<Event>& events();

private:
    static void CALLBACK hook(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG id, DWORD, DWORD);

    A11yTree& m_host;
    Ref<IAccessible> m_acc;
    HWINEVENTHOOK m_hook = nullptr;
    std::vector<Event> m_events;
    static EventLog* s_log;
};

} // namespace a11y_test
