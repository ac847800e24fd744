# Checks that everything showing the version or the release date agrees with VERSION and DATE, the
# ones set at the top of the project: the made files, since a stale copy of one would go unseen,
# and debian/changelog, which is written by hand.
function(expect file pattern what)
    file(READ ${file} text)
    if(NOT text MATCHES "${pattern}")
        message(FATAL_ERROR "${file} does not give ${what}")
    endif()
endfunction()

string(REPLACE "." "\\." version ${VERSION})
expect(${BUILD_INFO} "ProgramVersion\\[\\] = \"${version}\";" "version ${VERSION}")
expect(${BUILD_INFO} "ReleaseDate\\[\\] = \"${DATE}\";" "release date ${DATE}")
foreach(page IN LISTS MAN_PAGES)
    expect(${page} "^\\.TH [A-Z-]+ 1 ${DATE} \"Vantrel Disp ${version}\"" "version ${VERSION} of ${DATE}")
endforeach()
expect(${METAINFO} "<release version=\"${version}\" date=\"${DATE}\">" "release ${VERSION} of ${DATE}")
expect(${RC_FILE} "\"ProductVersion\", \"${version}\"" "version ${VERSION}")

# The newest entry: "vantrel-disp (1.0.1-1) ..." and its trailer's date, "Tue, 15 Dec 2026 ...".
file(STRINGS ${CHANGELOG} entry LIMIT_COUNT 1 REGEX "^vantrel-disp \\(")
file(STRINGS ${CHANGELOG} trailer LIMIT_COUNT 1 REGEX "^ -- ")
if(NOT entry MATCHES "^vantrel-disp \\(${version}-[0-9]+\\) ")
    message(FATAL_ERROR "debian/changelog's newest entry is not for ${VERSION}: ${entry}")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT trailer MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog's newest entry has no date: ${trailer}")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
if(NOT "${year}-${month}-${day}" STREQUAL DATE)
    message(FATAL_ERROR "debian/changelog's newest entry is dated ${year}-${month}-${day}, "
        "the release ${DATE}")
endif()
message(STATUS "The programs, manual pages, metainfo, version resource and changelog all give "
    "${VERSION} of ${DATE}")
