# Checks the Windows ZIP that cpack wrote as a release must be:
#
#   cmake -DZIP=<zip> -DTREE=<the ZIP unpacked> -DVERSION=<version>
#         -DLICENSE=<LICENSE>
#         -DRUNTIME_DLLS=<the MinGW-w64 runtime DLLs' names, comma-separated>
#         -DPLATFORM_DLLS=<the platform DLLs' names, comma-separated>
#         [-DPLATFORM_PROVIDER=package] -DOBJDUMP=...
#         -DSTRINGS=<binutils strings> -P zip_contents.cmake
#
#   - its layout: the library's files, the runtime DLLs and pqs.exe, and
#     the stand-ins' files; built against an installed platform
#     (PLATFORM_PROVIDER package) none of the platform's, which are its
#     vendor's to ship;
#   - PLATFORM.txt says what the ZIP was built against, and names the
#     platform DLLs, which the library imports by those names;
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
require_variables(ZIP TREE VERSION LICENSE RUNTIME_DLLS PLATFORM_DLLS OBJDUMP STRINGS)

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
string(REPLACE "," ";" platform_dlls "${PLATFORM_DLLS}")
set(tree ${TREE})
if(NOT IS_DIRECTORY ${tree})
  message(FATAL_ERROR "no ${tree} (the ZIP unpacked)")
endif()

file(GLOB_RECURSE held RELATIVE ${tree} ${tree}/*)
set(wanted
  bin/libprintqualitysettings.dll
  bin/libstdc++-6.dll bin/libgcc_s_seh-1.dll bin/libwinpthread-1.dll bin/pqs.exe
  lib/libprintqualitysettings.dll.a
  lib/cmake/printqualitysettings/printqualitysettingsConfig.cmake
  lib/cmake/printqualitysettings/printqualitysettingsConfigVersion.cmake
  lib/pkgconfig/printqualitysettings.pc
  include/printqualitysettings/printqualitysettings.h
  include/printqualitysettings/fmt.h
  include/printqualitysettings/version.h
  LICENSE PLATFORM.txt)
if(PLATFORM_PROVIDER STREQUAL "package")
  foreach(file IN LISTS held)
    get_filename_component(name ${file} NAME)
    if(file MATCHES "^(include/(kiv|tovu_quen)/|lib/cmake/(vintra_lumo|tovu_quen)/|lib/pkgconfig/(vintra_lumo|tovu_quen)\\.pc)"
       OR name IN_LIST platform_dlls)
      fail("the ZIP holds the platform's ${file}")
    endif()
  endforeach()
  set(platform_note "holds none of the platform's files")
else()
  list(APPEND wanted
    bin/libvintra_lumo.dll bin/libtovu_quen.dll
    lib/libvintra_lumo.dll.a lib/libtovu_quen.dll.a
    include/kiv/vintra/lumo/byte_stream.h include/tovu_quen/tovu_quen.h)
  set(platform_note "for development and tests against the stand-ins")
endif()
foreach(file IN LISTS wanted)
  if(NOT EXISTS ${tree}/${file})
    string(REPLACE ";" "\n" shown "${held}")
    fail("the ZIP lacks ${file}; it holds:\n${shown}")
  endif()
endforeach()
if(EXISTS ${tree}/PLATFORM.txt)
  file(READ ${tree}/PLATFORM.txt note)
  string(REGEX REPLACE "[ \n]+" " " note "${note}")
  if(NOT note MATCHES "${platform_note}")
    fail("PLATFORM.txt does not say it ${platform_note}:\n${note}")
  endif()
  run_tool(imports ${OBJDUMP} -p ${tree}/bin/libprintqualitysettings.dll)
  foreach(dll IN LISTS platform_dlls)
    string(REGEX REPLACE "([.+])" "\\\\\\1" dll_pattern "${dll}")
    if(NOT imports MATCHES "DLL Name: ${dll_pattern}\n")
      fail("libprintqualitysettings.dll does not import ${dll}")
    endif()
    if(NOT note MATCHES "${dll_pattern}")
      fail("PLATFORM.txt does not name ${dll}")
    endif()
  endforeach()
endif()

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
