# Checks the Windows ZIP that cpack wrote as a release must be:
#
#   cmake -DZIP=<zip> -DWORK_DIR=... -DVERSION=<version> -DLICENSE=<LICENSE>
#         -DRUNTIME_DLLS=<the MinGW-w64 runtime DLLs' names, comma-separated>
#         -DOBJDUMP=...
#         -DSTRINGS=<binutils strings> -P zip_contents.cmake
#
#   - the ZIP is at most 3 MiB, and its entries are in the order of their
#     paths (so that two builds give the same bytes);
#   - every DLL and EXE in bin/ is stripped (no symbol table, no debug
#     sections);
#   - each of the project's DLLs and EXEs (every one in bin/ but the runtime
#     DLLs) has a version resource whose FileVersion and ProductVersion are
#     VERSION, ProductName the project's and LegalCopyright LICENSE's notice;
#   - LICENSE is the project's; each runtime DLL is named by a file in
#     licenses/ that holds its license: for libstdc++ and libgcc_s the GPL
#     version 3 and the GCC Runtime Library Exception, for libwinpthread the
#     winpthreads notices; pqs.exe, which holds fast_float's code, by one
#     that holds fast_float's copyright file.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/script_support.cmake)
require_variables(ZIP WORK_DIR VERSION LICENSE RUNTIME_DLLS OBJDUMP STRINGS)

set(failed FALSE)
file(SIZE ${ZIP} zip_size)
math(EXPR limit "3 * 1024 * 1024")
if(zip_size GREATER limit)
  fail("${ZIP} is ${zip_size} bytes, more than ${limit}")
endif()

run_tool(listing ${CMAKE_COMMAND} -E tar tf ${ZIP})
string(REGEX MATCHALL "[^\n]+" entries "${listing}")
set(sorted_entries ${entries})
list(SORT sorted_entries COMPARE STRING CASE SENSITIVE)
if(NOT entries STREQUAL sorted_entries)
  fail("${ZIP}'s entries are not in the order of their paths:\n${listing}")
endif()

string(REPLACE "," ";" RUNTIME_DLLS "${RUNTIME_DLLS}")
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP} WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${ZIP}")
endif()
file(GLOB tree LIST_DIRECTORIES true ${WORK_DIR}/*)

file(GLOB binaries ${tree}/bin/*.dll ${tree}/bin/*.exe)
file(STRINGS ${LICENSE} notice REGEX "^Copyright \\(c\\) " LIMIT_COUNT 1)
get_filename_component(project_name ${ZIP} NAME)
string(REGEX REPLACE "-[0-9].*$" "" project_name "${project_name}")
foreach(binary IN LISTS binaries)
  get_filename_component(name ${binary} NAME)
  run_tool(headers ${OBJDUMP} -h ${binary})
  run_tool(symbols ${OBJDUMP} -t ${binary})
  if(headers MATCHES " \\.debug_" OR symbols MATCHES "\n\\[ *[0-9]+\\]")
    fail("bin/${name} is not stripped")
  endif()
  if(name IN_LIST RUNTIME_DLLS)
    continue()
  endif()
  # The resource's strings are UTF-16: a key, then its value.
  run_tool(texts ${STRINGS} -a -el ${binary})
  string(REPLACE ";" "<semicolon>" texts "${texts}")
  string(REPLACE ";" "<semicolon>" notice_text "${notice}")
  foreach(key_and_value
      "FileVersion\n${VERSION}\n" "ProductVersion\n${VERSION}\n"
      "ProductName\n${project_name}\n" "LegalCopyright\n${notice_text}")
    string(FIND "${texts}" "${key_and_value}" at)
    if(at EQUAL -1)
      string(REPLACE "\n" " " shown "${key_and_value}")
      fail("bin/${name} has no version resource entry '${shown}'")
    endif()
  endforeach()
endforeach()
foreach(dll IN LISTS RUNTIME_DLLS)
  if(NOT EXISTS ${tree}/bin/${dll})
    fail("bin/ lacks the runtime DLL ${dll}")
  endif()
endforeach()

file(READ ${LICENSE} license)
if(NOT EXISTS ${tree}/LICENSE)
  fail("the ZIP has no LICENSE")
else()
  file(READ ${tree}/LICENSE shipped)
  if(NOT shipped STREQUAL license)
    fail("the ZIP's LICENSE is not the project's")
  endif()
endif()

file(GLOB license_files ${tree}/licenses/*)
set(gpl3 "GNU GENERAL PUBLIC LICENSE\n +Version 3, 29 June 2007")
set(runtime_exception "GCC RUNTIME LIBRARY EXCEPTION\n+Version 3.1")
set(winpthreads "\nFiles: mingw-w64-libraries/winpthreads/\\*\n")
set(fast_float "\nUpstream-Name: fast_float\n")
foreach(dll_and_wanted
    "libstdc\\+\\+-6.dll|gpl3;runtime_exception"
    "libgcc_s_seh-1.dll|gpl3;runtime_exception"
    "libwinpthread-1.dll|winpthreads"
    "pqs.exe|fast_float")
  string(REGEX REPLACE "\\|.*" "" dll "${dll_and_wanted}")
  string(REGEX REPLACE ".*\\|" "" wanted "${dll_and_wanted}")
  set(covered FALSE)
  foreach(file IN LISTS license_files)
    file(STRINGS ${file} first_line LIMIT_COUNT 1)
    if(first_line MATCHES "^The license of .*${dll}")
      set(covered TRUE)
      file(READ ${file} text)
      foreach(name IN LISTS wanted)
        if(NOT text MATCHES "${${name}}")
          fail("licenses/ of ${dll} lacks the ${name} text")
        endif()
      endforeach()
    endif()
  endforeach()
  if(NOT covered)
    fail("no file in licenses/ names ${dll}")
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "the ZIP is not as released (above)")
endif()
