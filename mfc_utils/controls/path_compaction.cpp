#include "path_compaction.h"

#include <shlwapi.h>

#include <algorithm>
#include <vector>

namespace mfc_utils::detail {

namespace {

// The shortest buffer handed to the shell's path shortening, which works in place.
constexpr int kMinPathBuffer = 521;

// The shell measures every prefix of the folders part: with a path of 100 000 characters
// it had not returned after 100 s. Only what fits the width on its own can be kept of that
// part, so a long path loses the rest of it first; the shortened result stays the same.
CString WithoutUnkeepableMiddle(HDC dc, const CString& path, int width)
{
    if (path.GetLength() < kMinPathBuffer)
        return path;
    const wchar_t* start = path.GetString();
    const int separator = static_cast<int>(::PathFindFileNameW(start) - start) - 1;  // before the file name
    if (separator <= 0)
        return path;
    int fit = 0;
    SIZE size{};
    if (!::GetTextExtentExPointW(dc, start, separator, width, &fit, nullptr, &size) || fit + 1 >= separator)
        return path;
    return path.Left(fit + 1) + path.Mid(separator);
}

} // namespace

CString CompactPathToWidth(HDC dc, const CString& path, int width)
{
    width = std::max(0, width);
    const CString source = WithoutUnkeepableMiddle(dc, path, width);
    // Sized from the path: a path longer than the usual buffer must not overrun it.
    std::vector<wchar_t> buffer(std::max(kMinPathBuffer, source.GetLength() + 1), L'\0');
    std::copy(source.GetString(), source.GetString() + source.GetLength(), buffer.begin());
    ::PathCompactPathW(dc, buffer.data(), static_cast<UINT>(width));
    return CString(buffer.data());
}

} // namespace mfc_utils::detail
