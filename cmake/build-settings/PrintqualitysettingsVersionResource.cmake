# Windows version resources (FileVersion, ProductVersion, ProductName,
# LegalCopyright, ...) from a version and LICENSE's notice, compiled by the
# resource compiler (windres with MinGW-w64). Only for binaries built from
# this tree's own sources: a resource added to a target that has one already
# would not replace it (ld merges the two, keeping one), so a platform's or
# an including project's binaries are never given one.
#
#   printqualitysettings_add_version_resource(<target> <description>
#     [VERSION <X.Y.Z>] [PRODUCT <name>])
# VERSION defaults to PROJECT_VERSION, PRODUCT to PROJECT_NAME.
enable_language(RC)

set(printqualitysettings_rc_template ${CMAKE_CURRENT_LIST_DIR}/version.rc.in)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../../LICENSE license_notice
     REGEX "^Copyright \\(c\\) " LIMIT_COUNT 1)
if(NOT license_notice MATCHES "^Copyright \\(c\\) (.+)$")
  message(FATAL_ERROR "LICENSE has no 'Copyright (c) ...' line")
endif()
string(REGEX REPLACE "^[0-9, -]+ " "" PRINTQUALITYSETTINGS_RC_COMPANY "${CMAKE_MATCH_1}")
set(PRINTQUALITYSETTINGS_RC_COPYRIGHT "${license_notice}; MIT License")

function(printqualitysettings_add_version_resource target description)
  cmake_parse_arguments(arg "" "VERSION;PRODUCT" "" ${ARGN})
  if(NOT arg_VERSION)
    set(arg_VERSION ${PROJECT_VERSION})
  endif()
  if(NOT arg_PRODUCT)
    set(arg_PRODUCT ${PROJECT_NAME})
  endif()
  if(NOT arg_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "version resource of ${target}: '${arg_VERSION}' is not X.Y.Z")
  endif()
  set(rc_version ${arg_VERSION})
  set(rc_version_numbers "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},0")
  set(rc_product "${arg_PRODUCT}")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(rc_file_type VFT_APP)
  else()
    set(rc_file_type VFT_DLL)
  endif()
  set(rc_company "${PRINTQUALITYSETTINGS_RC_COMPANY}")
  set(rc_copyright "${PRINTQUALITYSETTINGS_RC_COPYRIGHT}")
  set(rc_description "${description}")
  set(rc_internal_name "${target}")
  set(rc_file_name "$<TARGET_FILE_NAME:${target}>")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/version-resources/${target}.rc)
  configure_file(${printqualitysettings_rc_template} ${rc}.in @ONLY)
  file(GENERATE OUTPUT ${rc} INPUT ${rc}.in)
  target_sources(${target} PRIVATE ${rc})
endfunction()
