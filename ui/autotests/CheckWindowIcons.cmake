# Makes the window's icons again from the PNGs in PNGS (separated by "|") with GENERATOR into
# OUTPUT, and fails unless they are the committed ICONS byte for byte.
string(REPLACE "|" ";" pngs "${PNGS}")
execute_process(COMMAND ${GENERATOR} ${OUTPUT} ${pngs} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The generator failed on ${pngs}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ICONS} ${OUTPUT} RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "${ICONS} is not what the generator makes of the PNGs (${OUTPUT}): make "
                        "them again with the target window-icons")
endif()
message("The icons are what the generator makes of the PNGs")
