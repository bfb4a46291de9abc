// Resource numbers of the library: strings (IDS_), dialog templates (IDD_) and their
// controls (IDC_), animations (IDR_AVI_) and cursors (IDC_CURSOR_).
#pragma once

// Message box button labels
#define IDS_BUTTON_YES              8001
#define IDS_BUTTON_NO               8002
#define IDS_BUTTON_OK               8003
#define IDS_BUTTON_CANCEL           8004
#define IDS_BUTTON_ABORT            8005
#define IDS_BUTTON_RETRY            8006
#define IDS_BUTTON_IGNORE           8007
#define IDS_BUTTON_HELP             8008
#define IDS_BUTTON_UNKNOWN          8009

#define IDS_WIZARD_FINISH           8014

// Unit descriptions, in unit code order; the first one is also the unit error message
#define IDS_UNITS_UNKNOWN           8040
#define IDS_UNITS_INCHES            8041
#define IDS_UNITS_POINTS            8042
#define IDS_UNITS_FEET              8043
#define IDS_UNITS_YARDS             8044
#define IDS_UNITS_MILES             8045
#define IDS_UNITS_NAUTICAL_MILES    8046
#define IDS_UNITS_MILLIMETERS       8047
#define IDS_UNITS_CENTIMETERS       8048
#define IDS_UNITS_METERS            8049
#define IDS_UNITS_KILOMETERS        8050
#define IDS_UNITS_DEGREES           8051
#define IDS_UNITS_DECIMETERS        8052

// Records count
#define IDS_NOUN_FEATURE            8057
#define IDS_NOUN_RECORD             8058
#define IDS_NOUN_FEATURES           8059
#define IDS_NOUN_RECORDS            8060
#define IDS_SELECTED_FORMAT         8061

// Property tree
#define IDS_BOOL_TRUE               8100
#define IDS_BOOL_FALSE              8101
#define IDS_NO_ITEM_SELECTED        8102
#define IDS_SELECT_ITEM_HINT        8103
// Property tree editing habits
#define IDS_VALUE_REFUSED           8140

// Property tree editors: spin number, file, flags, date, font
#define IDS_SPIN_RANGE              8110
#define IDS_FILE_ALL_FILES          8111
#define IDS_FILE_FOLDER_TITLE       8112
#define IDS_BROWSE_BUTTON           8113
#define IDS_FLAGS_NONE              8114
#define IDS_FONT_POINTS             8115
#define IDS_FONT_BOLD               8116
#define IDS_FONT_ITALIC             8117
#define IDS_FONT_BOLD_ITALIC        8118

// Single progress dialog
#define IDD_PROGRESS                8000
#define IDC_PROGRESS_BAR            8001
#define IDC_PROGRESS_ANIMATION      8002
#define IDC_PROGRESS_MESSAGE        8003

// Double progress dialog
#define IDD_MULTI_PROGRESS          8100
#define IDC_MULTI_PROGRESS_ANIMATION 8101
#define IDC_MULTI_PROGRESS_BAR      8102
#define IDC_MULTI_PROGRESS_TOTAL_BAR 8103
#define IDC_MULTI_PROGRESS_MESSAGE  8104
#define IDC_MULTI_PROGRESS_TOTAL_MESSAGE 8105

// Message box, laid out at run time
#define IDD_MESSAGE_BOX             8200

// Animations (resource type "AVI")
#define IDR_AVI_GLOBE_SEARCH        8001
#define IDR_AVI_CONTOUR_LINES       8002
#define IDR_AVI_CONTOUR_FILL        8003
#define IDR_AVI_TRIANGULATION       8004
#define IDR_AVI_MAP_LAYERS          8005

// Cursors
#define IDC_CURSOR_HAND             8000
#define IDC_CURSOR_SPLIT            8001
