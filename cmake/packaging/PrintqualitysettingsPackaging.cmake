# The release packages.
#
# Linux: the Debian packages come from debian/, built with Debian's own
# tools (dpkg-buildpackage; see docs/packages.md), not from here.
#
# Windows (MinGW-w64): cpack makes one ZIP of everything, with the MinGW-w64
# runtime DLLs beside the project's DLLs in bin/. CPack is here for that ZIP
# alone.
if(NOT MINGW)
  return()
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "printqualitysettings developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The ZIP lands in the build directory, whichever directory cpack runs in.
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR})
set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
# The C++ runtime stays a DLL shared by every module (see the toolchain
# file); the callers get the one the library was built with.
if(NOT PRINTQUALITYSETTINGS_MINGW_RUNTIME_DLLS)
  message(FATAL_ERROR "The Windows package needs the MinGW-w64 runtime DLLs "
                      "that cmake/build-settings/PrintqualitysettingsPlatform.cmake finds")
endif()
# Two builds of one tree give the same ZIP. Its entries are stamped with
# SOURCE_DATE_EPOCH, and so is each DLL's and EXE's header, which strip
# rewrites (ld writes no time: see the toolchain file); unless the
# environment sets it, SOURCE_DATE_EPOCH is the release's time, the
# project's PRINTQUALITYSETTINGS_RELEASE_EPOCH. The entries are in the order
# of their paths, their DOS times in UTC (PrintqualitysettingsReproducibleZip.cmake).
set(release_epoch ${PRINTQUALITYSETTINGS_RELEASE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${release_epoch})
endif()
")
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/packaging/PrintqualitysettingsReproducibleZip.cmake)

# Stripped: what cpack installs of the project's own targets, and copies
# of the runtime DLLs (libstdc++-6.dll is 24 MB with its debug
# information, 2 MB without).
set(CPACK_STRIP_FILES ON)
set(stripped_runtime_dlls)
foreach(dll IN LISTS PRINTQUALITYSETTINGS_MINGW_RUNTIME_DLLS)
  get_filename_component(dll_name ${dll} NAME)
  set(stripped ${PROJECT_BINARY_DIR}/stripped-runtime/${dll_name})
  add_custom_command(OUTPUT ${stripped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/stripped-runtime
    COMMAND sh -c "SOURCE_DATE_EPOCH=\${SOURCE_DATE_EPOCH:-${release_epoch}} exec \"\$@\"" strip
      ${CMAKE_STRIP} --strip-all -o ${stripped} ${dll}
    DEPENDS ${dll}
    COMMENT "Stripping ${dll_name} for the package"
    VERBATIM)
  list(APPEND stripped_runtime_dlls ${stripped})
endforeach()
add_custom_target(printqualitysettings_stripped_runtime ALL DEPENDS ${stripped_runtime_dlls})
install(FILES ${stripped_runtime_dlls}
  DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)

# PLATFORM.txt: which platform the ZIP was built against and what of it
# runs beside the print system's own DLLs. The library DLL needs of the
# platform only its DLLs' names; pqs.exe constructs and destroys the
# platform's objects with the layout of the headers it was compiled against,
# so it runs only beside that platform.
set(platform_dll_names "$<TARGET_FILE_NAME:printqualitysettings::vintra_lumo> and $<TARGET_FILE_NAME:printqualitysettings::tovu_quen>")
# The stand-ins are built here and shipped; a platform found installed is
# an imported target, and its vendor's to ship.
get_target_property(platform_target printqualitysettings::vintra_lumo ALIASED_TARGET)
get_target_property(platform_imported ${platform_target} IMPORTED)
if(NOT platform_imported)
  set(platform_note "${PROJECT_NAME} ${PROJECT_VERSION} for 64-bit Windows, built against the platform stand-ins.

This ZIP is for development and tests against the stand-ins. bin/ holds the
stand-ins' ${platform_dll_names}, and bin/pqs.exe is built
against their headers: neither is for the print system. pqs.exe does not
run beside the print system's own DLLs.

bin/libprintqualitysettings.dll imports ${platform_dll_names}
by these names and nothing of the platform but its interface: it runs beside
any platform whose DLLs have these names. For a platform whose DLLs are named
otherwise, and for a pqs.exe that runs beside the print system, build the
library against that platform's SDK (PRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package).
")
else()
  set(platform_note "${PROJECT_NAME} ${PROJECT_VERSION} for 64-bit Windows, built against an installed platform.

This ZIP holds none of the platform's files: its vendor ships them.
bin/libprintqualitysettings.dll imports the platform's DLLs by the names
${platform_dll_names}, and bin/pqs.exe is built against that
platform's headers: run them with that platform's DLLs beside them or on the
PATH. lib/cmake/printqualitysettings finds the platform with the hints a
consumer gives, or else where this ZIP's build found it.
")
endif()
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/PLATFORM.txt CONTENT "${platform_note}")
install(FILES ${PROJECT_BINARY_DIR}/PLATFORM.txt DESTINATION . COMPONENT runtime)

# The licenses: the project's, and those of the runtime DLLs it ships, from
# the copyright files of the Debian packages that hold them, with the
# license texts those files refer to.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT runtime)
include(PrintqualitysettingsRuntimeLicenses)
include(CPack)
