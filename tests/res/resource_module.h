// resource_module: the module whose animations and cursors these tests read.
#pragma once

#include <windows.h>

HMODULE resource_module();
