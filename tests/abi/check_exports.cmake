# Compares every symbol that a shared library exports with the list of the
# entry points it must export (the Debian symbols file that
# cmake/build-settings/PrintqualitysettingsSymbolVersions.cmake reads), both
# demangled. Fails on any difference: an entry point missing, or anything
# else exported (a helper, a basic value marshaller, a standard-library
# instantiation, a new entry point without its line in the list).
#
#   cmake -DLIBRARY=<.so or .dll> -DEXPECTED=<list> -DFORMAT=ELF|PE
#         -DNM=<nm> -DOBJDUMP=<objdump> -DCXXFILT=<c++filt> -P check_exports.cmake
#
# ELF: the defined symbols of the dynamic symbol table (nm -D --defined-only),
# each of which must also carry, as its default version, the list's version
# node; the library must define that node alone.
# PE: the names of the DLL's export table (objdump -p), which have no
# versions. Both toolchains mangle by the Itanium C++ ABI, so one demangler
# and one list serve both.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/script_support.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/build-settings/PrintqualitysettingsSymbolVersions.cmake)
require_variables(LIBRARY EXPECTED FORMAT CXXFILT)

set(failed FALSE)
set(nodes)            # the version nodes the library defines
set(versioned_nodes)  # each exported name's node, in the order of `mangled`
if(FORMAT STREQUAL "ELF")
  # POSIX format: "name[@@node] type value size", one symbol per line; a
  # node itself is an absolute symbol of its own name, "node A 0".
  run_tool(table ${NM} -D --defined-only -P ${LIBRARY})
  string(REGEX MATCHALL "[^\n]+" lines "${table}")
  set(mangled)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([^ @]+)(@@?([^ ]+))? ([A-Za-z]) ")
      message(FATAL_ERROR "nm -D: not a symbol line: '${line}'")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(node "${CMAKE_MATCH_3}")
    if(CMAKE_MATCH_4 STREQUAL "A" AND (node STREQUAL "" OR node STREQUAL name))
      list(APPEND nodes ${name})
      continue()
    endif()
    if(NOT CMAKE_MATCH_2 STREQUAL "" AND NOT CMAKE_MATCH_2 MATCHES "^@@")
      set(node "")  # a hidden, non-default version: not what callers link
    endif()
    list(APPEND mangled "${name}")
    if(node STREQUAL "")
      list(APPEND versioned_nodes "<none>")
    else()
      list(APPEND versioned_nodes "${node}")
    endif()
  endforeach()
elseif(FORMAT STREQUAL "PE")
  # The export table's names follow "[Ordinal/Name Pointer] Table", one
  # "[ n] name" line each, up to the first empty line.
  run_tool(headers ${OBJDUMP} -p ${LIBRARY})
  string(FIND "${headers}" "[Ordinal/Name Pointer] Table" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${LIBRARY} has no export name table")
  endif()
  string(SUBSTRING "${headers}" ${start} -1 headers)
  string(FIND "${headers}" "\n\n" end)
  string(SUBSTRING "${headers}" 0 ${end} names_table)
  string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" lines "${names_table}")
  set(mangled)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\\[ *[0-9]+\\] " "" name "${line}")
    list(APPEND mangled "${name}")
  endforeach()
else()
  message(FATAL_ERROR "FORMAT must be ELF or PE, not '${FORMAT}'")
endif()

demangle(exported ${CXXFILT} ${mangled})

printqualitysettings_read_exports(${EXPECTED} map)
set(expected "${map_NAMES}")

# The list names the standard types as libstdc++ does: std::__cxx11:: for
# strings and string streams, std:: for the rest. libc++ puts them all in
# its own inline namespace, std::__1::, so for a libc++ build both sides
# drop their library's namespace and are compared by the names of std::.
if(exported MATCHES "std::__1::")
  list(TRANSFORM exported REPLACE "std::__1::" "std::")
  list(TRANSFORM expected REPLACE "std::__cxx11::" "std::")
endif()

# Each exported name under the list's node, the one node the library
# defines.
if(FORMAT STREQUAL "ELF")
  if(NOT nodes STREQUAL map_NODE)
    fail("${LIBRARY} defines the version nodes '${nodes}', ${EXPECTED} '${map_NODE}'")
  endif()
  foreach(name node IN ZIP_LISTS exported versioned_nodes)
    if(NOT node STREQUAL map_NODE)
      fail("${name} is exported under version node ${node}, ${EXPECTED} gives ${map_NODE}")
    endif()
  endforeach()
endif()

# A demangled name may hold ";" only in a template argument, which no entry
# point has; list operations below treat each name as one element.
set_differences(unexpected missing FOUND ${exported} LISTED ${expected})

list(LENGTH exported exported_count)
list(LENGTH expected expected_count)
if(unexpected OR missing)
  string(CONCAT report "${LIBRARY} exports ${exported_count} symbols; "
                       "${EXPECTED} lists ${expected_count}.")
  if(unexpected)
    list(JOIN unexpected "\n  " text)
    string(APPEND report "\nExported but not an entry point:\n  ${text}")
  endif()
  if(missing)
    list(JOIN missing "\n  " text)
    string(APPEND report "\nEntry point not exported:\n  ${text}")
  endif()
  message(FATAL_ERROR "${report}")
endif()
if(failed)
  message(FATAL_ERROR "${LIBRARY}: the version nodes differ (above)")
endif()
message(STATUS "${LIBRARY} exports exactly the ${expected_count} entry points")
