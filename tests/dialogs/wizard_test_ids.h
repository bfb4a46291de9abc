// Resource ids of the placeholder and wizard tests.
#pragma once

#define IDD_TEST_OUTER 100
#define IDD_TEST_INNER 101
#define IDD_TEST_WIZARD 110
#define IDD_TEST_PAGE 111
#define IDD_TEST_NO_SUCH_TEMPLATE 199

// Control ids run from 1001 up, clear of the dialog ids above and of the small values Windows
// gives IDOK, IDCANCEL and their like.
#define IDC_BEFORE 1001
#define IDC_PLACEHOLDER 1002
#define IDC_FRAMED_PLACEHOLDER 1003
#define IDC_AFTER 1004
#define IDC_INNER_EDIT 1005

#define IDC_BACK 1010
#define IDC_NEXT 1011
#define IDC_PAGES 1012
#define IDC_PAGE_EDIT 1013
#define IDC_PAGE_CHECK 1014
