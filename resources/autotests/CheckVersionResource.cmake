# Compiles the Windows resource script, reads the compiled resource back and checks that it holds
# every EXPECTED text.
execute_process(
    COMMAND ${WINDRES} --input ${RC_FILE} --output-format=coff --output ${WORK_DIR}/vantrel-disp.res.o
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The resource script does not compile:\n${errors}")
endif()

execute_process(
    COMMAND ${WINDRES} --input ${WORK_DIR}/vantrel-disp.res.o --input-format=coff
        --output-format=rc --output ${WORK_DIR}/compiled.rc
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The compiled resource cannot be read back:\n${errors}")
endif()

file(READ ${WORK_DIR}/compiled.rc compiled)
foreach(text IN LISTS EXPECTED)
    string(FIND "${compiled}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The compiled resource lacks ${text}:\n${compiled}")
    endif()
endforeach()
string(FIND "${compiled}" "ICON" at)
if(at EQUAL -1)
    message(FATAL_ERROR "The compiled resource has no icon:\n${compiled}")
endif()
message(STATUS "The version resource compiles and holds the version information")
