// The shared sessions played on a simulated desktop that the caller has
// begun: the library's sessions (sessions/library_scenarios.h) and
// Tolvenar Idle's (sessions/idle_scenarios.h). Each gives what it saw, for
// the caller to hold against the session's expectations.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "practice-client/simulated_desktop.h"
#include "sessions/idle_scenarios.h"
#include "sessions/library_scenarios.h"

namespace session_play {

struct LibraryRun {
  std::vector<std::string> results;
  std::vector<std::string> transcript;  // one library_scenarios::Line an entry
};

// What a seed may add to a session, beside what the session names: a
// change to the practice client's scenario before it starts (mail that
// arrives while a removal runs), and what the member does meanwhile once
// it has started (opening a window of their own during a call).
struct Variation {
  std::function<void(practice::Scenario&)> scenario;
  std::function<void(const practice::SimulatedDesktop&)> started;
};
LibraryRun PlayLibrarySession(const practice::SimulatedDesktop& desktop,
                              const library_scenarios::Scenario& scenario,
                              const Variation& variation = {});

struct IdleRun {
  bool finished = false;      // every step was taken
  std::size_t stoppedAt = 0;  // the step it stopped before, when not
  std::vector<std::string> chatLines;
  std::vector<std::uint64_t> times;       // every transcript entry's, in ms
  std::vector<std::string> failedChecks;  // the session's own checks
};
IdleRun PlayIdleSession(const practice::SimulatedDesktop& desktop,
                        const idle_scenarios::Scenario& scenario);

}  // namespace session_play
