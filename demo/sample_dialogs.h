// The gallery's modal dialogs: a three-page export wizard whose second page keeps Next
// disabled until its box is checked and whose last page sums up, and a layer properties
// dialog that swaps its inner panel between Symbol and Labels.
#pragma once
#include <afxwin.h>

INT_PTR run_export_wizard(CWnd* parent);
INT_PTR run_layer_properties(CWnd* parent);
