# add_version_resource_test(<target> <description> <version> <product>): a
# test that <target>'s DLL or EXE has exactly one version resource, and that
# it says <description>, <version> and <product>, as the resource compiler
# (windres) reads it back.
function(add_version_resource_test target description version product)
  string(REGEX REPLACE "([][.+*?()^$|\\])" "\\\\\\1" description "${description}")
  string(REPLACE "." "\\." version "${version}")
  add_test(NAME ${target}.version_resource
    COMMAND ${CMAKE_RC_COMPILER} --input $<TARGET_FILE:${target}>
      --input-format coff --output-format rc)
  set_tests_properties(${target}.version_resource PROPERTIES
    PASS_REGULAR_EXPRESSION
      "VALUE \"FileDescription\", \"${description}\".*VALUE \"FileVersion\", \"${version}\".*VALUE \"ProductName\", \"${product}\""
    FAIL_REGULAR_EXPRESSION "VERSIONINFO.*VERSIONINFO")
endfunction()
