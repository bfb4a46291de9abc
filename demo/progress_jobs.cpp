/*
 * Drives the single and the double progress dialog with loops that sleep in place of real work.
 * Both entry points run on the calling thread, pass their dialog to one shared row loop, and read
 * its cancelled state to decide whether to go on. In tour mode a row limit halts that loop part
 * way, while the dialog still exists, so that its window can be found through its owner and saved
 * as a picture.
 */
#include "progress_jobs.h"

#include <mfc_utils/mfc_utils.h>

#include <string>

#include "gallery_page.h"

namespace {

using mfc_utils::ProgressDlg;

// Indexed by the number that is also cast to AnimationType, so the order must follow that
// enumeration for a picture to carry its clip's name.
const wchar_t* const k_type_names[] = {L"globe", L"contour_lines", L"contour_fill", L"triangulation", L"map_layers"};

// The progress window that `owner` holds, or null.
HWND progress_window(HWND owner)
{
    struct Search { HWND owner; HWND found; } search{owner, nullptr};
    // The lambda captures nothing so that it converts to a plain callback pointer; the search
    // state travels through the LPARAM instead.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) CALLBACK -> BOOL {
            auto& s = *reinterpret_cast<Search*>(lParam);
            if (GetWindow(window, GW_OWNER) != s.owner || !IsWindowVisible(window))
                return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Works through `rows` rows, reporting each; stops early when Cancel is pressed or, in
// tour mode, at `stopAt` rows. Returns the rows done.
int run_rows(ProgressDlg& progress, int rows, int stopAt, DWORD msPerRow)
{
    progress.range(0, rows);
    for (int row = 1; row <= rows; ++row) {
        Sleep(msPerRow);   // the work of one row
        progress.position(row);
        if (row % 10 == 0)
            progress.message(L"Row " + std::to_wstring(row) + L" of " + std::to_wstring(rows));
        // Rows count from 1, so a stopAt of -1 never matches and only Cancel ends the loop early.
        if (row == stopAt || progress.cancelled())
            return row;
    }
    return rows;
}

} // namespace

void run_single_progress_series(HWND owner, bool tour)
{
    for (int type = 0; type < 5; ++type) {
        ProgressDlg progress(owner);
        progress.title(L"Exporting features");
        progress.animation_type(static_cast<ProgressDlg::AnimationType>(type));
        // The tour stops at 120, 160, 200, 240 and 280 rows, so each picture shows a different
        // fill of the bar.
        run_rows(progress, 400, tour ? 120 + 40 * type : -1, tour ? 2 : 5);
        if (!tour) {
            if (progress.cancelled())
                return;   // Cancel ends the series, not just this clip
            continue;
        }
        pump_for(400);   // a few frames of the clip
        save_picture(progress_window(owner), std::wstring(L"progress_") + k_type_names[type]);
    }
}

void run_multi_progress(HWND owner, bool tour)
{
    const wchar_t* const layers[] = {L"Roads", L"Rivers", L"Parcels", L"Contours", L"Buildings"};
    mfc_utils::MultiProgressDlg progress(owner);
    progress.title(L"Building the map package");
    progress.total_range(0, 5);
    for (int layer = 0; layer < 5 && !progress.cancelled(); ++layer) {
        progress.total_message(L"Layer " + std::to_wstring(layer + 1) + L" of 5: " + layers[layer]);
        // Counts finished layers: the tour's picture, taken during the fourth layer, has the total
        // at 3 of 5.
        progress.total_position(layer);
        progress.animation_type(layer == 3 ? ProgressDlg::AnimationMapLayers : ProgressDlg::AnimationContourFill);
        const int stopAt = tour && layer == 3 ? 150 : -1;
        run_rows(progress, 250, stopAt, tour ? 1 : 4);
        if (stopAt > 0) {
            pump_for(400);
            save_picture(progress_window(owner), L"progress_multi");
            return;
        }
    }
}

