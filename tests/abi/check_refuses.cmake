# Runs a symbol check (check_exports.cmake, check_imports.cmake) against its
# list edited by one name, and passes only if the check fails (exit status 1)
# and reports that name as it should:
#   EDIT=unlist  the list without its first name that names no standard type
#                (a libc++ build spells those its own way): a name found but
#                not listed.
#   EDIT=add     the list with a name no library has: a name listed but not
#                found.
# REPORTS is the check's report of the name, with <name> where the name
# goes; runs of white space compare as one space, since CMake wraps and
# indents an error's lines.
#
#   cmake -DEDIT=unlist|add -DREPORTS=<text> -DWORK_DIR=<dir>
#         -P check_refuses.cmake -- <the check's command line>
#
# The check's command line must hold -DEXPECTED=<list>, which is replaced by
# the edited list.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/script_support.cmake)
require_variables(EDIT REPORTS WORK_DIR)

command_after_dashes(command)
set(expected_arg ${command})
list(FILTER expected_arg INCLUDE REGEX "^-DEXPECTED=")
list(LENGTH expected_arg count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the check's command line has no one -DEXPECTED=: ${command}")
endif()
string(REGEX REPLACE "^-DEXPECTED=" "" list_file "${expected_arg}")
file(STRINGS ${list_file} lines)
# A list of names, one a line; or the symbols file, where a name is the
# quoted part of a ' (c++)"NAME@NODE" RELEASE' line and a name added goes
# under the first node, from its line ' NODE@NODE RELEASE'.
set(symbols_form "^ \\(c\\+\\+\\)\"(.*)@[^@\"]+\" [^ ]+$")
set(symbols_file FALSE)
set(first_node)
set(names)   # the list's names, in the order of `lines`
foreach(line IN LISTS lines)
  if(line MATCHES "${symbols_form}")
    set(symbols_file TRUE)
    list(APPEND names "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ ([^ ]+)@[^ ]+ ([^ ]+)$")
    if(NOT first_node)
      set(first_node "${CMAKE_MATCH_1}")
      set(first_release "${CMAKE_MATCH_2}")
    endif()
    list(APPEND names "")
  else()
    list(APPEND names "${line}")
  endif()
endforeach()

set(edited_lines)
if(EDIT STREQUAL "unlist")
  set(candidates ${names})
  list(FILTER candidates EXCLUDE REGEX "std::")
  if(symbols_file)
    list(FILTER candidates INCLUDE REGEX "^kiv::")
  endif()
  if(NOT candidates)
    message(FATAL_ERROR "${list_file} has no name without a standard type")
  endif()
  list(GET candidates 0 name)
  foreach(line listed IN ZIP_LISTS lines names)
    if(NOT listed STREQUAL name)
      list(APPEND edited_lines "${line}")
    endif()
  endforeach()
elseif(EDIT STREQUAL "add")
  set(name "kiv::iface::printqualitysettings::NoSuchEntryPoint()")
  set(edited_lines ${lines})
  if(symbols_file)
    list(APPEND edited_lines " (c++)\"${name}@${first_node}\" ${first_release}")
  else()
    list(APPEND edited_lines "${name}")
  endif()
else()
  message(FATAL_ERROR "EDIT must be unlist or add, not '${EDIT}'")
endif()
get_filename_component(list_name ${list_file} NAME)
set(edited ${WORK_DIR}/${list_name})
list(JOIN edited_lines "\n" text)
file(WRITE ${edited} "${text}\n")
list(TRANSFORM command REPLACE "^-DEXPECTED=.*" "-DEXPECTED=${edited}")

string(REPLACE "<name>" "${name}" wanted "${REPORTS}")
expect_refusal("against ${edited} (${EDIT} '${name}')" "${wanted}" ${command})
