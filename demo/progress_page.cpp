// Progress dialogs: a simulated export in the single dialog with each animation, and a
// job of several layers in the double dialog.
#include "gallery_page.h"
#include "progress_jobs.h"

namespace {

void show_progress(HWND owner, bool tour)
{
    HWND window = create_page_window(owner, L"Progress dialogs", 600, 400);
    run_single_progress_series(window, tour);
    run_multi_progress(window, tour);
    DestroyWindow(window);
}

} // namespace

GALLERY_PAGE(L"Progress dialogs", show_progress);
