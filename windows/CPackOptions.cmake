# What differs between the two packages, read by CPack as it makes each.
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_PACKAGING_INSTALL_PREFIX /vantrel-disp-${CPACK_PACKAGE_VERSION})
elseif(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_FILE_NAME}-setup)
endif()

# makensis writes the uninstaller into the installer; with a certificate it is signed there too,
# so the signed installer never puts an unsigned program into the user's folder.
set(CPACK_VANTREL_SIGN_UNINSTALLER "")
if(CPACK_GENERATOR STREQUAL "NSIS" AND NOT "$ENV{VANTREL_SIGN_PKCS12}" STREQUAL "")
    set(CPACK_VANTREL_SIGN_UNINSTALLER
        "!uninstfinalize '\"${CMAKE_COMMAND}\" -D \"FILE=%1\" -D \"NAME=${CPACK_NSIS_DISPLAY_NAME}\" -D \"URL=${CPACK_VANTREL_HOMEPAGE}\" -P \"${CMAKE_CURRENT_LIST_DIR}/Sign.cmake\"' = 0")
endif()
