# Checks the Debian symbols file that the package build writes
# (cmake/packaging/PrintqualitysettingsDebianSymbols.cmake, from the list of the
# exported entry points and the version nodes of the linker script):
#
#   cmake -DLIBRARY=<.so> -DVERSION=<project version> -DEXPECTED=<list>
#         -DWORK_DIR=<dir> -DNM=<nm> -DCXXFILT=<c++filt>
#         [-DDPKG_GENSYMBOLS=<dpkg-gensymbols>] -P check_symbols_file.cmake
#
#   - it names every entry point of the list once, each a (c++) line of its
#     demangled name;
#   - no symbol is from a release later than VERSION: a package built
#     against the library would depend on a version that does not exist
#     (dpkg-gensymbols lets that pass);
#   - with DPKG_GENSYMBOLS, at check level 4, the symbols and version nodes
#     of LIBRARY are exactly the file's. Not for a libc++ build: the file
#     names libstdc++'s types, as Debian's library does.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/script_support.cmake)
require_variables(LIBRARY VERSION EXPECTED WORK_DIR NM CXXFILT)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(symbols ${WORK_DIR}/libprintqualitysettings.symbols)
run_tool(ignored ${CMAKE_COMMAND} -DOUTPUT=${symbols} -DEXPORTED=${EXPECTED}
  -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/packaging/PrintqualitysettingsDebianSymbols.cmake)

set(failed FALSE)
# A symbol line: a space, the name (quoted and tagged (c++), or mangled),
# "@" and its version node, then the first release that had it.
file(STRINGS ${symbols} lines REGEX "^ ")
set(names)
foreach(line IN LISTS lines)
  if(line MATCHES "^ \\(c\\+\\+\\)\"(.+)@([A-Za-z0-9_.]+)\" ([^ ]+)$")
    list(APPEND names "${CMAKE_MATCH_1}")
  elseif(NOT line MATCHES "^ ([A-Za-z0-9_.]+)@([A-Za-z0-9_.]+) ([^ ]+)$")
    fail("${symbols}: not a symbol line: '${line}'")
    continue()
  endif()
  if(CMAKE_MATCH_3 VERSION_GREATER VERSION)
    fail("${symbols}: '${line}' is from release ${CMAKE_MATCH_3}, after this "
         "one (${VERSION})")
  endif()
endforeach()

file(STRINGS ${EXPECTED} expected)
set_differences(unlisted missing FOUND ${names} LISTED ${expected})
foreach(name IN LISTS unlisted)
  fail("in the symbols file, not an entry point: ${name}")
endforeach()
foreach(name IN LISTS missing)
  fail("an entry point the symbols file lacks: ${name}")
endforeach()
set(unique ${names})
list(REMOVE_DUPLICATES unique)
if(NOT unique STREQUAL names)
  fail("${symbols} names an entry point twice")
endif()

run_tool(table ${NM} -D --defined-only ${LIBRARY})
if(DPKG_GENSYMBOLS AND table MATCHES "NSt3__1")
  message(STATUS "libc++ build: the symbols file is for libstdc++'s names, not compared")
elseif(DPKG_GENSYMBOLS)
  string(REGEX MATCH "^[0-9]+" major ${VERSION})
  execute_process(COMMAND ${DPKG_GENSYMBOLS} -plibprintqualitysettings${major}
      -v${VERSION} -e${LIBRARY} -I${symbols} -O${WORK_DIR}/generated.symbols -c4
    WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    fail("dpkg-gensymbols -c4: ${LIBRARY} and its symbols file differ:\n${output}")
  endif()
endif()

if(failed)
  message(FATAL_ERROR "the Debian symbols file is not the library's (above)")
endif()
