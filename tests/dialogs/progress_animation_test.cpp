// The animation: which clip each type opens, from which module, and when.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "import_patch.h"
#include "progress_fixture.h"

using namespace progress_test;

namespace {

// The clips the library asked its animation controls to open, with the control's answer.
struct Opening {
    HMODULE module;
    UINT_PTR clip;   // 0: the current clip closed
    LRESULT result;   // of an opening; 0 for a closing, whose answer depends on what was open
    bool operator==(const Opening& o) const { return module == o.module && clip == o.clip && result == o.result; }
};

std::ostream& operator<<(std::ostream& out, const Opening& o)
{
    return out << "{module " << o.module << ", clip " << o.clip << " -> " << o.result << "}";
}

std::vector<Opening>* g_openings = nullptr;
decltype(&SendMessageW) g_send = nullptr;

LRESULT WINAPI recording_send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = g_send(window, message, wParam, lParam);
    if (message == ACM_OPENW && g_openings != nullptr)
        g_openings->push_back({reinterpret_cast<HMODULE>(wParam), static_cast<UINT_PTR>(lParam),
                               lParam != 0 ? result : 0});
    return result;
}

// Records the ACM_OPEN calls made by the library while it lives.
class OpeningLog {
public:
    OpeningLog()
        : m_patch(test_support::patch_import(library_module(), "user32.dll", "SendMessageW",
                                             reinterpret_cast<void*>(&recording_send)))
    {
        g_send = m_patch.original_as<decltype(&SendMessageW)>();
        g_openings = &m_openings;
    }
    ~OpeningLog() { g_openings = nullptr; }
    OpeningLog(const OpeningLog&) = delete;
    OpeningLog& operator=(const OpeningLog&) = delete;

    std::vector<Opening> take() { return std::exchange(m_openings, {}); }

private:
    test_support::ImportPatch m_patch;
    std::vector<Opening> m_openings;
};

// Closing the current clip, then opening `clip` from `module`, successfully.
std::vector<Opening> replaced_by(HMODULE module, UINT_PTR clip)
{
    return {{nullptr, 0, 0}, {module, clip, TRUE}};
}

} // namespace

// Creation plays the globe; each type plays its clip, any other code the globe. The
// stored type is the code given.
TEST(ProgressAnimation, EachTypePlaysItsClip)
{
    struct TypeCase { int code; UINT_PTR clip; };
    const TypeCase cases[] = {{1, 8002}, {2, 8003}, {3, 8004}, {4, 8005}, {0, 8001}, {7, 8001}, {-1, 8001}};
    Window owner;
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "double dialog" : "single dialog");
        OpeningLog log;
        std::unique_ptr<mfc_utils::ProgressDlg> dialog;
        if (multi)
            dialog = std::make_unique<mfc_utils::MultiProgressDlg>(owner.hwnd());
        else
            dialog = std::make_unique<mfc_utils::ProgressDlg>(owner.hwnd());
        EXPECT_EQ(replaced_by(library_module(), 8001), log.take());
        EXPECT_EQ(mfc_utils::ProgressDlg::AnimationGlobeSearch, dialog->animation_type());
        for (const TypeCase& c : cases) {
            SCOPED_TRACE(c.code);
            dialog->animation_type(static_cast<mfc_utils::ProgressDlg::AnimationType>(c.code));
            EXPECT_EQ(replaced_by(library_module(), c.clip), log.take());
            EXPECT_EQ(c.code, dialog->animation_type());
        }
    }
}

// A clip in the resource module wins; one missing there comes from the library.
TEST(ProgressAnimation, ClipsComeFromTheResourceModuleFirst)
{
    Window owner;
    ResourceModule override(L"progress_override.dll");
    OpeningLog log;
    auto opened = open<mfc_utils::MultiProgressDlg>(owner.hwnd());   // its template is the library's
    EXPECT_EQ(replaced_by(override.module(), 8001), log.take());
    opened.dialog->animation_type(mfc_utils::ProgressDlg::AnimationContourLines);
    EXPECT_EQ(replaced_by(library_module(), 8002), log.take());
    opened.dialog->animation_type(mfc_utils::ProgressDlg::AnimationGlobeSearch);
    EXPECT_EQ(replaced_by(override.module(), 8001), log.take());
}

// Without a window the type is only stored.
TEST(ProgressAnimation, WithoutWindowTheTypeIsOnlyStored)
{
    Window owner;
    auto opened = open<mfc_utils::ProgressDlg>(owner.hwnd());
    owner.destroy();
    OpeningLog log;
    opened.dialog->animation_type(mfc_utils::ProgressDlg::AnimationMapLayers);
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(mfc_utils::ProgressDlg::AnimationMapLayers, opened.dialog->animation_type());
}
