# Runs a validator on a file and fails on anything it says, hints and pedantic notes included:
# only an exit code of 0 with no words (or appstreamcli's bare success line) passes.
find_program(tool_path ${TOOL} REQUIRED)
execute_process(COMMAND ${tool_path} ${ARGS} ${FILE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE "✔ Validation was successful." "" said "${out}${err}")
string(STRIP "${said}" said)
if(NOT rc EQUAL 0 OR NOT said STREQUAL "")
  message(FATAL_ERROR "${TOOL} ${FILE} (exit ${rc}):\n${out}${err}")
endif()
message(STATUS "${TOOL}: ${FILE} is clean")
