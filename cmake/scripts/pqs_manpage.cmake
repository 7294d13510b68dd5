# Writes the manual page pqs(1) from pqs's own help texts, so that the page
# says what the installed command says:
#
#   cmake -DPQS=<pqs> -DOUTPUT=<pqs.1> -DVERSION=<version>
#         -DRELEASE_EPOCH=<seconds> -DCONTROL=<control> -P pqs_manpage.cmake
#
# NAME is the first clause of `pqs --help`'s description, SYNOPSIS its usage
# lines, DESCRIPTION the rest of it up to its "Exit status:" block, which is
# EXIT STATUS. COMMANDS holds the `pqs COMMAND --help` of each command that
# `pqs --help` lists, up to its "Examples:" block, and EXAMPLES those
# blocks. The help texts stay as pqs lays them out (no-fill); pqs keeps
# their lines within 72 columns, so that indented by man's 7 they fit 80.
# SEE ALSO and REPORTING BUGS, which no help text says, are written here;
# REPORTING BUGS sends reports to the Maintainer of debian/control (CONTROL),
# the one place a publisher sets that address.
# The date is the release's (RELEASE_EPOCH, seconds since 1970 UTC), not the
# build's.
include(${CMAKE_CURRENT_LIST_DIR}/script_support.cmake)
require_variables(PQS OUTPUT VERSION RELEASE_EPOCH CONTROL)

function(help_of output_var)
  execute_process(COMMAND ${PQS} ${ARGN} --help
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE error)
  if(NOT result EQUAL 0 OR NOT text MATCHES "^Usage: ")
    string(REPLACE ";" " " args "${ARGN}")
    message(FATAL_ERROR "pqs ${args} --help failed (${result}):\n${text}${error}")
  endif()
  string(REGEX REPLACE "\n+$" "" text "${text}")
  set(${output_var} "${text}" PARENT_SCOPE)
endfunction()

# roff for text shown as it is: a backslash as \e, every hyphen a minus sign
# (what a user types), and a line that would begin with a request guarded.
function(roff output_var text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${output_var} "${text}" PARENT_SCOPE)
endfunction()

help_of(tool_help)
# The usage lines, then the description up to the first ":" or ".".
if(NOT tool_help MATCHES "^Usage: ([^\n]*(\n       [^\n]*)*)\n\n(.*)$")
  message(FATAL_ERROR "pqs --help has no usage lines and description:\n${tool_help}")
endif()
set(description "${CMAKE_MATCH_3}")
string(REGEX REPLACE "\n       " "\n" synopsis "${CMAKE_MATCH_1}")
# "Exit status:" and its lines, to the end of the help.
if(NOT description MATCHES "^(.*)\n\nExit status:\n(.*)$")
  message(FATAL_ERROR "pqs --help has no \"Exit status:\" block:\n${tool_help}")
endif()
set(description "${CMAKE_MATCH_1}")
set(exit_status "${CMAKE_MATCH_2}")
string(REGEX MATCH "^[^:.]+" summary "${description}")
string(REGEX REPLACE "[ \n]+" " " summary "${summary}")
string(SUBSTRING "${summary}" 0 1 first)
string(SUBSTRING "${summary}" 1 -1 rest)
string(TOLOWER "${first}" first)
set(summary "${first}${rest}")

# The commands: "  NAME  summary" lines after "Commands:", up to an empty one.
string(REPLACE ";" "\\;" help_lines "${tool_help}")
string(REPLACE "\n" ";" help_lines "${help_lines}")
set(commands)
set(in_commands FALSE)
foreach(line IN LISTS help_lines)
  if(line STREQUAL "Commands:")
    set(in_commands TRUE)
  elseif(in_commands AND line MATCHES "^  ([a-z][a-z-]*)  ")
    list(APPEND commands ${CMAKE_MATCH_1})
  else()
    set(in_commands FALSE)
  endif()
endforeach()
if(NOT commands)
  message(FATAL_ERROR "pqs --help lists no commands:\n${tool_help}")
endif()

# The release's date, UTC, from the project's release time
# (cmake/build-settings/PrintqualitysettingsVersion.cmake), which
# string(TIMESTAMP) takes from SOURCE_DATE_EPOCH.
if(NOT RELEASE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "RELEASE_EPOCH is not a time in seconds: '${RELEASE_EPOCH}'")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${RELEASE_EPOCH})
string(TIMESTAMP date "%Y-%m-%d" UTC)

roff(summary "${summary}")
roff(synopsis "${synopsis}")
roff(description "${description}")
roff(exit_status "${exit_status}")
set(page ".TH PQS 1 ${date} \"printqualitysettings ${VERSION}\" \"User Commands\"
.SH NAME
pqs \\- ${summary}
.SH SYNOPSIS
.nf
${synopsis}
.fi
.SH DESCRIPTION
.nf
${description}
.fi
.SH COMMANDS
")
set(examples)
foreach(command IN LISTS commands)
  help_of(command_help ${command})
  # The help up to its "Examples:" block, and the block's lines.
  if(command_help MATCHES "^(.*)\n\nExamples:\n(.*)$")
    set(command_help "${CMAKE_MATCH_1}")
    if(examples)
      string(APPEND examples "\n\n")
    endif()
    string(APPEND examples "${CMAKE_MATCH_2}")
  endif()
  roff(command_help "${command_help}")
  string(APPEND page ".SS ${command}\n.nf\n${command_help}\n.fi\n")
endforeach()
if(NOT examples)
  message(FATAL_ERROR "no pqs COMMAND --help has an \"Examples:\" block")
endif()
roff(examples "${examples}")
file(STRINGS ${CONTROL} maintainer REGEX "^Maintainer: *[^ ]" LIMIT_COUNT 1)
string(REGEX REPLACE "^Maintainer: *" "" maintainer "${maintainer}")
if(NOT maintainer)
  message(FATAL_ERROR "${CONTROL} has no Maintainer")
endif()
roff(maintainer "${maintainer}")
roff(platform_command [[ldd "$(command -v pqs)" | grep -E 'vintra_lumo|tovu_quen']])
string(APPEND page ".SH EXAMPLES
.nf
${examples}
.fi
.SH EXIT STATUS
.nf
${exit_status}
.fi
.SH SEE ALSO
.BR xxd (1),
.BR od (1)
.SH REPORTING BUGS
Send reports to
.PP
.RS 4
.nf
${maintainer}
.fi
.RE
.PP
with:
.IP \\(bu 2
the version, as pqs \\-\\-version prints it;
.IP \\(bu 2
the commit built (git rev\\-parse HEAD in the source tree), the source
release's name, or the package's version (dpkg\\-query \\-W pqs);
.IP \\(bu 2
the platform in use: the system, the compiler, and the platform libraries
pqs loads, the stand\\-ins or the print system's own:
.RS 2
.nf
${platform_command}
.fi
.RE
.IP \\(bu 2
what you did and what you expected; for a value that goes wrong on the
wire, its bytes as pqs encode prints them or pqs decode reads them.
")
file(WRITE ${OUTPUT} "${page}")
