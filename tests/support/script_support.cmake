# Helpers of the test scripts that run with cmake -P.
#
# require_variables(<var>...)
#   Stops, naming the first, unless every <var> is set and not empty.
# run_tool(<output var> <command> [<arg>...])
#   Runs the command; stops, showing the command and its error output, unless
#   it exits 0; else sets <output var> to its standard output.
# fail(<text>...)
#   Reports one failure (SEND_ERROR) and sets `failed` in the caller's scope,
#   so that a check goes on and one run shows every failure.

function(require_variables)
  foreach(var IN LISTS ARGN)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
      message(FATAL_ERROR "${var} is not set")
    endif()
  endforeach()
endfunction()

function(run_tool output_var)
  execute_process(COMMAND ${ARGN}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "failed (${result}): ${command}\n${error}")
  endif()
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

function(fail)
  string(REPLACE ";" "" text "${ARGN}")
  message(SEND_ERROR "${text}")
  set(failed TRUE PARENT_SCOPE)
endfunction()
