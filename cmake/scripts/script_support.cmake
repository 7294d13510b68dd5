# Helpers of the scripts that run with cmake -P: the build's, the
# packaging's and the tests'.
#
# require_variables(<var>...)
#   Stops, naming the first, unless every <var> is set and not empty.
# run_tool(<output var> <command> [<arg>...])
#   Runs the command; stops, showing the command and its error output, unless
#   it exits 0; else sets <output var> to its standard output.
# fail(<text>...)
#   Reports one failure (SEND_ERROR) and sets `failed` in the caller's scope,
#   so that a check goes on and one run shows every failure.
# command_after_dashes(<output var>)
#   The script's arguments after "--" (cmake [-D...] -P <script> -- <command>
#   [<arg>...]): the command it runs. Stops if there is none.
# expect_refusal(<what was done> <says> <command> [<arg>...])
#   Runs a check's command and stops, showing its output, unless the check
#   fails (exit status 1) and says <says>. Runs of white space compare as
#   one space, since CMake wraps and indents an error's lines.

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

# demangle(<output var> <c++filt> [<name>...])
#   Sets <output var> to the names demangled, in their order: c++filt prints
#   each argument on a line of its own, and a name that is not mangled as it
#   is.
function(demangle output_var cxxfilt)
  set(names)
  if(ARGN)
    run_tool(demangled ${cxxfilt} ${ARGN})
    string(REGEX MATCHALL "[^\n]+" names "${demangled}")
  endif()
  set(${output_var} "${names}" PARENT_SCOPE)
endfunction()

# set_differences(<only found var> <only listed var>
#                 FOUND [<item>...] LISTED [<item>...])
#   Sets the two variables to the items of FOUND that LISTED lacks and those
#   of LISTED that FOUND lacks, each sorted. An item must hold no ";".
function(set_differences only_found_var only_listed_var)
  cmake_parse_arguments(arg "" "" "FOUND;LISTED" ${ARGN})
  set(only_found ${arg_FOUND})
  set(only_listed ${arg_LISTED})
  if(arg_LISTED)
    list(REMOVE_ITEM only_found ${arg_LISTED})
  endif()
  if(arg_FOUND)
    list(REMOVE_ITEM only_listed ${arg_FOUND})
  endif()
  list(SORT only_found)
  list(SORT only_listed)
  set(${only_found_var} "${only_found}" PARENT_SCOPE)
  set(${only_listed_var} "${only_listed}" PARENT_SCOPE)
endfunction()

function(expect_refusal done says)
  execute_process(COMMAND ${ARGN}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \t\r\n]+" " " said "${output}")
  string(REGEX REPLACE "[ \t\r\n]+" " " wanted "${says}")
  string(FIND "${said}" "${wanted}" at)
  if(NOT status EQUAL 1 OR at EQUAL -1)
    message(FATAL_ERROR "${done}, the check exited with ${status} and did "
                        "not say '${says}':\n${output}")
  endif()
  message(STATUS "${done}, the check failed saying '${says}'")
endfunction()

function(command_after_dashes output_var)
  set(command)
  set(after_dashes FALSE)
  math(EXPR last "${CMAKE_ARGC} - 1")
  foreach(i RANGE ${last})
    if(after_dashes)
      list(APPEND command "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
      set(after_dashes TRUE)
    endif()
  endforeach()
  if(NOT command)
    message(FATAL_ERROR "no command after --")
  endif()
  set(${output_var} "${command}" PARENT_SCOPE)
endfunction()
