// The library's animations and cursors, as mfc_utils.dll holds them.
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

namespace {

const WORD neutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

// The handle is borrowed: GetModuleHandleW adds no reference, so callers must not free it. It is
// null unless the DLL is already loaded in the process.
HMODULE library_module()
{
    return GetModuleHandleW(L"mfc_utils.dll");
}

// Points into the loaded module's own image, so nothing is freed and the bytes last only as long
// as the module stays loaded. A resource that is not found gives null and size 0.
struct resource_bytes {
    const BYTE* data;
    DWORD size;
};

resource_bytes find_resource(LPCWSTR type, UINT id, WORD language)
{
    HRSRC resource = FindResourceExW(library_module(), type, MAKEINTRESOURCEW(id), language);
    if (!resource)
        return {nullptr, 0};
    HGLOBAL loaded = LoadResource(library_module(), resource);
    return {static_cast<const BYTE*>(LockResource(loaded)),
            SizeofResource(library_module(), resource)};
}

// The fields of the main AVI header ("avih") that describe the clip.
struct avi_header {
    DWORD micro_seconds_per_frame;
    DWORD total_frames;
    DWORD width;
    DWORD height;
};

// Searches byte by byte for the "avih" tag instead of walking the chunk tree. The fields start 8
// bytes after the tag, past the tag and the chunk size. The loop bound keeps those 8 bytes and the
// 40 bytes of fields inside the data, as the last field read, the height, ends at 36 + 4. `header`
// is left alone when the result is false.
bool read_avi_header(const resource_bytes& avi, avi_header& header)
{
    // The size test comes first, so a null, zero-length resource is never dereferenced.
    if (avi.size < 12 || memcmp(avi.data, "RIFF", 4) != 0 || memcmp(avi.data + 8, "AVI ", 4) != 0)
        return false;
    for (DWORD at = 12; at + 8 + 40 <= avi.size; ++at) {
        if (memcmp(avi.data + at, "avih", 4) != 0)
            continue;
        const BYTE* fields = avi.data + at + 8;
        // Copied with memcpy because a match can lie at any byte offset, aligned or not.
        memcpy(&header.micro_seconds_per_frame, fields, 4);
        memcpy(&header.total_frames, fields + 16, 4);
        memcpy(&header.width, fields + 32, 4);
        memcpy(&header.height, fields + 36, 4);
        return true;
    }
    return false;
}

struct expected_animation {
    UINT id;
    DWORD width, height, frames, frames_per_second;
};

const expected_animation library_animations[] = {
    {8001, 40, 40, 7, 3},
    {8002, 152, 86, 7, 5},
    {8003, 130, 82, 7, 5},
    {8004, 114, 82, 8, 5},
    {8005, 288, 111, 24, 10},
};

struct expected_cursor {
    UINT id;
    DWORD hot_x, hot_y;
};

const expected_cursor library_cursors[] = {
    {8000, 9, 10},
    {8001, 12, 14},
};

} // namespace

TEST(Animations, AreNeutralClipsOfTheirSizeLengthAndRate)
{
    for (const expected_animation& expected : library_animations) {
        SCOPED_TRACE(testing::Message() << "animation " << expected.id);
        const resource_bytes avi = find_resource(L"AVI", expected.id, neutral);
        ASSERT_NE(avi.data, nullptr);
        avi_header header{};
        ASSERT_TRUE(read_avi_header(avi, header));
        EXPECT_EQ(header.width, expected.width);
        EXPECT_EQ(header.height, expected.height);
        EXPECT_EQ(header.total_frames, expected.frames);
        ASSERT_NE(header.micro_seconds_per_frame, 0u);
        // The header stores whole microseconds, so the rate is rounded: 333333 per frame gives
        // 3.000003, which counts as 3. The zero check above keeps an infinite quotient away from
        // lround.
        EXPECT_EQ(std::lround(1e6 / header.micro_seconds_per_frame), long(expected.frames_per_second));
    }
}

TEST(Animations, OpenInTheAnimationControl)
{
    // Created without WS_VISIBLE, so nothing shows on screen. Creation fails unless the common
    // controls have registered the animation class.
    HWND control = CreateWindowExW(0, ANIMATE_CLASSW, nullptr, WS_POPUP | ACS_TRANSPARENT, 0, 0,
                                   300, 120, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(control, nullptr);
    for (const expected_animation& expected : library_animations) {
        // For ACM_OPENW, wParam names the module to search when lParam is a resource id instead of
        // a file name.
        EXPECT_TRUE(SendMessageW(control, ACM_OPENW, reinterpret_cast<WPARAM>(library_module()),
                                 reinterpret_cast<LPARAM>(MAKEINTRESOURCEW(expected.id))))
            << "animation " << expected.id;
        // A null lParam closes the clip, so each one is opened in an empty control.
        SendMessageW(control, ACM_OPENW, 0, 0);
    }
    DestroyWindow(control);
}

TEST(Cursors, AreNeutralMonochrome32By32WithTheirHotSpots)
{
    for (const expected_cursor& expected : library_cursors) {
        SCOPED_TRACE(testing::Message() << "cursor " << expected.id);
        EXPECT_NE(find_resource(RT_GROUP_CURSOR, expected.id, neutral).data, nullptr);
        // With zero sizes and no LR_DEFAULTSIZE the cursor loads at the size stored in the
        // resource, so the 32 by 32 checks below see the real image and not a scaled one. Without
        // LR_SHARED the test owns the handle and destroys it.
        HCURSOR cursor = static_cast<HCURSOR>(
            LoadImageW(library_module(), MAKEINTRESOURCEW(expected.id), IMAGE_CURSOR, 0, 0, 0));
        ASSERT_NE(cursor, nullptr);
        ICONINFO info{};
        // GetIconInfo makes new bitmaps for the caller, who must delete them apart from the
        // cursor.
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, expected.hot_x);
        EXPECT_EQ(info.yHotspot, expected.hot_y);
        EXPECT_EQ(info.hbmColor, nullptr) << "a monochrome cursor has no colour bitmap";
        BITMAP mask{};
        GetObjectW(info.hbmMask, sizeof mask, &mask);
        EXPECT_EQ(mask.bmWidth, 32);
        EXPECT_EQ(mask.bmHeight, 64) << "AND and XOR masks of 32 rows each";
        DeleteObject(info.hbmMask);
        // The check for null above does not stop the test, so a colour bitmap can still be here to
        // delete.
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        DestroyCursor(cursor);
    }
}
