/*
 * Reports success whatever the base class returns, so attach goes on to register the resources.
 */
#include <mfc_utils/frame/mfc_utils_app.h>

BEGIN_MESSAGE_MAP(CMfcUtilsApp, CWinApp)
END_MESSAGE_MAP()

CMfcUtilsApp::CMfcUtilsApp() = default;

CMfcUtilsApp::~CMfcUtilsApp() = default;

BOOL CMfcUtilsApp::InitInstance()
{
    CWinApp::InitInstance();
    return TRUE;
}
