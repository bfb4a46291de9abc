// Handle maps: permanent objects, temporary wrappers and their freeing, per thread.
#include <gtest/gtest.h>

#include <thread>

#include "diagnostics.h"
#include "platform_test_util.h"

using platform_test::PlainWindow;

namespace {

// Tests the maps from window and menu handles to their wrapper objects. Attaching or creating a
// window enters its object as permanent; FromHandle returns that object or else makes a temporary
// wrapper, which AfxDeleteTempMaps or AfxTermThread frees. The maps belong to a thread, so the
// fixture empties the temporary ones around each test and wrapper counts start from zero. A
// pointer to a temporary wrapper must not be followed after such a freeing.
class HandleMap : public testing::Test {
protected:
    void SetUp() override { AfxDeleteTempMaps(); }
    void TearDown() override { AfxDeleteTempMaps(); }
};

TEST_F(HandleMap, TemporaryWrapperIsReusedUntilTheMapsAreDeleted)
{
    PlainWindow window;
    CWnd* first = CWnd::FromHandle(window.get());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(window.get(), first->m_hWnd);
    EXPECT_EQ(first, CWnd::FromHandle(window.get()));
    // The permanent lookup makes nothing and does not report temporary wrappers.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(window.get()));
    EXPECT_EQ(1u, AfxTempWindowCount());

    AfxDeleteTempMaps();
    EXPECT_EQ(0u, AfxTempWindowCount());
    // Freeing a wrapper leaves its window alone.
    EXPECT_TRUE(::IsWindow(window.get()));
    EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));
    EXPECT_EQ(0u, AfxTempWindowCount());
}

TEST_F(HandleMap, WrapperThatDestroyedItsWindowServesTheHandleAgain)
{
    const HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    CWnd* wrapper = CWnd::FromHandle(hWnd);
    EXPECT_TRUE(wrapper->DestroyWindow());
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, wrapper->m_hWnd);
    // FromHandle does not ask whether the window still exists: the dead handle gets a wrapper
    // whose m_hWnd holds it, not the null left by DestroyWindow.
    EXPECT_EQ(hWnd, CWnd::FromHandle(hWnd)->m_hWnd);
}

TEST_F(HandleMap, PermanentObjectIsFoundInsteadOfAWrapper)
{
    PlainWindow window;
    CWnd owner;
    ASSERT_TRUE(owner.Attach(window.get()));
    EXPECT_EQ(&owner, CWnd::FromHandlePermanent(window.get()));
    EXPECT_EQ(&owner, CWnd::FromHandle(window.get()));
    EXPECT_EQ(0u, AfxTempWindowCount());

    CWnd second;
    // A handle can have one permanent object, and an object one handle, so both calls are refused.
    EXPECT_FALSE(second.Attach(window.get()));
    EXPECT_FALSE(owner.Attach(::GetDesktopWindow()));

    EXPECT_EQ(window.get(), owner.Detach());
    EXPECT_EQ(nullptr, owner.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(window.get()));
    EXPECT_TRUE(::IsWindow(window.get()));
}

TEST_F(HandleMap, MapsArePerThread)
{
    PlainWindow window;
    CWnd owner;
    ASSERT_TRUE(owner.Attach(window.get()));
    // Starts non-null, so the null expected later proves that the lookup in the other thread ran.
    CWnd* permanentThere = &owner;
    CWnd* wrapperThere = nullptr;
    size_t countBeforeTerm = 0, countAfterTerm = 0;
    std::thread other([&] {
        permanentThere = CWnd::FromHandlePermanent(window.get());
        wrapperThere = CWnd::FromHandle(window.get());
        // A second handle, which brings that thread's count to 2.
        CWnd::FromHandle(::GetDesktopWindow());
        countBeforeTerm = AfxTempWindowCount();
        AfxTermThread();
        countAfterTerm = AfxTempWindowCount();
    });
    other.join();
    EXPECT_EQ(nullptr, permanentThere);
    // The wrapper was freed by AfxTermThread, so its address is compared but never followed.
    EXPECT_NE(&owner, wrapperThere);
    EXPECT_EQ(2u, countBeforeTerm);
    EXPECT_EQ(0u, countAfterTerm);
    EXPECT_EQ(&owner, CWnd::FromHandlePermanent(window.get()));
    // Detached before owner goes out of scope, because the destructor of an attached CWnd destroys
    // the window.
    owner.Detach();
}

// Answers WM_APP with 77 through its message map.
class AnsweringWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
    LRESULT OnApp(WPARAM, LPARAM) { return 77; }
};

BEGIN_MESSAGE_MAP(AnsweringWnd, CWnd)
    ON_MESSAGE(WM_APP, &AnsweringWnd::OnApp)
END_MESSAGE_MAP()

TEST_F(HandleMap, TerminatingAThreadKeepsItsWindowObjectsWorking)
{
    AnsweringWnd owned;
    ASSERT_TRUE(owned.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CWnd::FromHandle(::GetDesktopWindow());
    AfxTermThread();
    EXPECT_EQ(0u, AfxTempWindowCount());
    EXPECT_EQ(&owned, CWnd::FromHandlePermanent(owned.m_hWnd));
    // The answer 77 comes from OnApp, so messages still reach the object through the permanent map
    // after the thread's cleanup.
    EXPECT_EQ(77, owned.SendMessage(WM_APP));
}

TEST_F(HandleMap, MenusHaveTemporaryWrappersToo)
{
    PlainWindow window;
    CMenu* menu = CWnd::FromHandle(window.get())->GetSystemMenu(FALSE);
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(::GetSystemMenu(window.get(), FALSE), menu->m_hMenu);
    EXPECT_EQ(menu, CMenu::FromHandle(menu->m_hMenu));
    // Saved first, because menu dangles once the maps are deleted.
    const HMENU handle = menu->m_hMenu;
    AfxDeleteTempMaps();
    // The wrapper was freed, not the menu.
    EXPECT_TRUE(::IsMenu(handle));
    // GetMenuState gives -1 for a missing item, so this shows that the menu kept its contents too.
    EXPECT_NE(static_cast<UINT>(-1), ::GetMenuState(handle, SC_CLOSE, MF_BYCOMMAND));
}

}  // namespace
