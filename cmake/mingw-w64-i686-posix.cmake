# Cross-build for 32-bit Windows with mingw-w64's posix thread model: only for the
# unit-test exe, since GoogleTest needs std::mutex, which the win32 model lacks.
set(QUORVANE_MINGW_THREADS posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-i686-common.cmake)
