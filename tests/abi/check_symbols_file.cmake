# Compares the symbols of a Debian symbols file, demangled, with the list of
# the entry points the library exports: the same names, each once.
#
#   cmake -DSYMBOLS=<symbols file> -DEXPECTED=<list> -DCXXFILT=<c++filt>
#         -P check_symbols_file.cmake
cmake_minimum_required(VERSION 3.21)
foreach(var SYMBOLS EXPECTED CXXFILT)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

# A symbol line: a space, the mangled name, "@" and its version node, then
# the first version that had it.
file(STRINGS ${SYMBOLS} lines REGEX "^ ")
set(mangled)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^ ([A-Za-z0-9_]+)@[A-Za-z0-9_.]+ [0-9][^ ]*$")
    message(FATAL_ERROR "${SYMBOLS}: not a symbol line: '${line}'")
  endif()
  list(APPEND mangled ${CMAKE_MATCH_1})
endforeach()
execute_process(COMMAND ${CXXFILT} ${mangled}
  RESULT_VARIABLE result OUTPUT_VARIABLE demangled)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CXXFILT} failed (${result})")
endif()
string(REPLACE ";" "\\;" demangled "${demangled}")
string(REGEX REPLACE "\n$" "" demangled "${demangled}")
string(REPLACE "\n" ";" demangled "${demangled}")
file(STRINGS ${EXPECTED} expected)

set(problems)
foreach(name IN LISTS demangled)
  if(NOT name IN_LIST expected)
    string(APPEND problems "\n  in the symbols file, not exported: ${name}")
  endif()
endforeach()
foreach(name IN LISTS expected)
  if(NOT name IN_LIST demangled)
    string(APPEND problems "\n  exported, not in the symbols file: ${name}")
  endif()
endforeach()
set(unique ${demangled})
list(REMOVE_DUPLICATES unique)
list(LENGTH unique unique_count)
list(LENGTH demangled count)
if(NOT unique_count EQUAL count)
  string(APPEND problems "\n  a symbol is listed twice")
endif()
if(problems)
  message(FATAL_ERROR "${SYMBOLS} and ${EXPECTED} differ:${problems}")
endif()
