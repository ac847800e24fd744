# Runs CheckChangelog.cmake on changelogs that Debian's own tools make from a release, VERSION of
# DATE, and on ones that must be refused. WORK_DIR takes the changelogs.

# An entry for `version`, dated day `day` of DATE's month and year.
function(entry out version day)
    string(REGEX MATCH "^([0-9]+)-([0-9]+)" _ ${DATE})
    set(year ${CMAKE_MATCH_1})
    list(GET months ${CMAKE_MATCH_2} month) # months starts with a blank, so January is 1
    set(${out} "${${out}}vantrel-disp (${version}) unstable; urgency=medium\n\n  * A change.\n\n -- Vantrel <vantrel-disp@example.com>  Tue, ${day} ${month} ${year} 12:00:00 +0000\n\n" PARENT_SCOPE)
endfunction()

set(months - Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
string(REGEX MATCH "-([0-9]+)$" _ ${DATE})
math(EXPR released ${CMAKE_MATCH_1}) # without a leading zero
math(EXPR other "${released} % 28 + 1")

# name; the entries, newest first, as version:day pairs; whether the check passes
set(cases
    "first release|${VERSION}-1:${released}|pass"
    "second revision|${VERSION}-2:${other},${VERSION}-1:${released}|pass"
    "non-maintainer upload|${VERSION}-1.1:${other},${VERSION}-1:${released}|pass"
    "backport|${VERSION}-1~bpo12+1:${other},${VERSION}-1:${released}|pass"
    "rebuild for a release|${VERSION}-1~deb13u1:${other},${VERSION}-1:${released}|pass"
    "binary-only rebuild|${VERSION}-1+b1:${other},${VERSION}-1:${released}|pass"
    "epoch|1:${VERSION}-1:${released}|pass"
    "after an earlier version|${VERSION}-1:${released},0.9-1:${other}|pass"
    "another upstream version|${VERSION}.1-1:${released}|fail"
    "upstream version as a prefix|${VERSION}1-1:${released}|fail"
    "native version|${VERSION}:${released}|fail"
    "release on another day|${VERSION}-1:${other}|fail"
    "revision dated as the release|${VERSION}-2:${released},${VERSION}-1:${other}|fail"
)
set(failures 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 entries)
    list(GET case 2 expected)
    set(text "")
    string(REPLACE "," ";" entries "${entries}")
    foreach(pair IN LISTS entries)
        string(REGEX MATCH "^(.+):([0-9]+)$" _ "${pair}")
        entry(text ${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    endforeach()
    string(MAKE_C_IDENTIFIER "${name}" file)
    file(WRITE ${WORK_DIR}/${file}.changelog "${text}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -D CHANGELOG=${WORK_DIR}/${file}.changelog -D VERSION=${VERSION}
            -D DATE=${DATE} -P ${CMAKE_CURRENT_LIST_DIR}/CheckChangelog.cmake
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(result EQUAL 0)
        set(outcome pass)
    else()
        set(outcome fail)
    endif()
    if(outcome STREQUAL expected)
        message(STATUS "${name}: ${outcome}, as it should")
    else()
        message(SEND_ERROR "${name}: the check should ${expected}, but: ${result}\n${output}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures} changelog cases went wrong")
endif()
