# Runs a command and passes only if it exits with STATUS and each of its
# standard streams matches its regular expression, so that a crash, a
# sanitizer's report (which exits 1 too) or another failure's message cannot
# pass for the outcome expected.
#
#   cmake -DSTATUS=<n> [-DSTDOUT=<regex>] [-DSTDERR=<regex>]
#         -P expect_run.cmake -- <command> [<arg>...]
#
# STDOUT and STDERR default to "^$", nothing. CR LF is read as LF, as
# Windows' text streams write it under Wine. An empty argument is not passed.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/script_support.cmake)
require_variables(STATUS)
foreach(stream IN ITEMS STDOUT STDERR)
  if(NOT DEFINED ${stream})
    set(${stream} "^$")
  endif()
endforeach()

command_after_dashes(command)

execute_process(COMMAND ${command}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE STDOUT_text
  ERROR_VARIABLE STDERR_text)
set(failed FALSE)
if(NOT status STREQUAL STATUS)
  fail("exit status ${status}, expected ${STATUS}")
endif()
foreach(stream IN ITEMS STDOUT STDERR)
  string(REPLACE "\r\n" "\n" ${stream}_text "${${stream}_text}")
  if(NOT "${${stream}_text}" MATCHES "${${stream}}")
    fail("${stream} does not match '${${stream}}'")
  endif()
endforeach()
if(failed)
  string(REPLACE ";" " " shown "${command}")
  message(FATAL_ERROR "${shown}\n-- standard output:\n${STDOUT_text}"
                      "-- standard error:\n${STDERR_text}")
endif()
