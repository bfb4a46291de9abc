// mfc_utils::BrowseForFolder: the shell's folder picker with a caption, an instruction
// text and a starting folder; the chosen folder comes back ending with a backslash.
// mfc_utils::nearest_existing_dir: the existing folder nearest to a path.
#pragma once

#include <windows.h>

#include <string>

#include <mfc_utils/mfc_utils_api.h>

namespace mfc_utils {

// The deepest existing folder on `path`, ending with one backslash: trailing slashes
// and backslashes are dropped, then path elements from the end until a folder exists.
// A lone "/" or "\" gives "\"; empty when no folder on the path exists. Other characters
// are kept as given (forward slashes inside the path stay).
MFC_UTILS_API std::wstring nearest_existing_dir(const std::wstring& path);

class MFC_UTILS_API BrowseForFolder {
public:
    BrowseForFolder(HWND owner);
    BrowseForFolder(const BrowseForFolder& other);
    BrowseForFolder& operator=(const BrowseForFolder& other);
    ~BrowseForFolder();

    // Caption of the dialog window.
    const std::wstring& title() const;
    void title(const std::wstring& title);
    // Instruction text above the folder tree.
    const std::wstring& description() const;
    void description(const std::wstring& description);
    // The folder selected when the dialog opens; the setter stores
    // nearest_existing_dir(dir), so the getter may give something else than was set.
    const std::wstring& initial_dir() const;
    void initial_dir(const std::wstring& dir);
    // The folder chosen by the last Show, ending with a backslash; empty after a cancel
    // and when the chosen item has no file-system path.
    const std::wstring& result_dir() const;

    // Runs the dialog modally: IDOK (1) when a folder was confirmed, IDCANCEL (2) when
    // cancelled. The calling thread must have initialised COM. An owner window that no
    // longer exists counts as none.
    int Show();

private:
    void on_initialize(HWND window);
    int browse_callback(HWND window, UINT message, LPARAM lParam);
    static int CALLBACK browse_callback_proc(HWND window, UINT message, LPARAM lParam, LPARAM data);

    HWND owner_;
    std::wstring title_;
    std::wstring description_;
    std::wstring initial_dir_;
    std::wstring result_dir_;
};

} // namespace mfc_utils
