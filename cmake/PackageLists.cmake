# Reading the lists of Debian packages, for the checks that two lists agree: a bash array of
# scripts/packages.sh, and a Depends-like field of a debian/ control file.

# Sets `out` to the packages of the array `array` in the file `packages`, comments left out.
function(read_package_array out packages array)
    file(READ ${packages} text)
    string(REGEX MATCH "\n${array}=\\(([^)]*)\\)" list "${text}")
    string(REGEX REPLACE "#[^\n]*" "" list "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "[ \t\n]+" ";" list "${list}")
    list(FILTER list EXCLUDE REGEX "^$")
    set(${out} ${list} PARENT_SCOPE)
endfunction()

# Sets `out` to the packages of the field that `field`, a regular expression of its start (such as
# "\nBuild-Depends:"), begins in the file `control`, with versions, build profiles and
# architecture qualifiers left out; empty where no such field is.
function(read_control_field out control field)
    file(READ ${control} text)
    string(REGEX MATCH "${field}([^\n]*(\n [^\n]*)*)" found "${text}")
    if(NOT found)
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    string(REGEX REPLACE "\\([^)]*\\)|<[^>]*>|:native|\n" "" list "${CMAKE_MATCH_1}")
    string(REPLACE "," ";" list "${list}")
    list(TRANSFORM list STRIP)
    list(FILTER list EXCLUDE REGEX "^$")
    set(${out} ${list} PARENT_SCOPE)
endfunction()
