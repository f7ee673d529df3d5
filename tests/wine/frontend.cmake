# The console front end and the DLL under Wine, against practice-client.exe.
# The 64-bit build's front ends drive the 32-bit build's client, which is
# put beside them, with the 32-bit test program as the other process of
# the backend's cross-process tests.
if(TOLVENAR_FRONT_ENDS_ONLY)
  set(TOLVENAR_32BIT_BIN ${CMAKE_SOURCE_DIR}/build/windows/bin CACHE PATH
      "The bin folder of the 32-bit build whose practice-client.exe the 64-bit front ends drive")
  # Copied on every build, so that a rebuilt client is the one tested.
  add_custom_target(practice-client ALL
    COMMAND ${CMAKE_COMMAND} -DFROM=${TOLVENAR_32BIT_BIN}/practice-client.exe
            -DTO=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/practice-client.exe
            -P ${CMAKE_CURRENT_SOURCE_DIR}/copy_32bit_program.cmake
    COMMAND ${CMAKE_COMMAND} -DFROM=${TOLVENAR_32BIT_BIN}/tolvenar_tests_win.exe
            -DTO=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/list-server-32.exe
            -P ${CMAKE_CURRENT_SOURCE_DIR}/copy_32bit_program.cmake)

  # The backend's conversions at the boundary: the list server is 32-bit.
  add_executable(tolvenar_cross_width_tests cross_width_main.cpp
                 ${CMAKE_SOURCE_DIR}/tests/win32/cross_process_test.cpp
                 ${CMAKE_SOURCE_DIR}/tests/win32/files_test.cpp
                 ${CMAKE_SOURCE_DIR}/tests/win32/conversion_test.cpp)
  target_link_libraries(tolvenar_cross_width_tests PRIVATE tolvenar_platform
                        wine_thread_starts GTest::gtest)
  add_dependencies(tolvenar_cross_width_tests practice-client)
  gtest_discover_tests(tolvenar_cross_width_tests NO_PRETTY_VALUES
                       DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                       PROPERTIES LABELS wine TIMEOUT 60
                                  FIXTURES_REQUIRED wine_session)
endif()
add_executable(frontend_dll_client frontend_dll_client.c)
target_include_directories(frontend_dll_client PRIVATE ${TOLVENAR_HEADER_DIR})
add_dependencies(frontend_dll_client tolvenar-header)

# The user guide's C example, taken from the guide as it stands, and built
# the ways the guide gives: by the guide's MinGW lines for this width as
# printed, and against tolvenar.lib, by MinGW's linker and by a
# Microsoft-compatible one at its defaults.
file(READ ${CMAKE_SOURCE_DIR}/docs/user-guide.md guide_text)
string(FIND "${guide_text}" "## The DLL" dll_section_at)
string(SUBSTRING "${guide_text}" ${dll_section_at} -1 dll_section)
string(FIND "${dll_section}" "\n## " dll_section_end)
string(SUBSTRING "${dll_section}" 0 ${dll_section_end} dll_section)
string(FIND "${dll_section}" "```c\n" example_start)
if(dll_section_at EQUAL -1 OR example_start EQUAL -1)
  message(FATAL_ERROR "the user guide's DLL section has no C example")
endif()
math(EXPR example_start "${example_start} + 5")
string(SUBSTRING "${dll_section}" ${example_start} -1 example_text)
string(FIND "${example_text}" "```" example_end)
string(SUBSTRING "${example_text}" 0 ${example_end} example_text)
set(guide_example ${CMAKE_CURRENT_BINARY_DIR}/guide-example/example.c)
file(CONFIGURE OUTPUT ${guide_example} CONTENT "${example_text}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/docs/user-guide.md)

add_executable(dll_example_msvc_import ${guide_example})
target_include_directories(dll_example_msvc_import PRIVATE ${TOLVENAR_HEADER_DIR})
target_link_libraries(dll_example_msvc_import PRIVATE ${TOLVENAR_IMPORT_LIB_DIR}/tolvenar.lib)
add_dependencies(dll_example_msvc_import tolvenar-dll tolvenar-import-libs)
set(guide_example_programs dll_example_msvc_import)

# The guide's lines, each run in a folder of its own laid out as the
# package is: the 32-bit DLL, header and import libraries at its top, the
# 64-bit ones in x64. The test runs the program each line names.
string(REGEX MATCHALL "\n    ${TOLVENAR_MINGW_PREFIX}-gcc [^\n]*" guide_lines "${dll_section}")
if(NOT guide_lines)
  message(FATAL_ERROR "the user guide's DLL section gives no ${TOLVENAR_MINGW_PREFIX}-gcc line")
endif()
if(TOLVENAR_FRONT_ENDS_ONLY)
  # Beside the 32-bit build's DLL, as in the package.
  set(layout_top ${TOLVENAR_HEADER_DIR}/tolvenar.h ${TOLVENAR_32BIT_BIN}/tolvenar.dll)
  set(layout_x64 $<TARGET_FILE:tolvenar-dll> ${TOLVENAR_DEF}
      ${TOLVENAR_IMPORT_LIB_DIR}/libtolvenar.dll.a ${TOLVENAR_IMPORT_LIB_DIR}/tolvenar.lib)
else()
  set(layout_top ${TOLVENAR_HEADER_DIR}/tolvenar.h $<TARGET_FILE:tolvenar-dll> ${TOLVENAR_DEF}
      ${TOLVENAR_IMPORT_LIB_DIR}/libtolvenar.dll.a ${TOLVENAR_IMPORT_LIB_DIR}/tolvenar.lib)
  set(layout_x64 "")
endif()
string(REPLACE ";" "," layout_top_arg "${layout_top}")
string(REPLACE ";" "," layout_x64_arg "${layout_x64}")
set(guide_line_rows "")
set(guide_line_outputs "")
set(line_number 0)
foreach(line IN LISTS guide_lines)
  string(STRIP "${line}" line)
  math(EXPR line_number "${line_number} + 1")
  if(NOT line MATCHES " -o ([^ ]+)")
    message(FATAL_ERROR "the user guide's line names no program (-o): ${line}")
  endif()
  set(program ${CMAKE_MATCH_1})
  set(folder ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/guide-lines/${line_number})
  add_custom_command(
    OUTPUT ${folder}/${program}
    COMMAND ${CMAKE_COMMAND} "-DFOLDER=${folder}" "-DTOP=${layout_top_arg}"
            "-DX64=${layout_x64_arg}" "-DEXAMPLE=${guide_example}" "-DLINE=${line}"
            "-DPROGRAM=${program}" -P ${CMAKE_CURRENT_SOURCE_DIR}/guide_line.cmake
    DEPENDS ${layout_top} ${layout_x64} ${guide_example}
            ${CMAKE_CURRENT_SOURCE_DIR}/guide_line.cmake
    COMMENT "Building the guide's example as the guide prints: ${line}"
    VERBATIM)
  list(APPEND guide_line_outputs ${folder}/${program})
  string(REPLACE "\\" "\\\\" quoted_line "${line}")
  string(REPLACE "\"" "\\\"" quoted_line "${quoted_line}")
  string(REPLACE "/" "\\\\" windows_program "guide-lines/${line_number}/${program}")
  string(APPEND guide_line_rows "    {\"${quoted_line}\", \"${windows_program}\"},\n")
endforeach()
add_custom_target(guide_lines ALL DEPENDS ${guide_line_outputs})
add_dependencies(guide_lines tolvenar-dll tolvenar-import-libs)
if(TOLVENAR_FRONT_ENDS_ONLY)
  add_dependencies(guide_lines practice-client)
endif()
list(APPEND guide_example_programs guide_lines)
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/guide_lines.h CONTENT
"// The user guide's build lines for this width and, beside the test
// program, the program each line made (made by tests/wine/frontend.cmake).
#pragma once

struct GuideLine {
  const char* line;
  const char* program;
};

inline constexpr GuideLine kGuideLines[] = {
@guide_line_rows@};
" @ONLY)

# The guide's example through a Microsoft-compatible linker at its defaults
# (/SAFESEH on for 32-bit programs), compiled for Microsoft's C runtime.
# None of that runtime's headers and libraries is here: msvc_runtime/
# stands in for them with the few declarations the example needs, the
# import library of msvcrt.dll and the program's start. And a probe with
# no C runtime at all that only asks the DLL its version.
find_program(TOLVENAR_CLANG NAMES clang REQUIRED)
find_program(TOLVENAR_LLD_LINK NAMES lld-link REQUIRED)
set(msvc_runtime ${CMAKE_CURRENT_SOURCE_DIR}/msvc_runtime)
set(msvc_work ${CMAKE_CURRENT_BINARY_DIR}/msvc-linker)
set(lld_example ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/dll_example_lld_link.exe)
set(probe_program ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/msvc_linker_probe.exe)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(msvc_target x86_64-pc-windows-msvc)
  set(msvc_machine i386:x86-64)
else()
  set(msvc_target i686-pc-windows-msvc)
  set(msvc_machine i386)
endif()
set(msvc_compile ${TOLVENAR_CLANG} --target=${msvc_target} -Wall -Wextra -Werror
    -I${TOLVENAR_HEADER_DIR})
# No default libraries: the compiler asks for Microsoft's C runtime
# library (libcmt.lib), which is not here.
set(msvc_link ${TOLVENAR_LLD_LINK} /nologo /nodefaultlib)
add_custom_command(
  OUTPUT ${lld_example} ${probe_program}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${msvc_work}
  COMMAND ${TOLVENAR_LLVM_DLLTOOL} -m ${msvc_machine} -d ${msvc_runtime}/msvcrt.def
          -D msvcrt.dll -l ${msvc_work}/msvcrt.lib
  COMMAND ${msvc_compile} -I${msvc_runtime} -c ${guide_example} -o ${msvc_work}/example.obj
  COMMAND ${msvc_compile} -c ${msvc_runtime}/start.c -o ${msvc_work}/start.obj
  COMMAND ${msvc_link} /out:${lld_example} ${msvc_work}/example.obj ${msvc_work}/start.obj
          ${TOLVENAR_IMPORT_LIB_DIR}/tolvenar.lib ${msvc_work}/msvcrt.lib
  COMMAND ${msvc_compile} -ffreestanding -c ${CMAKE_CURRENT_SOURCE_DIR}/frontend_dll_msvc_probe.c
          -o ${msvc_work}/probe.obj
  COMMAND ${msvc_link} /subsystem:console /entry:ProbeMain /out:${probe_program}
          ${msvc_work}/probe.obj ${TOLVENAR_IMPORT_LIB_DIR}/tolvenar.lib
  DEPENDS ${guide_example} ${msvc_runtime}/msvcrt.def ${msvc_runtime}/start.c
          ${msvc_runtime}/stdio.h ${msvc_runtime}/wchar.h
          ${CMAKE_CURRENT_SOURCE_DIR}/frontend_dll_msvc_probe.c
          ${TOLVENAR_HEADER_DIR}/tolvenar.h ${TOLVENAR_IMPORT_LIB_DIR}/tolvenar.lib
  COMMENT "Linking the guide's example and a probe against tolvenar.lib with lld-link")
add_custom_target(dll_example_lld_link ALL DEPENDS ${lld_example} ${probe_program})
add_dependencies(dll_example_lld_link tolvenar-import-libs)
list(APPEND guide_example_programs dll_example_lld_link)

# Two threads over the DLL.
add_executable(frontend_dll_threads frontend_dll_threads.c)
target_include_directories(frontend_dll_threads PRIVATE ${TOLVENAR_HEADER_DIR})
target_link_libraries(frontend_dll_threads PRIVATE
                      ${TOLVENAR_IMPORT_LIB_DIR}/libtolvenar.dll.a)
add_dependencies(frontend_dll_threads tolvenar-dll tolvenar-import-libs)

# A folder of its own with a program, tolvenar.dll and a look-alike
# winmm.dll beside them.
set(lookalike_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/lookalike)
add_library(lookalike_winmm SHARED lookalike_winmm.c)
set_target_properties(lookalike_winmm PROPERTIES OUTPUT_NAME winmm PREFIX ""
                      RUNTIME_OUTPUT_DIRECTORY ${lookalike_dir}
                      ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/lookalike-implib)
target_link_options(lookalike_winmm PRIVATE -Wl,--kill-at)
add_executable(lookalike_program lookalike_program.c)
set_target_properties(lookalike_program PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${lookalike_dir})
target_include_directories(lookalike_program PRIVATE ${TOLVENAR_HEADER_DIR})
target_link_libraries(lookalike_program PRIVATE ${TOLVENAR_IMPORT_LIB_DIR}/libtolvenar.dll.a)
add_dependencies(lookalike_program tolvenar-dll tolvenar-import-libs lookalike_winmm)
add_custom_command(OUTPUT ${lookalike_dir}/tolvenar.dll
                   COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tolvenar-dll> ${lookalike_dir}
                   DEPENDS tolvenar-dll $<TARGET_FILE:tolvenar-dll>
                   COMMENT "Putting tolvenar.dll beside the look-alike winmm.dll")
add_custom_target(lookalike_folder ALL DEPENDS ${lookalike_dir}/tolvenar.dll)
add_dependencies(lookalike_folder lookalike_program)

add_executable(tolvenar_frontend_wine frontend_test.cpp frontend_run.cpp tree_snapshot_test.cpp
               inspector_windows_test.cpp)
target_link_libraries(tolvenar_frontend_wine PRIVATE win32_driver GTest::gtest
                      wine_test_main)
target_include_directories(tolvenar_frontend_wine PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
add_dependencies(tolvenar_frontend_wine tolvenar-console tolvenar-dll practice-client
                 frontend_dll_client frontend_dll_threads lookalike_folder
                 ${guide_example_programs})
gtest_discover_tests(tolvenar_frontend_wine
                     DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
                     PROPERTIES LABELS wine TIMEOUT 200 ${TOLVENAR_ON_A_WINE_DESK})

# The shipped programs import nothing but DLLs Windows always takes from
# its system folder; any other is loaded at run time from there.
set(shipped_programs $<TARGET_FILE:tolvenar-dll> $<TARGET_FILE:tolvenar-console>)
if(NOT TOLVENAR_FRONT_ENDS_ONLY)
  list(APPEND shipped_programs $<TARGET_FILE:tolvenar-idle> $<TARGET_FILE:practice-client>)
endif()
add_test(NAME FrontEndImports.OnlyKnownSystemDlls
         COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/check_imports.cmake ${shipped_programs})
set_tests_properties(FrontEndImports.OnlyKnownSystemDlls PROPERTIES LABELS wine)

# Not a test: start-up time and a script beside separate runs, printed.
add_executable(frontend_bench frontend_bench.cpp frontend_run.cpp)
target_link_libraries(frontend_bench PRIVATE win32_driver)
add_dependencies(frontend_bench tolvenar-console practice-client)
