# platform_consume_args: what consume.cmake is told of the platform this
# build links. On Windows, PLATFORM_DLLS: the file names of the platform
# DLLs the library imports. Against an installed platform
# (PRINTQUALITYSETTINGS_PLATFORM_PROVIDER package), also where its libraries
# (on Windows its DLLs) and any .pc files beside them are, and every hint
# this build was given, for the sub-projects, which find the platform
# afresh. The installed package remembers where it found the platform, so
# the find_package consumers are given none.
set(platform_consume_args)
set(platform_dlls)
foreach(platform_library IN ITEMS vintra_lumo tovu_quen)
  list(APPEND platform_dlls "$<TARGET_FILE_NAME:printqualitysettings::${platform_library}>")
endforeach()
if(WIN32)
  list(JOIN platform_dlls "," platform_dlls)
  list(APPEND platform_consume_args "-DPLATFORM_DLLS=${platform_dlls}")
endif()
if(PRINTQUALITYSETTINGS_PLATFORM_PROVIDER STREQUAL "package")
  set(platform_library_dirs)
  foreach(platform_library IN ITEMS vintra_lumo tovu_quen)
    get_target_property(platform_target printqualitysettings::${platform_library}
      ALIASED_TARGET)
    get_target_property(location ${platform_target} LOCATION)
    get_filename_component(location ${location} DIRECTORY)
    list(APPEND platform_library_dirs ${location})
    foreach(hint IN ITEMS DIR ROOT INCLUDE_DIR LIBRARY DLL)
      if(${platform_library}_${hint})
        list(APPEND platform_consume_args
          "-D${platform_library}_${hint}=${${platform_library}_${hint}}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES platform_library_dirs)
  string(REPLACE ";" ":" platform_library_dirs "${platform_library_dirs}")
  string(REPLACE ";" ":" platform_prefix_path "${CMAKE_PREFIX_PATH}")
  list(APPEND platform_consume_args
    -DPLATFORM_PROVIDER=package
    "-DPLATFORM_PREFIX_PATH=${platform_prefix_path}"
    "-DPLATFORM_LIBRARY_DIRS=${platform_library_dirs}")
endif()
