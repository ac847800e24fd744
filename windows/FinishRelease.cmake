# Run by CPack once it has made a package. The installer is signed when a certificate is given.
# The zip is made again from the same tree with its entries in name order (CPack takes them in the
# order the file system lists them), with fixed modes (755 for folders and programs, 644 for the
# rest, whatever the builder's umask) and without the builder's user and group, which Info-ZIP
# leaves out with -X. Zip entries carry local time, so the time zone is fixed too.
include(${CMAKE_CURRENT_LIST_DIR}/Sign.cmake)
if(CPACK_GENERATOR STREQUAL "NSIS")
    foreach(setup IN LISTS CPACK_PACKAGE_FILES)
        sign_release_file(${setup} "${CPACK_NSIS_DISPLAY_NAME}" "${CPACK_VANTREL_HOMEPAGE}")
    endforeach()
endif()
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
    return()
endif()
set(tree ${CPACK_TEMPORARY_DIRECTORY})
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${tree} ${tree}/*)
list(SORT entries)
set(files "")
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${tree}/${entry} OR entry MATCHES "\\.(exe|dll)$")
        file(CHMOD ${tree}/${entry} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
            GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
        file(CHMOD ${tree}/${entry} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
    if(NOT IS_DIRECTORY ${tree}/${entry})
        list(APPEND files "${entry}")
    endif()
endforeach()
list(JOIN files "\n" listing)
file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/zip-entries.txt "${listing}\n")
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
    file(REMOVE ${zip})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -q -X ${zip} -@
        INPUT_FILE ${CPACK_TOPLEVEL_DIRECTORY}/zip-entries.txt
        WORKING_DIRECTORY ${tree}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
