// The framework's umbrella header.
#pragma once
#include <windows.h>
#include "afxver_.h"
AFX_PLATFORM_API int AfxPlatformSmoke();
