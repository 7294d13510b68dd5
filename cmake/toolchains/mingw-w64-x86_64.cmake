# Cross-build for 64-bit Windows with MinGW-w64 (the POSIX-threads variant of
# the Debian toolchain), running the programs under Wine.
#
#   cmake -S . -B build/windows \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
#
# The C++ runtime is linked as DLLs, not statically: the library's interface
# passes std::string and std::ostream/std::istringstream between modules, and
# ToString reads the global locale that the caller sets. Only one shared
# libstdc++ gives every module the same global locale, the same facet
# registry and one exception runtime. A project that runs its programs puts
# the runtime DLLs beside them, or its programs' directories on the path.

get_property(in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PRINTQUALITYSETTINGS_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PRINTQUALITYSETTINGS_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PRINTQUALITYSETTINGS_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PRINTQUALITYSETTINGS_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${PRINTQUALITYSETTINGS_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${PRINTQUALITYSETTINGS_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")
set(CMAKE_NM ${PRINTQUALITYSETTINGS_MINGW_TRIPLE}-nm CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${PRINTQUALITYSETTINGS_MINGW_TRIPLE}-objdump CACHE FILEPATH "")

# No link time in the DLLs and EXEs (the export directory's time stamp), so
# that two builds of one tree give the same bytes.
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
endforeach()

# Headers and libraries of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${PRINTQUALITYSETTINGS_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Each prefix that the caller names in CMAKE_PREFIX_PATH (given with -D or
# in the environment) is a root too, searched as it is: a package installed
# or unpacked there is found, while the build machine's own prefixes stay
# out of every search.
set(prefix_path ${CMAKE_PREFIX_PATH})
if(DEFINED ENV{CMAKE_PREFIX_PATH})
  string(REPLACE ":" ";" env_prefix_path "$ENV{CMAKE_PREFIX_PATH}")
  list(APPEND prefix_path ${env_prefix_path})
endif()
foreach(prefix IN LISTS prefix_path)
  get_filename_component(prefix "${prefix}" ABSOLUTE)
  list(APPEND CMAKE_FIND_ROOT_PATH "${prefix}")
endforeach()
unset(prefix_path)
unset(env_prefix_path)
unset(prefix)

# Debian's wine64 package puts the 64-bit loader in /usr/lib/wine; calling it
# directly avoids the wrapper's complaint about a missing 32-bit Wine.
find_program(PRINTQUALITYSETTINGS_WINE NAMES wine64 wine
             HINTS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(PRINTQUALITYSETTINGS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PRINTQUALITYSETTINGS_WINE})
  # Wine maps the Windows shared user data at the fixed address 0x7ffe0000.
  # Debian's wine64 has no preloader to keep that address free, and its
  # loader sits at 0x7d000000, so the kernel starts the brk heap at a random
  # point of the next 1 GiB; about one start in several thousand puts the
  # heap over that page, and the program exits 1 before it runs ("failed to
  # map the shared user data", an error that WINEDEBUG=-all hides). Without
  # address randomization the heap starts right after the loader, 48 MiB
  # below it, every time. setarch (util-linux) turns randomization off for
  # the program alone; where the system forbids that, Wine runs as it is.
  find_program(PRINTQUALITYSETTINGS_SETARCH setarch NO_CMAKE_FIND_ROOT_PATH)
  if(PRINTQUALITYSETTINGS_SETARCH)
    execute_process(COMMAND ${PRINTQUALITYSETTINGS_SETARCH} -R true
                    RESULT_VARIABLE setarch_status OUTPUT_QUIET ERROR_QUIET)
    if(setarch_status EQUAL 0)
      set(CMAKE_CROSSCOMPILING_EMULATOR
          ${PRINTQUALITYSETTINGS_SETARCH} -R ${PRINTQUALITYSETTINGS_WINE})
    endif()
    unset(setarch_status)
  endif()
elseif(NOT in_try_compile)
  message(WARNING "Wine (wine64) not found: the programs build, the tests cannot run")
endif()

# Every DLL and EXE in one directory, so that each program finds the
# project's DLLs beside it (GoogleTest built from source uses bin/ too).
if(NOT CMAKE_RUNTIME_OUTPUT_DIRECTORY)
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
