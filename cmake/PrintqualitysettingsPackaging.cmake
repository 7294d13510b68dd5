# What cpack makes of the installed components.
#
# Linux: Debian packages, one per component, named and split as Debian does
# (the table below):
#   runtime          libprintqualitysettings1: the versioned .so
#   dev              libprintqualitysettings-dev: headers, .so link, CMake
#                    and pkg-config files
#   pqs              pqs: the command
# and, built with the stand-ins (PRINTQUALITYSETTINGS_PLATFORM_PROVIDER
# standin), one runtime and one -dev package per stand-in:
#   vintra_lumo      libvintra-lumo-standin1
#   vintra_lumo_dev  libvintra-lumo-standin-dev
#   tovu_quen        libtovu-quen-standin1
#   tovu_quen_dev    libtovu-quen-standin-dev
# The library's packages depend on the platform by the names of its own
# packages (libvintra-lumo1, libtovu-quen1 and their -dev). Each stand-in
# package provides, conflicts with and replaces the one real package it
# stands for, so that installing that package removes exactly its stand-in;
# the stand-ins' shlibs name the real packages, so that what is built
# against them depends on those.
#
# Windows (MinGW-w64): one ZIP of everything, with the MinGW-w64 runtime DLLs
# beside the project's DLLs in bin/.

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "printqualitysettings developers")
set(PRINTQUALITYSETTINGS_PACKAGE_CONTACT
    "printqualitysettings developers <printqualitysettings@localhost>"
    CACHE STRING "Maintainer of the Debian packages (Name <address>)")
set(CPACK_PACKAGE_CONTACT "${PRINTQUALITYSETTINGS_PACKAGE_CONTACT}")
# The packages land in the build directory, whichever directory cpack runs in.
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR})

if(MINGW)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
  set(CPACK_SYSTEM_NAME win64)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
  # The C++ runtime stays a DLL shared by every module (see the toolchain
  # file); the callers get the one the library was built with.
  if(NOT PRINTQUALITYSETTINGS_MINGW_RUNTIME_DLLS)
    message(FATAL_ERROR "The Windows package needs the MinGW-w64 runtime DLLs "
                        "that cmake/toolchains/mingw-w64-x86_64.cmake finds")
  endif()
  install(FILES ${PRINTQUALITYSETTINGS_MINGW_RUNTIME_DLLS}
    DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
  # Each package's description is its own, its first line the summary.
  # CPackDeb puts CPACK_PACKAGE_DESCRIPTION_SUMMARY before it unless that is
  # CPack's default text.
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
  # libc6, libstdc++6 and libgcc-s1 from dpkg-shlibdeps, which finds the
  # project's own libraries in the build tree; the dependencies between the
  # project's packages are stated below.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
      ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}/platform)
  foreach(platform_library IN ITEMS vintra_lumo tovu_quen)
    get_target_property(platform_target printqualitysettings::${platform_library} ALIASED_TARGET)
    get_target_property(imported ${platform_target} IMPORTED)
    if(imported)
      get_target_property(location ${platform_target} LOCATION)
      get_filename_component(location ${location} DIRECTORY)
      list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${location})
    endif()
  endforeach()
  # DEBIAN/shlibs in the library packages, for packages built against them.
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
  set(runtime_package lib${PROJECT_NAME}${PROJECT_VERSION_MAJOR})

  # printqualitysettings_deb_package(<component> <package name>
  #   SECTION <section> DESCRIPTION <summary and text>
  #   [DEPENDS|PROVIDES|CONFLICTS|REPLACES|BREAKS <field>] [SHLIBS <shlibs file>])
  # One package of the table below. SHLIBS replaces the shlibs file that
  # cpack writes (which names the package itself).
  function(printqualitysettings_deb_package component name)
    cmake_parse_arguments(arg ""
      "SECTION;DESCRIPTION;DEPENDS;PROVIDES;CONFLICTS;REPLACES;BREAKS;SHLIBS" "" ${ARGN})
    string(TOUPPER ${component} var)
    set(CPACK_DEBIAN_${var}_PACKAGE_NAME ${name} PARENT_SCOPE)
    set(CPACK_DEBIAN_${var}_PACKAGE_SECTION ${arg_SECTION} PARENT_SCOPE)
    set(CPACK_DEBIAN_${var}_DESCRIPTION "${arg_DESCRIPTION}" PARENT_SCOPE)
    foreach(field DEPENDS PROVIDES CONFLICTS REPLACES BREAKS)
      if(arg_${field})
        set(CPACK_DEBIAN_${var}_PACKAGE_${field} "${arg_${field}}" PARENT_SCOPE)
      endif()
    endforeach()
    if(arg_SHLIBS)
      set(shlibs ${PROJECT_BINARY_DIR}/deb/${component}/shlibs)
      file(WRITE ${shlibs} "${arg_SHLIBS}\n")
      set(CPACK_DEBIAN_${var}_PACKAGE_CONTROL_EXTRA ${shlibs} PARENT_SCOPE)
    endif()
  endfunction()

  # The platform's packages by Debian's names for them, from the sonames
  # this build links: lib<name><soversion> (libvintra-lumo1) and
  # lib<name>-dev.
  foreach(platform_library IN ITEMS vintra_lumo tovu_quen)
    get_target_property(platform_target printqualitysettings::${platform_library}
      ALIASED_TARGET)
    get_target_property(platform_soversion ${platform_target} SOVERSION)
    get_target_property(imported ${platform_target} IMPORTED)
    if(imported)
      get_target_property(location ${platform_target} LOCATION)
      file(REAL_PATH ${location} location)
      set(platform_soversion 1)
      if(location MATCHES "\\.so\\.([0-9]+)")
        set(platform_soversion ${CMAKE_MATCH_1})
      endif()
    endif()
    string(REPLACE "_" "-" stem lib${platform_library})
    set(${platform_library}_package ${stem}${platform_soversion})
    set(${platform_library}_dev_package ${stem}-dev)
  endforeach()

  printqualitysettings_deb_package(runtime ${runtime_package}
    SECTION libs
    DEPENDS "${vintra_lumo_package}, ${tovu_quen_package}"
    DESCRIPTION "${PROJECT_DESCRIPTION}
The shared library: the print-quality enumerations' names in both
directions, the text forms of the values and the wire form of the settings
in the byte streams of the messaging runtime.")

  printqualitysettings_deb_package(dev lib${PROJECT_NAME}-dev
    SECTION libdevel
    DEPENDS "${runtime_package} (= ${PROJECT_VERSION}), ${vintra_lumo_dev_package}, ${tovu_quen_dev_package}"
    DESCRIPTION "${PROJECT_DESCRIPTION} (development files)
The headers, the link to the shared library, the CMake package
(find_package(printqualitysettings)) and printqualitysettings.pc.")

  printqualitysettings_deb_package(pqs pqs
    SECTION utils
    DEPENDS "${runtime_package} (>= ${PROJECT_VERSION})"
    DESCRIPTION "Shows print-quality settings and their wire form
Lists the print-quality enumerations and encodes and decodes message bytes
as hex.")

  # The stand-ins, where this build made them: <component>|<what it is>.
  # Each stands for the real package of its library's soname.
  foreach(standin
      "vintra_lumo|the messaging runtime (byte streams)"
      "tovu_quen|the diagnostics library (fatal reports)")
    string(REPLACE "|" ";" standin "${standin}")
    list(GET standin 0 component)
    list(GET standin 1 what)
    if(NOT TARGET ${component})
      continue()
    endif()
    get_target_property(imported ${component} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(standin_version ${component} VERSION)
    get_target_property(standin_soversion ${component} SOVERSION)
    set(real_runtime ${${component}_package})
    set(real_dev ${${component}_dev_package})
    string(REPLACE "_" "-" stem lib${component})
    set(standin_runtime ${stem}-standin${standin_soversion})
    printqualitysettings_deb_package(${component} ${standin_runtime}
      SECTION libs
      PROVIDES "${real_runtime} (= ${standin_version})"
      CONFLICTS ${real_runtime}
      REPLACES ${real_runtime}
      SHLIBS "lib${component} ${standin_soversion} ${real_runtime}"
      DESCRIPTION "Stand-in for ${real_runtime}, ${what}
As far as printqualitysettings calls it. Installing the real ${real_runtime}
removes this package.")
    printqualitysettings_deb_package(${component}_dev ${stem}-standin-dev
      SECTION libdevel
      DEPENDS "${standin_runtime} (= ${standin_version})"
      PROVIDES "${real_dev} (= ${standin_version})"
      CONFLICTS ${real_dev}
      REPLACES ${real_dev}
      DESCRIPTION "Stand-in for ${real_dev} (development files)
The headers, the link, the CMake package and the pkg-config file of the
stand-in for ${what}.")
  endforeach()
endif()

include(CPack)

cpack_add_component(runtime DISPLAY_NAME "Library")
cpack_add_component(dev DISPLAY_NAME "Development files")
foreach(component IN ITEMS vintra_lumo tovu_quen)
  if(TARGET ${component})
    get_target_property(imported ${component} IMPORTED)
    if(NOT imported)
      cpack_add_component(${component} DISPLAY_NAME "Stand-in ${component}")
      cpack_add_component(${component}_dev
        DISPLAY_NAME "Stand-in ${component} (development files)")
    endif()
  endif()
endforeach()
cpack_add_component(pqs DISPLAY_NAME "pqs command")
