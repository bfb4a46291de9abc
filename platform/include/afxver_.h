// Export decoration of the framework DLL.
#pragma once

#ifdef AFX_PLATFORM_BUILDING
#define AFX_PLATFORM_API __declspec(dllexport)
#else
#define AFX_PLATFORM_API __declspec(dllimport)
#endif
