# Checks what a shared library or a program takes from other libraries: from
# the platform libraries (vintra_lumo, tovu_quen) exactly the entry points in
# a list, both sides demangled; anything from the project's own libraries
# named in OWN_LIBRARIES (their exports are checked on their own); everything
# else from the C and C++ runtimes. Fails on a platform entry point missing or
# added, on a library it needs that is none of these, and on a symbol that
# none of the libraries it needs defines.
#
#   cmake -DLIBRARY=<.so, .dll, program> -DEXPECTED=<list> -DFORMAT=ELF|PE
#         -DNM=<nm> -DOBJDUMP=<objdump> -DCXXFILT=<c++filt> [-DLDD=<ldd>]
#         [-DOWN_LIBRARIES=<name>[;<name>...]] [-DPLATFORM_DLLS=<dll>[,<dll>...]]
#         -P check_imports.cmake
#
# PLATFORM_DLLS: the platform's DLLs by their file names, which a vendor
# chooses (vntlumo64.dll); else a platform library is one named after it
# (libvintra_lumo.so.1, vintra_lumo.dll).
#
# ELF: the libraries it needs are the NEEDED entries (objdump -p), found where
# the loader finds them (ldd); each undefined dynamic symbol (nm -D) is
# looked up in their dynamic symbol tables. PE: the import table (objdump -p)
# names each DLL and what is imported from it.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/script_support.cmake)
require_variables(LIBRARY EXPECTED FORMAT OBJDUMP CXXFILT)


# The platform libraries and the runtimes, by file name: the C library, the
# loader, the C++ runtimes of GCC and LLVM, the sanitizers' runtimes; on
# Windows the system DLLs the C runtime stands on.
set(platform_regex "^(lib)?(vintra_lumo|tovu_quen)([.-].*)?\\.(so(\\..*)?|dll)$")
if(PLATFORM_DLLS)
  string(REPLACE "," ";" platform_dlls "${PLATFORM_DLLS}")
  list(TRANSFORM platform_dlls REPLACE "([.+])" "\\\\\\1")
  list(JOIN platform_dlls "|" platform_dlls)
  set(platform_regex "^(${platform_dlls})$")
endif()
if(OWN_LIBRARIES)
  list(JOIN OWN_LIBRARIES "|" own_names)
  set(own_regex "^(lib)?(${own_names})([.-].*)?\\.(so(\\..*)?|dll)$")
else()
  set(own_regex "^$")  # no file has an empty name
endif()
set(runtime_regex "^(libc|libm|libdl|libpthread|librt|ld-linux.*|libstdc\\+\\+|libgcc_s|libc\\+\\+|libc\\+\\+abi|libunwind|libatomic|libasan|libubsan|libtsan|liblsan)\\.so(\\..*)?$|^(kernel32|msvcrt|ucrtbase|api-ms-win-.*|libstdc\\+\\+-6|libgcc_s_seh-1|libwinpthread-1|libc\\+\\+|libunwind)\\.dll$")

set(platform_imports)  # mangled
set(faults)
run_tool(headers ${OBJDUMP} -p ${LIBRARY})

if(FORMAT STREQUAL "ELF")
  require_variables(LDD)
  string(REGEX MATCHALL "\n *NEEDED +[^\n]+" needed_lines "${headers}")
  set(needed)
  foreach(line IN LISTS needed_lines)
    string(REGEX REPLACE "^\n *NEEDED +" "" name "${line}")
    list(APPEND needed ${name})
  endforeach()
  run_tool(loaded ${LDD} ${LIBRARY})
  # The dynamic symbols each needed library defines, without their version.
  set(platform_defined)
  set(runtime_defined)
  set(own_defined)
  foreach(name IN LISTS needed)
    string(REPLACE "+" "\\+" name_regex "${name}")
    string(REGEX MATCH "\n[ \t]*${name_regex} => ([^ ]+)" found "\n${loaded}")
    if(NOT found)
      list(APPEND faults "needs ${name}, which the loader does not find")
      continue()
    endif()
    set(path ${CMAKE_MATCH_1})
    run_tool(table ${NM} -D --defined-only -P ${path})
    string(REGEX REPLACE "@[^ \n]*" "" table "${table}")
    string(REGEX MATCHALL "(^|\n)[^ \n]+" names "${table}")
    list(TRANSFORM names STRIP)
    if(name MATCHES "${platform_regex}")
      list(APPEND platform_defined ${names})
    elseif(name MATCHES "${runtime_regex}")
      list(APPEND runtime_defined ${names})
    elseif(name MATCHES "${own_regex}")
      list(APPEND own_defined ${names})
    else()
      list(APPEND faults "needs ${name}, neither a platform library nor a runtime")
    endif()
  endforeach()

  # POSIX format: "name type [value size]"; U undefined, w/v weak undefined.
  run_tool(table ${NM} -D --undefined-only -P ${LIBRARY})
  string(REGEX MATCHALL "[^\n]+" lines "${table}")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^([^ @]+)[^ ]* ([A-Za-z])" ignored "${line}")
    set(symbol ${CMAKE_MATCH_1})
    set(type ${CMAKE_MATCH_2})
    if(symbol IN_LIST runtime_defined)
      continue()
    elseif(symbol IN_LIST platform_defined)
      list(APPEND platform_imports ${symbol})
    elseif(symbol IN_LIST own_defined)
      continue()
    elseif(NOT type MATCHES "^[wv]$")
      # A weak reference (the toolchain's optional hooks) may stay unbound.
      list(APPEND faults "imports ${symbol}, which none of the libraries it needs defines")
    endif()
  endforeach()

elseif(FORMAT STREQUAL "PE")
  # Each DLL's row of the directory table (" <vma>\t..."), then "DLL Name:
  # <dll>" and its imports, one "\t<vma>\t <hint>  <name>" line each.
  string(FIND "${headers}" "The Import Tables" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${LIBRARY} has no import table")
  endif()
  string(SUBSTRING "${headers}" ${start} -1 imports)
  string(FIND "${imports}" "\n" end_of_title)
  string(SUBSTRING "${imports}" ${end_of_title} -1 imports)
  string(REGEX MATCHALL "[^\n]+" lines "${imports}")
  set(dll)
  foreach(line IN LISTS lines)
    if(line MATCHES "DLL Name: ([^ \t]+)")
      string(TOLOWER ${CMAKE_MATCH_1} dll)
      if(NOT dll MATCHES "${platform_regex}" AND NOT dll MATCHES "${runtime_regex}"
         AND NOT dll MATCHES "${own_regex}")
        list(APPEND faults "imports from ${dll}, neither a platform library nor a runtime")
      endif()
    elseif(line MATCHES "^ [0-9a-f]+\t")
      set(dll)  # the next DLL's row of the directory table
    elseif(dll AND line MATCHES "^\t[0-9a-f]+\t +[0-9]+ +([^ \t]+)$")
      set(symbol ${CMAKE_MATCH_1})
      if(dll MATCHES "${platform_regex}")
        list(APPEND platform_imports ${symbol})
      endif()
    elseif(line MATCHES "^[^ \t]")
      break()  # the section after the import tables
    endif()
  endforeach()
else()
  message(FATAL_ERROR "FORMAT must be ELF or PE, not '${FORMAT}'")
endif()

demangle(imported ${CXXFILT} ${platform_imports})
file(STRINGS ${EXPECTED} expected)
set_differences(unexpected missing FOUND ${imported} LISTED ${expected})
foreach(symbol IN LISTS unexpected)
  list(APPEND faults "imports ${symbol} from the platform, which ${EXPECTED} does not list")
endforeach()
foreach(symbol IN LISTS missing)
  list(APPEND faults "does not import ${symbol} from the platform")
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${LIBRARY}:\n  ${text}")
endif()
list(LENGTH expected expected_count)
set(others "the runtimes")
if(OWN_LIBRARIES)
  list(JOIN OWN_LIBRARIES ", " own_names)
  set(others "${own_names} and the runtimes")
endif()
message(STATUS "${LIBRARY} imports from the platform exactly the ${expected_count} "
               "entry points, everything else from ${others}")
