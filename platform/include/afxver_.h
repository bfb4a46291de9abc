// Export decoration and calling conventions of the framework DLL.
#pragma once

#ifdef AFX_PLATFORM_BUILDING
#define AFX_PLATFORM_API __declspec(dllexport)
#else
#define AFX_PLATFORM_API __declspec(dllimport)
#endif

#ifndef AFXAPI
#define AFXAPI __stdcall
#endif
#ifndef AFX_CDECL
#define AFX_CDECL __cdecl
#endif
// Marks message handlers in class declarations; expands to nothing.
#ifndef afx_msg
#define afx_msg
#endif
