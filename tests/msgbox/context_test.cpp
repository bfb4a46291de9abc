// The box runs in the library context: labels follow the library's resource module.
#include <gtest/gtest.h>

#include <string>

#include <mfc_utils/frame/resource_override.h>
#include <mfc_utils/mfc_utils.h>

#include "box_session.h"

namespace {

std::wstring beside_executable(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring full = path;
    return full.substr(0, full.find_last_of(L"\\/") + 1) + name;
}

// Makes the label override the library's resource module for the scope.
class LabelOverride {
public:
    LabelOverride() : m_module(LoadLibraryW(beside_executable(L"msgbox_label_override.dll").c_str()))
    {
        if (m_module)
            init_mfc_utils_resource_handle(m_module);
    }
    ~LabelOverride()
    {
        init_mfc_utils_resource_handle(GetModuleHandleW(L"mfc_utils.dll"));
        if (m_module)
            FreeLibrary(m_module);
    }
    HMODULE module() const { return m_module; }

private:
    HMODULE m_module;
};

} // namespace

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

// An override that holds only the OK label gives that label; Cancel still comes from the
// library, and the default labels return with the library as resource module.
TEST(MessageBoxContext, LabelsFollowTheResourceModule)
{
    {
        LabelOverride override;
        ASSERT_NE(nullptr, override.module());
        const BoxSession s = run_box(library_box(nullptr, L"Translated", L"", MB_OKCANCEL), {click(IDCANCEL)});
        EXPECT_EQ(IDCANCEL, s.result);
        EXPECT_EQ((std::vector<std::wstring>{L"Okay from override", L"Cancel"}), s.view.button_labels());
    }
    const BoxSession s = run_box(library_box(nullptr, L"Default", L"", MB_OKCANCEL), {click(IDOK)});
    EXPECT_EQ((std::vector<std::wstring>{L"OK", L"Cancel"}), s.view.button_labels());
}
