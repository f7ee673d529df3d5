// The entry of the Windows test programs that need no entry of their own.
#include <gtest/gtest.h>

#include "tests/wine/thread_starts.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  wine_test::SetUpGoogleTestThreadStateForTests();
  return RUN_ALL_TESTS();
}
