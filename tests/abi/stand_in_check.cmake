# Stands in for a symbol check in the tests of check_refuses.cmake: says
# SAY and exits 1 when FAIL is set, else says it and exits 0. It reads the
# EXPECTED list that it is given, as a check does.
#
#   cmake -DEXPECTED=<list> -DSAY=<text> [-DFAIL=ON] -P stand_in_check.cmake
cmake_minimum_required(VERSION 3.21)
file(READ "${EXPECTED}" listed)
if(FAIL)
  message(FATAL_ERROR "${SAY}")
endif()
message(STATUS "${SAY}")
