// capture_client: the colours a window shows in its client area, read back from the screen.
#pragma once

#include <windows.h>

#include <vector>

// Row by row from the top-left corner, width * height colours as COLORREF.
std::vector<COLORREF> capture_client(HWND hwnd, int width, int height);
