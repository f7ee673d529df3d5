// The sessions that both backends play, here on a real window system:
// practice-client.exe and tolvenar-idle.exe side by side, driven from
// this process as a user's mouse and keyboard would.
#include <gtest/gtest.h>

#include "sessions/idle_scenarios.h"
#include "sessions/wine/driver.h"
#include "sessions/wine/transcript.h"

namespace {

using idle_scenarios::Scenario;
using idle_scenarios::Step;

// Holds no state of its own: each scenario opens its own Session in the test body, so no windows
// or transcript are shared between parameters.
class SharedScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(SharedScenario, GivesItsTranscript) {
  const Scenario& scenario = GetParam();
  driver::Session session;
  std::string problem;
  ASSERT_TRUE(session.Open(scenario.client, scenario.screenName, problem)) << problem;
  const driver::IdleWindows& idle = session.idle();
  const std::string& transcript = session.transcript();

  // Steps run strictly in order. A failed ASSERT leaves the test at once, while a failed EXPECT
  // lets the later steps play on.
  for (std::size_t i = 0; i < scenario.actions.size(); ++i) {
    const auto& action = scenario.actions[i];
    switch (action.step) {
      case Step::TypeReason: driver::Type(idle.text1, action.text); break;
      case Step::ClickStart: driver::Click(idle.start); break;
      case Step::ClickStop: driver::Click(idle.stop); break;
      case Step::ClickAbout: driver::Click(idle.about); break;
      case Step::CloseAbout:
        EXPECT_TRUE(driver::CloseAndWait(driver::FindAboutWindow(), 10'000)) << "step " << i;
        break;
      case Step::CloseMain: driver::Close(idle.form1); break;
      case Step::WaitMs: driver::SleepMs(static_cast<driver::Milliseconds>(action.value)); break;
      // The value counts entries from the start of the transcript, not those added since the
      // previous step.
      case Step::WaitForLines:
        // A tick's lines come a minute after it falls due.
        ASSERT_TRUE(
            driver::WaitForEntries(transcript, static_cast<std::size_t>(action.value), 90'000))
            << "step " << i << ": waiting for " << action.value << " lines";
        break;
      // The count is asserted before the lines are indexed. As lines[0] to lines[2] are read
      // below, a scenario's value here has to be at least 3.
      case Step::ExpectAboutLines: {
        const driver::Window about = driver::FindAboutWindow();
        ASSERT_NE(about, 0u) << "step " << i;
        const auto lines = driver::AboutLines(about);
        ASSERT_EQ(static_cast<long>(lines.size()), action.value) << "step " << i;
        EXPECT_EQ(lines[0],
                  "Sup this is juat an didler i put together real fast so it "
                  "aint the best but it will keep ya");
        EXPECT_EQ(lines[1], "online 4ever, Werks for 4 and 5 maybe 3 heh well ne wayz");
        // Only the last six characters are compared, the length of " -nolk", so the text before
        // them is left open.
        EXPECT_EQ(lines[2].substr(lines[2].size() - 6), " -nolk");
        break;
      }
    }
  }
  // The application ends once its windows are closed.
  EXPECT_TRUE(session.idleProcess().WaitForExit(10'000));
  // Read after the wait for the program's end, so that lines entered while it closes are included.
  const auto entries = driver::ReadTranscript(transcript);
  std::vector<std::string> lines;
  std::vector<std::uint64_t> times;
  for (const auto& entry : entries) {
    lines.push_back(entry.text);
    times.push_back(entry.ms);
  }
  // The texts must match in number and order. The times, kept at the same indexes as the texts,
  // are judged apart by MissedIntervals, whose empty result means a pass.
  EXPECT_EQ(lines, scenario.expected);
  EXPECT_EQ(idle_scenarios::MissedIntervals(scenario, times), std::vector<std::string>{});
}

// Makes one test for each shared scenario, named after it. GoogleTest needs these names to be
// unique.
INSTANTIATE_TEST_SUITE_P(BothBackends, SharedScenario,
                         ::testing::ValuesIn(idle_scenarios::Shared()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
