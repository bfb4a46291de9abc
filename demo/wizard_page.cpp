// The wizard and the placeholder dialog, each walked through its pages with a picture of
// each step.
#include <mfc_utils/mfc_utils.h>

#include <functional>
#include <string>
#include <vector>

#include "gallery_page.h"
#include "sample_dialogs.h"
#include "wizard_page_ids.h"

namespace {

// ---------------------------------------------------------------------------------
// Tour: steps run from a thread timer inside the dialog's own modal loop, far enough
// apart for each to be painted before the next one.

struct Tour {
    std::vector<std::function<void(HWND)>> steps;
    std::size_t next = 0;
    HWND window = nullptr;
    UINT_PTR timer = 0;
};
Tour g_tour;

void CALLBACK tour_tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_tour.next + 1 >= g_tour.steps.size()) {
        ::KillTimer(nullptr, g_tour.timer);  // the last step ends the dialog
        g_tour.timer = 0;
    }
    if (g_tour.next < g_tour.steps.size())
        g_tour.steps[g_tour.next++](g_tour.window);
}

std::function<void(HWND)> tour_through(std::vector<std::function<void(HWND)>> steps)
{
    return [steps](HWND window) {
        g_tour = Tour{steps, 0, window, 0};
        g_tour.timer = ::SetTimer(nullptr, 0, 300, tour_tick);
    };
}

void click(HWND dialog, int id) { ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// The current page's control `id`: pages are child dialogs of the wizard.
HWND page_item(HWND wizard, int id)
{
    for (HWND child = ::GetWindow(wizard, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::IsWindowVisible(child))
            if (HWND item = ::GetDlgItem(child, id))
                return item;
    return nullptr;
}

void show_dialogs(HWND owner, bool tour)
{
    CWnd* parent = CWnd::FromHandle(owner);
    if (!tour) {
        run_export_wizard(parent);
    } else {
        capture_modal(L"wizard_layers", [&] { run_export_wizard(parent); }, tour_through({
            [](HWND w) { click(w, IDC_DEMO_NEXT); },
            [](HWND w) { save_picture(w, L"wizard_confirm"); },
            [](HWND w) { ::SendMessageW(page_item(w, IDC_DEMO_CONFIRM), BM_CLICK, 0, 0); },
            [](HWND w) { save_picture(w, L"wizard_confirmed"); },
            [](HWND w) { click(w, IDC_DEMO_NEXT); },
            [](HWND w) { save_picture(w, L"wizard_summary"); },
            [](HWND w) { click(w, IDC_DEMO_NEXT); },
        }));
    }
    if (!tour) {
        run_layer_properties(parent);
    } else {
        capture_modal(L"placeholder_symbol", [&] { run_layer_properties(parent); }, tour_through({
            [](HWND w) { click(w, IDC_DEMO_SHOW_LABELS); },
            [](HWND w) { save_picture(w, L"placeholder_labels"); },
            [](HWND w) { click(w, IDOK); },
        }));
    }
}

} // namespace

GALLERY_PAGE(L"Wizard and placeholder dialogs", show_dialogs);
