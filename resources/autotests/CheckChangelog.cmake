# Checks debian/changelog, CHANGELOG, against VERSION and DATE, the version and release date set at
# the top of the project. Run as a script (cmake -D CHANGELOG=… -D VERSION=… -D DATE=… -P) or
# included by the check of every made file.
#
# debian/changelog: the newest entry's upstream version, the part of the version before the Debian
# revision, is VERSION, whatever that revision is (-2, a non-maintainer upload's -1.1, a backport's
# -1~bpo12+1, a rebuild's -1~deb13u1). The release date is the date of the oldest entry with that
# upstream version, the one that brought it; later entries are packaging changes of other dates.
file(STRINGS ${CHANGELOG} lines REGEX "^(vantrel-disp \\(| -- )")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(upstream "")
set(released "")
foreach(line IN LISTS lines)
    if(line MATCHES "^vantrel-disp \\(([0-9]+:)?([^ )]+)-[^- )]+\\) ")
        if(upstream STREQUAL "")
            set(upstream ${CMAKE_MATCH_2})
        elseif(NOT CMAKE_MATCH_2 STREQUAL upstream)
            break() # an entry of an earlier upstream version
        endif()
    elseif(line MATCHES "^vantrel-disp ")
        message(FATAL_ERROR "debian/changelog has an entry without a Debian revision: ${line}")
    elseif(line MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        set(day ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_3})
        list(FIND months ${CMAKE_MATCH_2} month)
        math(EXPR month "${month} + 1")
        string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
        string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
        set(released "${year}-${month}-${day}")
    else()
        message(FATAL_ERROR "debian/changelog has an entry without a date: ${line}")
    endif()
endforeach()
if(NOT upstream STREQUAL VERSION)
    message(FATAL_ERROR "debian/changelog's newest entry is for upstream version ${upstream}, "
        "not ${VERSION}")
endif()
if(NOT released STREQUAL DATE)
    message(FATAL_ERROR "debian/changelog's entry that brought ${VERSION} is dated ${released}, "
        "the release ${DATE}")
endif()
