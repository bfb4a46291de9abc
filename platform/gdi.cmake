# Geometry types, device contexts, GDI objects, control wrappers.
target_sources(mfc_platform PRIVATE
  src/ctrl_animate.cpp
  src/ctrl_button.cpp
  src/ctrl_combobox.cpp
  src/ctrl_edit.cpp
  src/ctrl_imagelist.cpp
  src/ctrl_listbox.cpp
  src/ctrl_progress.cpp
  src/ctrl_richedit.cpp
  src/ctrl_scrollbar.cpp
  src/ctrl_static.cpp
  src/ctrl_tooltip.cpp
  src/dc_dc.cpp
  src/dc_window.cpp
  src/gdi_bitmap.cpp
  src/gdi_brush.cpp
  src/gdi_font.cpp
  src/gdi_object.cpp
  src/gdi_palette.cpp
  src/gdi_pen.cpp
  src/gdi_rgn.cpp
  src/wnd_gdi.cpp
)
target_sources(mfc_platform PUBLIC FILE_SET HEADERS BASE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/include
  FILES
    include/afxcmnctrls.h
    include/afxctrls.h
    include/afxgdi.h
    include/atltypes.h
)
