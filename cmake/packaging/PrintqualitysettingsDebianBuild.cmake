# Builds the Debian packages from a source release, as a distribution
# builds them: the tarball unpacked into WORK_DIR, then dpkg-buildpackage
# there (the packages, the source package and the .changes land in WORK_DIR).
#
#   cmake -DSOURCE_TARBALL=<printqualitysettings-X.Y.Z.tar.gz> -DWORK_DIR=<dir>
#         [-DSOURCE_DIRECTORY_NAME=<name>] [-DPROFILES=<profile>[,...]]
#         [-DDEFAULT_JOBS=<n>] -P cmake/packaging/PrintqualitysettingsDebianBuild.cmake
#
# SOURCE_DIRECTORY_NAME renames the unpacked tree (default: the tarball's
# printqualitysettings-X.Y.Z), PROFILES are dpkg-buildpackage's build
# profiles (-P). DEB_BUILD_OPTIONS and the other variables dpkg-buildpackage
# reads come from the environment; DEFAULT_JOBS adds parallel=<n> to
# DEB_BUILD_OPTIONS unless it names a parallel=N of its own. WORK_DIR is
# emptied first.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../scripts/script_support.cmake)
require_variables(SOURCE_TARBALL WORK_DIR)
find_program(DPKG_BUILDPACKAGE dpkg-buildpackage REQUIRED)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/unpack)
file(ARCHIVE_EXTRACT INPUT ${SOURCE_TARBALL} DESTINATION ${WORK_DIR}/unpack)
file(GLOB unpacked LIST_DIRECTORIES true ${WORK_DIR}/unpack/*)
list(LENGTH unpacked count)
if(NOT count EQUAL 1 OR NOT IS_DIRECTORY ${unpacked})
  message(FATAL_ERROR "${SOURCE_TARBALL} holds more than one top directory: ${unpacked}")
endif()
get_filename_component(name ${unpacked} NAME)
if(SOURCE_DIRECTORY_NAME)
  set(name ${SOURCE_DIRECTORY_NAME})
endif()
set(source ${WORK_DIR}/${name})
file(RENAME ${unpacked} ${source})
file(REMOVE_RECURSE ${WORK_DIR}/unpack)

if(DEFAULT_JOBS AND NOT " $ENV{DEB_BUILD_OPTIONS} " MATCHES " parallel=")
  string(STRIP "$ENV{DEB_BUILD_OPTIONS} parallel=${DEFAULT_JOBS}" options)
  set(ENV{DEB_BUILD_OPTIONS} "${options}")
endif()
# A build of its own, not a part of the make that may have started this one.
foreach(var MAKEFLAGS MFLAGS MAKELEVEL MAKEOVERRIDES)
  unset(ENV{${var}})
endforeach()
set(profile_args)
if(PROFILES)
  set(profile_args -P${PROFILES})
endif()
message(STATUS "dpkg-buildpackage -us -uc ${profile_args} in ${source} "
               "(DEB_BUILD_OPTIONS=$ENV{DEB_BUILD_OPTIONS})")
execute_process(COMMAND ${DPKG_BUILDPACKAGE} -us -uc ${profile_args}
  WORKING_DIRECTORY ${source}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-buildpackage failed (${result}) in ${source}")
endif()
file(GLOB changes ${WORK_DIR}/*.changes)
message(STATUS "built: ${changes}")
