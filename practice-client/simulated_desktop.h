// The practice client on the simulated desktop, in this process: a fresh
// desktop, the application begun, the client on a thread of its own and a
// thread for the user's own clicks and typing, as the tests, benchmarks,
// the session player and `tolvenar --practice` run it.
#pragma once

#include "platform/sim/sim.h"
#include "practice-client/practice_client.h"

namespace practice {

struct SimulatedDesktop {
  win::sim::ThreadId client = 0;
  win::sim::ThreadId user = 0;

  // Starts the client with the scenario on its thread, and stops it.
  void Start(const Scenario& scenario) const;
  void Stop() const;
};

// Resets the simulated desktop, begins the application and makes the two
// threads; the client is not started yet.
SimulatedDesktop BeginSimulatedDesktop();

}  // namespace practice
