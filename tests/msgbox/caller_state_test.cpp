// The caller's state across boxes with a huge text on one line: the registers a callee
// must preserve and the caller's stack are as they were after every call.
#include <gtest/gtest.h>

#include <string>

#include <mfc_utils/mfc_utils.h>

#include "modal_driver.h"
#include "register_check.h"

using test_support::ModalDriver;

namespace {

constexpr int kScrollingTextId = 10000;

struct BoxCall {
    HWND owner;
    const std::wstring* text;
    bool textShown = false;   // the control held the whole text once painted
    bool watchdog = false;
};

// One box, closed with a posted OK from inside its modal loop once it is shown and painted.
int show_huge_box(void* argument)
{
    auto& call = *static_cast<BoxCall*>(argument);
    ModalDriver driver({[&call](HWND box) {
        const HWND edit = GetDlgItem(box, kScrollingTextId);
        call.textShown = GetWindowTextLengthW(edit) == static_cast<int>(call.text->size());
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }});
    const int result = driver.run([&call] { return mfc_utils::MessageBoxW(call.owner, *call.text, L"Saved", MB_OK); });
    call.watchdog = driver.ended_by_watchdog();
    return result;
}

// Callees that break the convention on purpose, to show that the check sees it.
extern "C" int clobbers_registers_and_canary(void*);
extern "C" int pops_its_argument(void*);
asm(R"(
    .text
_clobbers_registers_and_canary:
    xorl  %ebx, %ebx
    xorl  %esi, %esi
    movl  $0, 8(%esp)
    movl  $7, %eax
    ret
_pops_its_argument:
    movl  $8, %eax
    ret   $4
)");

} // namespace

TEST(MessageBoxCallerState, TheCheckSeesBrokenCallees)
{
    RegisterReport r{};
    call_with_register_check(&clobbers_registers_and_canary, nullptr, &r);
    EXPECT_EQ(7, r.result);
    EXPECT_EQ(0u, r.ebx);
    EXPECT_EQ(0u, r.esi);
    EXPECT_EQ(kEdi, r.edi);
    EXPECT_EQ(kEbp, r.ebp);
    EXPECT_EQ(r.espBefore, r.esp);
    EXPECT_EQ(1u, r.damagedCanaryWords);

    call_with_register_check(&pops_its_argument, nullptr, &r);
    EXPECT_EQ(8, r.result);
    EXPECT_EQ(kEbx, r.ebx);
    EXPECT_EQ(r.espBefore + 4, r.esp);
    EXPECT_EQ(0u, r.damagedCanaryWords);
}

// 2^20 characters on one line, in a rich edit that is painted: one word, because Wine's
// rich edit takes some 15 s to paint a line of that length made of words (see the README).
TEST(MessageBoxCallerState, FiftyHugeOneLineBoxesLeaveTheCallerIntact)
{
    const std::wstring text(1u << 20, L'm');
    const HWND owner = CreateWindowExW(0, L"Static", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 600, 400,
                                       nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, owner);

    volatile unsigned callerCanary[8];
    for (volatile unsigned& word : callerCanary)
        word = 0xC0FFEE00u;
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(::testing::Message() << "box " << i);
        BoxCall call{owner, &text};
        RegisterReport r{};
        call_with_register_check(&show_huge_box, &call, &r);
        EXPECT_EQ(IDOK, r.result);
        EXPECT_FALSE(call.watchdog);
        EXPECT_TRUE(call.textShown);
        EXPECT_EQ(kEbx, r.ebx);
        EXPECT_EQ(kEsi, r.esi);
        EXPECT_EQ(kEdi, r.edi);
        EXPECT_EQ(kEbp, r.ebp);
        EXPECT_EQ(r.espBefore, r.esp);
        EXPECT_EQ(0u, r.damagedCanaryWords);
        for (volatile unsigned& word : callerCanary)
            EXPECT_EQ(0xC0FFEE00u, word);
        if (HasFailure())
            break;   // the first damaged call says it all
    }
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}
