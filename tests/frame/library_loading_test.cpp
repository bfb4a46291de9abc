// Loading and unloading the library: a second copy, loaded and freed while the test
// watches, builds a context of its own and leaves the caller's context current.
#include <string>
#include <gtest/gtest.h>
#include <mfc_utils/mfc_utils.h>
#include <mfc_utils/frame/library_context.h>

namespace {

using context_getter = AFX_MODULE_STATE* (*)();
// The exported name of mfc_utils::library_context() in the Itanium C++ mangling: each part is
// preceded by its length, 9 and 15, and the final v means no parameters. It must follow any change
// to that function's name or parameters.
const char context_getter_name[] = "_ZN9mfc_utils15library_contextEv";

// Copies the library to a file of another name, which the loader treats as a separate module with
// its own static data.
class LibraryCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t source[MAX_PATH] = {};
        wchar_t folder[MAX_PATH] = {};
        ASSERT_NE(GetModuleFileNameW(GetModuleHandleW(L"mfc_utils.dll"), source, MAX_PATH), 0u);
        ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
        m_path = std::wstring(folder) + L"mfc_utils_copy.dll";
        ASSERT_TRUE(CopyFileW(source, m_path.c_str(), FALSE));
    }

    // Runs after the test body has freed the copy; Windows refuses to delete a DLL that is still
    // loaded.
    void TearDown() override { DeleteFileW(m_path.c_str()); }

    std::wstring m_path;
    AFX_MODULE_STATE m_caller;
};

} // namespace

TEST_F(LibraryCopy, LoadBuildsItsOwnContextAndUnloadLeavesTheCallerCurrent)
{
    AFX_MAINTAIN_STATE2 in_caller(&m_caller);

    HMODULE copy = LoadLibraryW(m_path.c_str());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(AfxGetModuleState(), &m_caller);

    // Looked up in the copy by name, because a direct call would reach the library the test is
    // linked to.
    auto context_of = reinterpret_cast<context_getter>(
        reinterpret_cast<void*>(GetProcAddress(copy, context_getter_name)));
    ASSERT_NE(context_of, nullptr);
    AFX_MODULE_STATE* context = context_of();
    EXPECT_NE(context, mfc_utils::library_context());
    EXPECT_EQ(context->m_hCurrentInstanceHandle, copy);
    EXPECT_EQ(context->m_hCurrentResourceHandle, copy);
    ASSERT_NE(context->m_pCurrentWinApp, nullptr);
    EXPECT_NE(context->m_pCurrentWinApp, mfc_utils::library_context()->m_pCurrentWinApp);
    EXPECT_EQ(context->m_pCurrentWinApp->m_hInstance, copy);

    // From here on context points into an unloaded module and must not be used. The null handle
    // below shows that no reference to the copy remained.
    EXPECT_TRUE(FreeLibrary(copy));
    EXPECT_EQ(GetModuleHandleW(m_path.c_str()), nullptr);
    EXPECT_EQ(AfxGetModuleState(), &m_caller);
}
