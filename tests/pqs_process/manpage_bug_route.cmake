# pqs(1)'s REPORTING BUGS sends reports to the Maintainer of debian/control,
# where a publisher sets the address, and asks for what a report needs:
#
#   cmake -DPAGE=<pqs.1.gz> -DCONTROL=<debian/control> -DGZIP=<gzip>
#         -P manpage_bug_route.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/script_support.cmake)
require_variables(PAGE CONTROL GZIP)
run_tool(page ${GZIP} -dc ${PAGE})
if(NOT page MATCHES "\n\\.SH \"?REPORTING BUGS\"?\n(.*)$")
  message(FATAL_ERROR "${PAGE} has no REPORTING BUGS section")
endif()
set(section "${CMAKE_MATCH_1}")
string(FIND "${section}" "\n.SH " next)
if(NOT next EQUAL -1)
  string(SUBSTRING "${section}" 0 ${next} section)
endif()
# As a reader sees it: roff's minus signs and backslashes as typed.
string(REPLACE [[\-]] "-" section "${section}")
string(REPLACE [[\e]] [[\]] section "${section}")
file(STRINGS ${CONTROL} maintainer REGEX "^Maintainer: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Maintainer: *" "" maintainer "${maintainer}")
# The address, and how to tell the version, the commit and the platform.
foreach(wanted IN ITEMS "${maintainer}" "pqs --version" "git rev-parse HEAD"
    [[ldd "$(command -v pqs)"]])
  string(FIND "${section}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "REPORTING BUGS of ${PAGE} lacks '${wanted}':\n${section}")
  endif()
endforeach()
