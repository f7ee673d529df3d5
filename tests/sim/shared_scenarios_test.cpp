// The sessions that both backends play, here on the simulated desktop.
#include <gtest/gtest.h>

#include "tests/seeds/session_play.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

using idle_scenarios::Scenario;

// Plays each shared scenario on the simulated desktop and compares the outcome with the scenario's
// own expectations, so an entry added to idle_scenarios::Shared() becomes a test by itself.
class SharedScenario : public SimDesktop, public ::testing::WithParamInterface<Scenario> {};

TEST_P(SharedScenario, GivesItsTranscript) {
  const Scenario& scenario = GetParam();
  const auto run = session_play::PlayIdleSession(desktop_, scenario);
  // Not an assertion that ends the test: a run that stops early still reports its chat lines and
  // intervals.
  EXPECT_TRUE(run.finished) << "stopped at step " << run.stoppedAt;
  EXPECT_EQ(run.failedChecks, std::vector<std::string>{});
  EXPECT_EQ(run.chatLines, scenario.expected);
  EXPECT_EQ(idle_scenarios::MissedIntervals(scenario, run.times), std::vector<std::string>{});
}

// GoogleTest needs these names unique within the suite.
INSTANTIATE_TEST_SUITE_P(BothBackends, SharedScenario,
                         ::testing::ValuesIn(idle_scenarios::Shared()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tolvenar::testing
