#include "gallery_samples.h"

#include "gallery_page.h"

namespace {

std::wstring long_text()
{
    std::wstring text;
    for (int line = 1; line <= 60; ++line)
        text += L"Line " + std::to_wstring(line) + L" of a report that is taller than the screen.\n";
    return text;
}

} // namespace

const std::vector<SampleBox>& sample_boxes()
{
    // The main window numbers its buttons by position in this table, and its tour looks up an
    // entry by file name.
    static const std::vector<SampleBox> boxes = {
        {L"msgbox_plain", L"Message: OK", L"The layer was saved.", L"Save", MB_OK},
        {L"msgbox_question", L"Question: Yes, No, Cancel", L"Replace the existing layer file?", L"Export",
         MB_YESNOCANCEL | MB_ICONQUESTION},
        {L"msgbox_error", L"Error: Abort, Retry, Ignore", L"The table could not be opened.", L"Open table",
         MB_ABORTRETRYIGNORE | MB_ICONHAND | MB_HELP},
        {L"msgbox_scrolling", L"Report taller than the screen", nullptr, L"Report", MB_OK | MB_ICONASTERISK},
    };
    return boxes;
}

int show_sample_box(HWND owner, const SampleBox& box)
{
    static const std::wstring report = long_text();
    return mfc_utils::MessageBoxW(owner, box.text ? box.text : report.c_str(), box.caption, box.type);
}

const wchar_t k_sample_long_path[] =
    L"C:\\Projects\\Regional water survey 2026\\Catchment boundaries\\Working copies\\rivers_and_lakes.shp";

void draw_splitter_state_images(CImageList& images)
{
    // Drawn for the screen's DPI, as a caller should.
    const int size = page_px(12);
    images.Create(size, size, ILC_COLOR24 | ILC_MASK, 4, 0);
    HDC screen = ::GetDC(nullptr);
    for (int i = 0; i < 4; ++i) {
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size, size);
        HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
        const RECT all{0, 0, size, size};
        HBRUSH mask = ::CreateSolidBrush(RGB(255, 0, 255));
        ::FillRect(dc, &all, mask);
        ::DeleteObject(mask);
        const bool closed = i >= 2;
        const bool pressed = (i & 1) != 0;
        HBRUSH fill = ::CreateSolidBrush(pressed ? RGB(0, 90, 200) : RGB(64, 64, 64));
        HGDIOBJ oldBrush = ::SelectObject(dc, fill);
        HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
        const POINT down[] = {{page_px(1), page_px(3)}, {page_px(11), page_px(3)}, {page_px(6), page_px(9)}};
        const POINT up[] = {{page_px(1), page_px(9)}, {page_px(11), page_px(9)}, {page_px(6), page_px(3)}};
        ::Polygon(dc, closed ? up : down, 3);
        ::SelectObject(dc, oldPen);
        ::SelectObject(dc, oldBrush);
        ::DeleteObject(fill);
        ::SelectObject(dc, oldBitmap);
        ::DeleteDC(dc);
        ::ImageList_AddMasked(images.GetSafeHandle(), bitmap, RGB(255, 0, 255));
        ::DeleteObject(bitmap);
    }
    ::ReleaseDC(nullptr, screen);
}

void configure_output_browser(mfc_utils::BrowseForFolder& browser)
{
    browser.title(L"Choose the output folder");
    browser.description(L"The maps are written to this folder.");
    browser.initial_dir(L"C:\\windows\\system32\\drivers\\etc\\hosts");
}
