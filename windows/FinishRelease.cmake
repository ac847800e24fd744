# Run by CPack once it has made a package. The installer is signed when a certificate is given.
# The zip is made again from the same tree with its entries in name order: CPack takes them in the
# order the file system lists them. Zip entries carry local time, so the time zone is fixed too.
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
file(GLOB_RECURSE entries RELATIVE ${tree} ${tree}/*)
list(SORT entries)
list(JOIN entries "\n" listing)
file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/zip-entries.txt "${listing}\n")
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
    file(REMOVE ${zip})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
            ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip --files-from=${CPACK_TOPLEVEL_DIRECTORY}/zip-entries.txt
        WORKING_DIRECTORY ${tree}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
