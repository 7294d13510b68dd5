# Fails unless the test build in BUILD_DIR registers exactly the fuzz.*
# corpus replays that its options ask for: fuzz.<target> for each seed corpus
# fuzz/corpus/<target> when the fuzzers are built or the stand-ins' extras
# are tested, the pqs targets' only where pqs is built; otherwise none.
#
#   cmake -DCTEST=... -DBUILD_DIR=... -DCORPORA=.../fuzz/corpus
#         -DFUZZERS=ON|OFF -DEXTRAS=ON|OFF -DPQS_BUILT=1|0
#         -P check_replays.cmake

execute_process(
  COMMAND ${CTEST} -N --test-dir ${BUILD_DIR}
  OUTPUT_VARIABLE listed
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N in ${BUILD_DIR} failed (${status}):\n${listed}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: fuzz\\.[A-Za-z0-9_]+" lines "${listed}")
set(registered)
foreach(line IN LISTS lines)
  string(REGEX REPLACE ".*: fuzz\\." "" target "${line}")
  list(APPEND registered ${target})
endforeach()
list(SORT registered)

set(expected)
if(FUZZERS OR EXTRAS)
  file(GLOB corpora LIST_DIRECTORIES true RELATIVE ${CORPORA} ${CORPORA}/*)
  foreach(target IN LISTS corpora)
    if(NOT IS_DIRECTORY ${CORPORA}/${target})
      continue()
    endif()
    if(target MATCHES "^pqs_" AND NOT PQS_BUILT)
      continue()
    endif()
    list(APPEND expected ${target})
  endforeach()
  if(NOT expected)
    message(FATAL_ERROR "no seed corpus in ${CORPORA}")
  endif()
endif()
list(SORT expected)

if(NOT "${registered}" STREQUAL "${expected}")
  list(JOIN registered ", " registered)
  list(JOIN expected ", " expected)
  message(FATAL_ERROR
    "the build registers the fuzz replays [${registered}], "
    "not [${expected}] (fuzzers ${FUZZERS}, stand-in extras ${EXTRAS}, "
    "pqs built ${PQS_BUILT})")
endif()
list(LENGTH registered count)
message(STATUS "${count} fuzz replays registered, as the options ask")
