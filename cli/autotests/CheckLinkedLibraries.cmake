# Fails when the program TOOL needs any Qt library, directly or through another library.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM ${PLATFORM})
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${OBJDUMP})
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${TOOL}
    RESOLVED_DEPENDENCIES_VAR resolved
    UNRESOLVED_DEPENDENCIES_VAR unresolved
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-")
set(libraries ${resolved} ${unresolved})
if(NOT libraries)
    message(FATAL_ERROR "no linked libraries found in ${TOOL}: the check cannot see them")
endif()
foreach(library IN LISTS libraries)
    get_filename_component(name ${library} NAME)
    if(name MATCHES "Qt")
        message(FATAL_ERROR "${TOOL} needs ${library}")
    endif()
    message(STATUS "needs ${name}")
endforeach()
