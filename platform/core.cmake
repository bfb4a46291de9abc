# Strings, module state, windows, messages, dialogs, application.
target_sources(mfc_platform PRIVATE
  src/app.cpp
  src/data_exchange.cpp
  src/dialog.cpp
  src/fixed_alloc.cpp
  src/menu.cpp
  src/message_loop.cpp
  src/module_state.cpp
  src/string.cpp
  src/temp_maps.cpp
  src/thread_state.cpp
  src/wnd.cpp
  src/wnd_class.cpp
  src/wnd_dispatch.cpp
  src/wnd_dlg_items.cpp
  src/wnd_modal.cpp
  src/wnd_ops.cpp
)
target_sources(mfc_platform PUBLIC FILE_SET HEADERS BASE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/include
  FILES
    include/afxapp.h
    include/afxcmn.h
    include/afxdlg.h
    include/afxfixalloc.h
    include/afxmenu.h
    include/afxmsg_.h
    include/afxpriv.h
    include/afxstate.h
    include/afxstr.h
    include/afxver_.h
    include/afxwin.h
    include/afxwnd.h
    include/atlexcept.h
)
