# Cross build for 64-bit Windows with MinGW-w64 (Debian's x86-64
# toolchain): the front ends for 64-bit callers. Their tests drive the
# 32-bit practice client, so Wine's prefix is a 64-bit one, which runs
# programs of both widths.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(TOLVENAR_MINGW_PREFIX x86_64-w64-mingw32)
set(TOLVENAR_WINE_ARCH win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
