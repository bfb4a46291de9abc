// Resource ids of the platform tests' program and resource library.
#pragma once

#define IDD_TEST_MODAL 100
#define IDD_TEST_MODELESS 101
#define IDD_TEST_NESTED 102
#define IDD_TEST_MISSING 199

#define IDC_TEST_EDIT 1001
#define IDC_TEST_NUMBER 1002
#define IDC_TEST_CHECK 1003

// Strings 200-207 share one string-table block; 300 is in another block.
#define IDS_TEST_BOTH 200
#define IDS_TEST_PROGRAM_ONLY 201
#define IDS_TEST_LIBRARY_ONLY 202
#define IDS_TEST_OTHER_BLOCK 300
#define IDS_TEST_NOWHERE 400
