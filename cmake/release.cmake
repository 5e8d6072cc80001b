# Assembles a release archive: the programs, the sample templates (ANSI and ASCII), the settings
# for them and the sysop's documents, with the platform's line ends.
#   cmake -DSOURCE=... -DSTAGE=... -DPROGRAMS=a;b -DEOL=CRLF|LF -DARCHIVE=... -DVERSION=...
#         -P release.cmake
# Run in STAGE's parent folder. The documents' @QUORVANE_VERSION@ becomes VERSION.
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")
foreach(program IN LISTS PROGRAMS)
  file(COPY "${program}" DESTINATION "${STAGE}")
endforeach()
file(COPY "${SOURCE}/demo/topud.ans" "${SOURCE}/demo/toppc.ans" "${SOURCE}/demo/topud.asc"
          "${SOURCE}/demo/toppc.asc" DESTINATION "${STAGE}")

set(QUORVANE_VERSION "${VERSION}")
configure_file("${SOURCE}/dist/README.TXT" "${STAGE}/README.TXT" @ONLY NEWLINE_STYLE ${EOL})
configure_file("${SOURCE}/dist/sample.cfg" "${STAGE}/sample.cfg" @ONLY NEWLINE_STYLE ${EOL})
configure_file("${SOURCE}/dist/FILE_ID.DIZ" "${STAGE}/FILE_ID.DIZ" @ONLY NEWLINE_STYLE ${EOL})
configure_file("${SOURCE}/LICENSE" "${STAGE}/LICENSE.TXT" @ONLY NEWLINE_STYLE ${EOL})

file(REMOVE "${ARCHIVE}")
get_filename_component(stage_name "${STAGE}" NAME)
if(ARCHIVE MATCHES "\\.zip$")
  # Flat, as board archives are: unpacked straight into the program's folder. An archive
  # keeps the names it is given as seen from where CMake runs, so the zip is made in
  # the stage itself.
  file(GLOB files RELATIVE "${STAGE}" "${STAGE}/*")
  list(SORT files)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ARCHIVE}" --format=zip ${files}
                  WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not write ${ARCHIVE}")
  endif()
else()
  file(ARCHIVE_CREATE OUTPUT "${ARCHIVE}" PATHS "${stage_name}" FORMAT gnutar
       COMPRESSION GZip)
endif()
message(STATUS "Wrote ${ARCHIVE}")
