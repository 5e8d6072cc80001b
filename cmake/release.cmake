# Assembles a release archive: the programs, the sample templates (ANSI and ASCII) and the sysop's
# documents with the platform's line ends.
#   cmake -DSOURCE=... -DSTAGE=... -DPROGRAMS=a;b -DEOL=CRLF|LF -DARCHIVE=... -DVERSION=...
#         -P release.cmake
# The documents' @QUORVANE_VERSION@ becomes VERSION.
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")
foreach(program IN LISTS PROGRAMS)
  file(COPY "${program}" DESTINATION "${STAGE}")
endforeach()
file(COPY "${SOURCE}/demo/topud.ans" "${SOURCE}/demo/toppc.ans" "${SOURCE}/demo/topud.asc"
          "${SOURCE}/demo/toppc.asc" DESTINATION "${STAGE}")

function(copy_text from to)
  file(READ "${from}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "@QUORVANE_VERSION@" "${VERSION}" text "${text}")
  if(EOL STREQUAL "CRLF")
    string(REPLACE "\n" "\r\n" text "${text}")
  endif()
  file(WRITE "${to}" "${text}")
endfunction()
copy_text("${SOURCE}/dist/README.TXT" "${STAGE}/README.TXT")
copy_text("${SOURCE}/dist/FILE_ID.DIZ" "${STAGE}/FILE_ID.DIZ")
copy_text("${SOURCE}/LICENSE" "${STAGE}/LICENSE.TXT")

file(REMOVE "${ARCHIVE}")
get_filename_component(stage_name "${STAGE}" NAME)
get_filename_component(stage_parent "${STAGE}" DIRECTORY)
if(ARCHIVE MATCHES "\\.zip$")
  # Flat, as board archives are: unpacked straight into the program's folder.
  file(GLOB files RELATIVE "${STAGE}" "${STAGE}/*")
  list(SORT files)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ARCHIVE}" --format=zip ${files}
                  WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE failed)
else()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar czf "${ARCHIVE}" "${stage_name}"
                  WORKING_DIRECTORY "${stage_parent}" RESULT_VARIABLE failed)
endif()
if(failed)
  message(FATAL_ERROR "could not write ${ARCHIVE}")
endif()
message(STATUS "Wrote ${ARCHIVE}")
