// A gallery page: one subsystem's controls or dialogs in front of a person. Each page lives
// in a file of its own and registers itself with GALLERY_PAGE; the gallery shows the pages
// in name order.
//
// In tour mode (no --stay) a page opens what it shows, saves a picture of each window with
// save_picture and closes everything before it returns. With --stay the gallery lists the
// pages and a person opens them.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct GalleryPage {
    const wchar_t* name;              // also the prefix of the page's picture files
    void (*show)(HWND owner, bool tour);
};

// Every registered page, sorted by name.
const std::vector<GalleryPage>& gallery_pages();

struct GalleryPageRegistration {
    GalleryPageRegistration(const wchar_t* name, void (*show)(HWND, bool));
};

#define GALLERY_PAGE(name, show) \
    static const GalleryPageRegistration gallery_page_registration_(name, show)

// Writes what the window shows to OUTDIR\name.bmp; a picture that cannot be written makes
// the gallery fail.
void save_picture(HWND window, const std::wstring& name);

// A page's sizes are given at 96 DPI; these give them at the screen's.
int page_px(int n);
RECT page_rect(int left, int top, int right, int bottom);

// A top-level window of the gallery's page class (button-face background, default font
// for children that ask WM_GETFONT is left to each page): visible, owned by `owner`.
HWND create_page_window(HWND owner, const wchar_t* title, int width, int height);

// Dispatches the thread's messages for the given time, so that windows paint.
void pump_for(DWORD milliseconds);

// Runs a modal call (message box, modal dialog); once its window is active and painted,
// saves a picture of it as `name` and then runs `close` on it (default: press its default
// button, or IDOK).
void capture_modal(const std::wstring& name, const std::function<void()>& run,
                   const std::function<void(HWND)>& close = {});
