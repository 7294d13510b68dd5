# Run by cpack after it wrote the Windows ZIP (CPACK_POST_BUILD_SCRIPTS):
# writes the ZIP again from cpack's staging tree so that two builds of one
# tree give the same bytes. CPack 3.25 adds the entries in the order the
# file system lists them, which differs between file systems; here they are
# in byte order of their paths, every file an entry of its own (the folders
# follow from the paths), each stamped with SOURCE_DATE_EPOCH in UTC, which the
# package configuration sets unless the environment does (see
# PrintqualitysettingsPackaging.cmake). The files' modes are those the
# install gave them.
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
  return()
endif()
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set")
endif()
list(LENGTH CPACK_PACKAGE_FILES count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one ZIP, cpack wrote: ${CPACK_PACKAGE_FILES}")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${CPACK_TOPLEVEL_DIRECTORY}
  ${CPACK_TEMPORARY_DIRECTORY}/*)
# Byte order, whatever the locale.
list(SORT files COMPARE STRING CASE SENSITIVE)
string(REPLACE ";" "\n" file_list "${files}")
set(list_file ${CPACK_TOPLEVEL_DIRECTORY}/zip-entries.txt)
file(WRITE ${list_file} "${file_list}\n")
file(REMOVE ${CPACK_PACKAGE_FILES})
# A ZIP entry's DOS time is a local time: taken in UTC, the same in every
# time zone.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0
    ${CMAKE_COMMAND} -E tar cf ${CPACK_PACKAGE_FILES} --format=zip
    --files-from=${list_file}
  WORKING_DIRECTORY ${CPACK_TOPLEVEL_DIRECTORY}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "writing ${CPACK_PACKAGE_FILES} failed (${result})")
endif()
