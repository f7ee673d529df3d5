# Runs one of the user guide's build lines as printed, in FOLDER laid out as
# the package is: the TOP files at its top, the X64 files in x64 (each list
# comma-separated), the guide's example beside them; the line must make
# PROGRAM (a path in FOLDER).
#   cmake -DFOLDER=... -DTOP=a,b -DX64=c,d -DEXAMPLE=.../example.c
#         -DLINE="i686-w64-mingw32-gcc ..." -DPROGRAM=example.exe -P guide_line.cmake
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
string(REPLACE "," ";" top "${TOP}")
string(REPLACE "," ";" x64 "${X64}")
file(COPY ${top} ${EXAMPLE} DESTINATION ${FOLDER})
if(x64)
  file(COPY ${x64} DESTINATION ${FOLDER}/x64)
endif()
execute_process(COMMAND sh -c "${LINE}" WORKING_DIRECTORY ${FOLDER}
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed OR NOT EXISTS ${FOLDER}/${PROGRAM})
  message(FATAL_ERROR "the user guide's line does not build ${PROGRAM}: ${LINE}\n${output}")
endif()
