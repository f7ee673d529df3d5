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

# The user guide's C example, taken from the guide as it stands and built
# the ways the guide gives: against tolvenar.dll itself, against the MinGW
# import library, and against tolvenar.lib.
file(READ ${CMAKE_SOURCE_DIR}/docs/user-guide.md guide_text)
string(FIND "${guide_text}" "## The DLL" dll_section_at)
string(SUBSTRING "${guide_text}" ${dll_section_at} -1 dll_section)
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

set(guide_example_links
    "direct|$<TARGET_FILE:tolvenar-dll>"
    "mingw_import|${TOLVENAR_IMPORT_LIB_DIR}/libtolvenar.dll.a"
    "msvc_import|${TOLVENAR_IMPORT_LIB_DIR}/tolvenar.lib")
set(guide_example_programs "")
foreach(link IN LISTS guide_example_links)
  string(REPLACE "|" ";" link "${link}")
  list(GET link 0 way)
  list(GET link 1 library)
  add_executable(dll_example_${way} ${guide_example})
  target_include_directories(dll_example_${way} PRIVATE ${TOLVENAR_HEADER_DIR})
  target_link_libraries(dll_example_${way} PRIVATE ${library})
  add_dependencies(dll_example_${way} tolvenar-dll tolvenar-import-libs)
  list(APPEND guide_example_programs dll_example_${way})
endforeach()

# tolvenar.lib through a Microsoft-compatible linker, when one is here: a
# program with no C runtime that only asks the DLL its version. Import
# objects carry no exception handlers; Microsoft's linker then leaves the
# safe-handler table out unless told /SAFESEH, and lld-link is told so.
find_program(TOLVENAR_CLANG NAMES clang)
find_program(TOLVENAR_LLD_LINK NAMES lld-link)
if(TOLVENAR_CLANG AND TOLVENAR_LLD_LINK)
  set(probe_object ${CMAKE_CURRENT_BINARY_DIR}/msvc_probe.obj)
  set(probe_program ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/dll_example_msvc_linker.exe)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    # x64 has no safe-handler table to leave out.
    set(probe_target x86_64-pc-windows-msvc)
    set(probe_machine /machine:x64)
  else()
    set(probe_target i686-pc-windows-msvc)
    set(probe_machine /machine:x86 /safeseh:no)
  endif()
  add_custom_command(
    OUTPUT ${probe_program}
    COMMAND ${TOLVENAR_CLANG} --target=${probe_target} -ffreestanding -Wall -Wextra
            -Werror -I${TOLVENAR_HEADER_DIR} -c ${CMAKE_CURRENT_SOURCE_DIR}/frontend_dll_msvc_probe.c
            -o ${probe_object}
    COMMAND ${TOLVENAR_LLD_LINK} /nologo ${probe_machine} /subsystem:console /entry:ProbeMain
            /nodefaultlib /out:${probe_program} ${probe_object}
            ${TOLVENAR_IMPORT_LIB_DIR}/tolvenar.lib
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/frontend_dll_msvc_probe.c
            ${TOLVENAR_HEADER_DIR}/tolvenar.h ${TOLVENAR_IMPORT_LIB_DIR}/tolvenar.lib
    COMMENT "Linking a probe against tolvenar.lib with Microsoft's linker's rules")
  add_custom_target(dll_example_msvc_linker ALL DEPENDS ${probe_program})
  add_dependencies(dll_example_msvc_linker tolvenar-import-libs)
  list(APPEND guide_example_programs dll_example_msvc_linker)
  set(msvc_probe_definition TOLVENAR_MSVC_PROBE=1)
endif()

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

add_executable(tolvenar_frontend_wine frontend_test.cpp frontend_run.cpp tree_snapshot_test.cpp)
target_link_libraries(tolvenar_frontend_wine PRIVATE win32_driver GTest::gtest
                      wine_test_main)
target_compile_definitions(tolvenar_frontend_wine PRIVATE ${msvc_probe_definition})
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
