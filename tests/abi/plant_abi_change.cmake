# Plants a change in an ABI baseline and passes only if the ABI check that
# follows "--" fails and says what it should:
#
#   cmake -DBASELINE=<.abi> -DPLANTED=<.abi to write> -DFROM=<text> -DTO=<text>
#         -DSAYS=<text> -P plant_abi_change.cmake -- <the check's command line>
#
# PLANTED is BASELINE with FROM, which must be in it, replaced by TO; the
# check's command line names PLANTED as its baseline. Runs of white space in
# SAYS and in the check's output compare as one space.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/script_support.cmake)
require_variables(BASELINE PLANTED FROM TO SAYS)
command_after_dashes(command)

file(READ ${BASELINE} text)
string(FIND "${text}" "${FROM}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${BASELINE} does not hold '${FROM}'")
endif()
string(REPLACE "${FROM}" "${TO}" text "${text}")
file(WRITE ${PLANTED} "${text}")

expect_refusal("with '${FROM}' planted as '${TO}'" "${SAYS}" ${command})
