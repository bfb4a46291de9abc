// capture_client, capture_window: the colours a window shows in its client area or in the
// whole window with its frame (a scroll bar, a border), read back from the screen.
#pragma once

#include <windows.h>

#include <vector>

// Row by row from the top-left corner, width * height colours as COLORREF.
std::vector<COLORREF> capture_client(HWND hwnd, int width, int height);
// The whole window, frame included, row by row from its top-left corner.
std::vector<COLORREF> capture_window(HWND hwnd);
