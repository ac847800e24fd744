# Signs a file of the release when a code-signing certificate is given: the PKCS#12 file
# VANTREL_SIGN_PKCS12, whose password is in the file VANTREL_SIGN_PASSWORD_FILE. With
# VANTREL_SIGN_TIMESTAMP_URL, an RFC 3161 time-stamp server, each signature is time-stamped, so it
# stays valid after the certificate expires; without it no server is asked.
#
# Included by CPack's scripts; run on its own (cmake -D FILE=… -D NAME=… -D URL=… -P Sign.cmake)
# it signs FILE, as makensis does with the uninstaller it makes.
function(sign_release_file file name url)
    if("$ENV{VANTREL_SIGN_PKCS12}" STREQUAL "")
        return()
    endif()
    set(timestamp)
    if(NOT "$ENV{VANTREL_SIGN_TIMESTAMP_URL}" STREQUAL "")
        set(timestamp -ts $ENV{VANTREL_SIGN_TIMESTAMP_URL})
    endif()
    execute_process(COMMAND osslsigncode sign -pkcs12 $ENV{VANTREL_SIGN_PKCS12}
            -readpass $ENV{VANTREL_SIGN_PASSWORD_FILE} -h sha256 ${timestamp}
            -n "${name}" -i "${url}" -in ${file} -out ${file}.signed
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${file}.signed ${file})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    sign_release_file("${FILE}" "${NAME}" "${URL}")
endif()
