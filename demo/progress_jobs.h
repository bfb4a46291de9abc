// Simulated jobs in the progress dialogs. In tour mode each stops part way, with a picture
// of its window; otherwise it runs to the end or until Cancel is pressed.
#pragma once
#include <windows.h>

// An export of 400 rows in the single dialog, once with each of the five animations.
void run_single_progress_series(HWND owner, bool tour);

// Five layers of 250 rows each in the double dialog.
void run_multi_progress(HWND owner, bool tour);
