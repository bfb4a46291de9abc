// A path shortened with an ellipsis to a width in pixels, as the file-name edit and the
// property tree's file row show it. Internal to the library.
#pragma once

#include <afxwin.h>

namespace mfc_utils::detail {

// `path` shortened to `width` pixels as measured with the font selected into `dc`. The
// file name is never cut: a path whose "...\name" does not fit comes back whole.
CString CompactPathToWidth(HDC dc, const CString& path, int width);

} // namespace mfc_utils::detail
