# printqualitysettings_find_platform(<name> <header>)
# The body of Find<name>.cmake for a platform library <name> of the print
# system: defines the imported target <name>::<name> and <name>_FOUND.
#  1. The library's own CMake package (<name>Config.cmake), if it has one:
#     <name>_DIR, or found under <name>_ROOT or CMAKE_PREFIX_PATH.
#  2. Else <header> and the library itself, for a platform that ships only
#     headers and libraries: <name>_INCLUDE_DIR and <name>_LIBRARY, or found
#     under <name>_ROOT or CMAKE_PREFIX_PATH, in include/ and in lib/, lib64/
#     or lib/<multiarch>/. On Windows the import library is linked and the
#     DLL is the target's location: <name>_DLL, or found in the bin/ beside
#     the library directory (or in that directory itself).
# Cross-building, the prefixes named in <name>_ROOT and CMAKE_PREFIX_PATH are
# searched as they are given, outside the toolchain's root too.
# _printqualitysettings_<name>_found_at, set by the installed
# printqualitysettingsConfig.cmake, lists where the library's own build
# found <name>: searched after every hint of the caller's.
# A hint that names nothing usable, or a library found nowhere, stops
# configure with one error that names the hints to set.
# A macro, so that <name>_FOUND and the cache entries land in the scope of
# the find_package call; its own variables start with _pqs_.
macro(printqualitysettings_find_platform name header)
  set(_pqs_hints "set ${name}_DIR to the directory of its ${name}Config.cmake, "
      "${name}_ROOT (or CMAKE_PREFIX_PATH) to its prefix, or "
      "${name}_INCLUDE_DIR to the directory holding ${header} and "
      "${name}_LIBRARY to the library")
  if(WIN32)
    string(APPEND _pqs_hints " (its import library; the DLL is found in the "
           "bin/ beside it, or set ${name}_DLL)")
  endif()
  string(REPLACE ";" "" _pqs_hints "${_pqs_hints}")
  set(_pqs_found_at ${_printqualitysettings_${name}_found_at})

  set(_pqs_find_root_path "${CMAKE_FIND_ROOT_PATH}")
  if(CMAKE_CROSSCOMPILING)
    # A toolchain that searches only under its own root would look for the
    # given prefixes inside it: they are roots of their own.
    set(_pqs_roots ${${name}_ROOT} $ENV{${name}_ROOT} ${CMAKE_PREFIX_PATH} ${_pqs_found_at})
    if(DEFINED ENV{CMAKE_PREFIX_PATH})
      if(CMAKE_HOST_WIN32)
        set(_pqs_env_prefixes "$ENV{CMAKE_PREFIX_PATH}")
      else()
        string(REPLACE ":" ";" _pqs_env_prefixes "$ENV{CMAKE_PREFIX_PATH}")
      endif()
      list(APPEND _pqs_roots ${_pqs_env_prefixes})
    endif()
    foreach(_pqs_root IN LISTS _pqs_roots)
      get_filename_component(_pqs_root "${_pqs_root}" ABSOLUTE)
      list(APPEND CMAKE_FIND_ROOT_PATH "${_pqs_root}")
    endforeach()
  endif()

  if(${name}_DIR AND NOT EXISTS "${${name}_DIR}/${name}Config.cmake" AND
     NOT EXISTS "${${name}_DIR}/${name}-config.cmake")
    message(FATAL_ERROR "${name}_DIR is ${${name}_DIR}, which holds no "
                        "${name}Config.cmake: ${_pqs_hints}")
  endif()
  if(NOT ${name}_INCLUDE_DIR AND NOT ${name}_LIBRARY)
    find_package(${name} CONFIG QUIET HINTS ${_pqs_found_at})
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
        message(FATAL_ERROR "${_pqs_entry} is ${${_pqs_entry}}, which is no "
                            "file: ${_pqs_hints}")
      endif()
    endforeach()

    find_path(${name}_INCLUDE_DIR NAMES ${header}
      HINTS ${_pqs_found_at}
      DOC "Directory holding ${header}")
    # lib64/ as well as lib/ (and lib/<multiarch>/, which find_library
    # searches wherever CMAKE_LIBRARY_ARCHITECTURE is set).
    get_property(_pqs_lib64 GLOBAL PROPERTY FIND_LIBRARY_USE_LIB64_PATHS)
    set_property(GLOBAL PROPERTY FIND_LIBRARY_USE_LIB64_PATHS TRUE)
    find_library(${name}_LIBRARY NAMES ${name} lib${name}
      HINTS ${_pqs_found_at}
      DOC "The ${name} library (on Windows, its import library)")
    set_property(GLOBAL PROPERTY FIND_LIBRARY_USE_LIB64_PATHS ${_pqs_lib64})
    set(_pqs_required ${name}_LIBRARY ${name}_INCLUDE_DIR)
    if(WIN32)
      list(APPEND _pqs_required ${name}_DLL)
      if(${name}_LIBRARY)
        get_filename_component(_pqs_library_dir "${${name}_LIBRARY}" DIRECTORY)
        # The bin/ beside lib/ or lib64/, or beside the lib/ of
        # lib/<multiarch>/.
        set(_pqs_bin_dir ${_pqs_library_dir}/../bin)
        get_filename_component(_pqs_parent_dir "${_pqs_library_dir}" DIRECTORY)
        get_filename_component(_pqs_parent_name "${_pqs_parent_dir}" NAME)
        if(_pqs_parent_name STREQUAL "lib")
          list(APPEND _pqs_bin_dir ${_pqs_parent_dir}/../bin)
        endif()
        find_file(${name}_DLL NAMES lib${name}.dll ${name}.dll
          HINTS ${_pqs_bin_dir} ${_pqs_library_dir} ${_pqs_found_at}
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "The ${name} DLL")
      endif()
    endif()
    include(FindPackageHandleStandardArgs)
    find_package_handle_standard_args(${name}
      REQUIRED_VARS ${_pqs_required}
      REASON_FAILURE_MESSAGE "${_pqs_hints}")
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
