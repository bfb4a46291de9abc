// RegisterCommonControl: makes sure a common control class exists before it is created.
#pragma once
#include <windows.h>
#include <commctrl.h>

// The classes are registered once per process; asking again is cheap.
inline void RegisterCommonControl(DWORD classes)
{
    INITCOMMONCONTROLSEX init{sizeof(init), classes};
    ::InitCommonControlsEx(&init);
}
