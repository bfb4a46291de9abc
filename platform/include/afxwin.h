// The framework's umbrella header: every framework header in a working order.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "afxver_.h"
#include "atltypes.h"
#include "atlexcept.h"
#include "afxstr.h"
#include "afxstate.h"
#include "afxgdi.h"
#include "afxwnd.h"
#include "afxmenu.h"
#include "afxdlg.h"
#include "afxapp.h"
#include "afxctrls.h"
