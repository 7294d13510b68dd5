# Raw bytes through pqs's real standard output and input, byte for byte on
# every platform (on Windows, where the streams would translate line ends
# and stop at a 1A byte in text mode), and back from typed lines in a file
# that pqs opens by its name.
#
#   cmake -DPQS=<pqs> [-DEMULATOR=<wine>] -DWORK_DIR=<dir> -P binary_streams.cmake

file(MAKE_DIRECTORY ${WORK_DIR})
set(message_file ${WORK_DIR}/message.bin)

# A text of LF, CR LF, 1A and FF bytes, then a uchar 10 (LF).
execute_process(
  COMMAND ${EMULATOR} ${PQS} encode -b string "\n\r\n" uchar 26 uchar 255 uchar 10
  OUTPUT_FILE ${message_file}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pqs encode -b exited with ${status}")
endif()
file(READ ${message_file} bytes HEX)
set(expected "030000000a0d0a1aff0a")
if(NOT bytes STREQUAL expected)
  message(FATAL_ERROR "pqs encode -b wrote ${bytes}, not ${expected}")
endif()

execute_process(
  COMMAND ${EMULATOR} ${PQS} decode -b --offsets string,uchar,uchar,uchar
  INPUT_FILE ${message_file}
  OUTPUT_VARIABLE shown
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
set(expected "0:7 \"\\n\\r\\n\"\n7:1 26\n8:1 255\n9:1 10\n")
if(NOT status EQUAL 0 OR NOT shown STREQUAL expected)
  message(FATAL_ERROR "pqs decode -b exited with ${status} and printed\n"
                      "[${shown}], not\n[${expected}]\n${errors}")
endif()

# The message as typed lines in a file, and from that file the same bytes.
set(typed_file ${WORK_DIR}/typed.txt)
execute_process(
  COMMAND ${EMULATOR} ${PQS} decode -b --typed string,uchar,uchar,uchar
  INPUT_FILE ${message_file}
  OUTPUT_FILE ${typed_file}
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pqs decode -b --typed exited with ${status}\n${errors}")
endif()
execute_process(
  COMMAND ${EMULATOR} ${PQS} encode -b --from ${typed_file}
  OUTPUT_FILE ${WORK_DIR}/again.bin
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
file(READ ${WORK_DIR}/again.bin again HEX)
if(NOT status EQUAL 0 OR NOT again STREQUAL bytes)
  message(FATAL_ERROR "pqs encode -b --from exited with ${status} and wrote "
                      "${again}, not ${bytes}\n${errors}")
endif()
message(STATUS "raw bytes went through pqs's standard streams unchanged, "
               "and back from typed lines in a file")
