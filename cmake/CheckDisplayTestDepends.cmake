# Checks that the packages' own display tests (debian/tests/control, the stanza of the tests that
# need a display) depend on what scripts/packages.sh installs for the build's display tests,
# display_test_packages, and on nothing else but the program: one list of what those tests need.
cmake_minimum_required(VERSION 3.25)
file(READ ${CONTROL} control)
string(REGEX MATCH "\nTests: accessibility-bus[^\n]*\nDepends:([^\n]*(\n [^\n]*)*)" field "${control}")
if(NOT field)
    message(FATAL_ERROR "debian/tests/control has no stanza of the display tests")
endif()
string(REGEX REPLACE "\\([^)]*\\)|\n" "" field "${CMAKE_MATCH_1}")
string(REPLACE "," ";" needed "${field}")
list(TRANSFORM needed STRIP)
list(FILTER needed EXCLUDE REGEX "^(vantrel-disp|)$")

file(READ ${PACKAGES} packages)
string(REGEX MATCH "\ndisplay_test_packages=\\(([^)]*)\\)" list "${packages}")
string(REGEX REPLACE "#[^\n]*" "" list "${CMAKE_MATCH_1}")
string(REGEX REPLACE "[ \t\n]+" ";" given "${list}")
list(FILTER given EXCLUDE REGEX "^$")

list(SORT needed)
list(SORT given)
if(NOT needed STREQUAL given)
    set(missing ${needed})
    list(REMOVE_ITEM missing ${given})
    set(extra ${given})
    list(REMOVE_ITEM extra ${needed})
    message(FATAL_ERROR "The display tests' packages differ: debian/tests/control alone has "
        "[${missing}], display_test_packages in scripts/packages.sh alone has [${extra}]")
endif()
message(STATUS "debian/tests/control's display tests need what display_test_packages installs")
