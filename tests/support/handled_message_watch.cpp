/*
 * Runs one handler after each sent message by way of a thread hook, which finds the handler
 * through a global pointer because a hook procedure gets no object.
 */
#include "handled_message_watch.h"

#include <gtest/gtest.h>

namespace test_support {
namespace {

HandledMessageWatch::Handler* g_handler = nullptr;

} // namespace

HandledMessageWatch::HandledMessageWatch(Handler handler) : m_handler(std::move(handler))
{
    EXPECT_EQ(nullptr, g_handler) << "one watch at a time";
    // Points into this object, so the destructor unhooks before it clears the pointer.
    g_handler = &m_handler;
    m_hook = SetWindowsHookExW(WH_CALLWNDPROCRET, after_message, nullptr, GetCurrentThreadId());
    EXPECT_NE(nullptr, m_hook);
}

HandledMessageWatch::~HandledMessageWatch()
{
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
    g_handler = nullptr;
}

LRESULT CALLBACK HandledMessageWatch::after_message(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && g_handler)
        (*g_handler)(*reinterpret_cast<const CWPRETSTRUCT*>(lParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace test_support
