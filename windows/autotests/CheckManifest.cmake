# Checks that each of PROGRAMS holds an application manifest that declares it long-path aware and
# asks for no elevation.
foreach(program IN LISTS PROGRAMS)
    file(STRINGS ${program} manifest REGEX "longPathAware|requestedExecutionLevel")
    string(JOIN "\n" manifest ${manifest})
    if(NOT manifest MATCHES "<longPathAware[^>]*>true</longPathAware>")
        message(SEND_ERROR "${program} does not declare itself long-path aware")
    endif()
    if(NOT manifest MATCHES "requestedExecutionLevel level=\"asInvoker\"")
        message(SEND_ERROR "${program} does not ask to run as the user who starts it")
    endif()
endforeach()
