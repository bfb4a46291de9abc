// The shared notification recorder: what it records, its veto reply and its comparison.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "message_recorder.h"

using test_support::MessageRecorder;
using test_support::RecordedMessage;

namespace {
// Checks the recorder window by sending it messages directly and comparing its list with an
// expected one. The private message is named to the constructor, and the reply and detail
// callbacks are set before the first send because they act while a notification is handled.
constexpr UINT k_private = WM_APP + 5;
constexpr int k_code = -1234;
}

TEST(MessageRecorder, RecordsNotifyCommandAndPrivateMessagesInOrderWithTheReply)
{
    MessageRecorder parent({k_private});
    parent.set_notify_reply([](const NMHDR& h) -> LRESULT { return h.idFrom == 7 ? 1 : 0; });
    parent.set_notify_detail([](const NMHDR& h) -> LPARAM { return static_cast<LPARAM>(h.idFrom) * 10; });

    NMHDR header{nullptr, 7, static_cast<UINT>(k_code)};
    EXPECT_EQ(1, SendMessageW(parent.hwnd(), WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)));
    header.idFrom = 8;
    EXPECT_EQ(0, SendMessageW(parent.hwnd(), WM_NOTIFY, 8, reinterpret_cast<LPARAM>(&header)));
    SendMessageW(parent.hwnd(), WM_COMMAND, MAKEWPARAM(3, BN_CLICKED), 0);
    SendMessageW(parent.hwnd(), k_private, 2, 99);
    SendMessageW(parent.hwnd(), WM_APP + 6, 0, 0);   // not named: not recorded

    // The second and third fields are code and id for notifications and commands, but wParam and 0
    // for a private message. The last field of a notification is the detail callback's value: id 7
    // gives 7 * 10 = 70.
    const std::vector<RecordedMessage> expected = {
        {WM_NOTIFY, k_code, 7, 70},
        {WM_NOTIFY, k_code, 8, 80},
        {WM_COMMAND, BN_CLICKED, 3, 0},
        {k_private, 2, 0, 99},
    };
    EXPECT_TRUE(same_sequence(expected, parent.messages()));
    // A matching beginning is not enough: one expected entry against four recorded ones must
    // differ.
    EXPECT_FALSE(same_sequence({expected[0]}, parent.messages()));
}

TEST(MessageRecorder, HasTheClientSizeAskedFor)
{
    MessageRecorder parent({}, 321, 123);
    RECT rc;
    GetClientRect(parent.hwnd(), &rc);
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    EXPECT_EQ(321, rc.right);
    EXPECT_EQ(123, rc.bottom);
    EXPECT_TRUE(IsWindowVisible(parent.hwnd()));
}
