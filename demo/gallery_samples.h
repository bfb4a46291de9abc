// Sample pieces that several gallery windows show: the message boxes, the long path, the
// splitter's state images and the output-folder browser.
#pragma once
#include <mfc_utils/mfc_utils.h>

#include <string>
#include <vector>

struct SampleBox {
    const wchar_t* file;      // picture name in the tour
    const wchar_t* label;     // button text in the main window
    const wchar_t* text;      // null: the report taller than the screen
    const wchar_t* caption;
    UINT type;
};

// One box per button set and icon the gallery shows.
const std::vector<SampleBox>& sample_boxes();

// Shows `box` owned by `owner`; returns the button pressed.
int show_sample_box(HWND owner, const SampleBox& box);

// A path far longer than a file-name edit is wide.
extern const wchar_t k_sample_long_path[];

// Four 12 x 12 arrows for a splitter: open, open pressed, closed, closed pressed.
void draw_splitter_state_images(CImageList& images);

// Title, description and start folder of the gallery's folder browser.
void configure_output_browser(mfc_utils::BrowseForFolder& browser);
