// Wrappers of GDI handles: permanent objects, temporary wrappers and their freeing.
#include <afxgdi.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "sibling_program.h"

namespace {

// A GDI object that no wrapper owns, deleted at the end of the test.
struct ForeignBrush {
    HBRUSH handle = ::CreateSolidBrush(RGB(1, 2, 3));
    ~ForeignBrush() { ::DeleteObject(handle); }
};

TEST(GdiHandleMap, TemporaryWrapperIsReusedAndFreedWithoutDeletingTheHandle)
{
    CGdiObject::DeleteTempMap();
    ForeignBrush foreign;
    CBrush* first = CBrush::FromHandle(foreign.handle);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(foreign.handle, first->GetSafeHandle());
    EXPECT_EQ(first, CBrush::FromHandle(foreign.handle));
    EXPECT_EQ(first, CGdiObject::FromHandle(foreign.handle));

    CGdiObject::DeleteTempMap();
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), ::GetObjectType(foreign.handle));
    EXPECT_EQ(nullptr, CGdiObject::FromHandle(nullptr));
}

TEST(GdiHandleMap, UntypedLookupMakesTheWrapperClassOfTheObject)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    struct Case { const char* what; HGDIOBJ handle; bool (*isRightClass)(CGdiObject*); };
    const Case cases[] = {
        {"pen", ::GetCurrentObject(dc, OBJ_PEN), [](CGdiObject* p) { return dynamic_cast<CPen*>(p) != nullptr; }},
        {"brush", ::GetCurrentObject(dc, OBJ_BRUSH), [](CGdiObject* p) { return dynamic_cast<CBrush*>(p) != nullptr; }},
        {"font", ::GetCurrentObject(dc, OBJ_FONT), [](CGdiObject* p) { return dynamic_cast<CFont*>(p) != nullptr; }},
        {"bitmap", ::GetCurrentObject(dc, OBJ_BITMAP), [](CGdiObject* p) { return dynamic_cast<CBitmap*>(p) != nullptr; }},
        {"palette", ::GetCurrentObject(dc, OBJ_PAL), [](CGdiObject* p) { return dynamic_cast<CPalette*>(p) != nullptr; }},
    };
    for (const Case& c : cases) {
        CGdiObject* wrapper = CGdiObject::FromHandle(c.handle);
        ASSERT_NE(nullptr, wrapper) << c.what;
        EXPECT_TRUE(c.isRightClass(wrapper)) << c.what;
    }
    CGdiObject::DeleteTempMap();
}

TEST(GdiHandleMap, PermanentObjectIsFoundUntilDetached)
{
    CBrush brush(RGB(4, 5, 6));
    const HGDIOBJ handle = brush.GetSafeHandle();
    EXPECT_EQ(&brush, CGdiObject::FromHandle(handle));
    EXPECT_EQ(&brush, CBrush::FromHandle(static_cast<HBRUSH>(handle)));

    // A second Attach is refused: the wrapper keeps its own handle.
    ForeignBrush other;
    EXPECT_FALSE(brush.Attach(other.handle));
    EXPECT_EQ(handle, brush.GetSafeHandle());

    EXPECT_EQ(handle, brush.Detach());
    CGdiObject* temporary = CGdiObject::FromHandle(handle);
    EXPECT_NE(&brush, temporary);
    EXPECT_EQ(handle, temporary->GetSafeHandle());
    CGdiObject::DeleteTempMap();

    // Detached means not deleted: the handle is still ours to delete.
    EXPECT_TRUE(::DeleteObject(handle));
}

TEST(GdiHandleMap, DestroyedWrapperDeletesItsHandle)
{
    HGDIOBJ handle = nullptr;
    {
        CPen pen(PS_SOLID, 1, RGB(7, 8, 9));
        handle = pen.GetSafeHandle();
        ASSERT_NE(nullptr, handle);
    }
    EXPECT_EQ(0u, ::GetObjectType(handle));
}

TEST(GdiHandleMap, DeletingThroughATemporaryWrapperForgetsIt)
{
    HBRUSH handle = ::CreateSolidBrush(RGB(9, 9, 9));
    CBrush* temporary = CBrush::FromHandle(handle);
    ASSERT_TRUE(temporary->DeleteObject());
    EXPECT_EQ(nullptr, temporary->GetSafeHandle());
    EXPECT_EQ(0u, ::GetObjectType(handle));
    CGdiObject::DeleteTempMap();  // must not touch the deleted handle or the wrapper twice
}

TEST(GdiHandleMap, TemporariesBelongToTheirThreadAndPermanentObjectsToAll)
{
    ForeignBrush foreign;
    CBrush permanent(RGB(1, 1, 1));
    CGdiObject* mine = CGdiObject::FromHandle(foreign.handle);
    CGdiObject* theirs = nullptr;
    CGdiObject* permanentThere = nullptr;
    std::thread([&] {
        theirs = CGdiObject::FromHandle(foreign.handle);
        permanentThere = CGdiObject::FromHandle(permanent.GetSafeHandle());
        // Freed with the thread's other data; ours stays.
    }).join();
    EXPECT_NE(nullptr, theirs);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(&permanent, permanentThere);
    EXPECT_EQ(mine, CGdiObject::FromHandle(foreign.handle));
    EXPECT_EQ(foreign.handle, mine->GetSafeHandle());
    CGdiObject::DeleteTempMap();
}

TEST(GdiHandleMap, DeviceContextWrappersFollowTheSameRules)
{
    CDC::DeleteTempMap();
    HDC foreign = ::CreateCompatibleDC(nullptr);
    CDC* temporary = CDC::FromHandle(foreign);
    ASSERT_NE(nullptr, temporary);
    EXPECT_EQ(foreign, temporary->GetSafeHdc());
    EXPECT_EQ(foreign, temporary->m_hAttribDC);
    EXPECT_EQ(temporary, CDC::FromHandle(foreign));
    CDC::DeleteTempMap();
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(foreign));  // not deleted
    EXPECT_TRUE(::DeleteDC(foreign));

    HDC owned = nullptr;
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        owned = dc.GetSafeHdc();
        EXPECT_EQ(&dc, CDC::FromHandle(owned));
    }
    EXPECT_EQ(0u, ::GetObjectType(owned));
}

// The host program (next to this one) loads an add-in that uses temporary wrappers on
// two threads, unloads it, which unloads the framework, and then ends the second thread.
TEST(GdiHandleMap, UnloadedFrameworkLeavesNothingForTheEndOfAThread)
{
    const DWORD exitCode = platform_test::RunSiblingProgram(L"platform_unload_host.exe", 50000);
    EXPECT_EQ(0u, exitCode) << std::hex << exitCode;
}

}  // namespace
