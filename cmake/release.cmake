# Assembles a release archive: the programs, the sample templates (ANSI and ASCII) of the
# two stock screens, of the board at a glance and of this and last month's lists, the
# settings for them and the sysop's documents, with the platform's line ends (the
# settings with config.cfg's).
#   cmake -DSOURCE=... -DSTAGE=... -DPROGRAMS=a;b -DPLATFORM=windows|linux -DEOL=CRLF|LF
#         -DARCHIVE=... -DVERSION=... -P release.cmake
# Run in STAGE's parent folder. The documents' @QUORVANE_VERSION@ becomes VERSION, and
# @QUORVANE_ARCHIVE_FOLDER@ the name of STAGE, the folder that the tarball unpacks.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")
foreach(program IN LISTS PROGRAMS)
  file(COPY "${program}" DESTINATION "${STAGE}")
endforeach()
file(COPY "${SOURCE}/demo/topud.ans" "${SOURCE}/demo/toppc.ans" "${SOURCE}/demo/topud.asc"
          "${SOURCE}/demo/toppc.asc" "${SOURCE}/demo/topall.ans" "${SOURCE}/demo/topall.asc"
          "${SOURCE}/demo/topmonth.ans" "${SOURCE}/demo/topmonth.asc"
          "${SOURCE}/demo/toplast.ans" "${SOURCE}/demo/toplast.asc" DESTINATION "${STAGE}")

if(NOT PLATFORM MATCHES "^(windows|linux)$")
  message(FATAL_ERROR "PLATFORM is windows or linux, not '${PLATFORM}'")
endif()

# The lines of `text` for PLATFORM. A line "@@ windows" or "@@ linux" starts lines for
# that platform alone, "@@ both" lines for both again, "@@ notes" lines for neither.
function(platform_lines text out)
  # `rest` always begins with the line end before its first line, so that a marker on
  # the first line is found as one on any other.
  set(rest "\n${text}")
  set(kept "")
  set(keep TRUE)
  while(TRUE)
    string(FIND "${rest}" "\n@@ " at)
    if(at EQUAL -1)
      break()
    endif()
    if(keep)
      string(SUBSTRING "${rest}" 1 ${at} part)
      string(APPEND kept "${part}")
    endif()
    math(EXPR marker_at "${at} + 4")
    string(SUBSTRING "${rest}" ${marker_at} -1 rest)
    string(FIND "${rest}" "\n" end)
    if(end EQUAL -1)
      message(FATAL_ERROR "a marker line without a line end: '@@ ${rest}'")
    endif()
    string(SUBSTRING "${rest}" 0 ${end} marker)
    string(SUBSTRING "${rest}" ${end} -1 rest)
    if(marker STREQUAL "both")
      set(keep TRUE)
    elseif(marker STREQUAL "windows" OR marker STREQUAL "linux")
      string(COMPARE EQUAL "${marker}" "${PLATFORM}" keep)
    elseif(marker STREQUAL "notes")
      set(keep FALSE)
    else()
      message(FATAL_ERROR "unknown marker line '@@ ${marker}'")
    endif()
  endwhile()
  if(keep)
    string(SUBSTRING "${rest}" 1 -1 part)
    string(APPEND kept "${part}")
  endif()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# The names of the Windows text as the Linux build has them: a file name in capitals
# with an extension of .ANS, .ASC, .CFG, .DAT, .BAD or .PNG in small letters, the
# folders with "/", the programs without .EXE. README.TXT, FILE_ID.DIZ and LICENSE.TXT
# keep their names, which the tarball gives them too.
function(linux_names text out)
  set(named "")
  while(TRUE)
    string(REGEX MATCH "[A-Z0-9_-]+\\.(ANS|ASC|CFG|DAT|BAD|PNG)" name "${text}")
    if(name STREQUAL "")
      break()
    endif()
    # The first match is at the first place that its text stands.
    string(FIND "${text}" "${name}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(LENGTH "${name}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${text}" ${after} -1 text)
    string(TOLOWER "${name}" name)
    string(APPEND named "${before}${name}")
  endwhile()
  string(APPEND named "${text}")
  foreach(pair "QUORVANE-CHECK.EXE=quorvane-check" "QUORVANE.EXE=quorvane"
          "QUORVANE-CHECK=quorvane-check" ".QUORVANE-NEW=.quorvane-new"
          ".QUORVANE-OLD=.quorvane-old" "TEXT folder=text folder")
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 windows)
    list(GET pair 1 linux)
    string(REPLACE "${windows}" "${linux}" named "${named}")
  endforeach()
  foreach(folder TEXT DATA text data)
    string(TOLOWER "${folder}" linux)
    string(REPLACE "${folder}\\" "${linux}/" named "${named}")
  endforeach()
  set(${out} "${named}" PARENT_SCOPE)
endfunction()

get_filename_component(stage_name "${STAGE}" NAME)
set(QUORVANE_VERSION "${VERSION}")
set(QUORVANE_ARCHIVE_FOLDER "${stage_name}")
# The manual and the description of the archive, for its platform.
foreach(document README.TXT FILE_ID.DIZ)
  file(READ "${SOURCE}/dist/${document}" text)
  platform_lines("${text}" text)
  if(PLATFORM STREQUAL "linux")
    linux_names("${text}" text)
  endif()
  file(CONFIGURE OUTPUT "${STAGE}/${document}" CONTENT "${text}" @ONLY NEWLINE_STYLE ${EOL})
endforeach()
# sample.cfg is copied to config.cfg: its line ends are those of the config.cfg that
# quorvane writes and reads on every platform, CR LF.
configure_file("${SOURCE}/dist/sample.cfg" "${STAGE}/sample.cfg" @ONLY NEWLINE_STYLE CRLF)
configure_file("${SOURCE}/LICENSE" "${STAGE}/LICENSE.TXT" @ONLY NEWLINE_STYLE ${EOL})

file(REMOVE "${ARCHIVE}")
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
