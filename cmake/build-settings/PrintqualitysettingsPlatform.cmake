# The platform libraries the library calls, the messaging runtime and the
# diagnostics library: targets of those names that an including project has
# already, else our stand-ins (standin) or the installed platform (package),
# found by cmake/installed/Find<name>.cmake. Each is linked as
# printqualitysettings::<name>. Included by the top CMakeLists.txt, whose
# platform_standins (the provider is standin) it reads and whose scope it
# sets:
#   platform_found_at_block  where each library found here was found, for
#                            the installed CMake package
#                            (printqualitysettingsConfig.cmake.in)
#   platform_dlls_block      the name by which the library imports each
#                            platform DLL, for the same package and the
#                            Windows ZIP's note
#   platform_rpath           the directories of the platform found here
#                            where the loader does not search anyway, for
#                            the installed binaries' RUNPATH; appended to
#                            CMAKE_INSTALL_RPATH
#   PRINTQUALITYSETTINGS_MINGW_RUNTIME_DLLS  (MinGW-w64) the full paths of
#                            the C++ runtime DLLs, shipped in the ZIP
# It defines printqualitysettings_copy_runtime_dlls (below).
if(WIN32)
  # Before platform/, so that the resource compiler is enabled here, above
  # every target that uses it.
  include(PrintqualitysettingsVersionResource)
endif()
if(platform_standins)
  add_subdirectory(${PROJECT_SOURCE_DIR}/platform ${PROJECT_BINARY_DIR}/platform)
endif()
set(platform_rpath)
set(platform_found_at_block)
set(platform_dlls_block)
foreach(platform_library IN ITEMS vintra_lumo tovu_quen)
  set(found_here FALSE)
  if(TARGET ${platform_library})
    set(platform_target ${platform_library})
  else()
    if(NOT TARGET ${platform_library}::${platform_library})
      find_package(${platform_library} REQUIRED)
      set(found_here TRUE)
    endif()
    set(platform_target ${platform_library}::${platform_library})
  endif()
  get_target_property(aliased ${platform_target} ALIASED_TARGET)
  if(aliased)
    set(platform_target ${aliased})
  endif()
  if(found_here)
    # Seen by an including project too, which links our library.
    set_property(TARGET ${platform_target} PROPERTY IMPORTED_GLOBAL TRUE)
    if(${platform_library}_CONFIG)
      set(found_at ${${platform_library}_DIR})
    else()
      set(found_at ${${platform_library}_INCLUDE_DIR})
      foreach(file IN ITEMS ${${platform_library}_LIBRARY} ${${platform_library}_DLL})
        get_filename_component(dir ${file} DIRECTORY)
        list(APPEND found_at ${dir})
      endforeach()
    endif()
    string(APPEND platform_found_at_block
      "set(_printqualitysettings_${platform_library}_found_at \"${found_at}\")\n")
    get_target_property(location ${platform_target} LOCATION)
    get_filename_component(location_dir ${location} DIRECTORY)
    if(NOT location_dir IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
      # Installed, the library and the programs load the platform from
      # where it was found, unless the loader searches there anyway (a
      # RUNPATH: Windows has none, and CMake writes none there).
      list(APPEND platform_rpath ${location_dir})
    endif()
  endif()
  add_library(printqualitysettings::${platform_library} ALIAS ${platform_target})
  string(APPEND platform_dlls_block
    "set(_printqualitysettings_${platform_library}_dll \"$<TARGET_FILE_NAME:${platform_target}>\")\n")
endforeach()
list(REMOVE_DUPLICATES platform_rpath)
list(APPEND CMAKE_INSTALL_RPATH ${platform_rpath})

if(MINGW)
  # The C++ runtime is linked as DLLs (see the toolchain file), which the
  # compiler knows.
  set(PRINTQUALITYSETTINGS_MINGW_RUNTIME_DLLS)
  foreach(runtime_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(
      COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime_dll}
      OUTPUT_VARIABLE runtime_dll_path
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    # The compiler gives back the bare name of a file it does not have.
    if(NOT IS_ABSOLUTE "${runtime_dll_path}")
      message(FATAL_ERROR "MinGW-w64 runtime ${runtime_dll} not found "
                          "(${CMAKE_CXX_COMPILER} -print-file-name)")
    endif()
    list(APPEND PRINTQUALITYSETTINGS_MINGW_RUNTIME_DLLS ${runtime_dll_path})
  endforeach()
endif()

# printqualitysettings_copy_runtime_dlls(<target>): on Windows, once <target>
# is linked, the DLLs it loads copied beside it: those of the targets it
# links ($<TARGET_RUNTIME_DLLS>, the platform's wherever it was found) and the
# C++ runtime's. Windows loads a DLL from the directory of the module that
# needs it first. Called for the library, whose DLL lands where the build
# puts every program (the toolchain file's bin/): each program of the build
# that links the library finds them there.
function(printqualitysettings_copy_runtime_dlls target)
  if(WIN32)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different
        $<TARGET_RUNTIME_DLLS:${target}> ${PRINTQUALITYSETTINGS_MINGW_RUNTIME_DLLS}
        $<TARGET_FILE_DIR:${target}>
      COMMAND_EXPAND_LISTS)
  endif()
endfunction()
