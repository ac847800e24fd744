# Signs a file of the release when a code-signing certificate is given: the PKCS#12 file
# VANTREL_SIGN_PKCS12, whose password is in the file VANTREL_SIGN_PASSWORD_FILE. The signature
# carries no time stamp, so no time server is asked.
function(sign_release_file file)
    if("$ENV{VANTREL_SIGN_PKCS12}" STREQUAL "")
        return()
    endif()
    execute_process(COMMAND osslsigncode sign -pkcs12 $ENV{VANTREL_SIGN_PKCS12}
            -readpass $ENV{VANTREL_SIGN_PASSWORD_FILE} -h sha256
            -n "${CPACK_NSIS_DISPLAY_NAME}" -i "${CPACK_VANTREL_HOMEPAGE}"
            -in ${file} -out ${file}.signed
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${file}.signed ${file})
endfunction()
