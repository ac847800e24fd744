# Checks that the build dependencies scripts/packages.sh gives for a tree without debian/ (the
# upstream tarball), source_build_packages, hold every one that debian/control gives: the two
# lists of what the build and its tests need.
cmake_minimum_required(VERSION 3.25)
file(READ ${CONTROL} control)
string(REGEX MATCH "\nBuild-Depends:([^\n]*(\n [^\n]*)*)" field "${control}")
string(REGEX REPLACE "\\([^)]*\\)|<[^>]*>|:native|\n" "" field "${CMAKE_MATCH_1}")
string(REPLACE "," ";" needed "${field}")

file(READ ${PACKAGES} packages)
string(REGEX MATCH "\nsource_build_packages=\\(([^)]*)\\)" list "${packages}")
string(REGEX REPLACE "#[^\n]*" "" list "${CMAKE_MATCH_1}")
string(REGEX REPLACE "[ \t\n]+" ";" given "${list}")

foreach(package IN LISTS needed)
    string(STRIP "${package}" package)
    # debhelper builds the packages alone; the upstream build has no use for it.
    if(package STREQUAL "" OR package STREQUAL "debhelper-compat")
        continue()
    endif()
    if(NOT package IN_LIST given)
        message(FATAL_ERROR "debian/control needs ${package} to build, which source_build_packages "
            "in scripts/packages.sh leaves out")
    endif()
endforeach()
message(STATUS "source_build_packages holds every build dependency of debian/control")
