// The library's application object: CMfcUtilsApp.
#pragma once

#include <afxwin.h>
#include <mfc_utils/mfc_utils_api.h>

// The application of the library context. Exactly one static instance exists; it keeps no
// data and handles no messages.
class MFC_UTILS_API CMfcUtilsApp : public CWinApp {
public:
    CMfcUtilsApp();
    ~CMfcUtilsApp() override;

protected:
    DECLARE_MESSAGE_MAP()

public:
    BOOL InitInstance() override;
};
