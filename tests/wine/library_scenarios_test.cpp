// The library sessions that both backends play, here on a real window
// system: practice-client.exe started with the session's scenario, and the
// library's operations run from this process against its windows.
#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "sessions/library_scenarios.h"
#include "sessions/trace_session.h"
#include "sessions/wine/driver.h"
#include "sessions/wine/transcript.h"

namespace {

using library_scenarios::Scenario;

class LibrarySession : public ::testing::TestWithParam<Scenario> {};

TEST_P(LibrarySession, GivesItsResultsAndTranscript) {
  const Scenario& scenario = GetParam();
  std::vector<std::string> expected;
  for (const std::string& line : scenario.expectedTranscript) {
    if (!scenario.readsClientMenus || line.rfind("menu|", 0) != 0) {
      expected.push_back(line);
    }
  }
  forms::BeginApplication();
  driver::ClientSession session;
  std::string problem;
  ASSERT_TRUE(session.Open(scenario.client, scenario.screenName, problem)) << problem;
  std::vector<std::string> results;
  scenario.run(results);
  // What the client does in its own time after the last operation: wait
  // for the expected entries, then a little longer for any beyond them.
  driver::WaitForEntries(session.transcript(), expected.size(), 10'000);
  driver::SleepMs(300);
  std::vector<std::string> transcript;
  for (const auto& entry : driver::ReadTranscript(session.transcript())) {
    transcript.push_back(library_scenarios::Line(entry));
  }
  EXPECT_EQ(results, scenario.expectedResults);
  EXPECT_EQ(transcript, expected);
}

INSTANTIATE_TEST_SUITE_P(BothBackends, LibrarySession,
                         ::testing::ValuesIn(library_scenarios::All()),
                         [](const auto& info) { return info.param.name; });

// Every seam call of one session, lookups and memory reads included, as
// the simulated desktop records it for the same session.
TEST(LibraryTrace, IsTheSameAsOnTheSimulatedDesktop) {
  forms::BeginApplication();
  driver::ClientSession session;
  std::string problem;
  ASSERT_TRUE(session.Open(trace_session::kClient, trace_session::kScreenName, problem)) << problem;
  EXPECT_EQ(trace_session::Run(), trace_session::Expected());
}

}  // namespace
