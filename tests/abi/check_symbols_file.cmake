# Checks the library package's Debian symbols file, the list of the
# exported entry points:
#
#   cmake -DLIBRARY=<.so> -DVERSION=<project version> -DEXPECTED=<list>
#         -DWORK_DIR=<dir> -DNM=<nm> -DDPKG_GENSYMBOLS=<dpkg-gensymbols>
#         -P check_symbols_file.cmake
#
#   - no symbol is from a release later than VERSION: a package built
#     against the library would depend on a version that does not exist
#     (dpkg-gensymbols lets that pass);
#   - at check level 4, dpkg-gensymbols finds the symbols and version nodes
#     of LIBRARY exactly in the file. Not for a libc++ build: the file
#     names libstdc++'s types, as Debian's library does.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/script_support.cmake)
require_variables(LIBRARY VERSION EXPECTED WORK_DIR NM DPKG_GENSYMBOLS)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

set(failed FALSE)
file(STRINGS ${EXPECTED} lines REGEX "^ ")
foreach(line IN LISTS lines)
  if(line MATCHES " ([^ ]+)$" AND CMAKE_MATCH_1 VERSION_GREATER VERSION)
    fail("${EXPECTED}: '${line}' is from release ${CMAKE_MATCH_1}, after "
         "this one (${VERSION})")
  endif()
endforeach()

run_tool(table ${NM} -D --defined-only ${LIBRARY})
if(table MATCHES "NSt3__1")
  message(STATUS "libc++ build: the symbols file is for libstdc++'s names, not compared")
else()
  string(REGEX MATCH "^[0-9]+" major ${VERSION})
  execute_process(COMMAND ${DPKG_GENSYMBOLS} -plibprintqualitysettings${major}
      -v${VERSION} -e${LIBRARY} -I${EXPECTED} -O${WORK_DIR}/generated.symbols -c4
    WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    fail("dpkg-gensymbols -c4: ${LIBRARY} and ${EXPECTED} differ:\n${output}")
  endif()
endif()

if(failed)
  message(FATAL_ERROR "${EXPECTED} is not the library's (above)")
endif()
