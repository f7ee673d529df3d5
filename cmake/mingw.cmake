# What the MinGW-w64 cross builds share; the toolchain file of each width
# sets TOLVENAR_MINGW_PREFIX and CMAKE_SYSTEM_PROCESSOR, and
# TOLVENAR_WINE_ARCH when its programs need a prefix of another width.
# The posix thread model gives the standard library its threads, mutexes
# and condition variables; the runtime is linked in statically, so the
# programs run on a bare Windows.
set(CMAKE_SYSTEM_NAME Windows)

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
set(wine_run_arch "")
if(TOLVENAR_WINE_ARCH)
  set(wine_run_arch --arch ${TOLVENAR_WINE_ARCH})
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${TOLVENAR_SCRIPTS}/wine-run ${wine_run_arch}
    --prefix ${CMAKE_BINARY_DIR}/wine-prefix)
