#include "a11y_events.h"

#include <algorithm>

namespace a11y_test {

namespace {

std::string narrow(const std::wstring& s) { return std::string(s.begin(), s.end()); }

} // namespace

std::string describe(const Event& e)
{
    const char* kind = e.event == EVENT_OBJECT_FOCUS         ? "focus"
                       : e.event == EVENT_OBJECT_STATECHANGE ? "state"
                       : e.event == EVENT_OBJECT_VALUECHANGE ? "value"
                       : e.event == EVENT_OBJECT_REORDER     ? "reorder"
                                                             : "other";
    return std::string(kind) + " " + narrow(e.row);
}

std::string side_by_side(const std::vector<Event>& expected, const std::vector<Event>& actual)
{
    std::string both = "expected | actual\n";
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i)
        both += std::to_string(i) + ": " + (i < expected.size() ? describe(expected[i]) : "-") + "  |  " +
                (i < actual.size() ? describe(actual[i]) : "-") + "\n";
    return both;
}

EventLog* EventLog::s_log = nullptr;

EventLog::EventLog(A11yTree& host) : m_host(host), m_acc(host.object())
{
    s_log = this;
    m_hook = SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_VALUECHANGE, nullptr, &EventLog::hook, 0, 0,
                             WINEVENT_OUTOFCONTEXT);
}

EventLog::~EventLog()
{
    UnhookWinEvent(m_hook);
    s_log = nullptr;
}

const std::vector<Event>& EventLog::events()
{
    A11yTree::pump();
    return m_events;
}

void CALLBACK EventLog::hook(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG id, DWORD, DWORD)
{
    if (!s_log || hwnd != s_log->m_host.list() || object != OBJID_CLIENT)
        return;
    if (event != EVENT_OBJECT_FOCUS && event != EVENT_OBJECT_STATECHANGE && event != EVENT_OBJECT_VALUECHANGE &&
        event != EVENT_OBJECT_REORDER)
        return;
    // The system's own focus event for the window is not the tree's.
    if (event == EVENT_OBJECT_FOCUS && id == CHILDID_SELF)
        return;
    s_log->m_events.push_back({event, id == CHILDID_SELF ? L"self" : name_of(s_log->m_acc.get(), id)});
}

} // namespace a11y_test
