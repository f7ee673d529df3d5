// The library sessions that both backends play, here on the simulated
// desktop.
#include <gtest/gtest.h>

#include "sessions/library_scenarios.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

using library_scenarios::Scenario;

class LibrarySession : public SimDesktop,
                       public ::testing::WithParamInterface<Scenario> {};

TEST_P(LibrarySession, GivesItsResultsAndTranscript) {
  const Scenario& scenario = GetParam();
  StartClient(scenario.client, scenario.screenName);
  std::vector<std::string> results;
  scenario.run(results);
  // Whatever the client does in its own time after the last operation.
  win::sim::RunUntil(win::sim::NowMs() + 2'000);
  std::vector<std::string> transcript;
  for (const auto& entry : practice::Transcript()) {
    transcript.push_back(library_scenarios::Line(entry));
  }
  EXPECT_EQ(results, scenario.expectedResults);
  EXPECT_EQ(transcript, scenario.expectedTranscript);
}

INSTANTIATE_TEST_SUITE_P(BothBackends, LibrarySession,
                         ::testing::ValuesIn(library_scenarios::All()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tolvenar::testing
