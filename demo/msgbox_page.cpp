// Message boxes: each button set and icon, and a report taller than the screen.
#include "gallery_page.h"
#include "gallery_samples.h"

namespace {

void show_boxes(HWND owner, bool tour)
{
    for (const SampleBox& box : sample_boxes()) {
        auto run = [&] { show_sample_box(owner, box); };
        if (tour)
            capture_modal(box.file, run);
        else
            run();
    }
}

} // namespace

GALLERY_PAGE(L"Message boxes", show_boxes);
