# printqualitysettings_check_settings_list(<declarations> <list>)
#   Stops, naming both files and what each has, unless the enums that
#   <declarations> (enums.h) declares are the rows of the list of settings
#   types in <list> (src/internal/settings_types.h), in the same order. The
#   list makes every operation of a type: a declared type without its row
#   would build with none and pass every test.
#
#   Run as a script, it checks -DDECLARATIONS=<file> against -DLIST=<file>.
function(printqualitysettings_check_settings_list declarations list)
  file(READ ${declarations} declared)
  string(REGEX MATCHALL "\n[ \t]*enum[ \t]+((class|struct)[ \t]+)?[A-Za-z0-9_]+"
    declared "${declared}")
  list(TRANSFORM declared REPLACE "^.*[ \t]" "")
  file(READ ${list} listed)
  string(REGEX MATCHALL "\n[ \t]*X\\([A-Za-z0-9_]+" listed "${listed}")
  list(TRANSFORM listed REPLACE "^.*\\(" "")
  if(NOT declared STREQUAL listed)
    list(JOIN declared ", " declared)
    list(JOIN listed ", " listed)
    message(FATAL_ERROR "${declarations} declares the settings types "
      "${declared}; the list of them, PRINTQUALITYSETTINGS_FOR_EACH_SETTING "
      "in ${list}, has ${listed}. Give each declared type its row there, in "
      "the same order (CONTRIBUTING.md, \"Adding a type\").")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  printqualitysettings_check_settings_list("${DECLARATIONS}" "${LIST}")
endif()
