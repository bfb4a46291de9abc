// The whole public interface of mfc_utils, with the framework types it builds on.
#pragma once

#include <afxwin.h>
#include <mfc_utils/mfc_utils_api.h>
