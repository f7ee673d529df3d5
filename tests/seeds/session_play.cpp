#include "tests/seeds/session_play.h"

#include <functional>

#include "app/Form1.h"
#include "app/Form2.h"
#include "platform/sim/sim.h"

namespace session_play {
namespace {

bool StartNamed(const practice::SimulatedDesktop& desktop, const std::string& name,
                const std::string& screenName, const Variation& variation = {}) {
  practice::Scenario scenario;
  if (!practice::Scenario::Named(name, scenario)) return false;
  scenario.screenName = screenName;
  if (variation.scenario) variation.scenario(scenario);
  desktop.Start(scenario);
  if (variation.started) variation.started(desktop);
  return true;
}

// The user's input, posted as a mouse and a keyboard would.
void Click(win::Hwnd window) {
  win::PostMessageA(window, win::WM_LBUTTONDOWN, 0, 0);
  win::PostMessageA(window, win::WM_LBUTTONUP, 0, 0);
}
void Type(win::Hwnd window, const std::string& ansiText) {
  for (char c : ansiText) {
    win::PostMessageA(window, win::WM_CHAR, static_cast<unsigned char>(c), 0);
  }
}
void CloseBox(win::Hwnd window) { win::PostMessageA(window, win::WM_SYSCOMMAND, win::SC_CLOSE, 0); }

}  // namespace

LibraryRun PlayLibrarySession(const practice::SimulatedDesktop& desktop,
                              const library_scenarios::Scenario& scenario,
                              const Variation& variation) {
  LibraryRun run;
  if (!StartNamed(desktop, scenario.client, scenario.screenName, variation)) {
    run.results.push_back("no practice scenario named " + scenario.client);
    return run;
  }
  scenario.run(run.results);
  // Whatever the client does in its own time after the last operation.
  win::sim::RunUntil(win::sim::NowMs() + 2'000);
  for (const auto& entry : practice::Transcript()) {
    run.transcript.push_back(library_scenarios::Line(entry));
  }
  return run;
}

IdleRun PlayIdleSession(const practice::SimulatedDesktop& desktop,
                        const idle_scenarios::Scenario& scenario) {
  using idle_scenarios::Step;
  IdleRun run;
  if (!StartNamed(desktop, scenario.client, scenario.screenName)) {
    run.failedChecks.push_back("no practice scenario named " + scenario.client);
    return run;
  }
  // Declared before `form`, which is built with it, so that it is destroyed after it.
  tolvenar::Form2 about;
  tolvenar::Form1 form(about);

  // The steps run as the user's scheduled actions, each scheduling the
  // next, so that a step can come while a tick is inside its pause.
  std::size_t next = 0;
  // Zero when no step is waiting for lines, otherwise the transcript size at which `play` goes on.
  std::size_t awaitedLines = 0;
  std::function<void()> play;
  practice::SetTranscriptListener([&](const practice::TranscriptEntry&) {
    if (awaitedLines != 0 && practice::Transcript().size() >= awaitedLines) {
      // Cleared before `play` is started, so that further entries do not start it a second time.
      awaitedLines = 0;
      win::sim::RunOnThread(desktop.user, play);
    }
  });
  play = [&] {
    while (next < scenario.actions.size()) {
      // Moves on before the step is taken, so a `play` resumed after a wait begins with the
      // following step. It also makes the step numbers in messages count from 1.
      const auto& action = scenario.actions[next++];
      switch (action.step) {
        case Step::TypeReason: Type(form.Text1.hwnd(), action.text); break;
        case Step::ClickStart: Click(form.Label1.hwnd()); break;
        case Step::ClickStop: Click(form.Label2.hwnd()); break;
        case Step::ClickAbout: Click(form.Label5.hwnd()); break;
        case Step::CloseAbout: CloseBox(about.hwnd()); break;
        case Step::CloseMain: CloseBox(form.hwnd()); break;
        case Step::WaitMs:
          win::sim::ScheduleAt(win::sim::NowMs() + static_cast<std::uint64_t>(action.value),
                               desktop.user, play);
          return;
        case Step::WaitForLines:
          // With enough lines already there, the break leaves only the switch and the loop goes
          // on. Otherwise `play` returns and the transcript listener resumes it.
          if (practice::Transcript().size() >= static_cast<std::size_t>(action.value)) break;
          awaitedLines = static_cast<std::size_t>(action.value);
          return;
        case Step::ExpectAboutLines:
          // A wrong count is noted and the session plays on.
          if (about.List1.ListCount() != action.value) {
            run.failedChecks.push_back("step " + std::to_string(next) + ": the About list holds " +
                                       std::to_string(about.List1.ListCount()) + " lines, not " +
                                       std::to_string(action.value));
          }
          break;
      }
    }
    run.finished = true;
  };
  form.Show();
  win::sim::ScheduleAt(0, desktop.user, play);
  // The limit is ten minutes on the simulated clock, counted from zero and not from now. If
  // awaited lines never come, the run ends with `finished` still false.
  win::sim::RunUntil(10 * 60'000);
  // The listener refers to locals of this function, so it must be gone before they are.
  practice::SetTranscriptListener(nullptr);
  run.stoppedAt = next;
  for (const auto& entry : practice::Transcript()) {
    // Only chat entries give lines, but every entry gives its time.
    if (entry.kind == "chat") run.chatLines.push_back(entry.text);
    run.times.push_back(entry.ms);
  }
  return run;
}

}  // namespace session_play
