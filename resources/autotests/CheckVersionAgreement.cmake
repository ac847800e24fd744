# Checks that everything showing the version or the release date agrees with VERSION and DATE, the
# ones set at the top of the project: the made files, since a stale copy of one would go unseen.
# (The Debian packaging checks its changelog itself: debian/check-version.)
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
foreach(metainfo IN LISTS METAINFO)
    expect(${metainfo} "<release version=\"${version}\" date=\"${DATE}\">" "release ${VERSION} of ${DATE}")
endforeach()
expect(${RC_FILE} "\"ProductVersion\", \"${version}\"" "version ${VERSION}")

# The README names the packages, the source package, the release commit and the Windows files by
# the version: every such name gives this one.
file(READ ${README} readme)
string(REGEX MATCHALL "vantrel-disp[-_][0-9]+\\.[0-9]+\\.[0-9]+|Release [0-9]+\\.[0-9]+\\.[0-9]+" named
    "${readme}")
list(LENGTH named count)
if(count EQUAL 0)
    message(FATAL_ERROR "${README} names no file or release by its version")
endif()
foreach(name IN LISTS named)
    string(REGEX REPLACE "^[^0-9]+" "" given "${name}")
    if(NOT given STREQUAL VERSION)
        message(FATAL_ERROR "${README} gives ${name}, not version ${VERSION}")
    endif()
endforeach()

message(STATUS "The programs, manual pages, metainfo, version resource and README all give "
    "${VERSION} of ${DATE}")
