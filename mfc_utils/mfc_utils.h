// The whole public interface of mfc_utils, with the framework types it builds on.
#pragma once

#include <afxwin.h>
#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/frame/resource_override.h>
#include <mfc_utils/units/units_table.h>
#include <mfc_utils/msgbox/message_box.h>
#include <mfc_utils/proptree/prop_tree.h>
#include <mfc_utils/proptree/prop_tree_item_static.h>
#include <mfc_utils/proptree/prop_tree_item_edit.h>
#include <mfc_utils/proptree/prop_tree_item_combo.h>
#include <mfc_utils/proptree/prop_tree_item_color.h>
