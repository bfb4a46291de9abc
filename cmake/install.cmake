# cmake --install gives bin/ (DLLs), lib/ (import libraries), include/ and a package:
#   find_package(mfc_utils CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE mfc_utils::mfc_utils)
include(CMakePackageConfigHelpers)
set(_pkg_dir lib/cmake/mfc_utils)

install(TARGETS mfc_platform EXPORT mfc_utils_targets
        RUNTIME DESTINATION bin ARCHIVE DESTINATION lib
        FILE_SET HEADERS DESTINATION include/mfc_platform)
install(TARGETS mfc_utils EXPORT mfc_utils_targets
        RUNTIME DESTINATION bin ARCHIVE DESTINATION lib
        FILE_SET HEADERS DESTINATION include)
install(FILES ${MFC_UTILS_RUNTIME_DLLS} DESTINATION bin)
install(EXPORT mfc_utils_targets NAMESPACE mfc_utils:: DESTINATION ${_pkg_dir})

configure_package_config_file(cmake/mfc_utilsConfig.cmake.in
  ${CMAKE_BINARY_DIR}/mfc_utilsConfig.cmake INSTALL_DESTINATION ${_pkg_dir})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/mfc_utilsConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/mfc_utilsConfig.cmake
              ${CMAKE_BINARY_DIR}/mfc_utilsConfigVersion.cmake
        DESTINATION ${_pkg_dir})
