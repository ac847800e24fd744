# Checks that the build dependencies scripts/packages.sh gives for a tree without debian/ (the
# upstream tarball), source_build_packages, hold every one that debian/control gives: the two
# lists of what the build and its tests need.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/PackageLists.cmake)
read_control_field(needed ${CONTROL} "\nBuild-Depends:")
if(NOT needed)
    message(FATAL_ERROR "debian/control has no Build-Depends")
endif()
read_package_array(given ${PACKAGES} source_build_packages)

foreach(package IN LISTS needed)
    # debhelper builds the packages alone; the upstream build has no use for it.
    if(package STREQUAL "debhelper-compat")
        continue()
    endif()
    if(NOT package IN_LIST given)
        message(FATAL_ERROR "debian/control needs ${package} to build, which source_build_packages "
            "in scripts/packages.sh leaves out")
    endif()
endforeach()
message(STATUS "source_build_packages holds every build dependency of debian/control")
