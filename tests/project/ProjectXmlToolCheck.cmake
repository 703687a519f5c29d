# Runs the projectxml tool on one shared project file or product description: its dump must equal the file's .dump.txt
# byte for byte, and the tool's own rewriting of the file must dump the same again.
#   cmake -DTOOL=<projectxml> -DFIXTURE=<name.xml> -DWORK=<scratch folder> -P ProjectXmlToolCheck.cmake
get_filename_component(name "${FIXTURE}" NAME_WE)
get_filename_component(folder "${FIXTURE}" DIRECTORY)
file(READ "${folder}/${name}.dump.txt" expected)
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${TOOL}" dump "${FIXTURE}" OUTPUT_VARIABLE dumped RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "projectxml dump ${FIXTURE} failed (${status}): ${errors}")
endif()
if(NOT dumped STREQUAL expected)
  file(WRITE "${WORK}/${name}.dump.txt" "${dumped}")
  message(FATAL_ERROR "dump of ${FIXTURE} differs from ${name}.dump.txt (ours: ${WORK}/${name}.dump.txt)")
endif()

set(rewritten "${WORK}/${name}.xml")
execute_process(COMMAND "${TOOL}" write "${FIXTURE}" "${rewritten}" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "projectxml write ${FIXTURE} failed (${status}): ${errors}")
endif()
execute_process(COMMAND "${TOOL}" dump "${rewritten}" OUTPUT_VARIABLE redumped RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT redumped STREQUAL expected)
  message(FATAL_ERROR "our writing of ${FIXTURE} (${rewritten}) does not read back to its dump: ${errors}")
endif()
