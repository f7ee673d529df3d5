// The sessions that both backends play, here on the simulated desktop.
#include <gtest/gtest.h>

#include <functional>

#include "app/Form1.h"
#include "app/Form2.h"
#include "sessions/idle_scenarios.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

using idle_scenarios::Scenario;
using idle_scenarios::Step;

class SharedScenario : public SimDesktop,
                       public ::testing::WithParamInterface<Scenario> {};

TEST_P(SharedScenario, GivesItsTranscript) {
  const Scenario& scenario = GetParam();
  StartClient(scenario.client, scenario.screenName);
  Form2 about;
  Form1 form(about);

  // The steps run as the user's scheduled actions, each scheduling the
  // next, so that a step can come while a tick is inside its pause.
  std::size_t next = 0;
  std::size_t awaitedLines = 0;
  bool done = false;
  std::function<void()> play;
  practice::SetTranscriptListener([&](const practice::TranscriptEntry&) {
    if (awaitedLines != 0 && practice::Transcript().size() >= awaitedLines) {
      awaitedLines = 0;
      win::sim::RunOnThread(user_, play);
    }
  });
  play = [&] {
    while (next < scenario.actions.size()) {
      const auto& action = scenario.actions[next++];
      switch (action.step) {
        case Step::TypeReason: Type(form.Text1.hwnd(), action.text); break;
        case Step::ClickStart: Click(form.Label1.hwnd()); break;
        case Step::ClickStop: Click(form.Label2.hwnd()); break;
        case Step::ClickAbout: Click(form.Label5.hwnd()); break;
        case Step::CloseAbout: CloseBox(about.hwnd()); break;
        case Step::CloseMain: CloseBox(form.hwnd()); break;
        case Step::WaitMs:
          At(win::sim::NowMs() + static_cast<std::uint64_t>(action.value), play);
          return;
        case Step::WaitForLines:
          if (practice::Transcript().size() >= static_cast<std::size_t>(action.value)) break;
          awaitedLines = static_cast<std::size_t>(action.value);
          return;
        case Step::ExpectAboutLines:
          EXPECT_EQ(about.List1.ListCount(), action.value) << "step " << next;
          break;
      }
    }
    done = true;
  };
  form.Show();
  At(0, play);
  win::sim::RunUntil(10 * 60'000);
  EXPECT_TRUE(done) << "stopped at step " << next;
  EXPECT_EQ(ChatLines(), scenario.expected);
  std::vector<std::uint64_t> times;
  for (const auto& entry : practice::Transcript()) times.push_back(entry.ms);
  EXPECT_EQ(idle_scenarios::MissedIntervals(scenario, times), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(BothBackends, SharedScenario,
                         ::testing::ValuesIn(idle_scenarios::Shared()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tolvenar::testing
