// Message boxes: each button set and icon, and a report taller than the screen.
#include <mfc_utils/mfc_utils.h>

#include <string>

#include "gallery_page.h"

namespace {

struct SampleBox { const wchar_t* file; const wchar_t* text; const wchar_t* caption; UINT type; };

std::wstring long_text()
{
    std::wstring text;
    for (int line = 1; line <= 60; ++line)
        text += L"Line " + std::to_wstring(line) + L" of a report that is taller than the screen.\n";
    return text;
}

const SampleBox k_boxes[] = {
    {L"msgbox_plain", L"The layer was saved.", L"Save", MB_OK},
    {L"msgbox_question", L"Replace the existing layer file?", L"Export", MB_YESNOCANCEL | MB_ICONQUESTION},
    {L"msgbox_error", L"The table could not be opened.", L"Open table", MB_ABORTRETRYIGNORE | MB_ICONHAND | MB_HELP},
    {L"msgbox_scrolling", nullptr, L"Report", MB_OK | MB_ICONASTERISK},
};

void show_boxes(HWND owner, bool tour)
{
    static const std::wstring report = long_text();
    for (const SampleBox& box : k_boxes) {
        auto run = [&] { mfc_utils::MessageBoxW(owner, box.text ? box.text : report.c_str(), box.caption, box.type); };
        if (tour)
            capture_modal(box.file, run);
        else
            run();
    }
}

} // namespace

GALLERY_PAGE(L"Message boxes", show_boxes);
