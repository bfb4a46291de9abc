// The whole public interface of mfc_utils, with the framework types it builds on.
//
// Threading: each window, control and dialog object is used on the thread that creates
// its window, and the modal ones (MessageBoxW, BrowseForFolder::Show, DoModal) run their
// message loop on the calling thread. The unit and record-count functions call the host's
// COM objects from the calling thread, which must be in a COM apartment.
#pragma once

#include <afxwin.h>
#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/frame/resource_override.h>
#include <mfc_utils/units/units_table.h>
#include <mfc_utils/units/unit_objects.h>
#include <mfc_utils/msgbox/message_box.h>
#include <mfc_utils/dialogs/cnt_ptr.h>
#include <mfc_utils/dialogs/placeheld_base_dlg.h>
#include <mfc_utils/dialogs/placeholder_base_dlg.h>
#include <mfc_utils/dialogs/wizard_base_page.h>
#include <mfc_utils/dialogs/wizard_base_dlg.h>
#include <mfc_utils/controls/records_count.h>
#include <mfc_utils/controls/filename_edit.h>
#include <mfc_utils/controls/bitmap_picture.h>
#include <mfc_utils/controls/color_static.h>
#include <mfc_utils/controls/browse_for_folder.h>
#include <mfc_utils/controls/splitter_control.h>
#include <mfc_utils/controls/hyperlink.h>
#include <mfc_utils/dialogs/progress_dlg.h>
#include <mfc_utils/dialogs/multi_progress_dlg.h>
#include <mfc_utils/proptree/prop_tree.h>
#include <mfc_utils/proptree/prop_tree_item_static.h>
#include <mfc_utils/proptree/prop_tree_item_edit.h>
#include <mfc_utils/proptree/prop_tree_item_combo.h>
#include <mfc_utils/proptree/prop_tree_item_color.h>
#include <mfc_utils/proptree/prop_tree_item_spin.h>
#include <mfc_utils/proptree/prop_tree_item_file.h>
#include <mfc_utils/proptree/prop_tree_item_flags.h>
#include <mfc_utils/proptree/prop_tree_item_date.h>
#include <mfc_utils/proptree/prop_tree_item_font.h>
