# The console front end and the DLL under Wine, against practice-client.exe.
add_executable(frontend_dll_client frontend_dll_client.c)
target_include_directories(frontend_dll_client PRIVATE ${TOLVENAR_HEADER_DIR})
add_dependencies(frontend_dll_client tolvenar-header)

add_executable(tolvenar_frontend_wine frontend_test.cpp frontend_run.cpp inspector_test.cpp)
target_link_libraries(tolvenar_frontend_wine PRIVATE win32_driver GTest::gtest
                      wine_test_main)
add_dependencies(tolvenar_frontend_wine tolvenar-console tolvenar-dll practice-client
                 frontend_dll_client)
gtest_discover_tests(tolvenar_frontend_wine
                     DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
                     PROPERTIES LABELS wine TIMEOUT 200 RUN_SERIAL TRUE
                                FIXTURES_REQUIRED wine_session)

# Not a test: start-up time and a script beside separate runs, printed.
add_executable(frontend_bench frontend_bench.cpp frontend_run.cpp)
target_link_libraries(frontend_bench PRIVATE win32_driver)
add_dependencies(frontend_bench tolvenar-console practice-client)
