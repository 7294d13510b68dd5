# The first lines of an installed pkg-config file: @pc_prefix@, and
# ${prefix}/@pc_libdir@ and ${prefix}/@pc_includedir@. For /usr the prefix
# is named plainly, so that pkg-config filters the system's include and
# library directories out (and PKG_CONFIG_SYSROOT_DIR works); for any other
# prefix the file finds the tree from where it lies (${pcfiledir}), so that
# an installed or unpacked tree works wherever it is moved.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(pc_prefix ${CMAKE_INSTALL_PREFIX})
else()
  file(RELATIVE_PATH pc_to_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
  string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
  set(pc_prefix "\${pcfiledir}/${pc_to_prefix}")
endif()
file(RELATIVE_PATH pc_libdir ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_LIBDIR})
file(RELATIVE_PATH pc_includedir ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_INCLUDEDIR})

# printqualitysettings_configure_pc(<name> <description> <version>)
# Writes ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/<name>.pc from the one
# template, cmake/installed/pkgconfig.pc.in, for the library -l<name>. What the file
# says of other libraries comes from the caller's pc_requires_fields,
# pc_platform_cflags, pc_platform_libs and pc_libs_private_field (see
# PrintqualitysettingsPlatformPkgConfig), empty where unset.
set(printqualitysettings_pc_template ${CMAKE_CURRENT_LIST_DIR}/pkgconfig.pc.in)
function(printqualitysettings_configure_pc pc_name pc_description pc_version)
  configure_file(${printqualitysettings_pc_template}
    ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/${pc_name}.pc @ONLY)
endfunction()
