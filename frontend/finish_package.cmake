# The last step of the release package, in its folder: the programs and
# DLLs stripped of their symbols (a user needs none, and they make the
# files several times larger), and the user guide with Windows line ends,
# so Notepad on any Windows shows its lines.
#   cmake -DPACKAGE_DIR=... -DGUIDE=... -DSTRIP32=... [-DSTRIP64=...] -P finish_package.cmake
foreach(required PACKAGE_DIR GUIDE STRIP32)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "finish_package: ${required} is not set")
  endif()
endforeach()

function(strip_all strip)
  foreach(program IN LISTS ARGN)
    execute_process(COMMAND ${strip} --strip-all ${program} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "finish_package: cannot strip ${program}")
    endif()
  endforeach()
endfunction()

file(GLOB programs32 ${PACKAGE_DIR}/*.exe ${PACKAGE_DIR}/*.dll)
strip_all(${STRIP32} ${programs32})
file(GLOB programs64 ${PACKAGE_DIR}/x64/*.exe ${PACKAGE_DIR}/x64/*.dll)
if(programs64 AND NOT STRIP64)
  message(FATAL_ERROR "finish_package: no strip for the 64-bit front ends")
endif()
if(programs64)
  strip_all(${STRIP64} ${programs64})
endif()

file(READ ${GUIDE} guide)
string(REPLACE "\r\n" "\n" guide "${guide}")
string(REPLACE "\n" "\r\n" guide "${guide}")
file(WRITE ${PACKAGE_DIR}/user-guide.md "${guide}")
