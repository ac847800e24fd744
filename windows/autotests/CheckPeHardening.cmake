# Reads the PE header of Windows programs with objdump -p and checks what they ask Windows for:
# - each of PROGRAMS holds DYNAMIC_BASE, HIGH_ENTROPY_VA and NX_COMPAT, with the relocations that
#   loading at another address needs;
# - each of OTHERS (the installer and the uninstaller it writes, made from NSIS's stub) holds
#   NX_COMPAT, and claims DYNAMIC_BASE or HIGH_ENTROPY_VA only with relocations to honour them.
cmake_minimum_required(VERSION 3.25) # the policies of the project, as a script

function(read_header program characteristics dll_characteristics)
    execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE header COMMAND_ERROR_IS_FATAL ANY)
    # The flags are listed one to a line below each value.
    if(NOT header MATCHES "\nCharacteristics 0x[0-9a-fA-F]+\n((\t[a-z ]+\n)*)")
        message(FATAL_ERROR "${program}: no Characteristics in its PE header")
    endif()
    set(${characteristics} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    if(NOT header MATCHES "DllCharacteristics[ \t]+([0-9a-fA-F]+)\n((\t+[A-Z_]+\n)*)")
        message(FATAL_ERROR "${program}: no DllCharacteristics in its PE header")
    endif()
    set(${dll_characteristics} "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

foreach(program IN LISTS PROGRAMS OTHERS)
    read_header(${program} characteristics flags)
    get_filename_component(name ${program} NAME)
    set(relocatable TRUE)
    if(characteristics MATCHES "\trelocations stripped\n")
        set(relocatable FALSE)
    endif()
    if(program IN_LIST PROGRAMS)
        set(required DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)
        if(NOT relocatable)
            message(FATAL_ERROR "${name} has no relocations, so it cannot be loaded at another address")
        endif()
    else()
        set(required NX_COMPAT)
        if(NOT relocatable AND flags MATCHES "\t(DYNAMIC_BASE|HIGH_ENTROPY_VA)\n")
            message(FATAL_ERROR "${name} claims ${CMAKE_MATCH_1} but has no relocations")
        endif()
    endif()
    foreach(flag IN LISTS required)
        if(NOT flags MATCHES "\t${flag}\n")
            message(FATAL_ERROR "${name} lacks ${flag}; its DLL characteristics:\n${flags}")
        endif()
    endforeach()
    string(REGEX REPLACE "[\t]" "" said "${flags}")
    string(REPLACE "\n" " " said "${said}")
    message(STATUS "${name}: ${said}(relocations: ${relocatable})")
endforeach()
