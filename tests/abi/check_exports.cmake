# Compares every symbol that a shared library exports with a list of the
# entry points it must export, both demangled. Fails on any difference: an
# entry point missing, or anything else exported (a helper, a basic value
# marshaller, a standard-library instantiation).
#
#   cmake -DLIBRARY=<.so or .dll> -DEXPECTED=<list> -DFORMAT=ELF|PE
#         -DNM=<nm> -DOBJDUMP=<objdump> -DCXXFILT=<c++filt> -P check_exports.cmake
#
# ELF: the defined symbols of the dynamic symbol table (nm -D --defined-only).
# PE: the names of the DLL's export table (objdump -p). Both toolchains mangle
# by the Itanium C++ ABI, so one demangler and one list serve both.
include(${CMAKE_CURRENT_LIST_DIR}/../support/script_support.cmake)
require_variables(LIBRARY EXPECTED FORMAT CXXFILT)


if(FORMAT STREQUAL "ELF")
  # POSIX format: "name type value size", one symbol per line.
  run_tool(table ${NM} -D --defined-only -P ${LIBRARY})
  string(REGEX MATCHALL "[^\n]+" lines "${table}")
  set(mangled)
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^[^ ]+" name "${line}")
    list(APPEND mangled "${name}")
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

file(STRINGS ${EXPECTED} expected)

# The list names the standard types as libstdc++ does: std::__cxx11:: for
# strings and string streams, std:: for the rest. libc++ puts them all in
# its own inline namespace, std::__1::, so for a libc++ build both sides
# drop their library's namespace and are compared by the names of std::.
if(exported MATCHES "std::__1::")
  list(TRANSFORM exported REPLACE "std::__1::" "std::")
  list(TRANSFORM expected REPLACE "std::__cxx11::" "std::")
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
message(STATUS "${LIBRARY} exports exactly the ${expected_count} entry points")
