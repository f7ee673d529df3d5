// GoogleTest's per-thread state is in place before the tests run, so that
// no thread is still starting when a short run ends.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/wine/thread_starts.h"

namespace {

TEST(GoogleTestThreadState, ATraceOnTheMainThreadStartsNoThread) {
  const int before = wine_test::ThreadsOfThisProcess();
  ASSERT_GT(before, 0);
  { SCOPED_TRACE("the first trace of this run"); }
  EXPECT_EQ(wine_test::ThreadsOfThisProcess(), before);
}

// On a thread of its own, whose state nothing has set up yet: the set-up
// starts a thread and sees it through its start, and a second set-up has
// nothing left to do.
TEST(GoogleTestThreadState, SetUpWaitsForTheThreadItStarts) {
  const int before = wine_test::ThreadsOfThisProcess();
  ASSERT_GT(before, 0);
  bool first = false;
  bool second = false;
  int during = 0;
  int afterSecond = 0;
  std::thread worker([&] {
    const int withWorker = wine_test::ThreadsOfThisProcess();
    first = wine_test::SetUpGoogleTestThreadState(10000);
    during = wine_test::ThreadsOfThisProcess() - withWorker;
    second = wine_test::SetUpGoogleTestThreadState(10000);
    afterSecond = wine_test::ThreadsOfThisProcess() - withWorker;
  });
  worker.join();
  EXPECT_TRUE(first);
  EXPECT_EQ(during, 1) << "the set-up should start one thread";
  EXPECT_TRUE(second);
  EXPECT_EQ(afterSecond, 1) << "a second set-up should start none";

  // The thread that watched the worker ends with it; it must not still be
  // ending when the program does.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (wine_test::ThreadsOfThisProcess() > before &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(wine_test::ThreadsOfThisProcess(), before);
}

}  // namespace
