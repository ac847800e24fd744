# Tests of widgets on Qt's offscreen platform, so that they need no display.
set(offscreen_platform_arguments)
if(CMAKE_CROSSCOMPILING)
    # Wine keeps QT_ variables from Windows programs, so there the platform is an argument too.
    set(offscreen_platform_arguments -platform offscreen)
endif()

# A Qt Test program `name` of the sources given, linked to `library`, run on the offscreen platform.
function(add_offscreen_test name library)
    qt_add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE ${library} Qt6::Test project_options)
    add_test(NAME ${name} COMMAND ${name} ${offscreen_platform_arguments})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
