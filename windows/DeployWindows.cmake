# Copies into the folder DEST, beside the programs installed there, every DLL that the programs
# and the Qt plugins they load need, found in SEARCH_DIRS, and those plugins in the layout Qt
# looks for (platforms/, styles/). Windows' own DLLs stay out: every Windows machine has them.
# With STRIP, the copies are stripped. Last, it writes the licences of what it copied
# (Notices.cmake). Run by the install step of a Windows build:
#
#   cmake -D DEST=… -D QT_DIR=… -D "SEARCH_DIRS=…" -D OBJDUMP=… [-D STRIP=…] -P DeployWindows.cmake
cmake_minimum_required(VERSION 3.25) # the policies of the project, as a script
set(plugins platforms/qwindows.dll styles/qwindowsvistastyle.dll)

# The DLLs on offer, by lower-case name: a PE file names its DLLs in any case, and Windows finds
# them whatever the case, but this file system does not.
foreach(dir IN LISTS SEARCH_DIRS)
    file(GLOB dlls ${dir}/*.dll)
    foreach(dll IN LISTS dlls)
        get_filename_component(name ${dll} NAME)
        string(TOLOWER ${name} name)
        if(NOT DEFINED offered_${name})
            set(offered_${name} ${dll})
        endif()
    endforeach()
endforeach()

file(GLOB todo ${DEST}/*.exe)
foreach(plugin IN LISTS plugins)
    get_filename_component(folder ${plugin} DIRECTORY)
    file(COPY ${QT_DIR}/plugins/${plugin} DESTINATION ${DEST}/${folder})
    list(APPEND todo ${DEST}/${plugin})
    list(APPEND copies ${DEST}/${plugin})
endforeach()

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${OBJDUMP})
set(system)
while(todo)
    list(POP_FRONT todo file)
    # No search folders: every DLL comes back by name and is looked up above.
    file(GET_RUNTIME_DEPENDENCIES LIBRARIES ${file}
        PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
        RESOLVED_DEPENDENCIES_VAR found
        UNRESOLVED_DEPENDENCIES_VAR names)
    foreach(name IN LISTS names found)
        get_filename_component(name ${name} NAME)
        string(TOLOWER ${name} name)
        if(DEFINED offered_${name})
            get_filename_component(copied ${offered_${name}} NAME)
            if(NOT EXISTS ${DEST}/${copied})
                file(COPY ${offered_${name}} DESTINATION ${DEST})
                list(APPEND todo ${DEST}/${copied})
                list(APPEND copies ${DEST}/${copied})
                message(STATUS "with ${copied}")
            endif()
        else()
            list(APPEND system ${name})
        endif()
    endforeach()
endwhile()
list(REMOVE_DUPLICATES system)
list(SORT system)
list(JOIN system " " system)
message(STATUS "from Windows: ${system}")

if(STRIP)
    execute_process(COMMAND ${STRIP} --strip-unneeded ${copies} COMMAND_ERROR_IS_FATAL ANY)
endif()

set(SHIPPED ${copies})
include(${CMAKE_CURRENT_LIST_DIR}/Notices.cmake)
