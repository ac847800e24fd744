# Checks that the packages' own display tests (debian/tests/control, the stanza of the tests that
# need a display) depend on what scripts/packages.sh installs for the build's display tests,
# display_test_packages, and on nothing else but the program: one list of what those tests need.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/PackageLists.cmake)
read_control_field(needed ${CONTROL} "\nTests: accessibility-bus[^\n]*\nDepends:")
if(NOT needed)
    message(FATAL_ERROR "debian/tests/control has no stanza of the display tests")
endif()
list(REMOVE_ITEM needed vantrel-disp)
read_package_array(given ${PACKAGES} display_test_packages)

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
