// Helpers for the tests of the editors of the spin, file, flags, date and font rows: the
// value a screen reader hears, the balloon tip on screen, keys and commits counted.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "creation_log.h"
#include "message_recorder.h"

class CPropTreeItem;

namespace propitems_test {

// The value that the list's accessible object reports for the shown row with this label.
std::wstring accessible_value(HWND list, const std::wstring& label);

// A shown tool tip of the thread (the balloon an editor raises), or null; and its text.
HWND shown_tool_tip();
std::wstring tool_tip_text(HWND tip);

// A key pressed in a window, as the keyboard would send it (WM_KEYDOWN then WM_KEYUP).
void press(HWND window, UINT virtualKey);

// How many PTREEN_COMMITTED notifications name the item.
size_t commits_of(const std::vector<test_support::RecordedMessage>& notes, const CPropTreeItem* item);

// The notifications of the tree (a balloon tip also reports to the top-level window).
std::vector<test_support::RecordedMessage> tree_notes(const std::vector<test_support::RecordedMessage>& notes);

// The text of a window.
std::wstring text_of(HWND window);

// A window's rectangle in the client coordinates of another.
RECT rect_in(HWND window, HWND parent);

// The in-place edit box of an editor opened on the first row: created by the list as an
// auto-scrolling "Edit" child with the item's id, over the value, with the keyboard and `text`.
void expect_edit_box_over_first_value(const test_support::CreationLog& log, HWND list, HWND edit, unsigned ctrlId,
                                      const wchar_t* text);

} // namespace propitems_test
