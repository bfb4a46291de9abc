// Export decoration of the library DLL.
#pragma once

#ifdef MFC_UTILS_BUILDING
#define MFC_UTILS_API __declspec(dllexport)
#else
#define MFC_UTILS_API __declspec(dllimport)
#endif
