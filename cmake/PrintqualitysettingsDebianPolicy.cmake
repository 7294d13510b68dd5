# What every Debian package carries besides its component's files, as
# Debian's own library packages do. Included by PrintqualitysettingsPackaging
# once each component's CPACK_DEBIAN_<COMPONENT>_PACKAGE_NAME is set; it
# covers every install component, whatever the packages are:
#   - /usr/share/doc/<package>/copyright (machine-readable, from LICENSE) and
#     changelog.gz (the project's changelog: a native package);
#   - stripped binaries, their debug information in <package>-dbgsym
#     (.ddeb, /usr/lib/debug/.build-id);
#   - DEBIAN/symbols for the library package;
#   - Multi-Arch: same for the library packages (sections libs and libdevel),
#     foreign for the others, and ldconfig by trigger instead of maintainer
#     scripts (both done by PrintqualitysettingsDebianFinish.cmake on the
#     packages cpack wrote, as CPack does not write them itself);
#   - a lintian override, with its reason, where a tag is expected.
set(debian_source_dir ${PROJECT_SOURCE_DIR}/cmake/debian)
set(debian_build_dir ${PROJECT_BINARY_DIR}/debian)

# The Maintainer field and the changelog's trailer: a name and an address
# whose host is a domain, as Debian requires.
if(NOT PRINTQUALITYSETTINGS_PACKAGE_CONTACT MATCHES
   "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ .]+>$")
  message(FATAL_ERROR "PRINTQUALITYSETTINGS_PACKAGE_CONTACT is "
                      "'${PRINTQUALITYSETTINGS_PACKAGE_CONTACT}', not "
                      "'Name <address@domain>'")
endif()

# The changelog's latest entry is this version's.
configure_file(${debian_source_dir}/changelog.in ${debian_build_dir}/changelog @ONLY)
file(STRINGS ${debian_build_dir}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^${PROJECT_NAME} \\(${CPACK_DEBIAN_PACKAGE_VERSION}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog.in begins '${changelog_head}': "
                      "it needs an entry for version ${CPACK_DEBIAN_PACKAGE_VERSION}")
endif()
find_program(PRINTQUALITYSETTINGS_GZIP gzip REQUIRED)
execute_process(COMMAND ${PRINTQUALITYSETTINGS_GZIP} -9 -n -c ${debian_build_dir}/changelog
  OUTPUT_FILE ${debian_build_dir}/changelog.gz
  RESULT_VARIABLE gzip_result)
if(NOT gzip_result EQUAL 0)
  message(FATAL_ERROR "gzip of the changelog failed (${gzip_result})")
endif()

# copyright: LICENSE in the copyright format, its notice as Copyright and its
# text, a space before each line and " ." for an empty one, as License.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE has no 'Copyright (c) ...' line before its text")
endif()
set(license_copyright "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n\n" "\n.\n" license_text "${CMAKE_MATCH_2}")
string(REGEX REPLACE "\n" "\n " license_text " ${license_text}")
configure_file(${debian_source_dir}/copyright.in ${debian_build_dir}/copyright @ONLY)

set(runtime_package lib${PROJECT_NAME}${PROJECT_VERSION_MAJOR})
set(dev_package lib${PROJECT_NAME}-dev)
configure_file(${debian_source_dir}/symbols.in ${debian_build_dir}/symbols @ONLY)

set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SOURCE ${PROJECT_NAME})
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PrintqualitysettingsDebianFinish.cmake)
# <package>=<Multi-Arch value>, for the finishing script.
set(CPACK_PRINTQUALITYSETTINGS_MULTI_ARCH)

# Lintian tags expected of a package, each with its reason:
# <package>|<tag>|<reason>.
set(lintian_overrides
  "${CPACK_DEBIAN_PQS_PACKAGE_NAME}|hardening-no-fortify-functions|Built with _FORTIFY_SOURCE=2, but no read, memcpy or poll call has a size known when compiled, so none became a _chk call.")

get_cmake_property(install_components COMPONENTS)
foreach(component IN LISTS install_components)
  string(TOUPPER ${component} component_var)
  set(package ${CPACK_DEBIAN_${component_var}_PACKAGE_NAME})
  if(NOT package)
    message(FATAL_ERROR "install component ${component} has no Debian package "
                        "(CPACK_DEBIAN_${component_var}_PACKAGE_NAME)")
  endif()
  set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${package})
  install(FILES ${debian_build_dir}/copyright ${debian_build_dir}/changelog.gz
    DESTINATION ${doc_dir} COMPONENT ${component})

  set(section ${CPACK_DEBIAN_${component_var}_PACKAGE_SECTION})
  if(section STREQUAL "libs" OR section STREQUAL "libdevel")
    list(APPEND CPACK_PRINTQUALITYSETTINGS_MULTI_ARCH ${package}=same)
  else()
    list(APPEND CPACK_PRINTQUALITYSETTINGS_MULTI_ARCH ${package}=foreign)
  endif()

  if(package STREQUAL runtime_package)
    set(CPACK_DEBIAN_${component_var}_PACKAGE_CONTROL_EXTRA ${debian_build_dir}/symbols)
  endif()

  set(overrides)
  # A stand-in library package provides the package of the library it
  # stands in for, whose name the library's soname gives.
  if(section STREQUAL "libs" AND CPACK_DEBIAN_${component_var}_PACKAGE_PROVIDES)
    list(APPEND lintian_overrides
      "${package}|package-name-doesnt-match-sonames|Stands in for the packages named by these sonames, which it provides."
      "${package}|no-symbols-control-file|Stand-ins: the real platform packages carry the symbols files of these libraries.")
  endif()
  foreach(entry IN LISTS lintian_overrides)
    if(entry MATCHES "^([^|]+)\\|([^|]+)\\|(.+)$" AND CMAKE_MATCH_1 STREQUAL package)
      string(APPEND overrides "# ${CMAKE_MATCH_3}\n${CMAKE_MATCH_2}\n")
    endif()
  endforeach()
  if(overrides)
    file(WRITE ${debian_build_dir}/lintian/${package} "${overrides}")
    install(FILES ${debian_build_dir}/lintian/${package}
      DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT ${component})
  endif()
endforeach()
