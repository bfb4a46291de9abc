// The caller's state across boxes with a huge text on one line: the registers a callee
// must preserve, the caller's stack and the heaps are as they were after every call.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <string>
#include <vector>

#include <mfc_utils/mfc_utils.h>

#include "modal_driver.h"
#include "register_check.h"

using test_support::ModalDriver;

#if defined(__i386__)

namespace {

constexpr int kScrollingTextId = 10000;

struct BoxCall {
    HWND owner;
    const std::wstring* text;
    bool textShown = false;   // the control held the whole text once painted
    bool watchdog = false;
};

// One box, closed with a posted OK from inside its modal loop once it is shown and painted.
int show_box_until_painted(void* argument)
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

// One box, closed with an OK posted from a thread CBT hook as soon as it is activated,
// which is while it is being built, before it is shown.
std::vector<HWND> g_createdDuringCall;
bool g_closePosted = false;

LRESULT CALLBACK close_once_active(int code, WPARAM wParam, LPARAM lParam)
{
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND && (reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->style & WS_CHILD) == 0)
        g_createdDuringCall.push_back(window);
    if (code == HCBT_ACTIVATE && !g_closePosted
        && std::find(g_createdDuringCall.begin(), g_createdDuringCall.end(), window) != g_createdDuringCall.end()) {
        g_closePosted = true;
        PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int show_box_until_active(void* argument)
{
    auto& call = *static_cast<BoxCall*>(argument);
    g_createdDuringCall.clear();
    g_closePosted = false;
    const HHOOK hook = SetWindowsHookExW(WH_CBT, close_once_active, nullptr, GetCurrentThreadId());
    const int result = mfc_utils::MessageBoxW(call.owner, *call.text, L"Saved", MB_OK);
    UnhookWindowsHookEx(hook);
    call.textShown = true;   // never painted
    call.watchdog = !g_closePosted;
    return result;
}

// Every heap of the process, and the C runtime's, is consistent.
bool heaps_are_sound()
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    for (HANDLE heap : heaps) {
        if (!HeapValidate(heap, 0, nullptr))
            return false;
    }
    const int runtime = _heapchk();
    return runtime == _HEAPOK || runtime == _HEAPEMPTY;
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

TEST(MessageBoxCallerState, TheChecksSeeBrokenCalleesAndHeaps)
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

    // A write past the end of a block of a heap of its own.
    EXPECT_TRUE(heaps_are_sound());
    const HANDLE heap = HeapCreate(0, 0, 0);
    auto* block = static_cast<unsigned char*>(HeapAlloc(heap, 0, 24));
    HeapAlloc(heap, 0, 24);
    for (int i = 24; i < 40; ++i)
        block[i] = 0xAB;
    EXPECT_FALSE(heaps_are_sound());
    HeapDestroy(heap);
}

// 2^20 characters of words on one line, the box closed as soon as it is active or once it
// has been painted, 50 times each: after every call the callee-saved registers, the stack
// pointer, a canary between the caller and the call, the caller's own locals and every heap
// are as they were.
TEST(MessageBoxCallerState, HugeOneLineBoxesLeaveTheCallerIntact)
{
    std::wstring text;
    while (text.size() < (1u << 20))
        text += L"The layer was saved. ";
    text.resize(1u << 20);
    const HWND owner = CreateWindowExW(0, L"Static", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 600, 400,
                                       nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, owner);

    const struct {
        const char* name;
        int (*show)(void*);
    } ways[] = {{"closed once active", show_box_until_active}, {"closed once painted", show_box_until_painted}};
    volatile unsigned callerCanary[8];
    for (volatile unsigned& word : callerCanary)
        word = 0xC0FFEE00u;
    for (const auto& way : ways) {
        for (int i = 0; i < 50 && !HasFailure(); ++i) {   // the first damaged call says it all
            SCOPED_TRACE(::testing::Message() << way.name << ", box " << i);
            BoxCall call{owner, &text};
            RegisterReport r{};
            call_with_register_check(way.show, &call, &r);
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
            EXPECT_TRUE(heaps_are_sound());
        }
    }
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

#else

// The register check is i686 assembly: a 64-bit build lists these cases as skipped.
TEST(MessageBoxCallerState, TheChecksSeeBrokenCalleesAndHeaps)
{
    GTEST_SKIP() << "the register and stack check is i686 assembly";
}

TEST(MessageBoxCallerState, HugeOneLineBoxesLeaveTheCallerIntact)
{
    GTEST_SKIP() << "the register and stack check is i686 assembly";
}

#endif
