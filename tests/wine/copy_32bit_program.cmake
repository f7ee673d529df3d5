# Copies a program of the 32-bit build beside the 64-bit front ends, or says
# which build makes it.
#   cmake -DFROM=.../program.exe -DTO=.../program.exe -P copy_32bit_program.cmake
if(NOT EXISTS "${FROM}")
  message(FATAL_ERROR "${FROM} is missing: build the 32-bit Windows preset first "
                      "(cmake --preset windows && cmake --build --preset windows), "
                      "or point TOLVENAR_32BIT_BIN at the bin folder of such a build")
endif()
file(COPY_FILE "${FROM}" "${TO}" ONLY_IF_DIFFERENT)
