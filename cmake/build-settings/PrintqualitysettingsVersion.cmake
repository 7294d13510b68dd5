# The project's version, the one place it is written: read by the library's
# project and by the platform stand-ins' project of their own (platform/),
# whose default version it is. Everything else asks this file, run as a
# script, which prints the version:
#
#   cmake -P cmake/build-settings/PrintqualitysettingsVersion.cmake
#
# debian/changelog begins with it as its upstream version; debian/rules and
# the source release refuse a changelog that does not.
set(PRINTQUALITYSETTINGS_PROJECT_VERSION 1.0.0)
# The release's time, in seconds since 1970-01-01 UTC (here 2026-12-23
# 12:00:00 UTC): what the Windows ZIP's entries and its DLLs' and EXEs'
# headers are stamped with, and pqs(1)'s date. The ZIP takes
# SOURCE_DATE_EPOCH instead where the environment sets it. A new release
# sets it with its version.
set(PRINTQUALITYSETTINGS_RELEASE_EPOCH 1798027200)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo
    ${PRINTQUALITYSETTINGS_PROJECT_VERSION})
endif()
