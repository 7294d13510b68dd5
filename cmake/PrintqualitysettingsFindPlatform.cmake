# printqualitysettings_find_platform(<name> <header>)
# The body of Find<name>.cmake for a platform library <name> of the print
# system: defines the imported target <name>::<name> and <name>_FOUND.
#  1. The library's own CMake package (<name>Config.cmake), if it has one.
#  2. Else <header> and the library itself, found under <name>_ROOT or
#     CMAKE_PREFIX_PATH: a platform that ships only headers and libraries.
#     On Windows the import library is linked and the DLL, found in the bin/
#     beside lib/, is the target's location.
# A macro, so that <name>_FOUND and the cache entries land in the scope of
# the find_package call.
macro(printqualitysettings_find_platform name header)
  find_package(${name} CONFIG QUIET)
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
    find_path(${name}_INCLUDE_DIR NAMES ${header}
      DOC "Directory holding ${header}")
    find_library(${name}_LIBRARY NAMES ${name} lib${name}
      DOC "The ${name} library (on Windows, its import library)")
    if(WIN32 AND ${name}_LIBRARY)
      get_filename_component(_pqs_library_dir ${${name}_LIBRARY} DIRECTORY)
      find_file(${name}_DLL NAMES lib${name}.dll ${name}.dll
        HINTS ${_pqs_library_dir}/../bin ${_pqs_library_dir}
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
        DOC "The ${name} DLL")
    endif()
    include(FindPackageHandleStandardArgs)
    find_package_handle_standard_args(${name}
      REQUIRED_VARS ${name}_LIBRARY ${name}_INCLUDE_DIR)
    if(${name}_FOUND AND NOT TARGET ${name}::${name})
      if(${name}_DLL)
        add_library(${name}::${name} SHARED IMPORTED)
        set_target_properties(${name}::${name} PROPERTIES
          IMPORTED_IMPLIB ${${name}_LIBRARY}
          IMPORTED_LOCATION ${${name}_DLL})
      else()
        add_library(${name}::${name} UNKNOWN IMPORTED)
        set_target_properties(${name}::${name} PROPERTIES
          IMPORTED_LOCATION ${${name}_LIBRARY})
      endif()
      set_target_properties(${name}::${name} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${${name}_INCLUDE_DIR})
      target_compile_features(${name}::${name} INTERFACE cxx_std_17)
    endif()
  endif()
endmacro()
