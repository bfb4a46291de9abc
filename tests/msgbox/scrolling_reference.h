// Helpers for tests of the scrolling text: its text, and a rich edit made like it beside
// it that is given the whole text at once.
#pragma once

#include <windows.h>

#include <string>

// The window's whole text.
std::wstring text_of(HWND window);

// The box's font: the system's message font.
HFONT message_font();

// A rich edit made like the box's (class, style, place, font, mode, colour) beside it in
// the box, given the whole text at once.
HWND reference_beside(HWND edit, const std::wstring& text);
