# Writes the Debian symbols file of the library package from the one list of
# the exported entry points, tests/abi/exported_symbols.txt, and the version
# nodes of cmake/build-settings/printqualitysettings.map:
#
#   cmake -DOUTPUT=<file> [-DEXPORTED=<list>] [-DMAP=<version script>]
#         -P PrintqualitysettingsDebianSymbols.cmake
#
# (debian/rules writes debian/libprintqualitysettings1.symbols with it, for
# dh_makeshlibs.) Each entry point is a (c++) line, its demangled name under
# its version node, from the release the node stands for; each node is a
# line of its own, as the linker defines a symbol for it. dpkg-gensymbols
# turns these into the mangled names of DEBIAN/symbols and, at check level
# 4, fails the build on any symbol that the library and the file do not
# share.
cmake_minimum_required(VERSION 3.21)
set(source_dir ${CMAKE_CURRENT_LIST_DIR}/../..)
include(${source_dir}/cmake/scripts/script_support.cmake)
require_variables(OUTPUT)
if(NOT EXPORTED)
  set(EXPORTED ${source_dir}/tests/abi/exported_symbols.txt)
endif()
if(NOT MAP)
  set(MAP ${source_dir}/cmake/build-settings/printqualitysettings.map)
endif()
include(${source_dir}/cmake/build-settings/PrintqualitysettingsVersion.cmake)
include(${source_dir}/cmake/build-settings/PrintqualitysettingsSymbolVersions.cmake)

string(REGEX MATCH "^[0-9]+" major ${PRINTQUALITYSETTINGS_PROJECT_VERSION})
set(package libprintqualitysettings${major})
printqualitysettings_read_version_nodes(${MAP} map)

file(STRINGS ${EXPORTED} names)
list(SORT names)
set(node_lines)
foreach(node IN LISTS map_NODES)
  printqualitysettings_node_release(release ${node})
  string(APPEND node_lines " ${node}@${node} ${release}\n")
endforeach()
set(name_lines)
foreach(name IN LISTS names)
  printqualitysettings_version_node_of(node map "${name}")
  printqualitysettings_node_release(release ${node})
  string(APPEND name_lines " (c++)\"${name}@${node}\" ${release}\n")
endforeach()
file(WRITE ${OUTPUT} "libprintqualitysettings.so.${major} ${package} #MINVER#
* Build-Depends-Package: libprintqualitysettings-dev
${node_lines}${name_lines}")
