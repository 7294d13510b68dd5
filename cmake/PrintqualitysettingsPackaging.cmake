# What cpack makes of the installed components.
#
# Linux: Debian packages, one per component, named and split as Debian does:
#   component     package
#   runtime       libprintqualitysettings1: the versioned .so
#   dev           libprintqualitysettings-dev: headers, .so link, CMake and
#                 pkg-config files
#   platform      libprintqualitysettings-platform-stubs1: the stand-in
#                 platform libraries
#   platform_dev  libprintqualitysettings-platform-stubs-dev: their headers,
#                 links and pkg-config files
#   pqs           pqs: the command
# The library's packages depend on the platform libraries by the names of
# their own packages (libvintra-lumo1, libtovu-quen1 and their -dev), which
# the stand-in packages provide: a deployment on the real print system
# installs the real platform packages instead of the stand-ins.
#
# Windows (MinGW-w64): one ZIP of everything, with the MinGW-w64 runtime DLLs
# beside the project's DLLs in bin/.

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "printqualitysettings developers")
# The packages' maintainer, also named in the changelog and as the contact in
# the copyright file. By default DEBFULLNAME and DEBEMAIL, as Debian's tools
# take them, when both are set.
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(default_contact "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(default_contact "printqualitysettings developers <printqualitysettings@example.org>")
endif()
set(PRINTQUALITYSETTINGS_PACKAGE_CONTACT "${default_contact}"
    CACHE STRING "Maintainer of the Debian packages (Name <address@domain>)")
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
      COMMAND ${CMAKE_STRIP} --strip-all -o ${stripped} ${dll}
      DEPENDS ${dll}
      COMMENT "Stripping ${dll_name} for the package"
      VERBATIM)
    list(APPEND stripped_runtime_dlls ${stripped})
  endforeach()
  add_custom_target(printqualitysettings_stripped_runtime ALL DEPENDS ${stripped_runtime_dlls})
  install(FILES ${stripped_runtime_dlls}
    DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)

  # The licenses: the project's, and those of the runtime DLLs it ships, from
  # the copyright files of the Debian packages that hold them, with the
  # license texts those files refer to.
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT runtime)
  include(PrintqualitysettingsRuntimeLicenses)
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
  # DEBIAN/shlibs in the library packages, for packages built against them.
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
  set(runtime_package lib${PROJECT_NAME}${PROJECT_VERSION_MAJOR})
  set(platform_package lib${PROJECT_NAME}-platform-stubs${PROJECT_VERSION_MAJOR})

  set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${runtime_package})
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libvintra-lumo1, libtovu-quen1")
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "${PROJECT_DESCRIPTION}
The shared library: the print-quality enumerations' names in both
directions, the text forms of the values and the wire form of the settings
in the byte streams of the messaging runtime.")

  set(CPACK_DEBIAN_DEV_PACKAGE_NAME lib${PROJECT_NAME}-dev)
  set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
      "${runtime_package} (= ${PROJECT_VERSION}), libvintra-lumo-dev, libtovu-quen-dev")
  set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_DEV_DESCRIPTION "${PROJECT_DESCRIPTION} (development files)
The headers, the link to the shared library, the CMake package
(find_package(printqualitysettings)) and printqualitysettings.pc.")

  set(CPACK_DEBIAN_PLATFORM_PACKAGE_NAME ${platform_package})
  set(CPACK_DEBIAN_PLATFORM_PACKAGE_PROVIDES
      "libvintra-lumo1 (= ${PROJECT_VERSION}), libtovu-quen1 (= ${PROJECT_VERSION})")
  set(CPACK_DEBIAN_PLATFORM_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_PLATFORM_DESCRIPTION "Stand-ins for the platform libraries of printqualitysettings
The messaging runtime (libvintra_lumo) and the diagnostics library
(libtovu_quen) as far as printqualitysettings calls them. A deployment on
the print system installs the real libraries instead.")

  set(CPACK_DEBIAN_PLATFORM_DEV_PACKAGE_NAME lib${PROJECT_NAME}-platform-stubs-dev)
  set(CPACK_DEBIAN_PLATFORM_DEV_PACKAGE_DEPENDS
      "${platform_package} (= ${PROJECT_VERSION})")
  set(CPACK_DEBIAN_PLATFORM_DEV_PACKAGE_PROVIDES
      "libvintra-lumo-dev (= ${PROJECT_VERSION}), libtovu-quen-dev (= ${PROJECT_VERSION})")
  set(CPACK_DEBIAN_PLATFORM_DEV_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_PLATFORM_DEV_DESCRIPTION "Stand-ins for the platform libraries (development files)
Headers, links and pkg-config files of the stand-ins for libvintra_lumo and
libtovu_quen.")

  set(CPACK_DEBIAN_PQS_PACKAGE_NAME pqs)
  # pqs calls the messaging runtime itself as well as the library.
  set(CPACK_DEBIAN_PQS_PACKAGE_DEPENDS "${runtime_package} (>= ${PROJECT_VERSION}), libvintra-lumo1")
  set(CPACK_DEBIAN_PQS_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PQS_DESCRIPTION "Shows print-quality settings and their wire form
Lists the print-quality enumerations and encodes and decodes message bytes
as hex.")

  include(PrintqualitysettingsDebianPolicy)
endif()

include(CPack)

cpack_add_component(runtime DISPLAY_NAME "Library")
cpack_add_component(dev DISPLAY_NAME "Development files")
cpack_add_component(platform DISPLAY_NAME "Platform library stand-ins")
cpack_add_component(platform_dev DISPLAY_NAME "Platform stand-ins' development files")
cpack_add_component(pqs DISPLAY_NAME "pqs command")
