# pqs(1) as help2man wrote it: titled pqs, section 1, dated the release's
# month (RELEASE_EPOCH) and with the project's VERSION; every section a user
# looks for; the help's usage lines as the synopsis; and no warning from man, run as lintian runs it on a package's
# pages:
#
#   cmake -DPAGE=<pqs.1.gz> -DGZIP=<gzip> -DMAN=<man> -DVERSION=<version>
#         -DRELEASE_EPOCH=<seconds> -P manual_page.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/script_support.cmake)
require_variables(PAGE GZIP MAN VERSION RELEASE_EPOCH)
run_tool(page ${GZIP} -dc ${PAGE})
set(failed FALSE)

set(ENV{SOURCE_DATE_EPOCH} ${RELEASE_EPOCH})
string(TIMESTAMP month "%B %Y" UTC)
string(REPLACE "." "\\." version "${VERSION}")
if(NOT page MATCHES "\n\\.TH PQS \"1\" \"${month}\" \"printqualitysettings ${version}\" \"User Commands\"\n")
  string(REGEX MATCH "\\.TH [^\n]*" title "${page}")
  fail("the title is '${title}', not of pqs(1) ${VERSION} dated ${month}")
endif()
foreach(section IN ITEMS NAME SYNOPSIS DESCRIPTION OPTIONS EXAMPLES
    "\"REPORTING BUGS\"" "\"SEE ALSO\"")
  string(FIND "${page}" "\n.SH ${section}\n" at)
  if(at EQUAL -1)
    fail("no section ${section}")
  endif()
endforeach()
if(NOT page MATCHES "\n\\.SH NAME\npqs \\\\- [a-z]")
  fail("NAME does not name pqs")
endif()

# The help's three usage lines are the synopsis's three forms, and nothing
# of them is left to the description.
string(REGEX MATCH "\n\\.SH SYNOPSIS\n(.*)\n\\.SH DESCRIPTION\n" synopsis "${page}")
string(REGEX MATCHALL "\\.B pqs\n" forms "${CMAKE_MATCH_1}")
list(LENGTH forms forms)
if(NOT forms EQUAL 3)
  fail("the synopsis has ${forms} forms of the command, not the help's 3")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
    ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${PAGE}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  fail("man --warnings (${status}):\n${warnings}")
endif()
if(failed)
  message(FATAL_ERROR "${PAGE}:\n${page}")
endif()
