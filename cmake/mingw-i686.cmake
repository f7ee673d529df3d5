# Cross build for 32-bit Windows with MinGW-w64 (Debian's i686 toolchain).
# The posix thread model gives the standard library its threads, mutexes
# and condition variables; the runtime is linked in statically, so the
# programs run on a bare Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(TOLVENAR_MINGW_PREFIX i686-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${TOLVENAR_MINGW_PREFIX}-gcc-posix
             ${TOLVENAR_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${TOLVENAR_MINGW_PREFIX}-g++-posix
             ${TOLVENAR_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TOLVENAR_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOLVENAR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine, in a prefix of the build's own.
get_filename_component(TOLVENAR_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/../scripts ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${TOLVENAR_SCRIPTS}/wine-run
    --prefix ${CMAKE_BINARY_DIR}/wine-prefix)
