# Run by CPack on the installed tree before it packs it: signs the programs when a certificate is
# given, dates every file at the last commit and, for the installer, lists the files in name order.
# Together with windows/FinishRelease.cmake, this makes two builds of a commit give the same bytes.
include(${CMAKE_CURRENT_LIST_DIR}/Sign.cmake)
set(tree ${CPACK_TEMPORARY_INSTALL_DIRECTORY})

file(GLOB_RECURSE programs ${tree}/*.exe)
foreach(program IN LISTS programs)
    sign_release_file(${program} "${CPACK_NSIS_DISPLAY_NAME}" "${CPACK_VANTREL_HOMEPAGE}")
endforeach()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND find ${tree} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
        COMMAND_ERROR_IS_FATAL ANY)
endif()

# The installer's File and Delete commands, in name order: makensis would take a folder's files in
# the order the file system lists them.
if(CPACK_GENERATOR STREQUAL "NSIS")
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/*)
    list(SORT files)
    set(install "")
    set(uninstall "")
    set(folders "")
    set(current "-")
    foreach(file IN LISTS files)
        get_filename_component(folder "${file}" DIRECTORY)
        string(REPLACE "/" "\\" windows_file "${file}")
        string(REPLACE "/" "\\" windows_folder "${folder}")
        if(NOT folder STREQUAL current)
            set(current "${folder}")
            if(folder)
                string(APPEND install "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
                list(APPEND folders "${windows_folder}")
            else()
                string(APPEND install "SetOutPath \"$INSTDIR\"\n")
            endif()
        endif()
        string(APPEND install "File \"${tree}/${file}\"\n")
        string(APPEND uninstall "Delete \"$INSTDIR\\${windows_file}\"\n")
    endforeach()
    list(SORT folders ORDER DESCENDING) # a folder after the folders in it
    foreach(folder IN LISTS folders)
        string(APPEND uninstall "RMDir \"$INSTDIR\\${folder}\"\n")
    endforeach()
    string(APPEND install "SetOutPath \"$INSTDIR\"\n")
    file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/install-files.nsh "${install}")
    file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/uninstall-files.nsh "${uninstall}")
endif()
