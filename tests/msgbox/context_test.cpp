// The box runs in the library context: labels follow the library's resource module.
#include <gtest/gtest.h>

#include <string>

#include <mfc_utils/mfc_utils.h>

#include "box_session.h"
#include "translation_override.h"

// While the box is up the library context is current; the caller's comes back afterwards.
TEST(MessageBoxContext, RunsInTheLibraryContext)
{
    AFX_MODULE_STATE* const caller = AfxGetModuleState();
    AFX_MODULE_STATE* inside = nullptr;
    HINSTANCE instanceInside = nullptr;
    const BoxSession s = run_box(library_box(nullptr, L"Context", L"", MB_OK),
                                 {[&](HWND) {
                                      inside = AfxGetModuleState();
                                      instanceInside = AfxGetInstanceHandle();
                                  },
                                  click(IDOK)});
    EXPECT_EQ(IDOK, s.result);
    EXPECT_NE(caller, inside);
    EXPECT_EQ(GetModuleHandleW(L"mfc_utils.dll"), instanceInside);
    EXPECT_EQ(caller, AfxGetModuleState());
}

// An override that translates the OK label but not Cancel gives the translation and the
// library's "Cancel", and the default labels return with the library as resource module.
TEST(MessageBoxContext, LabelsFollowTheResourceModule)
{
    {
        translation_override translated;
        const BoxSession s = run_box(library_box(nullptr, L"Translated", L"", MB_OKCANCEL), {click(IDCANCEL)});
        EXPECT_EQ(IDCANCEL, s.result);
        EXPECT_EQ((std::vector<std::wstring>{L"D'accord", L"Cancel"}), s.view.button_labels());
    }
    const BoxSession s = run_box(library_box(nullptr, L"Default", L"", MB_OKCANCEL), {click(IDOK)});
    EXPECT_EQ((std::vector<std::wstring>{L"OK", L"Cancel"}), s.view.button_labels());
}
