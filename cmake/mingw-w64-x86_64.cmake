# Cross-compiles for 64-bit Windows with Debian's MinGW-w64, the POSIX-threads variant (its C++
# runtime has std::thread and std::mutex). Used to build Qt for Windows; the project itself is then
# configured with that Qt's qt-cmake, which chain-loads this file.
set(CMAKE_SYSTEM_NAME Windows) # without it, Qt's checks look for programs without ".exe"
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
