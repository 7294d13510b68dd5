# Windows version resources (FileVersion, ProductVersion, ProductName,
# LegalCopyright, ...) from the project's version and LICENSE's notice,
# compiled by the resource compiler (windres with MinGW-w64).
#
#   printqualitysettings_add_version_resource(<target> <description>)
enable_language(RC)

file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_notice REGEX "^Copyright \\(c\\) " LIMIT_COUNT 1)
if(NOT license_notice MATCHES "^Copyright \\(c\\) (.+)$")
  message(FATAL_ERROR "LICENSE has no 'Copyright (c) ...' line")
endif()
string(REGEX REPLACE "^[0-9, -]+ " "" PRINTQUALITYSETTINGS_RC_COMPANY "${CMAKE_MATCH_1}")
set(PRINTQUALITYSETTINGS_RC_COPYRIGHT "${license_notice}; MIT License")

function(printqualitysettings_add_version_resource target description)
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
  set(rc ${PROJECT_BINARY_DIR}/version-resources/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc}.in @ONLY)
  file(GENERATE OUTPUT ${rc} INPUT ${rc}.in)
  target_sources(${target} PRIVATE ${rc})
endfunction()
