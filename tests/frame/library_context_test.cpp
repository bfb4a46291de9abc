// The library context: what it holds after loading, and the switch that makes it current.
#include <stdexcept>
#include <thread>
#include <gtest/gtest.h>
#include <mfc_utils/mfc_utils.h>
#include <mfc_utils/frame/library_context.h>
#include <mfc_utils/frame/mfc_utils_app.h>
#include <mfc_utils/frame/resource_strings.h>

namespace {

HMODULE library_module()
{
    return GetModuleHandleW(L"mfc_utils.dll");
}

// A caller with a context of its own, so that a switch which restored some other
// context (the process's base one, say) instead of the caller's shows.
class CallerContext : public ::testing::Test {
protected:
    // Must be declared before m_in_caller: members are destroyed in reverse order, so the switch
    // is undone while the state it points to still exists.
    AFX_MODULE_STATE m_caller;
    AFX_MAINTAIN_STATE2 m_in_caller{&m_caller};
};

} // namespace

TEST(LibraryContext, BelongsToTheLibraryModule)
{
    AFX_MODULE_STATE* context = mfc_utils::library_context();
    // Without this check, a library that is not loaded would give a null handle, and null members
    // in the context would then compare equal to it.
    ASSERT_NE(library_module(), nullptr);
    EXPECT_EQ(context->m_hCurrentInstanceHandle, library_module());
    EXPECT_EQ(context->m_hCurrentResourceHandle, library_module());
}

TEST(LibraryContext, ApplicationIsTheLibraryApplication)
{
    CWinApp* app = mfc_utils::library_context()->m_pCurrentWinApp;
    ASSERT_NE(app, nullptr);
    // The member is typed CWinApp*, so only the run-time type shows which application class was
    // built.
    EXPECT_NE(dynamic_cast<CMfcUtilsApp*>(app), nullptr);
    EXPECT_EQ(app->m_hInstance, library_module());
    EXPECT_NE(AfxGetModuleState()->m_pCurrentWinApp, app)
        << "the library's application must not become the caller's";
}

TEST(LibraryContext, LoadingLeftTheCallerContextCurrent)
{
    AFX_MODULE_STATE* current = AfxGetModuleState();
    EXPECT_NE(current, mfc_utils::library_context());
    // A null name stands for the executable of the process, here the test program.
    EXPECT_EQ(current->m_hCurrentInstanceHandle, GetModuleHandleW(nullptr));
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(nullptr));
}

TEST_F(CallerContext, ScopeRestoresTheCallerOnReturn)
{
    {
        // The inner braces end the scope object's life, so the check after them sees the state its
        // destructor left.
        mfc_utils::library_context_scope in_library;
        EXPECT_EQ(AfxGetModuleState(), mfc_utils::library_context());
        EXPECT_EQ(AfxGetInstanceHandle(), library_module());
    }
    EXPECT_EQ(AfxGetModuleState(), &m_caller);
}

TEST_F(CallerContext, ScopeRestoresTheCallerWhenAnExceptionLeaves)
{
    try {
        mfc_utils::library_context_scope in_library;
        // Unwinding destroys in_library before the handler's body runs, so the handler already
        // sees the restored context.
        throw std::runtime_error("failed inside the library");
    } catch (const std::runtime_error&) {
        EXPECT_EQ(AfxGetModuleState(), &m_caller);
    }
}

TEST_F(CallerContext, ScopesNest)
{
    {
        mfc_utils::library_context_scope outer;
        {
            mfc_utils::library_context_scope inner;
            EXPECT_EQ(AfxGetModuleState(), mfc_utils::library_context());
        }
        // The inner scope has to go back to the context it found, which is the library's, and not
        // straight to the caller's.
        EXPECT_EQ(AfxGetModuleState(), mfc_utils::library_context());
    }
    EXPECT_EQ(AfxGetModuleState(), &m_caller);
}

TEST_F(CallerContext, EntryPointsRestoreTheCaller)
{
    EXPECT_EQ(utils::load_resource_string(8009), L"unknown");
    EXPECT_EQ(AfxGetModuleState(), &m_caller);

    EXPECT_EQ(utils::format_resource_string(8061, std::wstring(L"records")), L"records selected");
    EXPECT_EQ(AfxGetModuleState(), &m_caller);

    // Passing the library's own module selects the default resources, so no override is left
    // behind for later tests.
    init_mfc_utils_resource_handle(library_module());
    EXPECT_EQ(AfxGetModuleState(), &m_caller);

    // Here the entry point is left by an exception, a different way out from the normal returns
    // above.
    EXPECT_THROW(utils::units_description(static_cast<esriSystem::esriUnits>(13)),
                 std::runtime_error);
    EXPECT_EQ(AfxGetModuleState(), &m_caller);
}

TEST_F(CallerContext, SwitchOnlyConcernsTheCallingThread)
{
    mfc_utils::library_context_scope in_library;
    AFX_MODULE_STATE* seen_by_other_thread = nullptr;
    std::wstring loaded_by_other_thread;
    // The thread only records what it sees; the checks run after join, when its writes to the
    // captured variables are complete. The string must load although this thread never entered the
    // library context itself.
    std::thread other([&] {
        seen_by_other_thread = AfxGetModuleState();
        loaded_by_other_thread = utils::load_resource_string(8004);
    });
    other.join();   // the thread's end also releases its framework data in the library
    EXPECT_NE(seen_by_other_thread, mfc_utils::library_context());
    EXPECT_NE(seen_by_other_thread, &m_caller);
    EXPECT_EQ(loaded_by_other_thread, L"Cancel");
    EXPECT_EQ(AfxGetModuleState(), mfc_utils::library_context());
}
