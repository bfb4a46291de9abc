// The picture and the colour static give back every GDI object they make: bitmaps loaded
// again and replaced, memory contexts of painting, brushes, over many cycles.
#include <mfc_utils/mfc_utils.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "statics_support.h"
#include "statics_test_ids.h"

using statics_test::painted;

namespace {

// Free slots of the process's GDI handle table: GetGuiResources is a stub here, so fill
// the table with brushes until it is full and give them back.
size_t gdi_headroom()
{
    std::vector<HBRUSH> brushes;
    while (HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3)))
        brushes.push_back(brush);
    for (HBRUSH brush : brushes)
        DeleteObject(brush);
    return brushes.size();
}

struct CycleCase {
    const char* name;
    std::function<void(CWnd& parent, CBitmapPicture& kept)> cycle;
};

void PrintTo(const CycleCase& c, std::ostream* out) { *out << c.name; }

HWND make_child(CWnd& parent, const wchar_t* className, const wchar_t* text, DWORD style, int id)
{
    HWND child = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 40, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return child;
}

const CycleCase kCycles[] = {
    {"PictureReloadedAndPainted",
     [](CWnd& parent, CBitmapPicture& picture) {
         // One control, its bitmap replaced again and again.
         if (picture.m_hWnd == nullptr) {
             make_child(parent, L"STATIC", L"Map", 0, 200);
             picture.SubclassDlgItem(200, &parent);
         }
         picture.SetBitmap(IDB_TEST_QUADRANTS);
         picture.ReloadBitmap();
         parent.SendMessage(WM_SYSCOLORCHANGE);
         painted(picture.m_hWnd);
     }},
    {"PictureDestroyedWithItsBitmap",
     [](CWnd& parent, CBitmapPicture&) {
         CBitmapPicture picture;
         make_child(parent, L"STATIC", L"Map", 0, 201);
         picture.SubclassDlgItem(201, &parent);
         picture.SetBitmap(IDB_TEST_WHITE);
         painted(picture.m_hWnd);
     }},
    {"ColourStaticMadePaintedAndDestroyed",
     [](CWnd& parent, CBitmapPicture&) {
         mfc_utils::CColorStatic control;
         make_child(parent, L"STATIC", L"Selected features", SS_LEFT, 300);
         control.SubclassDlgItem(300, &parent);
         control.SetTextColor(RGB(255, 0, 0));
         painted(control.m_hWnd);
     }},
};

class StaticsGdi : public statics_test::StaticsHost, public ::testing::WithParamInterface<CycleCase> {
protected:
    CBitmapPicture kept;
};

} // namespace

TEST_P(StaticsGdi, ManyCyclesLeaveTheHandleTableAsTheyFoundIt)
{
    const CycleCase& c = GetParam();
    c.cycle(parent, kept);   // first use: the system's own caches fill
    const size_t before = gdi_headroom();
    for (int i = 0; i < 50; ++i)
        c.cycle(parent, kept);
    EXPECT_EQ(before, gdi_headroom());
}

INSTANTIATE_TEST_SUITE_P(Cycles, StaticsGdi, ::testing::ValuesIn(kCycles),
                         [](const auto& info) { return std::string(info.param.name); });
