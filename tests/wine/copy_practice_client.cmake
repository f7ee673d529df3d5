# Copies the 32-bit practice client beside the 64-bit front ends, or says
# which build makes it.
#   cmake -DFROM=.../practice-client.exe -DTO=.../practice-client.exe -P copy_practice_client.cmake
if(NOT EXISTS "${FROM}")
  message(FATAL_ERROR "${FROM} is missing: build the 32-bit Windows preset first "
                      "(cmake --preset windows && cmake --build --preset windows), "
                      "or set TOLVENAR_PRACTICE_CLIENT to a practice-client.exe")
endif()
file(COPY_FILE "${FROM}" "${TO}" ONLY_IF_DIFFERENT)
