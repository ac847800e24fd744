# Copies into the folder DEST, beside the programs installed there, every DLL that the programs
# and the Qt plugins they load need, found in SEARCH_DIRS, and those plugins in the layout Qt
# looks for (platforms/, styles/). Windows' own DLLs stay out: every Windows machine has them.
#
#   cmake -D DEST=… -D QT_DIR=… -D "SEARCH_DIRS=…" -D OBJDUMP=… -P DeployWindows.cmake
set(plugins platforms/qwindows.dll styles/qwindowsvistastyle.dll)

file(GLOB programs ${DEST}/*.exe)
set(modules)
foreach(plugin IN LISTS plugins)
    get_filename_component(folder ${plugin} DIRECTORY)
    file(COPY ${QT_DIR}/plugins/${plugin} DESTINATION ${DEST}/${folder})
    list(APPEND modules ${DEST}/${plugin})
endforeach()

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${OBJDUMP})
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${programs}
    MODULES ${modules}
    DIRECTORIES ${SEARCH_DIRS}
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
    RESOLVED_DEPENDENCIES_VAR found
    UNRESOLVED_DEPENDENCIES_VAR system) # Windows' own DLLs, found on no search folder
foreach(dll IN LISTS found)
    file(COPY ${dll} DESTINATION ${DEST})
    get_filename_component(name ${dll} NAME)
    message(STATUS "with ${name}")
endforeach()
list(JOIN system " " system)
message(STATUS "from Windows: ${system}")
