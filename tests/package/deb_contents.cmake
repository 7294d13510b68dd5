# Checks the Debian packages that dpkg-buildpackage wrote: each one's
# name, version and architecture, the packages its relationship fields name
# (and no fmt), its shlibs, the files it must hold, and no file in two
# packages.
#
#   cmake -DPACKAGE_DIR=<dir of the .deb files> -DVERSION=<version>
#         -DDEB_VERSION=<VERSION-N> -DLIBDIR=<library directory under /usr>
#         -DWORK_DIR=... -P deb_contents.cmake
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/script_support.cmake)
require_variables(PACKAGE_DIR VERSION DEB_VERSION LIBDIR WORK_DIR)
file(REMOVE_RECURSE ${WORK_DIR})

# run(<command>... [OUTPUT <var>]): fails unless the command exits 0; its
# output, stripped, in <var>.
function(run)
  cmake_parse_arguments(arg "" "OUTPUT" "" ${ARGN})
  execute_process(COMMAND ${arg_UNPARSED_ARGUMENTS} RESULT_VARIABLE result
    OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${arg_UNPARSED_ARGUMENTS}")
    message(FATAL_ERROR "failed (${result}): ${command}")
  endif()
  if(arg_OUTPUT)
    set(${arg_OUTPUT} "${output}" PARENT_SCOPE)
  endif()
endfunction()

run(dpkg --print-architecture OUTPUT arch)
set(packages
  libprintqualitysettings1 libprintqualitysettings-dev pqs
  libvintra-lumo-standin1 libvintra-lumo-standin-dev
  libtovu-quen-standin1 libtovu-quen-standin-dev)
# What each package must hold, a regular expression per line of
# `dpkg-deb -c`'s paths (DEBIAN/<file>: a control file), and the packages
# each of its relationship fields must name.
set(lib usr/${LIBDIR})
set(libprintqualitysettings1_files
  "${lib}/libprintqualitysettings\\.so\\.1$"
  "${lib}/libprintqualitysettings\\.so\\.${VERSION}$"
  "DEBIAN/shlibs")
set(libprintqualitysettings1_depends libc6 libstdc\\+\\+6 libvintra-lumo1 libtovu-quen1)
set(libprintqualitysettings-dev_files
  "${lib}/libprintqualitysettings\\.so$"
  "usr/include/printqualitysettings/printqualitysettings\\.h$"
  "usr/include/printqualitysettings/enumerators\\.h$"
  "usr/include/printqualitysettings/fmt\\.h$"
  "usr/include/printqualitysettings/version\\.h$"
  "${lib}/cmake/printqualitysettings/printqualitysettingsConfig\\.cmake$"
  "${lib}/cmake/printqualitysettings/printqualitysettingsConfigVersion\\.cmake$"
  "${lib}/cmake/printqualitysettings/printqualitysettingsTargets\\.cmake$"
  "${lib}/cmake/printqualitysettings/Findvintra_lumo\\.cmake$"
  "${lib}/cmake/printqualitysettings/Findtovu_quen\\.cmake$"
  "${lib}/pkgconfig/printqualitysettings\\.pc$")
set(libprintqualitysettings-dev_depends
  "libprintqualitysettings1 \\(= ${DEB_VERSION}\\)" libvintra-lumo-dev libtovu-quen-dev)
set(pqs_files "usr/bin/pqs$")
# pqs runs only on the stand-ins it was built against.
set(pqs_depends libc6 libstdc\\+\\+6 "libprintqualitysettings1 \\(>= ${VERSION}\\)"
  "libvintra-lumo-standin1 \\(= ${DEB_VERSION}\\)" "libtovu-quen-standin1 \\(= ${DEB_VERSION}\\)")
# Each stand-in: <library> <real package stem> <header>.
foreach(standin
    "vintra_lumo;vintra-lumo;kiv/vintra/lumo/byte_stream\\.h"
    "tovu_quen;tovu-quen;tovu_quen/tovu_quen\\.h")
  list(GET standin 0 library)
  list(GET standin 1 real)
  list(GET standin 2 header)
  set(runtime lib${real}-standin1)
  set(dev lib${real}-standin-dev)
  set(${runtime}_files
    "${lib}/lib${library}\\.so\\.1$" "${lib}/lib${library}\\.so\\.${VERSION}$"
    "DEBIAN/shlibs")
  set(${runtime}_depends libc6 libstdc\\+\\+6)
  set(${runtime}_provides "lib${real}1 \\(= ${DEB_VERSION}\\)")
  set(${runtime}_conflicts lib${real}1)
  set(${runtime}_replaces lib${real}1)
  # What is built against the stand-in depends on the real package.
  set(${runtime}_shlibs "lib${library} 1 lib${real}1")
  set(${dev}_files
    "${lib}/lib${library}\\.so$" "usr/include/${header}$"
    "${lib}/cmake/${library}/${library}Config\\.cmake$"
    "${lib}/cmake/${library}/${library}ConfigVersion\\.cmake$"
    "${lib}/pkgconfig/${library}\\.pc$")
  set(${dev}_depends "${runtime} \\(= ${DEB_VERSION}\\)")
  set(${dev}_provides "lib${real}-dev \\(= ${DEB_VERSION}\\)")
  set(${dev}_conflicts lib${real}-dev)
  set(${dev}_replaces lib${real}-dev)
endforeach()

set(claimed_by_all)
foreach(package IN LISTS packages)
  set(deb ${PACKAGE_DIR}/${package}_${DEB_VERSION}_${arch}.deb)
  if(NOT EXISTS ${deb})
    message(FATAL_ERROR "no ${deb} (build the packages first)")
  endif()
  foreach(field_and_value Package=${package} Version=${DEB_VERSION} Architecture=${arch})
    string(REGEX REPLACE "=.*" "" field ${field_and_value})
    string(REGEX REPLACE "^[^=]*=" "" expected ${field_and_value})
    run(dpkg-deb -f ${deb} ${field} OUTPUT value)
    if(NOT value STREQUAL expected)
      message(FATAL_ERROR "${deb}: ${field} is '${value}', expected '${expected}'")
    endif()
  endforeach()
  foreach(field Depends Provides Conflicts Replaces)
    string(TOLOWER ${field} suffix)
    run(dpkg-deb -f ${deb} ${field} OUTPUT value)
    foreach(wanted IN LISTS ${package}_${suffix})
      if(NOT value MATCHES "(^|, )${wanted}( \\(|,|$)")
        message(FATAL_ERROR "${deb}: ${field} '${value}' lacks ${wanted}")
      endif()
    endforeach()
    # fmt.h is for the callers that include it, which bring fmt.
    if(field STREQUAL "Depends" AND value MATCHES "fmt")
      message(FATAL_ERROR "${deb}: Depends '${value}' names fmt")
    endif()
  endforeach()
  # The control files' names (`dpkg-deb -I`), then the data's.
  run(dpkg-deb -I ${deb} OUTPUT control)
  string(APPEND control "\n")
  run(dpkg-deb -c ${deb} OUTPUT listing)
  string(REGEX REPLACE "[^\n]* \\./" "" paths "${listing}")
  string(REGEX REPLACE " -> [^\n]*" "" paths "${paths}")
  string(REPLACE "\n" ";" paths "${paths}")
  if(DEFINED ${package}_shlibs)
    file(MAKE_DIRECTORY ${WORK_DIR}/control/${package})
    run(dpkg-deb -e ${deb} ${WORK_DIR}/control/${package})
    file(READ ${WORK_DIR}/control/${package}/shlibs shlibs)
    string(STRIP "${shlibs}" shlibs)
    if(NOT shlibs STREQUAL "${${package}_shlibs}")
      message(FATAL_ERROR "${deb}: shlibs is '${shlibs}', expected '${${package}_shlibs}'")
    endif()
  endif()
  foreach(wanted IN LISTS ${package}_files)
    if(wanted MATCHES "^DEBIAN/(.*)")
      set(control_file ${CMAKE_MATCH_1})
      if(NOT control MATCHES " ${control_file} *\n")
        message(FATAL_ERROR "${deb} has no control file ${control_file}:\n${control}")
      endif()
      continue()
    endif()
    set(found FALSE)
    foreach(path IN LISTS paths)
      if(path MATCHES "^${wanted}")
        set(found TRUE)
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "${deb} lacks ${wanted}; it holds:\n${listing}")
    endif()
  endforeach()
  # No file in two packages.
  foreach(path IN LISTS paths)
    if(NOT path MATCHES "/$" AND path IN_LIST claimed_by_all)
      message(FATAL_ERROR "${path} is in two packages (one is ${package})")
    endif()
  endforeach()
  list(APPEND claimed_by_all ${paths})
endforeach()
