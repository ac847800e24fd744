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
# the order the file system lists them. And the release's files and folders by name, with their
# size, for the installer's checks before it changes anything and for its uninstall entry.
if(CPACK_GENERATOR STREQUAL "NSIS")
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/*)
    list(SORT files)
    set(install "")
    set(uninstall "")
    set(each_file "")
    set(folders "")
    set(current "-")
    set(bytes 0)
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
        string(APPEND each_file "    Push \"${windows_file}\"\n    Call $R9\n")
        file(SIZE "${tree}/${file}" size)
        math(EXPR bytes "${bytes} + ${size}")
    endforeach()
    list(SORT folders ORDER DESCENDING) # a folder after the folders in it
    set(remove_folders "")
    foreach(folder IN LISTS folders)
        string(APPEND uninstall "RMDir \"$INSTDIR\\${folder}\"\n")
        string(APPEND remove_folders "    RMDir \"\${BASE}\\${folder}\"\n")
    endforeach()
    string(APPEND install "SetOutPath \"$INSTDIR\"\n")
    math(EXPR kib "(${bytes} + 1023) / 1024")
    file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/install-files.nsh "${install}")
    file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/uninstall-files.nsh "${uninstall}")
    file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/release-files.nsh
        "; The release's files, folders and size, made from the installed tree.\n"
        "!define RELEASE_KIB ${kib}\n"
        "; Calls the function at the address in $R9 with each file, its name on the stack.\n"
        "!macro PUSH_EACH_RELEASE_FILE\n${each_file}!macroend\n"
        "; Removes the release's folders under BASE where they are empty, the deepest first.\n"
        "!macro REMOVE_RELEASE_FOLDERS BASE\n${remove_folders}!macroend\n")
endif()
