# check_script_test(<name> <says> <command> [<arg>...])
#   A test of one of the tests' own check scripts. With <says> empty it
#   passes when the command does; else only when the command's output says
#   <says>, a regular expression in which any space may be a line end, as
#   CMake wraps a message's lines.
function(check_script_test name says)
  add_test(NAME ${name} COMMAND ${ARGN})
  if(says)
    string(REPLACE " " "[ \n]+" says "${says}")
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${says}")
  endif()
endfunction()
