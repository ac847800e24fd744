# Installs the build in BUILD_DIR under PREFIX and checks that the tree holds what a desktop
# expects of an installed application, and that the validators of its metadata find no fault.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()

set(expected
    bin/vantrel-disp
    bin/vantrel-disp-code
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/metainfo/${APP_ID}.Code.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/man/man1/vantrel-disp.1
    share/man/man1/vantrel-disp-code.1)
foreach(size IN LISTS ICON_SIZES)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
    string(REPLACE ";" "\n  " installed "${installed}")
    string(REPLACE ";" "\n  " expected "${expected}")
    message(FATAL_ERROR "installed:\n  ${installed}\nexpected:\n  ${expected}")
endif()

foreach(program vantrel-disp vantrel-disp-code)
    execute_process(COMMAND ${OBJDUMP} -p ${PREFIX}/bin/${program} OUTPUT_VARIABLE headers)
    if(headers MATCHES "R(UN)?PATH")
        message(FATAL_ERROR "${program} is installed with a run path")
    endif()
endforeach()

# Each component provides the program of its own package, and names the release.
foreach(component ${APP_ID}:vantrel-disp ${APP_ID}.Code:vantrel-disp-code)
    string(REPLACE ":" ";" component ${component})
    list(GET component 0 id)
    list(GET component 1 program)
    file(READ ${PREFIX}/share/metainfo/${id}.metainfo.xml metainfo)
    if(NOT metainfo MATCHES "<release version=\"${VERSION}\" date=\"[0-9]+-[0-9]+-[0-9]+\">")
        message(FATAL_ERROR "the metainfo of ${id} names no release ${VERSION} with its date")
    endif()
    string(REGEX MATCHALL "<binary>[^<]*</binary>" binaries "${metainfo}")
    if(NOT binaries STREQUAL "<binary>${program}</binary>")
        message(FATAL_ERROR "the metainfo of ${id} provides ${binaries}, not ${program} alone")
    endif()
endforeach()

# Each validator that is there must say nothing of a fault, not even a warning.
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/${APP_ID}.desktop
        OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE failed)
    if(failed OR NOT said STREQUAL "")
        message(FATAL_ERROR "desktop-file-validate:\n${said}")
    endif()
endif()
if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic
            ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml
            ${PREFIX}/share/metainfo/${APP_ID}.Code.metainfo.xml
        OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE failed)
    if(failed OR said MATCHES "(^|\n)[EW]: ")
        message(FATAL_ERROR "appstreamcli validate:\n${said}")
    endif()
    message(STATUS "appstreamcli validate:\n${said}")
endif()
