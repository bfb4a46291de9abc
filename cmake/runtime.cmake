# The C++ runtime is linked dynamically: exceptions thrown in one DLL must be caught in
# another. Its DLLs come from the compiler variant that built the code.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(_gcc_dll libgcc_s_seh-1.dll)
else()
  set(_gcc_dll libgcc_s_dw2-1.dll)
endif()
set(MFC_UTILS_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll ${_gcc_dll} libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(path "${path}" REALPATH)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "runtime DLL ${dll} not found (got '${path}')")
  endif()
  list(APPEND MFC_UTILS_RUNTIME_DLLS "${path}")
endforeach()
# Every executable and DLL of the build lands in one folder, beside the runtime.
file(COPY ${MFC_UTILS_RUNTIME_DLLS} DESTINATION ${CMAKE_BINARY_DIR}/bin)
