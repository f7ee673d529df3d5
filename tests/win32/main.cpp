// The test program's entry. Started with --list-server CAPTION it is
// instead the other process of the cross-process tests.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/win32/list_server.h"
#include "tests/wine/thread_starts.h"

namespace win32_test {
const char* g_program = nullptr;
}

int main(int argc, char** argv) {
  win32_test::g_program = argv[0];
  if (argc == 3 && std::strcmp(argv[1], win32_test::kListServerFlag) == 0) {
    return win32_test::RunListServer(argv[2]);
  }
  ::testing::InitGoogleTest(&argc, argv);
  wine_test::SetUpGoogleTestThreadStateForTests();
  return RUN_ALL_TESTS();
}
