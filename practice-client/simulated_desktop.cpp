/*
 * Runs the practice client on a thread of the simulated desktop. BeginSimulatedDesktop comes
 * first, as it resets the desktop and makes the threads; Start and Stop then both run on `client`,
 * so the windows are destroyed on the thread that made them.
 */
#include "practice-client/simulated_desktop.h"

#include "platform/forms/forms.h"
#include "platform/sim/seed.h"

namespace practice {

void SimulatedDesktop::Start(const Scenario& scenario) const {
  win::sim::RunOnThread(client, [&] { practice::Start(scenario); });
}

void SimulatedDesktop::Stop() const {
  win::sim::RunOnThread(client, [] { practice::Stop(); });
}

SimulatedDesktop BeginSimulatedDesktop() {
  win::sim::Reset();
  // The desktop's seed, when it has one, also sets the client's rhythm.
  practice::SetDelayShaper([](std::uint32_t ms, const DelayBounds& bounds) {
    return win::sim::SeededDelay(ms, bounds.shortestPercent, bounds.longestPercent);
  });
  forms::BeginApplication();
  SimulatedDesktop desktop;
  desktop.client = win::sim::CreateThread("practice client");
  desktop.user = win::sim::CreateThread("user");
  return desktop;
}

}  // namespace practice
