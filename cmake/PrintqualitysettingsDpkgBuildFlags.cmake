# Debian's build flags for a package build, as dpkg-buildflags gives them
# with every hardening feature on: _FORTIFY_SOURCE, the strong stack
# protector, format-string checks, full RELRO (-z relro -z now), and -g for
# the debug packages. They go before the build type's own flags, so the
# build type keeps its optimisation level.
find_program(PRINTQUALITYSETTINGS_DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags REQUIRED)

function(printqualitysettings_dpkg_buildflag output_var flag)
  # Run in the source directory: -ffile-prefix-map then maps it to ".".
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
      ${PRINTQUALITYSETTINGS_DPKG_BUILDFLAGS_PROGRAM} --get ${flag}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE value
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${flag} failed (${result})")
  endif()
  set(${output_var} "${value}" PARENT_SCOPE)
endfunction()

printqualitysettings_dpkg_buildflag(dpkg_cppflags CPPFLAGS)
printqualitysettings_dpkg_buildflag(dpkg_cxxflags CXXFLAGS)
printqualitysettings_dpkg_buildflag(dpkg_ldflags LDFLAGS)
string(PREPEND CMAKE_CXX_FLAGS "${dpkg_cppflags} ${dpkg_cxxflags} ")
string(PREPEND CMAKE_SHARED_LINKER_FLAGS "${dpkg_ldflags} ")
string(PREPEND CMAKE_EXE_LINKER_FLAGS "${dpkg_ldflags} ")
message(STATUS "dpkg-buildflags: ${dpkg_cppflags} ${dpkg_cxxflags}; linking: ${dpkg_ldflags}")
