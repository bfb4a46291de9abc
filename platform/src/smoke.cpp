/*
 * Provides one function that takes no arguments and returns a constant.
 */
#include <afxwin.h>
int AfxPlatformSmoke() { return 42; }
