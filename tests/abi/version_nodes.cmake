# Prints what printqualitysettings_read_version_nodes reads from the linker
# version script MAP, a line each: its nodes, its base node, the names of
# each node, and the node of each of NAMES; items of a line separated by
# " | ".
#
#   cmake -DMAP=<script> [-DNAMES=<demangled name>|...] -P version_nodes.cmake
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/build-settings/PrintqualitysettingsSymbolVersions.cmake)
printqualitysettings_read_version_nodes(${MAP} read)
list(JOIN read_NODES " | " nodes)
message(STATUS "nodes: ${nodes}")
message(STATUS "base: ${read_BASE}")
foreach(node IN LISTS read_NODES)
  list(JOIN read_NAMES_${node} " | " names)
  message(STATUS "names of ${node}: ${names}")
endforeach()
string(REPLACE "|" ";" names "${NAMES}")
foreach(name IN LISTS names)
  printqualitysettings_version_node_of(node read "${name}")
  message(STATUS "node of ${name}: ${node}")
endforeach()
