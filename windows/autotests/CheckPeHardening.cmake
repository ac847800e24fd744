# Reads the PE header of each of PROGRAMS with objdump -p and checks that its DLL characteristics
# hold DYNAMIC_BASE, HIGH_ENTROPY_VA and NX_COMPAT.
foreach(program IN LISTS PROGRAMS)
    execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE header COMMAND_ERROR_IS_FATAL ANY)
    # The flags are listed one to a line below the DllCharacteristics value.
    if(NOT header MATCHES "DllCharacteristics[ \t]+([0-9a-fA-F]+)\n((\t+[A-Z_]+\n)*)")
        message(FATAL_ERROR "${program}: no DllCharacteristics in its PE header")
    endif()
    set(flags ${CMAKE_MATCH_2})
    foreach(flag DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)
        if(NOT flags MATCHES "\t${flag}\n")
            message(FATAL_ERROR "${program} lacks ${flag}; its DLL characteristics:\n${flags}")
        endif()
    endforeach()
    get_filename_component(name ${program} NAME)
    message(STATUS "${name}: DYNAMIC_BASE, HIGH_ENTROPY_VA, NX_COMPAT")
endforeach()
