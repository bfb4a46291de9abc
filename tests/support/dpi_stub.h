// DpiStub: makes the library see another DPI for every window, for the lifetime of the
// object, by answering its run-time lookup of GetDpiForWindow.
#pragma once

#include <windows.h>

#include "import_patch.h"

namespace test_support {

// The library's own DPI in a test process: what the screen reports.
UINT screen_dpi();
// n pixels at 96 DPI at `dpi`, the library's rule.
int at_dpi(int n, UINT dpi);
// The same at the screen's DPI.
int scaled(int n);

// One stub at a time; the library's import of GetProcAddress is restored on every way out.
class DpiStub {
public:
    explicit DpiStub(UINT dpi);
    ~DpiStub();
    DpiStub(const DpiStub&) = delete;
    DpiStub& operator=(const DpiStub&) = delete;

    void set(UINT dpi);

private:
    ImportPatch m_patch;
};

} // namespace test_support
