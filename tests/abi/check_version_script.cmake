# The linker version script and the nodes as
# cmake/build-settings/PrintqualitysettingsSymbolVersions.cmake makes them
# from a list of exports, shown on lists of its own:
#
#   cmake -DWORK_DIR=<dir> -P check_version_script.cmake
#
#   - the list's node and names; the node takes the namespace by pattern
#     and keeps the rest local;
#   - a name under a node without its line, a release that is not its
#     node's, a node not named by its release, a line of no known form, no
#     node and a second node are refused, naming the list.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/script_support.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/build-settings/PrintqualitysettingsSymbolVersions.cmake)
require_variables(WORK_DIR)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

set(header "libprintqualitysettings.so.1 libprintqualitysettings1 #MINVER#
* Build-Depends-Package: libprintqualitysettings-dev
# a comment
")
set(base_node " PRINTQUALITYSETTINGS_1.0@PRINTQUALITYSETTINGS_1.0 1.0.0
 (c++)\"kiv::iface::printqualitysettings::Old(int)@PRINTQUALITYSETTINGS_1.0\" 1.0.0
 (c++)\"kiv::iface::printqualitysettings::New(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&)@PRINTQUALITYSETTINGS_1.0\" 1.0.0
")
file(WRITE ${WORK_DIR}/one-node.symbols "${header}${base_node}")
printqualitysettings_read_exports(${WORK_DIR}/one-node.symbols list)
set(failed FALSE)
set(names
  "kiv::iface::printqualitysettings::Old(int)"
  "kiv::iface::printqualitysettings::New(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&)")
if(NOT list_NODE STREQUAL "PRINTQUALITYSETTINGS_1.0" OR NOT list_NAMES STREQUAL names)
  fail("the list reads as node '${list_NODE}', names '${list_NAMES}'")
endif()
printqualitysettings_write_version_script(list ${WORK_DIR}/one-node.map)
file(READ ${WORK_DIR}/one-node.map script)
set(expected "/* Written from the symbols file by the build: do not edit. */
PRINTQUALITYSETTINGS_1.0 {
  global:
    _ZN3kiv5iface20printqualitysettings*;
  local:
    *;
};
")
if(NOT script STREQUAL expected)
  fail("the version script is\n${script}\nnot\n${expected}")
endif()

# Lists that are refused, each with what the refusal says.
set(refused
  "no-node-line|${header} (c++)\"kiv::iface::printqualitysettings::Old(int)@PRINTQUALITYSETTINGS_1.0\" 1.0.0\n|is under PRINTQUALITYSETTINGS_1.0, which has no line"
  "wrong-release|${header}${base_node} (c++)\"kiv::iface::printqualitysettings::Newer()@PRINTQUALITYSETTINGS_1.0\" 1.1.0\n|is from release 1.1.0, its node PRINTQUALITYSETTINGS_1.0 from 1.0.0"
  "wrong-node-release|${header} PRINTQUALITYSETTINGS_1.0@PRINTQUALITYSETTINGS_1.0 1.1.0\n|is from release 1.1.0, its node PRINTQUALITYSETTINGS_1.0 from 1.0.0"
  "node-not-named-by-release|${header} PRINTQUALITYSETTINGS_ONE@PRINTQUALITYSETTINGS_ONE 1.0.0\n|version node PRINTQUALITYSETTINGS_ONE is not PRINTQUALITYSETTINGS_X.Y"
  "second-node|${header}${base_node} PRINTQUALITYSETTINGS_1.1@PRINTQUALITYSETTINGS_1.1 1.1.0\n|a second version node, PRINTQUALITYSETTINGS_1.1: the version script puts every name under PRINTQUALITYSETTINGS_1.0. To export names under a node of their own, extend cmake/build-settings/PrintqualitysettingsSymbolVersions.cmake"
  "bad-line|${header}${base_node}kiv::iface::printqualitysettings::New()\n|not a line of the symbols file: 'kiv::iface::printqualitysettings::New()'"
  "no-node|${header}|no version node")
foreach(row IN LISTS refused)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 text)
  list(GET row 2 says)
  set(list_file ${WORK_DIR}/${name}.symbols)
  file(WRITE ${list_file} "${text}")
  file(WRITE ${WORK_DIR}/${name}.cmake
    "cmake_minimum_required(VERSION 3.21)\n"
    "include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/build-settings/PrintqualitysettingsSymbolVersions.cmake)\n"
    "printqualitysettings_read_exports(${list_file} list)\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK_DIR}/${name}.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
  string(FIND "${output}" "${list_file}:" named_list)
  string(FIND "${output}" "${says}" said)
  if(status EQUAL 0 OR named_list EQUAL -1 OR said EQUAL -1)
    fail("${name}: exit ${status}, wanted '${list_file}: ... ${says}', got: ${output}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the version script or the list's reading is wrong (above)")
endif()
message(STATUS "the version script and the list's refusals are as they should be")
