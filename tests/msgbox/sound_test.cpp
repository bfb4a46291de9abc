// The icon and the sound of each icon value; the sound is heard before the box exists.
#include <gtest/gtest.h>

#include <vector>

#include "box_session.h"
#include "import_patch.h"

namespace {

// Replaces the library's MessageBeep import with a recorder, then opens one box per icon value and
// checks the sound, its moment and the icon together. The recorder notes the requested type and
// how many windows the thread has at that instant. If that count equals the one taken before the
// box was run, the sound came before the box had a window. The patch has to stay in scope for the
// whole loop.
struct Beep {
    UINT type;
    int windowsAtCall;
};
// Global because the MessageBeep signature leaves the recorder no context argument; the test
// clears it before each box.
std::vector<Beep> g_beeps;

int thread_windows()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(),
                      [](HWND, LPARAM counter) CALLBACK -> BOOL { ++*reinterpret_cast<int*>(counter); return TRUE; },
                      reinterpret_cast<LPARAM>(&count));
    return count;
}

BOOL WINAPI record_beep(UINT type)
{
    g_beeps.push_back({type, thread_windows()});
    return TRUE;
}

struct SoundCase {
    UINT type;
    UINT beep;
    LPCWSTR icon;   // null: no icon control
};

const SoundCase kSounds[] = {
    {MB_OK, 0, nullptr},
    {MB_ICONHAND, MB_ICONHAND, IDI_HAND},
    {MB_YESNO | MB_ICONQUESTION, MB_ICONQUESTION, IDI_QUESTION},
    {MB_ICONEXCLAMATION, MB_ICONEXCLAMATION, IDI_EXCLAMATION},
    {MB_OKCANCEL | MB_ICONASTERISK | MB_DEFBUTTON2, MB_ICONASTERISK, IDI_ASTERISK},
    {MB_USERICON, 0, nullptr},
    {0x50, 0, nullptr},
    {0xF0 | MB_HELP, 0, nullptr},
};

} // namespace

TEST(MessageBoxSound, IconAndBeepOfEachIconValue)
{
    const HMODULE library = GetModuleHandleW(L"mfc_utils.dll");
    ASSERT_NE(nullptr, library);
    const auto patch = test_support::patch_import(library, "user32.dll", "MessageBeep",
                                                  reinterpret_cast<void*>(&record_beep));
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "MessageBeep")),
              patch.original());

    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(::testing::Message() << "type 0x" << std::hex << c.type);
        g_beeps.clear();
        const int windowsBefore = thread_windows();
        const BoxSession s = run_box(library_box(nullptr, L"Text", L"", c.type), {press_key(VK_RETURN)});
        EXPECT_FALSE(s.watchdog);
        // An assertion, since the next checks read the first element; it also demands a beep for
        // types without an icon, which use sound 0.
        ASSERT_EQ(1u, g_beeps.size());
        EXPECT_EQ(c.beep, g_beeps[0].type);
        EXPECT_EQ(windowsBefore, g_beeps[0].windowsAtCall) << "the sound comes before the window";

        const auto* first = s.view.children.empty() ? nullptr : &s.view.children[0];
        ASSERT_NE(nullptr, first);
        const bool hasIcon = first->className == L"Static" && (first->style & SS_TYPEMASK) == SS_ICON;
        EXPECT_EQ(c.icon != nullptr, hasIcon);
        // Handles can be compared directly: LoadIconW with a null instance returns the shared
        // system icon, the same handle on each call.
        EXPECT_EQ(c.icon ? LoadIconW(nullptr, c.icon) : nullptr, s.view.icon);
    }
}
