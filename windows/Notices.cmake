# Writes the licences and notices of everything the Windows release ships besides Vantrel Disp's
# own programs into DEST/licenses/, and all of them, Vantrel Disp's licence first, into the one file
# DEST/NOTICES.txt that the installer shows. Which notices go in follows from the files that the
# dependency walk copied (SHIPPED): a file that no notice below covers stops the build, so nothing
# ships without its licence. Included by DeployWindows.cmake, with QT_DIR, the Qt built for Windows.

set(gpl3 /usr/share/common-licenses/GPL-3)
set(lgpl3 /usr/share/common-licenses/LGPL-3)
set(needs)
foreach(file IN LISTS SHIPPED)
    get_filename_component(name ${file} NAME)
    if(name MATCHES "^(Qt6[A-Za-z]+|qwindows|qwindowsvistastyle)\\.dll$")
        list(APPEND needs qt)
    elseif(name MATCHES "^(libstdc\\+\\+-6|libgcc_s_seh-1)\\.dll$")
        list(APPEND needs gcc)
    elseif(name STREQUAL "libwinpthread-1.dll")
        list(APPEND needs winpthreads)
    else()
        message(FATAL_ERROR "${name} would ship without its licence: give it a notice in ${CMAKE_CURRENT_LIST_FILE}")
    endif()
endforeach()
list(REMOVE_DUPLICATES needs)

set(out ${DEST}/licenses)
file(MAKE_DIRECTORY ${out})
set(texts) # name and file of each text, in the order NOTICES.txt gives them
if(qt IN_LIST needs)
    file(READ ${QT_DIR}/share/doc/qt6-base/source source) # "qt6-base 6.4.2+dfsg-10"
    string(STRIP "${source}" source)
    string(REPLACE " " "=" apt_source "${source}")
    set(qt_files)
    foreach(file IN LISTS SHIPPED)
        file(RELATIVE_PATH file ${DEST} ${file})
        if(file MATCHES "(^|/)(Qt6[A-Za-z]+|qwindows|qwindowsvistastyle)\\.dll$")
            list(APPEND qt_files ${file})
        endif()
    endforeach()
    list(SORT qt_files)
    list(JOIN qt_files ", " qt_files)
    file(WRITE ${out}/Qt.txt "\
Qt, from Debian's source package ${source}

${qt_files} are Qt, copyright The Qt Company Ltd. and others, with the code Qt carries
within it (among others FreeType, HarfBuzz, libpng, libjpeg, PCRE2, zlib and double-conversion).
Vantrel Disp uses them under the GNU Lesser General Public License, version 3 (LGPL-3.txt, which
adds to GPL-3.txt). The copyright and licence of every part are in qt6-base-copyright.txt.

They were built for Windows from Debian's source package ${source}, Qt's own source with
Debian's patches, unchanged. That source is in Debian's archive: on a Debian system with deb-src
entries, `apt-get source ${apt_source}` fetches it, and scripts/build-windows-qt in Vantrel
Disp's source builds these files from it again, with the options it names.

Vantrel Disp finds these files beside its programs and loads them when it starts: put other builds
of the same Qt version for 64-bit Windows (MinGW) in their place, your own included, and it uses
those.
")
    configure_file(${QT_DIR}/share/doc/qt6-base/copyright ${out}/qt6-base-copyright.txt COPYONLY)
    configure_file(${lgpl3} ${out}/LGPL-3.txt COPYONLY)
    list(APPEND texts "Qt" ${out}/Qt.txt "Qt: copyright and licences" ${out}/qt6-base-copyright.txt
        "GNU Lesser General Public License, version 3" ${out}/LGPL-3.txt)
endif()
if(gcc IN_LIST needs)
    file(WRITE ${out}/GCC-runtime.txt "\
libstdc++-6.dll and libgcc_s_seh-1.dll are the C++ and C runtime libraries of GCC, the compiler
that built Vantrel Disp, from Debian's MinGW-w64 cross compiler. They are licensed under the GNU
General Public License, version 3 (GPL-3.txt), with the GCC Runtime Library Exception, which lets
them ship with programs of any licence. Both texts, and the copyright of every part, are in
gcc-mingw-w64-copyright.txt.
")
    configure_file(/usr/share/doc/gcc-mingw-w64-base/copyright ${out}/gcc-mingw-w64-copyright.txt COPYONLY)
    list(APPEND texts "GCC runtime libraries" ${out}/GCC-runtime.txt
        "GCC runtime libraries: copyright and licences" ${out}/gcc-mingw-w64-copyright.txt)
endif()
if(winpthreads IN_LIST needs)
    file(WRITE ${out}/winpthreads.txt "\
libwinpthread-1.dll is winpthreads, the POSIX threads library of MinGW-w64, from Debian's
MinGW-w64 packages, under the MIT licence and others given with its files in
mingw-w64-copyright.txt.
")
    configure_file(/usr/share/doc/mingw-w64-common/copyright ${out}/mingw-w64-copyright.txt COPYONLY)
    list(APPEND texts "winpthreads" ${out}/winpthreads.txt
        "MinGW-w64: copyright and licences" ${out}/mingw-w64-copyright.txt)
endif()
if(qt IN_LIST needs OR gcc IN_LIST needs)
    configure_file(${gpl3} ${out}/GPL-3.txt COPYONLY)
    list(APPEND texts "GNU General Public License, version 3" ${out}/GPL-3.txt)
endif()

# The one file: Vantrel Disp's licence, then every text above under its title.
file(READ ${DEST}/LICENSE.txt notices)
string(PREPEND notices "Vantrel Disp\n\n")
while(texts)
    list(POP_FRONT texts title file)
    file(READ ${file} text)
    string(APPEND notices "\n\n======== ${title} (licenses/")
    get_filename_component(name ${file} NAME)
    string(APPEND notices "${name})\n\n${text}")
endwhile()
file(WRITE ${DEST}/NOTICES.txt "${notices}")
