// The entry of the 64-bit backend's tests: the other process of its
// cross-process tests is the 32-bit test program beside it, as the client
// is a 32-bit program beside a 64-bit caller.
#include <gtest/gtest.h>

#include <string>

#include "tests/wine/thread_starts.h"

namespace win32_test {
const char* g_program = nullptr;
}

int main(int argc, char** argv) {
  static_assert(sizeof(void*) == 8, "the 64-bit build's tests");
  std::string program = argv[0];
  const auto folderEnd = program.find_last_of("\\/");
  program = (folderEnd == std::string::npos ? std::string() : program.substr(0, folderEnd + 1)) +
            "list-server-32.exe";
  win32_test::g_program = program.c_str();
  ::testing::InitGoogleTest(&argc, argv);
  wine_test::SetUpGoogleTestThreadStateForTests();
  return RUN_ALL_TESTS();
}
