# Fails unless a build against the stand-ins tests their extras when nothing
# says otherwise: configures SOURCE_DIR in SCRATCH with the stand-ins and
# nothing built, then reads PRINTQUALITYSETTINGS_TEST_STANDIN_EXTRAS from its
# cache. The ci preset leaves the option to this default, so a wrong default
# would silently drop those tests from CI.
#
#   cmake -DSOURCE_DIR=... -DSCRATCH=... -DGENERATOR=... -DCXX=...
#         [-DTOOLCHAIN=...] -P check_standin_extras_default.cmake

file(REMOVE_RECURSE ${SCRATCH})
set(toolchain)
if(TOOLCHAIN)
  set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} ${toolchain}
    -DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=standin
    -DPRINTQUALITYSETTINGS_BUILD_TESTS=OFF
    -DPRINTQUALITYSETTINGS_BUILD_TOOLS=OFF
    -DPRINTQUALITYSETTINGS_BUILD_EXAMPLES=OFF
    -DPRINTQUALITYSETTINGS_INSTALL=OFF
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring ${SOURCE_DIR} failed (${status}):\n${output}")
endif()
file(STRINGS ${SCRATCH}/CMakeCache.txt extras
  REGEX "^PRINTQUALITYSETTINGS_TEST_STANDIN_EXTRAS:")
file(REMOVE_RECURSE ${SCRATCH})
if(NOT extras STREQUAL "PRINTQUALITYSETTINGS_TEST_STANDIN_EXTRAS:BOOL=ON")
  message(FATAL_ERROR
    "a build against the stand-ins has '${extras}' by default, "
    "not PRINTQUALITYSETTINGS_TEST_STANDIN_EXTRAS:BOOL=ON")
endif()
message(STATUS "the stand-ins' extras are tested by default")
