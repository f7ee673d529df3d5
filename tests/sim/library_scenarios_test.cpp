// The library sessions that both backends play, here on the simulated
// desktop.
#include <gtest/gtest.h>

#include "tests/seeds/session_play.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

using library_scenarios::Scenario;

class LibrarySession : public SimDesktop, public ::testing::WithParamInterface<Scenario> {};

TEST_P(LibrarySession, GivesItsResultsAndTranscript) {
  const Scenario& scenario = GetParam();
  const auto run = session_play::PlayLibrarySession(desktop_, scenario);
  EXPECT_EQ(run.results, scenario.expectedResults);
  EXPECT_EQ(run.transcript, scenario.expectedTranscript);
}

// The scenario's name becomes part of the test's name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothBackends, LibrarySession,
                         ::testing::ValuesIn(library_scenarios::All()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tolvenar::testing
