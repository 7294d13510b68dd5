# find_package(vintra_lumo): the messaging runtime of the print system, as
# the imported target vintra_lumo::vintra_lumo. Its own CMake package first,
# else its headers and library under vintra_lumo_ROOT or CMAKE_PREFIX_PATH.
include(${CMAKE_CURRENT_LIST_DIR}/PrintqualitysettingsFindPlatform.cmake)
printqualitysettings_find_platform(vintra_lumo kiv/vintra/lumo/byte_stream.h)
