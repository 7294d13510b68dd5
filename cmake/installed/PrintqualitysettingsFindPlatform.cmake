# printqualitysettings_find_platform(<name> <header>)
# The body of Find<name>.cmake for a platform library <name> of the print
# system: defines the imported target <name>::<name> and <name>_FOUND.
#  1. The library's own CMake package (<name>Config.cmake), if it has one:
#     <name>_DIR, or found under <name>_ROOT (only there, when it is set)
#     or CMAKE_PREFIX_PATH; not looked for once <name>_INCLUDE_DIR or
#     <name>_LIBRARY is given.
#  2. Else <header> and the library itself, for a platform that ships only
#     headers and libraries: <name>_INCLUDE_DIR and <name>_LIBRARY, or found
#     under <name>_ROOT or CMAKE_PREFIX_PATH, in include/ and in lib/,
#     lib64/, lib/x64/, lib/amd64/ or lib/<multiarch>/. On Windows the import
#     library is linked and the DLL is the target's location: <name>_DLL, or
#     the file that the import library names (dlltool --identify), looked
#     for in bin/, bin/x64/ and bin/amd64/ of the prefix that holds the
#     library directory, and beside the import library.
# Cross-building, the prefixes named in <name>_ROOT and CMAKE_PREFIX_PATH are
# searched as they are given, outside the toolchain's root too.
# _printqualitysettings_<name>_found_at, set by the installed
# printqualitysettingsConfig.cmake, lists where the library's own build
# found <name>: searched after every hint of the caller's.
# A hint that names nothing usable, or a library found nowhere, stops
# configure with one error that names each hint given, its value, whether
# it exists and what was looked for there, and the hints to set.
# A macro, so that <name>_FOUND and the cache entries land in the scope of
# the find_package call; its own variables start with _pqs_.

# Below each prefix: the library directories, and the DLL directories.
set(_printqualitysettings_library_dirs lib lib64 lib/x64 lib/amd64)
set(_printqualitysettings_dll_dirs bin bin/x64 bin/amd64)

# _printqualitysettings_dll_name(<import library> <variable>): the DLL
# file name that <import library> records, or empty where no dlltool reads
# it (not an import library, or no binutils).
function(_printqualitysettings_dll_name library variable)
  set(name)
  if(CMAKE_DLLTOOL)
    # It prints nothing for a file that is not an import library, and a
    # line per DLL for one that several DLLs share: one name is one DLL's.
    execute_process(COMMAND ${CMAKE_DLLTOOL} --identify ${library}
      OUTPUT_VARIABLE output ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(output MATCHES "^[^\n/\\\\]+$")
      set(name ${output})
    endif()
  endif()
  set(${variable} ${name} PARENT_SCOPE)
endfunction()

# _printqualitysettings_explain_prefix(<name> <header> <what> <prefix> <variable>):
# appends to <variable> a line saying what <what> (a hint with its value)
# holds of <name> and what was looked for there.
function(_printqualitysettings_explain_prefix name header what prefix variable)
  set(text "${${variable}}\n  ${what} is ${prefix}")
  if(NOT EXISTS "${prefix}")
    string(APPEND text ", which does not exist")
  elseif(NOT IS_DIRECTORY "${prefix}")
    string(APPEND text ", which is no directory")
  else()
    set(library_dirs ${_printqualitysettings_library_dirs})
    if(CMAKE_LIBRARY_ARCHITECTURE)
      list(APPEND library_dirs lib/${CMAKE_LIBRARY_ARCHITECTURE})
    endif()
    set(missing ${name}Config.cmake)
    if(NOT EXISTS "${prefix}/include/${header}")
      list(APPEND missing "include/${header}")
    endif()
    set(library_found FALSE)
    foreach(dir IN LISTS library_dirs)
      foreach(file IN ITEMS ${name} lib${name})
        foreach(suffix IN LISTS CMAKE_FIND_LIBRARY_SUFFIXES)
          if(EXISTS "${prefix}/${dir}/${file}${suffix}")
            set(library_found TRUE)
          endif()
        endforeach()
      endforeach()
    endforeach()
    if(NOT library_found)
      list(JOIN library_dirs "/, " library_dirs)
      list(APPEND missing "${name} library in ${library_dirs}/")
    endif()
    list(JOIN missing ", no " missing)
    string(APPEND text ", which exists but holds no ${missing}")
  endif()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

macro(printqualitysettings_find_platform name header)
  string(CONCAT _pqs_hints "set ${name}_DIR to the directory of its ${name}Config.cmake, "
      "${name}_ROOT (or CMAKE_PREFIX_PATH) to its prefix, or "
      "${name}_INCLUDE_DIR to the directory holding ${header} and "
      "${name}_LIBRARY to the library")
  if(WIN32)
    # No semicolon: the text passes through find_package_handle_standard_args'
    # arguments, where one would split it.
    string(APPEND _pqs_hints " (its import library, whose DLL is found in bin/, "
           "bin/x64/ or bin/amd64/ beside it, or set ${name}_DLL)")
  endif()
  set(_pqs_found_at ${_printqualitysettings_${name}_found_at})
  # What this call finds: a <name>_FOUND that an earlier find_package left
  # in this scope would pass for a CMake package found now.
  unset(${name}_FOUND)

  # Every prefix given, each with the hint that names it.
  set(_pqs_given)
  foreach(_pqs_root IN ITEMS ${${name}_ROOT})
    list(APPEND _pqs_given "${name}_ROOT|${_pqs_root}")
  endforeach()
  foreach(_pqs_root IN ITEMS $ENV{${name}_ROOT})
    list(APPEND _pqs_given "the environment's ${name}_ROOT|${_pqs_root}")
  endforeach()
  foreach(_pqs_root IN ITEMS ${CMAKE_PREFIX_PATH})
    list(APPEND _pqs_given "CMAKE_PREFIX_PATH's entry|${_pqs_root}")
  endforeach()
  if(DEFINED ENV{CMAKE_PREFIX_PATH})
    if(CMAKE_HOST_WIN32)
      set(_pqs_env_prefixes "$ENV{CMAKE_PREFIX_PATH}")
    else()
      string(REPLACE ":" ";" _pqs_env_prefixes "$ENV{CMAKE_PREFIX_PATH}")
    endif()
    foreach(_pqs_root IN LISTS _pqs_env_prefixes)
      list(APPEND _pqs_given "the environment's CMAKE_PREFIX_PATH's entry|${_pqs_root}")
    endforeach()
  endif()

  set(_pqs_find_root_path "${CMAKE_FIND_ROOT_PATH}")
  if(CMAKE_CROSSCOMPILING)
    # A toolchain that searches only under its own root would look for the
    # given prefixes inside it: they are roots of their own. CMake searches
    # root by root, so the prefixes named for this library come first,
    # before any root that the toolchain took from CMAKE_PREFIX_PATH.
    set(_pqs_first_roots)
    foreach(_pqs_root IN LISTS _pqs_given _pqs_found_at)
      set(_pqs_first FALSE)
      if(_pqs_root MATCHES "${name}_ROOT\\|")
        set(_pqs_first TRUE)
      endif()
      string(REGEX REPLACE "^[^|]*\\|" "" _pqs_root "${_pqs_root}")
      get_filename_component(_pqs_root "${_pqs_root}" ABSOLUTE)
      if(_pqs_first)
        list(APPEND _pqs_first_roots "${_pqs_root}")
      else()
        list(APPEND CMAKE_FIND_ROOT_PATH "${_pqs_root}")
      endif()
    endforeach()
    list(PREPEND CMAKE_FIND_ROOT_PATH ${_pqs_first_roots})
  endif()

  if(${name}_DIR AND NOT EXISTS "${${name}_DIR}/${name}Config.cmake" AND
     NOT EXISTS "${${name}_DIR}/${name}-config.cmake")
    message(FATAL_ERROR "${name}_DIR is ${${name}_DIR}, which holds no "
                        "${name}Config.cmake: ${_pqs_hints}")
  endif()
  if(NOT ${name}_INCLUDE_DIR AND NOT ${name}_LIBRARY)
    if(${name}_ROOT OR DEFINED ENV{${name}_ROOT})
      # The prefix named for this library alone: a package of that name
      # elsewhere (the stand-ins beside an installed library) must not win.
      find_package(${name} CONFIG QUIET PATHS ${${name}_ROOT} $ENV{${name}_ROOT}
        NO_DEFAULT_PATH)
    else()
      find_package(${name} CONFIG QUIET HINTS ${_pqs_found_at})
    endif()
  endif()
  if(${name}_FOUND)
    if(NOT TARGET ${name}::${name})
      if(NOT TARGET ${name})
        message(FATAL_ERROR "${${name}_CONFIG} defines neither ${name}::${name} nor ${name}")
      endif()
      add_library(${name}::${name} ALIAS ${name})
    endif()
    if(NOT ${name}_FIND_QUIETLY)
      message(STATUS "Found ${name}: ${${name}_CONFIG} (version ${${name}_VERSION})")
    endif()
  else()
    # An entry given by hand must name what it says.
    if(${name}_INCLUDE_DIR AND NOT EXISTS "${${name}_INCLUDE_DIR}/${header}")
      message(FATAL_ERROR "${name}_INCLUDE_DIR is ${${name}_INCLUDE_DIR}, "
                          "which holds no ${header}: ${_pqs_hints}")
    endif()
    foreach(_pqs_entry IN ITEMS ${name}_LIBRARY ${name}_DLL)
      if(${_pqs_entry} AND (NOT EXISTS "${${_pqs_entry}}" OR IS_DIRECTORY "${${_pqs_entry}}"))
        set(_pqs_what "does not exist")
        if(EXISTS "${${_pqs_entry}}")
          set(_pqs_what "is a directory")
        endif()
        message(FATAL_ERROR "${_pqs_entry} is ${${_pqs_entry}}, which ${_pqs_what}, "
                            "not a file: ${_pqs_hints}")
      endif()
    endforeach()

    find_path(${name}_INCLUDE_DIR NAMES ${header}
      HINTS ${_pqs_found_at}
      DOC "Directory holding ${header}")
    # lib64/ as well as lib/ (and lib/<multiarch>/, which find_library
    # searches wherever CMAKE_LIBRARY_ARCHITECTURE is set), and the x64/ and
    # amd64/ below lib/ of Windows SDKs.
    get_property(_pqs_lib64 GLOBAL PROPERTY FIND_LIBRARY_USE_LIB64_PATHS)
    set_property(GLOBAL PROPERTY FIND_LIBRARY_USE_LIB64_PATHS TRUE)
    find_library(${name}_LIBRARY NAMES ${name} lib${name}
      HINTS ${_pqs_found_at}
      PATH_SUFFIXES x64 amd64
      DOC "The ${name} library (on Windows, its import library)")
    set_property(GLOBAL PROPERTY FIND_LIBRARY_USE_LIB64_PATHS ${_pqs_lib64})
    set(_pqs_required ${name}_LIBRARY ${name}_INCLUDE_DIR)
    if(WIN32)
      list(APPEND _pqs_required ${name}_DLL)
      if(${name}_LIBRARY)
        # The DLL the import library names: the one the programs load.
        _printqualitysettings_dll_name("${${name}_LIBRARY}" _pqs_dll_name)
        if(_pqs_dll_name)
          set(_pqs_dll_names ${_pqs_dll_name})
        else()
          set(_pqs_dll_names lib${name}.dll ${name}.dll)
        endif()
        if(${name}_DLL AND _pqs_dll_name)
          get_filename_component(_pqs_given_name "${${name}_DLL}" NAME)
          string(TOLOWER "${_pqs_given_name}" _pqs_given_name)
          string(TOLOWER "${_pqs_dll_name}" _pqs_dll_name)
          if(NOT _pqs_given_name STREQUAL _pqs_dll_name)
            message(FATAL_ERROR "${name}_DLL is ${${name}_DLL}, but the import library "
                                "${${name}_LIBRARY} names the DLL ${_pqs_dll_name}: "
                                "${_pqs_hints}")
          endif()
        endif()
        # bin/, bin/x64/ and bin/amd64/ of the prefix above lib/ or lib64/,
        # or above the lib/ of lib/x64/ and lib/<multiarch>/; else beside
        # the import library.
        get_filename_component(_pqs_library_dir "${${name}_LIBRARY}" DIRECTORY)
        get_filename_component(_pqs_prefix "${_pqs_library_dir}" DIRECTORY)
        get_filename_component(_pqs_parent_name "${_pqs_prefix}" NAME)
        set(_pqs_prefixes ${_pqs_prefix})
        if(_pqs_parent_name STREQUAL "lib")
          get_filename_component(_pqs_prefix "${_pqs_prefix}" DIRECTORY)
          list(PREPEND _pqs_prefixes ${_pqs_prefix})
        endif()
        set(_pqs_dll_hints)
        foreach(_pqs_prefix IN LISTS _pqs_prefixes)
          foreach(_pqs_dir IN LISTS _printqualitysettings_dll_dirs)
            list(APPEND _pqs_dll_hints ${_pqs_prefix}/${_pqs_dir})
          endforeach()
        endforeach()
        find_file(${name}_DLL NAMES ${_pqs_dll_names}
          HINTS ${_pqs_dll_hints} ${_pqs_library_dir} ${_pqs_found_at}
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "The ${name} DLL")
      endif()
    endif()

    # What was given and what it holds, for the error below.
    set(_pqs_reason)
    foreach(_pqs_root IN LISTS _pqs_given)
      string(REGEX REPLACE "\\|.*" "" _pqs_what "${_pqs_root}")
      string(REGEX REPLACE "^[^|]*\\|" "" _pqs_root "${_pqs_root}")
      _printqualitysettings_explain_prefix(${name} ${header} "${_pqs_what}" "${_pqs_root}"
        _pqs_reason)
    endforeach()
    if(NOT _pqs_given)
      string(APPEND _pqs_reason "\n  No prefix was given (${name}_ROOT and "
             "CMAKE_PREFIX_PATH are empty), so only the system's were searched.")
    endif()
    if(WIN32 AND ${name}_LIBRARY AND NOT ${name}_DLL)
      list(JOIN _pqs_dll_names " or " _pqs_names_text)
      list(JOIN _pqs_dll_hints "/, " _pqs_dirs_text)
      string(APPEND _pqs_reason "\n  ${name}_LIBRARY is ${${name}_LIBRARY}, "
             "whose DLL ${_pqs_names_text} is in none of ${_pqs_dirs_text}/ "
             "nor beside it.")
    endif()
    string(APPEND _pqs_reason "\n  To name the platform, ${_pqs_hints}.")
    include(FindPackageHandleStandardArgs)
    find_package_handle_standard_args(${name}
      REQUIRED_VARS ${_pqs_required}
      REASON_FAILURE_MESSAGE "${_pqs_reason}")
    if(${name}_FOUND AND NOT TARGET ${name}::${name})
      if(WIN32)
        add_library(${name}::${name} SHARED IMPORTED)
        set_target_properties(${name}::${name} PROPERTIES
          IMPORTED_IMPLIB "${${name}_LIBRARY}"
          IMPORTED_LOCATION "${${name}_DLL}")
      else()
        add_library(${name}::${name} UNKNOWN IMPORTED)
        set_target_properties(${name}::${name} PROPERTIES
          IMPORTED_LOCATION "${${name}_LIBRARY}")
      endif()
      set_target_properties(${name}::${name} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${${name}_INCLUDE_DIR}")
      target_compile_features(${name}::${name} INTERFACE cxx_std_17)
    endif()
  endif()
  set(CMAKE_FIND_ROOT_PATH "${_pqs_find_root_path}")
endmacro()
