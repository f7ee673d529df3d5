# Cross build for 32-bit Windows with MinGW-w64 (Debian's i686 toolchain).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(TOLVENAR_MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
