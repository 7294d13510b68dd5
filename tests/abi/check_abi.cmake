# Compares the library's ABI with a baseline that abidw wrote of a release
# (tests/abi/printqualitysettings-<release>.abi), with abidiff:
#
#   cmake -DLIBRARY=<.so with debug information> -DBASELINE=<.abi>
#         -DHEADERS_DIR=<public headers> -DABIDIFF=<abidiff> [-DNM=<nm>]
#         -P check_abi.cmake
#
# Fails on anything abidiff finds removed or changed (a function, a
# variable, a public type's layout, an enumerator's value), naming it, and
# on an added function unless its version node is a new one: one that none
# of the baseline's symbols has. Not for a libc++ build, whose names are
# not the baseline's.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/script_support.cmake)
require_variables(LIBRARY BASELINE HEADERS_DIR ABIDIFF)

if(NM)
  run_tool(table ${NM} -D --defined-only ${LIBRARY})
  if(table MATCHES "NSt3__1")
    message(STATUS "libc++ build: the baseline is of libstdc++'s names, not compared")
    return()
  endif()
endif()

execute_process(
  COMMAND ${ABIDIFF} --headers-dir2 ${HEADERS_DIR} --drop-private-types
    ${BASELINE} ${LIBRARY}
  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(status EQUAL 0)
  message(STATUS "${LIBRARY} has the ABI of ${BASELINE}")
  return()
endif()
# abidiff's status is a bit set: 1 an error, 2 a usage error, 4 a change,
# 8 an incompatible change.
if(NOT status MATCHES "^[0-9]+$" OR status LESS 4 OR status GREATER 15)
  message(FATAL_ERROR "abidiff failed (${status}):\n${report}")
endif()

set(failed FALSE)
math(EXPR incompatible "${status} & 8")
if(incompatible)
  fail("abidiff: an incompatible change")
endif()
# Every count of the summaries must be 0 but the added functions'.
string(REGEX MATCHALL "[0-9]+ (Removed|Changed|Added)[^,\n]*" counts "${report}")
foreach(count IN LISTS counts)
  if(NOT count MATCHES "^0 " AND NOT count MATCHES "^[0-9]+ Added function")
    fail("abidiff: ${count}")
  endif()
endforeach()
# Each added function in a node that the baseline has not.
file(STRINGS ${BASELINE} baseline_nodes REGEX "version='[^']+'")
string(REGEX MATCHALL "version='[A-Z][A-Za-z0-9_.]*'" baseline_nodes "${baseline_nodes}")
list(REMOVE_DUPLICATES baseline_nodes)
list(TRANSFORM baseline_nodes REPLACE "^version='(.*)'$" "\\1")
# "[A] 'function <name>'    {<symbol>@@<node>}", or for a symbol that the
# debug information does not describe "[A] <symbol>@@<node>".
string(REGEX MATCHALL "\\[A\\] [^\n]*" added "${report}")
foreach(line IN LISTS added)
  if(NOT line MATCHES "@@?([A-Za-z0-9_.]+)}?$")
    fail("added without a version node: ${line}")
  elseif(CMAKE_MATCH_1 IN_LIST baseline_nodes)
    fail("added under ${CMAKE_MATCH_1}, a node of the baseline, not a new one: ${line}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${LIBRARY} breaks the ABI of ${BASELINE}:\n${report}")
endif()
message(STATUS "${LIBRARY} adds to the ABI of ${BASELINE} in new nodes only:\n${report}")
