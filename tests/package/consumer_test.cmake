# printqualitysettings_consumer_test(<name> <source dir> <build dir>
#                                    [OPTIONS <cmake -D option>...]
#                                    [ENVIRONMENT <VAR=value>...])
# The test <name>: the consumer project at <source dir> configured and built
# on its own in <build dir> by ctest --build-and-test, then its own tests
# run. Built with the compiler and flags of this build, so that a sanitizer
# build links a sanitized consumer; cross-built with this build's toolchain
# file, whose emulator (Wine) runs the consumer's programs. Each such
# consumer copies the DLLs of its targets beside its programs; the C++
# runtime's are found where the compiler keeps them, on WINEPATH.

# printqualitysettings_wine_path(<var> <dir>...): the directories, each once,
# as WINEPATH takes them: Z: drive paths with backslashes, separated by
# semicolons escaped to stay one list element.
function(printqualitysettings_wine_path var)
  set(dirs)
  foreach(dir IN LISTS ARGN)
    string(REPLACE "/" "\\" dir "Z:${dir}")
    list(APPEND dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  list(JOIN dirs "\\;" dirs)
  set(${var} "${dirs}" PARENT_SCOPE)
endfunction()

set(printqualitysettings_consumer_options -DCMAKE_BUILD_TYPE=$<CONFIG>)
set(printqualitysettings_consumer_environment)
# Each consumer configures, builds and runs a project of its own: minutes,
# more under Wine.
set(printqualitysettings_consumer_timeout 300)
if(CMAKE_CROSSCOMPILING)
  list(APPEND printqualitysettings_consumer_options
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
  set(runtime_dirs)
  foreach(dll IN LISTS PRINTQUALITYSETTINGS_MINGW_RUNTIME_DLLS)
    get_filename_component(dir ${dll} DIRECTORY)
    list(APPEND runtime_dirs ${dir})
  endforeach()
  printqualitysettings_wine_path(runtime_dirs ${runtime_dirs})
  list(APPEND printqualitysettings_consumer_environment
    WINEDEBUG=-all "WINEPATH=${runtime_dirs}")
  set(printqualitysettings_consumer_timeout 600)
else()
  list(APPEND printqualitysettings_consumer_options
    -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
    "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}")
endif()

function(printqualitysettings_consumer_test name source build)
  cmake_parse_arguments(arg "" "" "OPTIONS;ENVIRONMENT" ${ARGN})
  add_test(NAME ${name}
    COMMAND ${CMAKE_CTEST_COMMAND} --build-and-test ${source} ${build}
      --build-generator ${CMAKE_GENERATOR}
      --build-makeprogram ${CMAKE_MAKE_PROGRAM}
      --build-options ${printqualitysettings_consumer_options} ${arg_OPTIONS}
      --test-command ${CMAKE_CTEST_COMMAND} --output-on-failure --no-tests=error
        --timeout 120)
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${printqualitysettings_consumer_timeout})
  # Quoted, so that WINEPATH's escaped semicolons stay.
  set(environment "${printqualitysettings_consumer_environment}")
  foreach(variable IN LISTS arg_ENVIRONMENT)
    string(APPEND environment ";${variable}")
  endforeach()
  string(REGEX REPLACE "^;" "" environment "${environment}")
  if(environment)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  endif()
endfunction()

# printqualitysettings_semicolons(<var>): <var>'s list kept one argument of
# add_test.
macro(printqualitysettings_semicolons var)
  string(REPLACE ";" "$<SEMICOLON>" ${var} "${${var}}")
endmacro()

# Against an installed platform (PRINTQUALITYSETTINGS_PLATFORM_PROVIDER
# package), what the consumers are told of it:
#   printqualitysettings_platform_library_dirs  the directories of its
#       libraries (on Windows its DLLs) and of any .pc files beside them
#   printqualitysettings_platform_wine_path     WINEPATH=<those directories>,
#       for a program run where Windows does not look beside it
#   printqualitysettings_platform_provider      the option that asks a
#       sub-project for an installed platform
#   printqualitysettings_platform_hints         every hint this build was
#       given but CMAKE_PREFIX_PATH, for a sub-project or a consumer that
#       finds the platform afresh (the installed CMake package remembers
#       where it found it)
#   printqualitysettings_platform_prefix_path   -DCMAKE_PREFIX_PATH=<this
#       build's>, each entry kept (one argument of add_test), if it has one
set(printqualitysettings_platform_library_dirs)
set(printqualitysettings_platform_provider)
set(printqualitysettings_platform_hints)
set(printqualitysettings_platform_prefix_path)
if(PRINTQUALITYSETTINGS_PLATFORM_PROVIDER STREQUAL "package")
  foreach(platform_library IN ITEMS vintra_lumo tovu_quen)
    get_target_property(platform_target printqualitysettings::${platform_library}
      ALIASED_TARGET)
    get_target_property(location ${platform_target} LOCATION)
    get_filename_component(location ${location} DIRECTORY)
    list(APPEND printqualitysettings_platform_library_dirs ${location})
    foreach(hint IN ITEMS DIR ROOT INCLUDE_DIR LIBRARY DLL)
      if(${platform_library}_${hint})
        list(APPEND printqualitysettings_platform_hints
          "-D${platform_library}_${hint}=${${platform_library}_${hint}}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES printqualitysettings_platform_library_dirs)
  if(CMAKE_PREFIX_PATH)
    set(prefix_path ${CMAKE_PREFIX_PATH})
    printqualitysettings_semicolons(prefix_path)
    set(printqualitysettings_platform_prefix_path "-DCMAKE_PREFIX_PATH=${prefix_path}")
  endif()
  set(printqualitysettings_platform_provider
    -DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=package)
endif()
printqualitysettings_wine_path(wine_path ${printqualitysettings_platform_library_dirs})
set(printqualitysettings_platform_wine_path "WINEPATH=${wine_path}")
