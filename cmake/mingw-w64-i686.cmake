# Cross-build for 32-bit Windows with Debian's mingw-w64, the toolchain of the shipped
# exes. Its win32 thread model links no winpthreads, whose imports (GetTickCount64)
# would keep the exes from starting on Windows XP.
set(QUORVANE_MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-i686-common.cmake)
