// save_window_bitmap: writes what a window shows on the screen to a 24-bit BMP file.
#pragma once
#include <windows.h>
#include <string>

bool save_window_bitmap(HWND window, const std::wstring& path);
