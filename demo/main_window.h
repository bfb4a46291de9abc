// The gallery's main window: every control of the library in one window, wired together
// (the property tree's edits change the rest of the window), buttons for every dialog and
// a Pages menu for the gallery's pages. The host stand-in serves its unit objects and its
// table.
#pragma once
#include <windows.h>

// Creates the window, shown. With `quit_on_close` its destruction ends the message loop.
// Null when it could not be built.
HWND create_gallery_main_window(bool quit_on_close);

// Tour of the main window: a picture as it opens (main_window), with the colour palette
// open (main_window_palette), after edits (main_window_edited: a new title and colour, the
// attribute table closed, every record selected, the links hidden) and of the question box
// its button opens (main_window_question). Returns false, after taking what pictures it
// could, when the window did not react to one of these as it should.
bool tour_gallery_main_window(HWND window);
