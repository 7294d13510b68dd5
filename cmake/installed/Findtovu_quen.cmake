# find_package(tovu_quen): the diagnostics library of the print system, as
# the imported target tovu_quen::tovu_quen. Its own CMake package first, else
# its headers and library under tovu_quen_ROOT or CMAKE_PREFIX_PATH.
include(${CMAKE_CURRENT_LIST_DIR}/PrintqualitysettingsFindPlatform.cmake)
printqualitysettings_find_platform(tovu_quen tovu_quen/tovu_quen.h)
