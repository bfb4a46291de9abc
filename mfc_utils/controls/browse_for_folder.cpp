/*
 * Shows the shell's folder dialog and turns the choice into a path ending with a backslash. Show
 * passes `this` to the shell, which hands it back to browse_callback_proc; once the dialog is
 * ready, on_initialize selects the starting folder and sets the caption. That folder has already
 * gone through nearest_existing_dir, which cuts a path back until a folder is found.
 */
#include <mfc_utils/controls/browse_for_folder.h>

#include <shlobj.h>
#include <shlwapi.h>

namespace mfc_utils {

namespace {

bool is_separator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// No path longer than this names anything on Windows.
constexpr std::wstring::size_type kLongestPath = 32767;

bool is_lone_separator(const std::wstring& path)
{
    return path.size() == 1 && is_separator(path[0]);
}

// The shell allocated the item list, so it has to be freed with the shell's allocator, which is
// itself a counted reference to release.
void free_item(LPITEMIDLIST item)
{
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(::SHGetMalloc(&allocator)) && allocator != nullptr) {
        allocator->Free(item);
        allocator->Release();
    }
}

} // namespace

std::wstring nearest_existing_dir(const std::wstring& path)
{
    if (is_lone_separator(path))
        return L"\\";
    // A loop rather than a call per path element: a path of many thousand elements must
    // not use up the stack.
    std::wstring copy = path;
    for (;;) {
        while (!copy.empty() && is_separator(copy.back()))
            copy.pop_back();
        // Reached for a path of two or more separators and nothing else, which gives an empty
        // result, unlike a single one.
        if (copy.empty())
            return {};
        if (copy.size() <= kLongestPath && ::PathIsDirectoryW(copy.c_str()))
            return copy + L'\\';
        const std::wstring::size_type last = copy.find_last_of(L"\\/");
        if (last == std::wstring::npos)
            return {};
        copy.resize(last + 1);
        if (is_lone_separator(copy))
            return L"\\";
    }
}

BrowseForFolder::BrowseForFolder(HWND owner) : owner_(owner) {}

BrowseForFolder::BrowseForFolder(const BrowseForFolder& other) = default;

BrowseForFolder& BrowseForFolder::operator=(const BrowseForFolder& other) = default;

BrowseForFolder::~BrowseForFolder() = default;

const std::wstring& BrowseForFolder::title() const { return title_; }
void BrowseForFolder::title(const std::wstring& title) { title_ = title; }

const std::wstring& BrowseForFolder::description() const { return description_; }
void BrowseForFolder::description(const std::wstring& description) { description_ = description; }

const std::wstring& BrowseForFolder::initial_dir() const { return initial_dir_; }
void BrowseForFolder::initial_dir(const std::wstring& dir) { initial_dir_ = nearest_existing_dir(dir); }

const std::wstring& BrowseForFolder::result_dir() const { return result_dir_; }

int BrowseForFolder::Show()
{
    result_dir_.clear();

    // Serves twice: the shell writes the display name here, which needs MAX_PATH characters, and
    // SHGetPathFromIDListW later writes the path.
    wchar_t path[MAX_PATH] = L"";
    BROWSEINFOW info{};
    // An owner that is gone would make the shell show nothing, as if cancelled.
    info.hwndOwner = ::IsWindow(owner_) ? owner_ : nullptr;
    info.pidlRoot = nullptr;
    info.pszDisplayName = path;
    info.lpszTitle = description_.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = &BrowseForFolder::browse_callback_proc;
    // Comes back as the `data` argument of the callback. The pointer, like the description text
    // above, stays valid because the call is modal.
    info.lParam = reinterpret_cast<LPARAM>(this);

    const LPITEMIDLIST item = ::SHBrowseForFolderW(&info);
    if (item == nullptr)
        return IDCANCEL;

    // The buffer may still hold the display name when this fails, so it is copied only on success.
    // IDOK is returned either way.
    if (::SHGetPathFromIDListW(item, path)) {
        result_dir_ = path;
        // A drive root already ends with its backslash.
        if (!result_dir_.empty() && result_dir_.back() != L'\\')
            result_dir_ += L'\\';
    }
    free_item(item);
    return IDOK;
}

void BrowseForFolder::on_initialize(HWND window)
{
    ::SendMessageW(window, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(initial_dir_.c_str()));
    ::SetWindowTextW(window, title_.c_str());
}

int BrowseForFolder::browse_callback(HWND window, UINT message, LPARAM)
{
    // The tree and the caption can be set only once the dialog window exists, which this message
    // announces; other messages are ignored.
    if (message == BFFM_INITIALIZED)
        on_initialize(window);
    return 0;
}

// Static because the shell takes a plain function pointer without an object.
int CALLBACK BrowseForFolder::browse_callback_proc(HWND window, UINT message, LPARAM lParam, LPARAM data)
{
    return reinterpret_cast<BrowseForFolder*>(data)->browse_callback(window, message, lParam);
}

} // namespace mfc_utils
