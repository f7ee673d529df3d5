// The one wait of the library: its limit on the seam's clock, the
// timed-out flag, and no spinning when a pass does not wait.
#include <gtest/gtest.h>

#include "client/wait.h"
#include "platform/forms/forms.h"
#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

class Wait : public SimDesktop {
 protected:
  void TearDown() override {
    SetWaitLimit(kDefaultWaitLimitMs);
    SimDesktop::TearDown();
  }
};

TEST_F(Wait, EndsAtTheLimitOnTheClockAndSaysSo) {
  ASSERT_TRUE(SetWaitLimit(5'000));
  wait::Operation operation;
  const std::uint64_t start = win::sim::NowMs();
  int passes = 0;
  EXPECT_FALSE(wait::Until([&] {
    ++passes;
    forms::DoEvents();
    return false;
  }));
  EXPECT_TRUE(LastWaitTimedOut());
  EXPECT_GE(win::sim::NowMs() - start, 5'000u);
  EXPECT_LT(win::sim::NowMs() - start, 5'000u + 2 * forms::kIdleWaitMs);
  // One slice a pass: no pass without a wait.
  EXPECT_LE(passes, 5'000 / static_cast<int>(forms::kIdleWaitMs) + 1);
}

TEST_F(Wait, APassThatDoesNotWaitIsFollowedByASlice) {
  ASSERT_TRUE(SetWaitLimit(1'000));
  wait::Operation operation;
  int passes = 0;
  EXPECT_FALSE(wait::Until([&] { return ++passes < 0; }));
  EXPECT_LE(passes, 1'000 / static_cast<int>(wait::kSliceMs) + 1);
  EXPECT_GE(passes, 1'000 / static_cast<int>(wait::kSliceMs) - 1);
}

TEST_F(Wait, SucceedsWhenThePassDoesAndClearsTheFlagAtTheNextOperation) {
  ASSERT_TRUE(SetWaitLimit(100));
  {
    wait::Operation first;
    EXPECT_FALSE(wait::Until([] { return false; }));
  }
  ASSERT_TRUE(LastWaitTimedOut());
  {
    wait::Operation second;
    EXPECT_FALSE(LastWaitTimedOut());
    bool ready = false;
    At(win::sim::NowMs() + 50, [&] { ready = true; });
    EXPECT_TRUE(wait::Until([&] {
      forms::DoEvents();
      return ready;
    }));
    // An operation inside another keeps what the outer one's waits found.
    { wait::Operation inner; }
    EXPECT_FALSE(LastWaitTimedOut());
  }
  EXPECT_FALSE(LastWaitTimedOut());
}

TEST_F(Wait, ZeroWaitsForEverAndANegativeLimitIsRefused) {
  ASSERT_TRUE(SetWaitLimit(0));
  EXPECT_FALSE(SetWaitLimit(-1));
  EXPECT_EQ(GetWaitLimit(), 0);
  wait::Operation operation;
  bool ready = false;
  At(10 * 60'000, [&] { ready = true; });  // long past the default limit
  EXPECT_TRUE(wait::Until([&] {
    forms::DoEvents();
    return ready;
  }));
  EXPECT_FALSE(LastWaitTimedOut());
}

}  // namespace
}  // namespace tolvenar::testing
