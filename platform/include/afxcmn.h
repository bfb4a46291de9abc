// The framework with its common-control wrappers.
#pragma once
#include "afxwin.h"
#include "afxcmnctrls.h"
